// The bracketing run: the pure series computation, and the compute button on the real
// window (fill the scale, clear the row, write the cells and the status text).

#include "bracketing/BracketingCalculator.h"
#include "bracketing/BracketingSeries.h"
#include "platform/Beep.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using kestrova::EvRaster;

void BM_ComputeSeries(benchmark::State& state) {
    kestrova::ShutterSpeedScales scales;
    scales.fillOneThird();
    const int p = static_cast<int>(state.range(0));
    const kestrova::SeriesInputs inputs{EvRaster::OneThird, 54, p, 1,
                                        kestrova::pictureCountText(p)};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::computeSeries(scales, inputs));
    }
}
BENCHMARK(BM_ComputeSeries)->Arg(1)->Arg(7);

void BM_ComputeSeriesOverrun(benchmark::State& state) {
    kestrova::ShutterSpeedScales scales;
    scales.fillOneThird();
    const kestrova::SeriesInputs inputs{EvRaster::OneThird, 11, 2, 3, "  5"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrova::computeSeries(scales, inputs));
    }
}
BENCHMARK(BM_ComputeSeriesOverrun);

void BM_FillScale(benchmark::State& state) {
    kestrova::ShutterSpeedScales scales;
    for (auto _ : state) {
        scales.fillOneThird();
        benchmark::DoNotOptimize(scales);
    }
}
BENCHMARK(BM_FillScale);

// The compute button on the window, 15 pictures (valid) or a warning with the beep counted
// instead of sounded.
void BM_Button1Click(benchmark::State& state) {
    const bool warn = state.range(0) != 0;
    TBracketingCal window;
    window.Init_1_3();
    window.Init_first_values();
    window.m_ui.UpDownArrowsShutterSpeedValue->setPosition(55);
    window.UpDownArrowsShutterSpeedValueClick();
    window.m_ui.UpDownArrowsNoOfBracketing->setPosition(7);
    window.UpDownArrowsNoOfBracketingClick();
    window.m_ui.UpDownArrowsBracketingEVsteps->setPosition(warn ? 6 : 3);
    window.UpDownArrowsBracketingEVstepsClick();
    int beeps = 0;
    const auto previous = kestrova::setBeepHook([&](unsigned, unsigned) { ++beeps; });
    for (auto _ : state) {
        window.Button1Click();
    }
    kestrova::setBeepHook(previous);
    const bool filled = !window.cellText(0).isEmpty();
    if (filled == warn || (warn && beeps == 0))
        state.SkipWithError("the click computed something else");
    state.counters["beeps"] = beeps;
}
BENCHMARK(BM_Button1Click)->Arg(0)->Arg(1)->ArgName("warn");

} // namespace
