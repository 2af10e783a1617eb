// What a screen reader announces for the calculators' controls: the captions of the labels
// beside them, in the current language, following the unit captions.

#include "WindowTest.h"

#include "app/MainMenue.h"
#include "app/Windows.h"
#include "dof/HyperfocalCalc.h"
#include "lang/Language.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using kestrova::test::WindowTest;

namespace {

// The name the accessibility layer hands to a screen reader.
QString spokenName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

struct Named {
    const char* control;
    const char* german;
    const char* english;
};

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

class AccessibleNames : public WindowTest {
protected:
    QWidget* control(const char* name) {
        auto* widget = HyperfocalCalc_01->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
};

TEST_F(AccessibleNames, DepthOfFieldControlsReadAsTheirLabelsInBothLanguages) {
    KestrovaMainMenue->HyperfocalCalc_01Click();
    for (const Named& named : kDepthOfField)
        EXPECT_EQ(spokenName(control(named.control)), QString::fromUtf8(named.german))
            << named.control;

    KestrovaMainMenue->EnglishClick();
    for (const Named& named : kDepthOfField)
        EXPECT_EQ(spokenName(control(named.control)), QString::fromUtf8(named.english))
            << named.control;
}

TEST_F(AccessibleNames, EveryFieldAndUpDownIsNamed) {
    KestrovaMainMenue->HyperfocalCalc_01Click();
    for (const int offset : {0, 1000}) {
        ApplyLanguage(offset);
        for (QWidget* widget : HyperfocalCalc_01->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(widget) || qobject_cast<TUpDown*>(widget)) {
                EXPECT_FALSE(spokenName(widget).isEmpty())
                    << widget->objectName().toStdString() << " in language " << offset;
            }
        }
    }
}

TEST_F(AccessibleNames, FollowTheUnitCaptionsOfAShownWindow) {
    KestrovaMainMenue->HyperfocalCalc_01Click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HyperfocalCalc_01));
    HyperfocalCalc_01->m_ui.Units_Feet->click();
    const auto named = [this](const char* name, const char* expected) {
        return QTest::qWaitFor([&] { return spokenName(control(name)) == expected; });
    };
    EXPECT_TRUE(named("HyperFocalDistance", "Hyperfokale Distanz [ft]"));
    EXPECT_TRUE(named("DistanceToObject", "Eingestellte Schärfeebene [ft]"));
    EXPECT_TRUE(named("Schaerfe_tot", "Schärfentiefe Total [ft]"));
    EXPECT_TRUE(named("FarPoint", "Fernpunkt [ft]"));

    // A language applied while Feet is chosen resets four captions to metres; the name of the
    // total keeps the caption its label keeps.
    KestrovaMainMenue->EnglishClick();
    EXPECT_EQ(spokenName(control("FarPoint")), "Far Point [m]");
    EXPECT_EQ(spokenName(control("Schaerfe_tot")), "Depth of Field Total [ft]");
}

TEST_F(AccessibleNames, TheDescriptionIsTheTooltip) {
    KestrovaMainMenue->HyperfocalCalc_01Click();
    QWidget* field = control("HyperFocalDistance");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description),
              "Berechnete hyperfokale Distanz in [m], gemessen ab Objektiv.");
}

} // namespace
