#include "lang/ui/RetextWindows.h"

#include "lang/core/OwnTexts.h"
#include "lang/core/TextTable.h"
#include "lang/ui/AccessibleNames.h"
#include "platform/ui/UpDown.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace kestrova::lang {

namespace {

// A text longer than this is cut, as the string loader does with its buffer.
constexpr qsizetype kMaxTextLength = 254;

// Gives one tagged component its text. The kinds are tested in this order, and each test
// that matches assigns: menu items, labels, buttons and group titles show the text, edit
// fields, up-down arrows and the grid take it as their tooltip. Other kinds get nothing.
void applyText(QObject* component, int tag, Language language) {
    const auto text = [&] { return LoadTaggedText(tag, language); };
    if (auto* action = qobject_cast<QAction*>(component))
        action->setText(text());
    if (auto* menu = qobject_cast<QMenu*>(component))
        menu->setTitle(text());
    if (auto* label = qobject_cast<QLabel*>(component)) {
        label->setText(text());
        label->adjustSize(); // labels size themselves to their text
    }
    if (auto* button = qobject_cast<QPushButton*>(component))
        button->setText(text());
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        edit->setToolTip(text());
    if (auto* upDown = qobject_cast<TUpDown*>(component))
        upDown->setToolTip(text());
    if (auto* group = qobject_cast<QGroupBox*>(component))
        group->setTitle(text());
    if (auto* grid = qobject_cast<QTableWidget*>(component))
        grid->setToolTip(text());
}

// Every component of a window in the order of its definition; windows themselves are not
// components, so their captions never change.
void applyToChildren(QObject* parent, Language language) {
    for (QObject* child : parent->children()) {
        // Another window, such as a message box parented here, is not a component; a
        // drop-down menu is one, although Qt makes it a window of its own.
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow() &&
            !qobject_cast<QMenu*>(child))
            continue;
        if (const int tag = child->property("Tag").toInt(); tag != 0)
            applyText(child, tag, language);
        applyToChildren(child, language);
    }
}

} // namespace

QString LoadTaggedText(int Tag, Language language) {
    const std::string text = tagged(Tag, language);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(kMaxTextLength);
}

void retextWindows(const QList<QWidget*>& forms, Language language) {
    for (QWidget* form : forms) {
        applyToChildren(form, language);
        nameControls(form);
        // Lets a window follow its new texts (sizes, accessible names).
        QEvent changed(QEvent::LanguageChange);
        QCoreApplication::sendEvent(form, &changed);
    }
}

} // namespace kestrova::lang
