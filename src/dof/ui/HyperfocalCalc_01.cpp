#include "dof/ui/HyperfocalCalc_01.h"

#include "dof/core/DofLists.h"
#include "dof/core/KeyFilter.h"
#include "dof/core/NumberText.h"
#include "dof/core/UnitCaptions.h"
#include "platform/core/Errors.h"
#include "platform/ui/Application.h"
#include "platform/ui/EditLimit.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowTexts.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>

using namespace kestrova::dof;
using kestrova::platform::connectHandler;
using kestrova::platform::fromUtf8;

namespace {

std::u16string_view utf16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// Keys that type a character reach the key filter, control characters included (Enter types a
// carriage return, Ctrl+V the character 22). Delete types nothing in an edit field, and Tab
// moves the focus before any field sees it.
bool typesCharacter(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return !event.text().isEmpty();
    }
}

// A lens with the zone of sharpness in front of it.
QIcon depthOfFieldIcon() {
    QIcon icon;
    for (const int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x3c, 0xa0, 0x5a));
        painter.drawRect(QRectF(8.5, 3, 4, 10));
        painter.setPen(QPen(QColor(0x20, 0x30, 0x60), 1.2));
        painter.drawLine(QPointF(3, 3), QPointF(15, 10.5));
        painter.drawLine(QPointF(3, 13), QPointF(15, 5.5));
        painter.setBrush(QColor(0x6a, 0xa8, 0xe0));
        painter.drawEllipse(QRectF(1, 2, 4, 12));
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace

THyperfocalCalc_01::THyperfocalCalc_01(kestrova::platform::CalculatorLinks links)
    : m_links(std::move(links)) {
    m_ui.setupUi(this);
    // One that is not a single ASCII character (such as the Arabic decimal separator) cannot
    // be typed into the fields, whose key filter admits only ',' and '.': then '.'.
    m_decimalSeparator = kestrova::platform::userDecimalSeparator();
    setWindowIcon(depthOfFieldIcon());

    // The layout was drawn for Tahoma; where the system lacks it, its default sans serif
    // takes its place at the same size.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        QFont fallback = font();
        fallback.setFamilies({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
        setFont(fallback);
    }
    for (QLabel* label : findChildren<QLabel*>())
        label->adjustSize(); // labels size themselves to their text
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->property("Color").toString() == QLatin1String("cl3DLight")) {
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Base, colours.color(QPalette::Midlight));
            // The text colour of the window's own surfaces goes with it, as in the bracketing
            // grid: the palette's Text belongs to Base and can be as light as Midlight is
            // under a dark theme.
            colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
            edit->setPalette(colours);
        }
        kestrova::platform::applyTypingLimits(edit);
    }
    fitSensorFormatField();
    setFixedSize(size());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    for (QLineEdit* typed : {m_ui.EingabeFocalLength, m_ui.DistanceToObject}) {
        // Every character arrives as a key event for the filter: no input method, no drops.
        typed->setAttribute(Qt::WA_InputMethodEnabled, false);
        typed->setAcceptDrops(false);
        typed->installEventFilter(this);
    }

    connectHandler(m_ui.UpDown1, &TUpDown::Click, this, &THyperfocalCalc_01::UpDown1Click);
    connectHandler(m_ui.UpDown2, &TUpDown::Click, this, &THyperfocalCalc_01::UpDown2Click);
    connectHandler(m_ui.Units_Meter, &QRadioButton::clicked, this, &THyperfocalCalc_01::UnitsClick);
    connectHandler(m_ui.Units_Feet, &QRadioButton::clicked, this, &THyperfocalCalc_01::UnitsClick);
    connectHandler(m_ui.Units_Meter, &QRadioButton::toggled, this,
                   &THyperfocalCalc_01::UnitsToggled);
    connectHandler(m_ui.Units_Feet, &QRadioButton::toggled, this,
                   &THyperfocalCalc_01::UnitsToggled);
    connectHandler(m_ui.Berechnen, &QPushButton::clicked, this,
                   &THyperfocalCalc_01::BerechnenClick);
    connectHandler(m_ui.Hauptmenue, &QPushButton::clicked, this,
                   &THyperfocalCalc_01::HauptmenueClick);
}

