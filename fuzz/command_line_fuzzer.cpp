// Every subcommand's option parsing on arbitrary command lines (CommandLineInput.h): whatever
// the options hold, kestrova-calc answers or refuses with one message, never crashes, never
// writes a NUL byte, and never prints "inf" or "nan" where a number belongs.

#include "Check.h"
#include "CommandLineInput.h"

#include <cstddef>
#include <cstdint>
#include <string>

using kestrova::fuzz::check;

namespace {

// "inf" or "nan" standing as a word of its own: a number writer that was handed a non-finite
// value. ("Infinity" and "unendlich" are the program's words for a limit at infinity.)
bool holdsNonFiniteNumber(const std::string& text) {
    for (const std::string_view word : {"inf", "nan", "INF", "NAN"}) {
        for (std::size_t at = text.find(word); at != std::string::npos;
             at = text.find(word, at + 1)) {
            const auto letter = [&](std::size_t i) {
                return i < text.size() &&
                       ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'));
            };
            if ((at == 0 || !letter(at - 1)) && !letter(at + word.size()))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kestrova::fuzz::CommandLineInput line = kestrova::fuzz::commandLineInput(data, size);
    const kestrova::fuzz::CommandLineRun run = kestrova::fuzz::runCommandLine(line);
    kestrova::fuzz::checkRun(run);
    // The dof input lines are the window's clicks, whose fields show what the window shows;
    // everything else is the program's own writing.
    const bool lines = !line.arguments.empty() && !line.input.empty();
    if (run.status == 0 && !lines)
        check(!holdsNonFiniteNumber(run.out), "inf or nan written as a number");
    return 0;
}
