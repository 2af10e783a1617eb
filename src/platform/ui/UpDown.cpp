/*
 * A small two-button stepper that holds an integer position clamped between a minimum and a
 * maximum and emits Click after each step. Mouse presses, timer repeats while a button is held,
 * the Up and Down keys and a screen reader's increase and decrease actions all go through step,
 * which checks the range, repaints, emits Click and then sends an accessibility value change. An
 * accessibility factory, installed once with the first TUpDown, presents the widget as a spin box
 * whose text is the trimmed text of the line edit named by its AccessibleValue property.
 */
#include "platform/ui/UpDown.h"

#include "platform/ui/ReadOnlyAccessibleText.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>

#include <algorithm>

namespace kestrova::platform {

namespace {
// A held button steps once at the press, again after 400 ms, then every 60 ms until it is
// released.
constexpr int kFirstRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 60;

// A dynamic property holding the object name of the QLineEdit whose text the screen reader hears.
constexpr const char* kAccessibleValue = "AccessibleValue";

// What a screen reader meets: a spin button with its position as value, stepped by the
// increase and decrease actions as the arrow keys step it. Its text is what the field beside
// it shows ("1/125", not the position 37): Orca speaks a spin button's text before its value.
class AccessibleUpDown : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public ReadOnlyAccessibleText {
public:
    explicit AccessibleUpDown(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // Value and text requests are answered by this object itself; every other interface type goes
    // to QAccessibleWidget.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return upDown()->Position(); }
    void setCurrentValue(const QVariant&) override {} // only steps move it, as a user does
    QVariant maximumValue() const override { return upDown()->Max(); }
    QVariant minimumValue() const override { return upDown()->Min(); }
    QVariant minimumStepSize() const override { return 1; }

    QString shownText() const override { return shown(); }

    // Both actions call step, so at an end of the range they change nothing and emit nothing.
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            upDown()->step(TUpDown::Button::Next);
        else if (name == decreaseAction())
            upDown()->step(TUpDown::Button::Previous);
    }

private:
    TUpDown* upDown() const { return static_cast<TUpDown*>(widget()); }

    // The field the up-down serves, named by its AccessibleValue property, trimmed of the
    // blanks that right-align it; the position where no field is named.
    QString shown() const {
        const QString field = upDown()->property(kAccessibleValue).toString();
        if (!field.isEmpty())
            if (const auto* edit = upDown()->window()->findChild<QLineEdit*>(field))
                return edit->text().trimmed();
        return QString::number(upDown()->Position());
    }
};

QAccessibleInterface* accessibleUpDownFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("kestrova::platform::TUpDown") && object->isWidgetType())
        return new AccessibleUpDown(static_cast<TUpDown*>(object));
    return nullptr;
}
} // namespace

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleUpDownFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, &TUpDown::repeatStep);
}

// Raising the minimum above the maximum raises the maximum with it before the position is clamped:
// with max 3 and position 2, setMin(5) leaves min, max and position all at 5.
void TUpDown::setMin(int min) {
    m_min = min;
    m_max = std::max(m_max, m_min);
    m_position = std::clamp(m_position, m_min, m_max);
    update();
}

// The mirror of setMin: a maximum below the minimum lowers the minimum too, so the range is never
// empty.
void TUpDown::setMax(int max) {
    m_max = max;
    m_min = std::min(m_min, m_max);
    m_position = std::clamp(m_position, m_min, m_max);
    update();
}

// Setting the position directly emits no Click and no accessibility event; only step does.
void TUpDown::setPosition(int position) {
    m_position = std::clamp(position, m_min, m_max);
    update();
}

// Only ever lowers the position: with position 7, holdAt(5) sets 5, while holdAt(9) leaves 7; the
// position is returned either way.
int TUpDown::holdAt(int last) {
    if (m_position > last)
        setPosition(last);
    return m_position;
}

void TUpDown::step(Button button) {
    const int target = button == Button::Next ? m_position + 1 : m_position - 1;
    // A step past either end returns before anything changes, so no Click is emitted at the
    // limits.
    if (target < m_min || target > m_max)
        return;
    m_position = target;
    update();
    Q_EMIT Click(button);
    // After the handler, which writes the field whose text the screen reader then reads.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, m_position);
        QAccessible::updateAccessibility(&changed);
    }
}

QSize TUpDown::sizeHint() const {
    return {17, 21};
}

QRect TUpDown::buttonRect(Button button) const {
    // The upper button gets the rounded-down half: a height of 21 gives Next rows 0 to 9 and
    // Previous rows 10 to 20.
    const int upperHeight = height() / 2;
    return button == Button::Next ? QRect(0, 0, width(), upperHeight)
                                  : QRect(0, upperHeight, width(), height() - upperHeight);
}

void TUpDown::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    for (Button button : {Button::Next, Button::Previous}) {
        // An arrow is drawn disabled when its step would leave the range or when the widget itself
        // is disabled.
        const bool atEnd = button == Button::Next ? m_position >= m_max : m_position <= m_min;
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.rect = buttonRect(button);
        if (m_pressed && m_pressedButton == button)
            panel.state |= QStyle::State_Sunken;
        else
            panel.state |= QStyle::State_Raised;
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, panel);

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = panel.rect.adjusted(2, 1, -2, -1);
        if (atEnd || !isEnabled())
            arrow.state &= ~QStyle::State_Enabled;
        painter.drawPrimitive(button == Button::Next ? QStyle::PE_IndicatorSpinUp
                                                     : QStyle::PE_IndicatorSpinDown,
                              arrow);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    // Any point outside the upper rectangle counts as Previous.
    m_pressedButton = buttonRect(Button::Next).contains(at) ? Button::Next : Button::Previous;
    m_pressed = true;
    update();
    // The first step comes at once; the timer starts with the long delay, which repeatStep then
    // shortens.
    step(m_pressedButton);
    m_repeat.start(kFirstRepeatDelayMs);
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    m_repeat.stop();
    update();
}

void TUpDown::repeatStep() {
    // A timeout that arrives after the release stops the timer without stepping.
    if (!m_pressed) {
        m_repeat.stop();
        return;
    }
    // From the second step on, the interval is the short one; the next press restarts at the long
    // delay.
    m_repeat.setInterval(kRepeatIntervalMs);
    step(m_pressedButton);
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        step(Button::Next);
        break;
    case Qt::Key_Down:
        step(Button::Previous);
        break;
    default:
        // Keys other than Up and Down go to QWidget's default handling.
        QWidget::keyPressEvent(event);
    }
}

} // namespace kestrova::platform
