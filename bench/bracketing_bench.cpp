// The bracketing run: the pure series computation, and the compute button on the real
// window (clear the row, write the cells and the status text).

#include "bracketing/core/BracketingSeries.h"
#include "bracketing/ui/BracketingCal.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using kestrova::bracketing::EvRaster;

void BM_ComputeSeries(benchmark::State& state) {
    const int p = static_cast<int>(state.range(0));
    const kestrova::bracketing::SeriesInputs inputs{EvRaster::OneThird, 54, p, 1,
                                                    kestrova::bracketing::pictureCountText(p)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::bracketing::computeSeries(inputs));
    }
}
BENCHMARK(BM_ComputeSeries)->Arg(1)->Arg(7);

void BM_ComputeSeriesOverrun(benchmark::State& state) {
    const kestrova::bracketing::SeriesInputs inputs{EvRaster::OneThird, 11, 2, 3, "  5"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::bracketing::computeSeries(inputs));
    }
}
BENCHMARK(BM_ComputeSeriesOverrun);

// The compute button on the window, 15 pictures (valid) or a warning with the beep counted
// instead of sounded.
void BM_Button1Click(benchmark::State& state) {
    const bool warn = state.range(0) != 0;
    int beeps = 0;
    TBracketingCal window({.language = [] { return kestrova::lang::Language{}; },
                           .backToMenu = [] {},
                           .closeProgram = [] {},
                           .beep = [&](unsigned, unsigned) { ++beeps; }});
    window.Init_first_values();
    window.ui().UpDownArrowsShutterSpeedValue->setPosition(55);
    window.UpDownArrowsShutterSpeedValueClick();
    window.ui().UpDownArrowsNoOfBracketing->setPosition(7);
    window.UpDownArrowsNoOfBracketingClick();
    window.ui().UpDownArrowsBracketingEVsteps->setPosition(warn ? 6 : 3);
    window.UpDownArrowsBracketingEVstepsClick();
    for (auto _ : state) {
        window.Button1Click();
    }
    const bool filled = !window.cellText(0).isEmpty();
    if (filled == warn || (warn && beeps == 0))
        state.SkipWithError("the click computed something else");
    state.counters["beeps"] = beeps;
}
BENCHMARK(BM_Button1Click)->Arg(0)->Arg(1)->ArgName("warn");

} // namespace
