#include "platform/ui/AccessibleChoice.h"

#include "platform/ui/ReadOnlyAccessibleText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace kestrova::platform {

namespace {

// A drop-down list as a screen reader meets it. Orca 43 speaks a combo box's value from the
// selected item of its list or else from its text; Qt 6.4 offers neither for a list that is not
// editable (its list's selection reaches the bus only from Qt 6.5), so Orca said the label and
// "combo box" and no value. This one is a combo box as Qt's, with the current entry as its text.
class AccessibleChoice : public QAccessibleWidget, public ReadOnlyAccessibleText {
public:
    explicit AccessibleChoice(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The list that drops down, the one child, as Qt's own combo box has it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    // Named, as Qt's own on Linux, by the current entry: the caption reaches a screen reader
    // through the label-for relation of the label beside it.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }

    // Space and Alt+Down open the list; so do the press and show-menu actions.
    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

    // The current entry, read as text.
    QString shownText() const override { return box()->currentText(); }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// Only the lists that are not editable: an editable one has a line edit, which Orca reads.
QAccessibleInterface* choiceFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(object); box && !box->isEditable())
            return new AccessibleChoice(box);
    return nullptr;
}

} // namespace

void makeChoicesSpeakTheirValue() {
    static const bool installed = [] {
        QAccessible::installFactory(choiceFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kestrova::platform
