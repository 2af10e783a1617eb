// The worked examples of worked_examples.tsv clicked in the real depth-of-field window. The
// command-line calculator's test feeds the same table through kestrova-calc dof, so the two
// programs are held to the same texts (and the ARM64 build, which runs only that test, to the
// texts of the window on x86-64).

#include "WindowTest.h"

#include "app/KestrovaMainMenue.h"
#include "app/Program.h"
#include "dof/ui/HyperfocalCalc_01.h"

#include <QTest>

#include <cctype>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

using kestrova::test::WindowTest;

namespace {

struct WorkedClick {
    char separator;
    std::string unit;
    QStringList inputs;   // focal length, f-number, circle of confusion, focus distance
    QStringList expected; // the seven fields and the error box's message
};

struct WorkedExample {
    std::string name;
    std::vector<WorkedClick> clicks;
};

// The example's name in the test's title, not its bytes.
void PrintTo(const WorkedExample& example, std::ostream* out) {
    *out << example.name;
}

std::vector<QString> tabFields(const std::string& line) {
    std::vector<QString> fields;
    for (const QString& field : QString::fromStdString(line).split(QLatin1Char('\t')))
        fields.push_back(field);
    return fields;
}

std::vector<WorkedExample> loadWorkedExamples() {
    std::vector<WorkedExample> examples;
    std::ifstream table(KESTROVA_WORKED_EXAMPLES);
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<QString> f = tabFields(line);
        if (f.size() != 15)
            return {{"table row with " + std::to_string(f.size()) + " fields: " + line, {}}};
        const std::string name = f[0].toStdString();
        if (examples.empty() || examples.back().name != name)
            examples.push_back({name, {}});
        examples.back().clicks.push_back({f[1].toLatin1().front(),
                                          f[2].toStdString(),
                                          {f[3], f[4], f[5], f[6]},
                                          QStringList(f.begin() + 7, f.end())});
    }
    if (examples.empty())
        return {{"no table at " KESTROVA_WORKED_EXAMPLES, {}}};
    return examples;
}

std::string testName(const ::testing::TestParamInfo<WorkedExample>& info) {
    std::string name;
    for (const char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class DofWorkedExample : public WindowTest, public ::testing::WithParamInterface<WorkedExample> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        mainMenue().HyperfocalCalc_01Click();
    }
};

TEST_P(DofWorkedExample, WindowShowsTheTextsOfTheTable) {
    const WorkedExample& example = GetParam();
    ASSERT_FALSE(example.clicks.empty()) << example.name;
    const Ui::HyperfocalCalc_01& ui = hyperfocalCalc().ui();
    int number = 0;
    for (const WorkedClick& click : example.clicks) {
        SCOPED_TRACE("click " + std::to_string(++number));
        hyperfocalCalc().setDecimalSeparator(click.separator);
        QTest::mouseClick(click.unit == "m" ? ui.Units_Meter : ui.Units_Feet, Qt::LeftButton);
        ui.EingabeFocalLength->setText(click.inputs[0]);
        ui.ApertureValue->setText(click.inputs[1]);
        ui.Eingabe_CoC->setText(click.inputs[2]);
        ui.DistanceToObject->setText(click.inputs[3]);
        QTest::mouseClick(ui.Berechnen, Qt::LeftButton);
        const QList<kestrova::test::ShownBox> boxes = m_boxes.take();
        ASSERT_LE(boxes.size(), 1);
        const QStringList shown = {
            ui.DistanceToObject->text(), ui.HyperFocalDistance->text(),
            ui.NearPoint->text(),        ui.FarPoint->text(),
            ui.Schaerfe_tot->text(),     ui.Proz_NearPoint->text(),
            ui.Proz_FarPoint->text(),    boxes.empty() ? QString() : boxes.front().text};
        EXPECT_EQ(shown, click.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DofWorkedExample, ::testing::ValuesIn(loadWorkedExamples()),
                         testName);

} // namespace
