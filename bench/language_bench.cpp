// Speed of the language switch and of what start-up does with the windows: ApplyLanguage over
// all four windows (German and English by turns, so every text really changes; it includes
// the settings file's write, as every call does), that write alone, and creating and
// destroying the four windows as start-up and the end of the program do.

#include "app/Program.h"
#include "lang/system/LanguageSetting.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void applyLanguageToAllWindows(benchmark::State& state) {
    kestrova::app::Program program;
    program.createWindows();
    int offset = kestrova::lang::kEnglish;
    for (auto _ : state) {
        program.ApplyLanguage(offset);
        offset = kestrova::lang::kEnglish - offset;
    }
}
BENCHMARK(applyLanguageToAllWindows)->Unit(benchmark::kMicrosecond);

void saveLanguageSetting(benchmark::State& state) {
    const auto file = kestrova::lang::iniFilePath();
    int offset = kestrova::lang::kEnglish;
    for (auto _ : state) {
        kestrova::lang::writeStoredOffset(file, offset);
        offset = kestrova::lang::kEnglish - offset;
    }
}
BENCHMARK(saveLanguageSetting)->Unit(benchmark::kMicrosecond);

void createAndDestroyWindows(benchmark::State& state) {
    for (auto _ : state) {
        kestrova::app::Program program;
        program.createWindows();
    }
}
BENCHMARK(createAndDestroyWindows)->Unit(benchmark::kMillisecond);

} // namespace
