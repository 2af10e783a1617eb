#pragma once
// Up-down arrows: the two arrow buttons of the style's spin box, without an edit field.
// The control only counts; a click handler reads Position and writes whatever field it
// serves. Setting Position from the program raises no Click, and at the ends of the range
// a further step in the same direction raises none either.
// A screen reader hears it as a spin button whose text is the field it serves, named in the
// form by the dynamic property AccessibleValue (the object name of a QLineEdit in the same
// window); without one, the position.

#include <QTimer>
#include <QWidget>

namespace kestrova::platform {

class TUpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)

public:
    enum class Button { Next, Previous };
    Q_ENUM(Button)

    explicit TUpDown(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void setMin(int min);
    void setMax(int max);
    void setPosition(int position);

    // Holds the position at last where it stands beyond it, for a list shorter than the
    // range; returns the position.
    int holdAt(int last);

    // One step as the user makes it: moves the position and raises Click, unless the
    // position already stands at that end of the range. The step itself cannot fail; the
    // handler behind Click is entered through connectHandler.
    void step(Button button);

    QSize sizeHint() const override;

Q_SIGNALS:
    void Click(kestrova::platform::TUpDown::Button button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect buttonRect(Button button) const;
    void repeatStep();

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    bool m_pressed = false;
    Button m_pressedButton = Button::Next;
    QTimer m_repeat;
};

} // namespace kestrova::platform

using kestrova::platform::TUpDown;