// The longest sensor formats are wider than their field in fonts wider than Tahoma (and by a
// few pixels even in Tahoma). Rather than cut them, the field grows by what is missing, and the
// window with it; every other control keeps its place.
void THyperfocalCalc_01::fitSensorFormatField() {
    QLineEdit* field = m_ui.Eingabe_CoC;
    const QFontMetrics metrics(field->font());
    int widest = 0;
    for (int position = kSensorFormatFirst; position <= kSensorFormatLast; ++position)
        widest = std::max(widest, metrics.horizontalAdvance(fromUtf8(*sensorFormatText(position))));

    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.rect = field->rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field);
    // Inside its contents a line edit keeps a margin of 2 pixels on each side and room for
    // the cursor.
    constexpr int kInnerMargins = 2 * 2 + 1;
    const int room =
        style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).width() - kInnerMargins;
    const int missing = widest - room;
    if (missing <= 0)
        return;

    field->resize(field->width() + missing, field->height());
    m_ui.UpDown2->move(m_ui.UpDown2->x() + missing, m_ui.UpDown2->y());
    m_ui.Panel1->resize(m_ui.Panel1->width() + missing, m_ui.Panel1->height());
    resize(width() + missing, height());
    // The two buttons keep sharing the bottom edge.
    const int left = missing / 2;
    m_ui.Berechnen->resize(m_ui.Berechnen->width() + left, m_ui.Berechnen->height());
    m_ui.Hauptmenue->setGeometry(m_ui.Hauptmenue->x() + left, m_ui.Hauptmenue->y(),
                                 m_ui.Hauptmenue->width() + missing - left,
                                 m_ui.Hauptmenue->height());
}

void THyperfocalCalc_01::Init_first_values() {
    m_distanceFieldUnit = Unit::Metres;
    m_ui.EingabeFocalLength->setText(QStringLiteral("100"));
    // Setting a position raises no click, so the texts are set here; "10" without the blank
    // that the list text of position 21 carries.
    m_ui.UpDown1->setPosition(21);
    m_ui.ApertureValue->setText(QStringLiteral("10"));
    m_ui.UpDown2->setPosition(1);
    m_ui.Eingabe_CoC->setText(fromUtf8(*sensorFormatText(1)));
    m_ui.DistanceToObject->setText(QStringLiteral("30.00"));
}

void THyperfocalCalc_01::UpDown1Click(TUpDown::Button) {
    if (const auto text = fNumberText(m_ui.UpDown1->holdAt(kFNumberLast)))
        m_ui.ApertureValue->setText(fromUtf8(*text));
}

void THyperfocalCalc_01::UpDown2Click(TUpDown::Button) {
    // Position 0 has no entry: the field keeps its text.
    if (const auto text = sensorFormatText(m_ui.UpDown2->holdAt(kSensorFormatLast)))
        m_ui.Eingabe_CoC->setText(fromUtf8(*text));
}

int THyperfocalCalc_01::unitsItemIndex() const {
    if (m_ui.Units_Meter->isChecked())
        return 0;
    return m_ui.Units_Feet->isChecked() ? 1 : -1;
}

void THyperfocalCalc_01::UnitsClick() {
    const int item = unitsItemIndex();
    if (item != 0 && item != 1)
        return;
    const UnitCaptions captions =
        unitCaptions(m_links.language(), item == 0 ? Unit::Metres : Unit::Feet);
    for (const auto& [label, caption] : {std::pair{m_ui.Label3, captions.label3},
                                         {m_ui.Label6, captions.label6},
                                         {m_ui.Label4, captions.label4},
                                         {m_ui.Label5, captions.label5},
                                         {m_ui.Label9, captions.label9}}) {
        label->setText(fromUtf8(caption));
        label->adjustSize();
    }
}

