#include "lang/ui/AccessibleNames.h"

#include "platform/ui/AccessibleChoice.h"
#include "platform/ui/UpDown.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace kestrova::lang {

namespace {

constexpr const char* kAccessibleLabel = "AccessibleLabel";

QList<QLabel*> labelsOf(const QWidget* form, const QWidget* control) {
    QList<QLabel*> labels;
    const QStringList names =
        control->property(kAccessibleLabel).toString().split(u' ', Qt::SkipEmptyParts);
    for (const QString& name : names)
        if (auto* label = form->findChild<QLabel*>(name))
            labels.append(label);
    return labels;
}

// The captions as they are read: blanks that only pad a caption (the English texts of some
// upper lines are a single blank) collapse, and accelerator marks are not spoken.
QString spoken(const QList<QLabel*>& labels) {
    QStringList captions;
    for (const QLabel* label : labels)
        captions.append(label->text());
    QString text = captions.join(u' ').simplified();
    static const QRegularExpression accelerator(QStringLiteral("&(.)"));
    return text.replace(accelerator, QStringLiteral("\\1"));
}

bool isField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const TUpDown*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

void setName(QWidget* control, const QString& name) {
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

// Watches the labels that name controls: a caption that a handler changes is repainted, and
// the names that use it follow before anyone can read them.
class LabelWatcher : public QObject {
public:
    explicit LabelWatcher(QWidget* form) : QObject(form), m_form(form) {
        setObjectName(QStringLiteral("AccessibleNameWatcher"));
    }

    void watch(QLabel* label, QWidget* control) {
        if (!m_watched.contains(label)) {
            label->installEventFilter(this);
            m_watched.append(label);
        }
        if (!m_controls.contains(control))
            m_controls.append(control);
    }

    void renameControls() {
        for (const QPointer<QWidget>& control : m_controls)
            if (control)
                setName(control, spoken(labelsOf(m_form, control)));
    }

    // The caption a label had when the names were last given.
    void remember(const QLabel* label) { m_named.insert(label, label->text()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto* label = static_cast<const QLabel*>(watched);
            if (m_named.value(label) != label->text()) {
                remember(label);
                renameControls();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_form;
    QList<QPointer<QLabel>> m_watched;
    QList<QPointer<QWidget>> m_controls;
    QHash<const QLabel*, QString> m_named;
};

LabelWatcher* watcherOf(QWidget* form) {
    for (QObject* child : form->children())
        if (auto* watcher = dynamic_cast<LabelWatcher*>(child))
            return watcher;
    return new LabelWatcher(form);
}

} // namespace

void nameControls(QWidget* form) {
    platform::makeChoicesSpeakTheirValue();
    LabelWatcher* watcher = nullptr;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->window() != form)
            continue; // a message box open over the window is no part of it
        const QList<QLabel*> labels = labelsOf(form, control);
        if (!labels.isEmpty()) {
            if (!watcher)
                watcher = watcherOf(form);
            for (QLabel* label : labels) {
                watcher->watch(label, control);
                watcher->remember(label);
                // The label-for relation lets a screen reader tie the caption to the field;
                // a caption shared by two controls belongs to the first.
                if (!label->buddy())
                    label->setBuddy(control);
            }
            setName(control, spoken(labels));
        } else if (isField(control)) {
            setName(control, control->toolTip().simplified());
        }
    }
}

} // namespace kestrova::lang
