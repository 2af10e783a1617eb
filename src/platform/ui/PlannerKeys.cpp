/*
 * Lets planner windows mark themselves with a dynamic property and bind Escape, and tells the main
 * menu's shortcut filter whether a key press belongs to the focused text field instead.
 * takePlannerKeys sets the mark once per window, and focusedFieldTakesEditingKey reads it from the
 * focused widget's window at each key.
 */
#include "platform/ui/PlannerKeys.h"

#include "platform/ui/Application.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace kestrova::platform {

namespace {

// The window's mark: a dynamic property, so that the main menu's shortcut filter can ask any
// focused widget's window without knowing the planner classes.
constexpr const char* kFieldsEditFirst = "FieldsTakeEditingKeys";

bool isTextField(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return true;
    const auto* list = qobject_cast<const QComboBox*>(widget);
    return list && list->isEditable();
}

} // namespace

void takePlannerKeys(QWidget& window, const std::function<void()>& backToMenu) {
    window.setProperty(kFieldsEditFirst, true);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // WindowShortcut makes Escape fire only while this window is active; the shortcut is a child
    // of the window that the lambda captures.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window,
                     [&window, backToMenu] { runHandler(backToMenu, &window); });
}

bool focusedFieldTakesEditingKey(const QKeyEvent& key) {
    const QWidget* widget = QApplication::focusWidget();
    // Returns false when there is no focus, when the focused widget takes no typed text (a button,
    // a non-editable list), or when its window was never passed to takePlannerKeys.
    if (!widget || !isTextField(widget) || !widget->window()->property(kFieldsEditFirst).toBool())
        return false;
    for (const QKeySequence::StandardKey editing :
         {QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::SelectAll,
          QKeySequence::Undo, QKeySequence::Redo})
        if (key.matches(editing))
            return true;
    return false;
}

} // namespace kestrova::platform
