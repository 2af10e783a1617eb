#include "platform/ui/SpokenMessage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace kestrova::platform {

namespace {

constexpr const char* kSpokenMessage = "SpokenMessage";
constexpr const char* kShownElsewhere = "SpokenMessageShownElsewhere";

void toTheBus(QAccessibleEvent* event) {
    QAccessible::updateAccessibility(event);
}

AnnouncementSink g_sink = toTheBus;

// A message label as a screen reader sees it: a notification named by the text it shows.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            if (const QString name = widget()->accessibleName(); !name.isEmpty())
                return name;
            if (const QString text = static_cast<const QLabel*>(widget())->text(); !text.isEmpty())
                return text;
            return widget()->property(kShownElsewhere).toString();
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* messageFactory(const QString& /*className*/, QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    if (label && label->property(kSpokenMessage).toBool())
        return new MessageAccessible(label);
    return nullptr;
}

} // namespace

void makeSpokenMessageLabel(QLabel* label) {
    static const bool installed = [] {
        QAccessible::installFactory(messageFactory);
        return true;
    }();
    (void)installed;
    label->setProperty(kSpokenMessage, true);
    // The bridge may have asked for the label's interface already (a text set while it was
    // built): that one, a plain label, is dropped so that the next question gets the new role.
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(label);
        old && old->role() != QAccessible::Notification)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void announceMessage(QLabel* label) {
    label->setProperty(kShownElsewhere, QVariant());
    // What the bridge turns into "showing" for Orca, which then speaks the notification's role
    // and name. The label stays as it is on the screen.
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    g_sink(&shown);
}

void announceMessage(QLabel* label, const QString& shownElsewhere) {
    label->setProperty(kShownElsewhere, shownElsewhere);
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    g_sink(&shown);
}

AnnouncementSink setAnnouncementSink(AnnouncementSink sink) {
    const AnnouncementSink before = g_sink;
    g_sink = sink != nullptr ? sink : toTheBus;
    return before;
}

} // namespace kestrova::platform
