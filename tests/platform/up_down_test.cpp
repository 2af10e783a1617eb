/*
 * Drives a TUpDown through clicks on its two arrows, arrow keys, program calls to setPosition and
 * the accessibility action interface, and checks its Position and the Click signals it emits. Each
 * test starts from the fixture's range of 1 to 3 at position 2, so one step up reaches Max and two
 * steps down reach Min. The spy records one entry per Click, so a step that meets an end, or a
 * setPosition call, adds none.
 */
#include "platform/ui/UpDown.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using kestrova::platform::TUpDown;

namespace {

class UpDown : public ::testing::Test {
protected:
    void SetUp() override {
        m_upDown.setMin(1);
        m_upDown.setMax(3);
        m_upDown.setPosition(2);
        m_upDown.resize(17, 21);
        m_upDown.show();
    }
    // Points inside the upper and lower halves of the 17 by 21 size set in SetUp; a different size
    // can move the arrows away from them.
    QPoint upperArrow() const { return {8, 4}; }
    QPoint lowerArrow() const { return {8, 17}; }

    TUpDown m_upDown;
    // Declared after m_upDown, so it is built after the widget it watches; each entry holds the
    // Click's Button argument at index 0.
    QSignalSpy m_clicks{&m_upDown, &TUpDown::Click};
};

TEST_F(UpDown, ArrowsStepAndStopAtTheEndsWithoutAnEvent) {
    QTest::mouseClick(&m_upDown, Qt::LeftButton, {}, upperArrow());
    QTest::mouseClick(&m_upDown, Qt::LeftButton, {}, upperArrow()); // at Max: nothing
    EXPECT_EQ(m_upDown.Position(), 3);
    ASSERT_EQ(m_clicks.size(), 1);
    EXPECT_EQ(m_clicks[0][0].value<TUpDown::Button>(), TUpDown::Button::Next);

    // From 3, three clicks down go to 2, then 1, then meet Min: three Clicks in all, the last one
    // Previous.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&m_upDown, Qt::LeftButton, {}, lowerArrow());
    EXPECT_EQ(m_upDown.Position(), 1);
    EXPECT_EQ(m_clicks.size(), 3); // two steps down, the third met Min
    EXPECT_EQ(m_clicks.last()[0].value<TUpDown::Button>(), TUpDown::Button::Previous);
}

TEST_F(UpDown, ArrowKeysStepWhileItHasTheFocus) {
    // From 2, up to 3, then down to 2 and to 1: three steps, three Clicks.
    QTest::keyClick(&m_upDown, Qt::Key_Up);
    QTest::keyClick(&m_upDown, Qt::Key_Down);
    QTest::keyClick(&m_upDown, Qt::Key_Down);
    EXPECT_EQ(m_upDown.Position(), 1);
    EXPECT_EQ(m_clicks.size(), 3);
}

TEST_F(UpDown, PositionSetByTheProgramRaisesNoEventAndStaysInRange) {
    m_upDown.setPosition(3);
    // 99 lies above Max and is held at 3; -5 lies below Min and is held at 1. None of the three
    // calls emits Click.
    m_upDown.setPosition(99);
    EXPECT_EQ(m_upDown.Position(), 3);
    m_upDown.setPosition(-5);
    EXPECT_EQ(m_upDown.Position(), 1);
    EXPECT_EQ(m_clicks.size(), 0);
}

TEST_F(UpDown, IsASpinButtonForAScreenReader) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&m_upDown);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 2);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 3);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    // Steps from 2 to 3 and, unlike setPosition, emits Click.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(m_upDown.Position(), 3);
    EXPECT_EQ(m_clicks.size(), 1); // a step as the user makes it
}

} // namespace
