// Speed of the depth-of-field calculator: the computation alone, the whole click without the
// window (parsing, computing, the texts), and the whole click on the real widgets.

#include "dof/core/DepthOfField.h"
#include "dof/ui/HyperfocalCalc_01.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace kestrova::dof;

namespace {

constexpr const char* kFullFrame = "35mm (Full Frame 29\u00b5m)";

// The focus of 30 is made once before the loop, so only computeDepthOfField is timed; the captured
// unit goes to both calls, giving one row for metres and one for feet.
void computation(benchmark::State& state, Unit unit) {
    const FocusDistance focus = focusDistance(30, unit, Unit::Metres);
    for (auto _ : state) {
        DofResults results = computeDepthOfField(100, 10, KESTROVA_REAL(0.029), focus, unit);
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK_CAPTURE(computation, metres, Unit::Metres);
BENCHMARK_CAPTURE(computation, feet, Unit::Feet);

void clickWithoutWindow(benchmark::State& state) {
    // The same 100, 10, 29 µm and 30 as the computation rows, but as the window's texts, so the
    // parsing and the result texts are timed too; the aperture text keeps a trailing space as
    // typed.
    const DofInputTexts inputs{"100", "10 ", kFullFrame, "30.00"};
    for (auto _ : state) {
        DofClick click = calculateDepthOfField(inputs, Unit::Metres, Unit::Metres, '.');
        benchmark::DoNotOptimize(click);
    }
}
BENCHMARK(clickWithoutWindow);

void clickOnWidgets(benchmark::State& state) {
    THyperfocalCalc_01 window({.language = [] { return kestrova::lang::Language{}; },
                               .backToMenu = [] {},
                               .closeProgram = [] {},
                               .beep = [](unsigned, unsigned) {}});
    // The fields get their first values and the window is shown before the loop, so every click
    // works on filled, visible widgets.
    window.Init_first_values();
    window.show();
    for (auto _ : state)
        window.ui().Berechnen->click();
    // A click that computed other figures would still be timed, so a far point other than this
    // text turns the row into an error instead of a result.
    if (window.ui().FarPoint->text() != QLatin1String("231.43"))
        state.SkipWithError("the click computed something else");
}
BENCHMARK(clickOnWidgets);

} // namespace
