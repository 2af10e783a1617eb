// A third language, built here from test data and never shipped: its column of the text table
// and its row of own texts are all it takes for every window to show it. No window, no settings
// code and no other part of the program knows of it.

#include "WindowTest.h"
#include "app/Program.h"
#include "bracketing/ui/PanoramaPlanner.h"
#include "dof/ui/ScenePlanner.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/TextTable.h"
#include "platform/ui/UpDown.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace kestrova::test {
namespace {

constexpr int kThirdOffset = 2000;

// The test data: every German text of every table the program ships (the first four windows'
// and the added windows') under ID Tag + 2000, marked so that no text of another language can
// pass for it, and a row of own texts of the same kind.
struct ThirdLanguage {
    std::deque<std::string> texts; // the entries' texts live here, at fixed addresses
    std::vector<lang::TextEntry> column;
    lang::OwnTexts row;

    ThirdLanguage()
        : row{.offset = kThirdOffset,
              .code = "xx",
              .metreCaptions = {"D [m]", "S [m]", "F [m]", "N [m]", "T [m]"},
              .footCaptions = {"D [ft]", "S [ft]", "F [ft]", "N [ft]", "T [ft]"},
              .overrunWarning = "  Status: xx",
              .column = {}} {
        for (const auto table : {lang::allTexts(), lang::addedTexts()})
            for (const lang::TextEntry& entry : table) {
                if (entry.id >= lang::kEnglish)
                    continue;
                texts.push_back("xx<" + std::string(entry.text) + ">");
                column.push_back({entry.id + kThirdOffset, texts.back()});
            }
        // A column is looked up by ID: the added windows' IDs follow the first four's.
        std::ranges::sort(column, {}, &lang::TextEntry::id);
        row.column = column;
    }
    lang::Language language() const { return {kThirdOffset, &row}; }
};

// The German text of a tag, from whichever shipped table holds it.
std::string_view germanText(int tag) {
    const std::string_view first = lang::textIn(lang::allTexts(), tag);
    return first.empty() ? lang::textIn(lang::addedTexts(), tag) : first;
}

// What a tagged component shows of its text, by its kind; none for a kind that takes none.
std::optional<QString> shownText(QObject* component) {
    if (auto* action = qobject_cast<QAction*>(component))
        return action->text();
    if (auto* menu = qobject_cast<QMenu*>(component))
        return menu->title();
    if (auto* label = qobject_cast<QLabel*>(component))
        return label->text();
    if (auto* button = qobject_cast<QPushButton*>(component))
        return button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(component))
        return edit->toolTip();
    if (auto* upDown = qobject_cast<TUpDown*>(component))
        return upDown->toolTip();
    if (auto* group = qobject_cast<QGroupBox*>(component))
        return group->title();
    if (auto* grid = qobject_cast<QTableWidget*>(component))
        return grid->toolTip();
    return std::nullopt;
}

class ThirdLanguageTest : public WindowTest {
protected:
    const ThirdLanguage m_third;
};

TEST_F(ThirdLanguageTest, EveryWindowShowsItAndItIsStored) {
    // The windows created when first opened, too: they exist before the choice here.
    program().window<TScenePlanner>();
    program().window<TPanoramaPlanner>();
    program().ApplyLanguage(m_third.language());

    for (QWidget* form : program().forms()) {
        SCOPED_TRACE(form->objectName().toStdString());
        int retexted = 0;
        for (QObject* component : form->findChildren<QObject*>()) {
            const int tag = component->property("Tag").toInt();
            const auto shown = shownText(component);
            if (tag == 0 || !shown)
                continue;
            const std::string_view text = germanText(tag);
            const QString expected = text.empty() ? QString()
                                                  : QStringLiteral("xx<%1>").arg(QString::fromUtf8(
                                                        text.data(), qsizetype(text.size())));
            EXPECT_EQ(*shown, expected.left(254)) << "Tag " << tag;
            ++retexted;
        }
        EXPECT_GT(retexted, 0);
    }
    EXPECT_EQ(languageOffset(), kThirdOffset);
    EXPECT_EQ(readSettings(), "[Sprachwahl]\nSprachOffset=2000\n");
}

TEST_F(ThirdLanguageTest, TextsTheHandlersPickComeFromItsRow) {
    program().ApplyLanguage(m_third.language());

    // Opening a calculator re-texts in the language the program holds: still the third one.
    mainMenue().ui().HyperfocalCalc->trigger();
    ASSERT_TRUE(hyperfocalCalc().isVisible());
    EXPECT_EQ(hyperfocalCalc().ui().text_Blende->text(), "xx<Blende>");
    QTest::mouseClick(hyperfocalCalc().ui().Units_Feet, Qt::LeftButton);
    const auto& dof = hyperfocalCalc().ui();
    EXPECT_EQ((QStringList{dof.Label3->text(), dof.Label6->text(), dof.Label4->text(),
                           dof.Label5->text(), dof.Label9->text()}),
              (QStringList{"D [ft]", "S [ft]", "F [ft]", "N [ft]", "T [ft]"}));

    bracketingCal().Message_zwei();
    EXPECT_EQ(bracketingCal().statusText(), "  Status: xx");
    EXPECT_EQ(m_beeps.size(), 1u);
}

// The planners compose texts of their own (results, problems, advice) from tagged texts: each
// comes from the language's column, never from a shipped language or as an empty text.
TEST_F(ThirdLanguageTest, PlannersComposeTheirTextsFromItsColumn) {
    program().ApplyLanguage(m_third.language());

    auto& scene = program().scenePlanner();
    scene.Init_first_values(); // 24 mm, the full frame, sharp from 2 to 10 m: f/4.5
    scene.BerechnenClick();
    EXPECT_EQ(
        scene.ui().ResultDiffraction->text(),
        QStringLiteral("xx<keine bei f/4.5>xx<; gr\u00f6\u00dfte Blendenzahl ohne Beugung: f/20>"));
    scene.ui().Near->setText("zwei");
    scene.BerechnenClick();
    EXPECT_EQ(scene.ui().Message->text(), "xx<Die nahe Grenze ist keine Entfernung.>");

    auto& panorama = panoramaPlanner();
    panorama.Init_first_values(std::nullopt);
    const QStringList advice = panorama.ui().Advice->text().split(u'\n');
    for (const QString& line : advice)
        EXPECT_TRUE(line.startsWith("xx<")) << line.toStdString();
}

} // namespace
} // namespace kestrova::test
