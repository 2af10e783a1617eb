#pragma once
// The text interface of a control whose value a screen reader should read as text: the shown
// value, read-only, without caret or selection. A control's accessible class derives from it
// beside QAccessibleWidget, answers TextInterface with it, and names its value in shownText().
// Orca reads a spin button's and a combo box's value through this interface; Qt 6.4 gives our
// up-downs and its non-editable lists none.

#include <QAccessibleTextInterface>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kestrova::platform {

class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    // The value as the control shows it.
    virtual QString shownText() const = 0;

    QString text(int startOffset, int endOffset) const override {
        return shownText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
};

} // namespace kestrova::platform
