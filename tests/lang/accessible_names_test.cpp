// What a screen reader announces for the calculators' controls: the captions of the labels
// beside them, in the current language, following the unit captions.

#include "WindowTest.h"

#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "bracketing/ui/BracketingCal.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/HyperfocalCalc_01.h"
#include "dof/ui/ScenePlanner.h"
#include "lang/ui/RetextWindows.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <span>

using kestrova::test::WindowTest;

namespace {

// The name the accessibility layer hands to a screen reader.
QString spokenName(QWidget* control) {
    // When no accessible interface is found, the name is an empty string. A control without an
    // interface therefore fails the naming checks in the same way as one whose name is empty.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// One expected reading per control: the control's object name, the name spoken in German, and the
// name spoken after switching to English.
struct Named {
    const char* control;
    const char* german;
    const char* english;
};

// An up-down control is expected to carry the same name as the field it steps, so UpDown1 reads
// "Blende" just as ApertureValue does.
const Named kDepthOfField[] = {
    {"EingabeFocalLength", "Brennweite [mm]", "Focal Length [mm]"},
    {"ApertureValue", "Blende", "Aperture"},
    {"UpDown1", "Blende", "Aperture"},
    {"Eingabe_CoC", "Zerstreukreis (CoC) [µm]", "Circle of Confusion (CoC) [µm]"},
    {"UpDown2", "Zerstreukreis (CoC) [µm]", "Circle of Confusion (CoC) [µm]"},
    {"HyperFocalDistance", "Hyperfokale Distanz [m]", "Hyperfocal Distance [m]"},
    // The English upper line is a single blank.
    {"DistanceToObject", "Eingestellte Schärfeebene [m]", "Focus Plain [m]"},
    {"FarPoint", "Fernpunkt [m]", "Far Point [m]"},
    {"Proz_FarPoint", "Anteil in [%]", "Amount in [%]"},
    {"NearPoint", "Nahpunkt [m]", "Near Point [m]"},
    {"Proz_NearPoint", "Anteil in [%]", "Amount in [%]"},
    {"Schaerfe_tot", "Schärfentiefe total in [m]", "Depth of Field total in [m]"},
    {"Units", "Einheit", "Unit"},
    {"Units_Meter", "Meter", "Meter"},
    {"Berechnen", "Berechnen", "Calculate"},
    {"Hauptmenue", "Hauptmenü", "Main Menu"},
};

// The grid's expected name joins the captions of its two end labels with the caption between them
// into a single string.
const Named kBracketing[] = {
    {"ShutterSpeedValue", "Verschlusszeit", "Shutter speed"},
    {"UpDownArrowsShutterSpeedValue", "Verschlusszeit", "Shutter speed"},
    {"ApertureValue", "Blendenwert", "Aperture"},
    {"UpDownArrowsAperture", "Blendenwert", "Aperture"},
    {"BracketingEVstepsValue", "EV Schrittweite", "EV-Step size"},
    {"UpDownArrowsBracketingEVsteps", "EV Schrittweite", "EV-Step size"},
    {"NoOfBracketingValue", "Anz. Bilder/Position", "No. of pic/position"},
    {"UpDownArrowsNoOfBracketing", "Anz. Bilder/Position", "No. of pic/position"},
    // The labels over the grid's two ends tell which way the exposures run.
    {"BracketingValues", "dunkel Verschlusszeiten [1/s] hell", "dark Shutter speeds [1/s] bright"},
    {"EV_Raster", "EV Raster", "EV Raster"},
    {"Button1", "Berechnen", "Calculate"},
    {"BackToMainMenu", "Zum Hauptmenü", "Back to Main Menu"},
};

class AccessibleNames : public WindowTest {
protected:
    QWidget* control(const char* name, QWidget* window = nullptr) {
        if (!window)
            window = &hyperfocalCalc();
        // Looks the control up by object name inside the given window, or inside the hyperfocal
        // calculator when none is given. If no child has that name, a non-fatal failure naming the
        // control is recorded, null is returned and the test goes on.
        auto* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(AccessibleNames, CalculatorControlsReadAsTheirLabelsInBothLanguages) {
    // Pairing each window with a span lets the two tables, which differ in length, run through the
    // same loop.
    const struct {
        QWidget* window;
        std::span<const Named> controls;
    } windows[] = {{&hyperfocalCalc(), kDepthOfField}, {&bracketingCal(), kBracketing}};
    mainMenue().HyperfocalCalc_01Click();
    for (const auto& [window, controls] : windows)
        for (const Named& named : controls)
            EXPECT_EQ(spokenName(control(named.control, window)), QString::fromUtf8(named.german))
                << named.control;

    // The same controls are checked again after the language switch. This shows their names follow
    // the current language rather than being fixed when the windows are built.
    mainMenue().EnglishClick();
    for (const auto& [window, controls] : windows)
        for (const Named& named : controls)
            EXPECT_EQ(spokenName(control(named.control, window)), QString::fromUtf8(named.english))
                << named.control;
}

// Both language offsets are applied directly through the program. In each, only line edits,
// up-downs and tables must have a non-empty name; labels and buttons are not checked here.
TEST_F(AccessibleNames, EveryFieldUpDownAndGridIsNamed) {
    mainMenue().HyperfocalCalc_01Click();
    for (const int offset : {0, 1000}) {
        program().ApplyLanguage(offset);
        for (QWidget* window :
             {static_cast<QWidget*>(&hyperfocalCalc()), static_cast<QWidget*>(&bracketingCal())}) {
            for (QWidget* widget : window->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(widget) || qobject_cast<TUpDown*>(widget) ||
                    qobject_cast<QTableWidget*>(widget)) {
                    EXPECT_FALSE(spokenName(widget).isEmpty())
                        << widget->objectName().toStdString() << " in language " << offset;
                }
            }
        }
    }
}

// The value a screen reader speaks: Orca reads a spin button's or a drop-down list's text.
QString spokenValue(QWidget* control) {
    // The sentinel "(no text)" keeps a control without a text interface apart from one whose text
    // is empty.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible || !accessible->textInterface())
        return QStringLiteral("(no text)");
    QAccessibleTextInterface* text = accessible->textInterface();
    // The Value text and the text interface's full text must agree, because a reader may take
    // either. The check is non-fatal, and the text interface's reading is what gets returned.
    EXPECT_EQ(accessible->text(QAccessible::Value), text->text(0, text->characterCount()));
    return text->text(0, text->characterCount());
}

TEST_F(AccessibleNames, UpDownsAndListsReadTheValueTheyShowNotTheirPosition) {
    mainMenue().HyperfocalCalc_01Click();
    THyperfocalCalc_01& dof = hyperfocalCalc();
    TBracketingCal& bracketing = bracketingCal();
    // The starting values are filled in first, so the fields and lists hold the values the cases
    // below expect.
    bracketing.Init_first_values();
    TPanoramaPlanner& panorama = panoramaPlanner();
    TScenePlanner& scene = program().scenePlanner();
    scene.Init_first_values();
    const struct {
        QWidget* window;
        const char* control;
        const char* shown; // what the field beside it or the list shows, without the padding
    } cases[] = {
        {&dof, "UpDown1", "10"},
        {&dof, "UpDown2", "35mm (Full Frame 29µm)"},
        {&bracketing, "UpDownArrowsShutterSpeedValue", "1/125\""},
        {&bracketing, "UpDownArrowsAperture", "8"},
        {&bracketing, "UpDownArrowsBracketingEVsteps", "1/3"},
        {&bracketing, "UpDownArrowsNoOfBracketing", "3"},
        {&panorama, "Pictures", "3"},
        {&panorama, "ShutterSpeed", "1/125\""},
        {&scene, "StackFNumber", "f/20"},
    };
    // Each up-down or list must speak the text shown beside it or in it, not its numeric position.
    for (const auto& c : cases)
        EXPECT_EQ(spokenValue(control(c.control, c.window)), QString::fromUtf8(c.shown))
            << c.control;

    // A step as the user makes it: the value read is the one the handler wrote beside it.
    auto* aperture = static_cast<TUpDown*>(control("UpDown1", &dof));
    aperture->step(TUpDown::Button::Next);
    EXPECT_EQ(spokenValue(aperture),
              dof.findChild<QLineEdit*>(QStringLiteral("ApertureValue"))->text().trimmed());
    // Without this check, a step that changed nothing would still pass the comparison above, since
    // field and reading would both stay "10".
    EXPECT_NE(spokenValue(aperture), QStringLiteral("10"));
    auto* pictures = static_cast<QComboBox*>(control("Pictures", &panorama));
    // Choosing the last entry checks that the reading follows the current selection, not only the
    // starting one.
    pictures->setCurrentIndex(pictures->count() - 1);
    EXPECT_EQ(spokenValue(pictures), pictures->currentText());
    // An editable list keeps Qt's own: its line edit is what a screen reader reads.
    EXPECT_EQ(spokenValue(control("Coc", &scene)), QStringLiteral("(no text)"));
}

TEST_F(AccessibleNames, TheStatusTextReadsTheWarningInTheCurrentLanguage) {
    mainMenue().BracketingCalcClick();
    mainMenue().EnglishClick();
    // These settings lead the calculation to a warning. Its expected spoken name keeps the label's
    // exact text, including the two leading spaces and the spelling as shown.
    bracketingCal().ui().UpDownArrowsNoOfBracketing->setPosition(7);
    bracketingCal().ui().NoOfBracketingValue->setText("  15");
    bracketingCal().ui().UpDownArrowsBracketingEVsteps->setPosition(6);
    bracketingCal().ui().Button1->click();
    auto* status = bracketingCal().findChild<QLabel*>("StatusBar1Panel0");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(spokenName(status),
              "  Status: Select shorter shutter speed or smaler EV-steps or less no. of images!");
}

TEST_F(AccessibleNames, FollowTheUnitCaptionsOfAShownWindow) {
    mainMenue().HyperfocalCalc_01Click();
    // The window must be exposed before the unit is switched. The names are then checked with
    // qWaitFor.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hyperfocalCalc()));
    hyperfocalCalc().ui().Units_Feet->click();
    const auto named = [this](const char* name, const char* expected) {
        // Polls until the name matches or the wait times out, so a name updated later through the
        // event loop is still seen.
        return QTest::qWaitFor([&] { return spokenName(control(name)) == expected; });
    };
    EXPECT_TRUE(named("HyperFocalDistance", "Hyperfokale Distanz [ft]"));
    EXPECT_TRUE(named("DistanceToObject", "Eingestellte Schärfeebene [ft]"));
    // After switching to feet the total's expected caption reads "Total", with a capital letter,
    // unlike the "total" expected in the table above.
    EXPECT_TRUE(named("Schaerfe_tot", "Schärfentiefe Total [ft]"));
    EXPECT_TRUE(named("FarPoint", "Fernpunkt [ft]"));

    // A language applied while Feet is chosen resets four captions to metres; the name of the
    // total keeps the caption its label keeps.
    mainMenue().EnglishClick();
    // The far point is back in metres after the language change, while the total still reads feet,
    // matching the caption its label keeps.
    EXPECT_EQ(spokenName(control("FarPoint")), "Far Point [m]");
    EXPECT_EQ(spokenName(control("Schaerfe_tot")), "Depth of Field Total [ft]");
}

TEST_F(AccessibleNames, TheDescriptionIsTheTooltip) {
    mainMenue().HyperfocalCalc_01Click();
    QWidget* field = control("HyperFocalDistance");
    // The description a screen reader offers is the field's tooltip text, in German, the language
    // in effect here.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description),
              "Berechnete hyperfokale Distanz in [m], gemessen ab Objektiv.");
}

} // namespace