// A click also toggles: the captions are then set twice, to the same texts.
void THyperfocalCalc_01::UnitsToggled(bool checked) {
    if (checked)
        UnitsClick();
}

void THyperfocalCalc_01::EingabeFocalLengthKeyPress(QString& Key) {
    filterKey(m_ui.EingabeFocalLength, Key);
}

void THyperfocalCalc_01::DistanceToObjectKeyPress(QString& Key) {
    filterKey(m_ui.DistanceToObject, Key);
}

void THyperfocalCalc_01::filterKey(QLineEdit* field, QString& Key) {
    const QString text = field->text();
    const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    const auto length = static_cast<std::size_t>(field->selectedText().size());
    const KeyVerdict verdict =
        kestrova::dof::filterKey(utf16(Key), utf16(text), static_cast<std::size_t>(start), length);
    if (verdict == KeyVerdict::Accept)
        return;
    kestrova::platform::ShowMessage(QString::fromStdU16String(refusalMessage(verdict, utf16(Key))));
    Key.clear();
}

bool THyperfocalCalc_01::eventFilter(QObject* watched, QEvent* event) {
    const bool focalLength = watched == m_ui.EingabeFocalLength;
    if (event->type() == QEvent::KeyPress && (focalLength || watched == m_ui.DistanceToObject)) {
        const auto& keyEvent = *static_cast<QKeyEvent*>(event);
        if (typesCharacter(keyEvent)) {
            QString key = keyEvent.text();
            kestrova::platform::runHandler([&] {
                if (focalLength)
                    EingabeFocalLengthKeyPress(key);
                else
                    DistanceToObjectKeyPress(key);
            });
            if (key.isEmpty())
                return true; // discarded: the field never sees the keystroke
        }
    }
    return QWidget::eventFilter(watched, event);
}

QLineEdit* THyperfocalCalc_01::outputField(DofField field) const {
    switch (field) {
    case DofField::DistanceToObject:
        return m_ui.DistanceToObject;
    case DofField::HyperFocalDistance:
        return m_ui.HyperFocalDistance;
    case DofField::NearPoint:
        return m_ui.NearPoint;
    case DofField::FarPoint:
        return m_ui.FarPoint;
    case DofField::Schaerfe_tot:
        return m_ui.Schaerfe_tot;
    case DofField::Proz_NearPoint:
        return m_ui.Proz_NearPoint;
    case DofField::Proz_FarPoint:
        return m_ui.Proz_FarPoint;
    }
    return nullptr;
}

void THyperfocalCalc_01::BerechnenClick() {
    const DofInputTexts inputs{
        m_ui.EingabeFocalLength->text().toStdString(), m_ui.ApertureValue->text().toStdString(),
        m_ui.Eingabe_CoC->text().toStdString(), m_ui.DistanceToObject->text().toStdString()};
    // The unit choice always has one of its two items selected.
    const Unit unit = unitsItemIndex() == 0 ? Unit::Metres : Unit::Feet;
    const DofClick click =
        calculateDepthOfField(inputs, unit, m_distanceFieldUnit, m_decimalSeparator);
    // In the order of the fields, so that an error after the near limit leaves the first three
    // fields written and the others as they were.
    for (std::size_t i = 0; i < click.texts.size(); ++i)
        if (const auto& text = click.texts[i])
            outputField(static_cast<DofField>(i))->setText(QString::fromStdString(*text));
    m_distanceFieldUnit = click.distanceFieldUnit;
    if (click.error)
        throw kestrova::Error(*click.error); // shown in the error box by runHandler
}

void THyperfocalCalc_01::HauptmenueClick() {
    kestrova::platform::backToMenu(*this, m_links);
}

void THyperfocalCalc_01::FormClose() {
    kestrova::platform::closeProgram(m_links);
}

void THyperfocalCalc_01::closeEvent(QCloseEvent* event) {
    kestrova::platform::acceptClose(event, [this] { FormClose(); });
}
