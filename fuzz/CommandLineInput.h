#pragma once
// A command line of kestrova-calc from a fuzz input, in a form a person can write as a seed:
//
//   first byte    the user's locale: '1' German (decimal comma, German messages), any other
//                 byte English under "C"
//   first line    the subcommand (after that byte)
//   next lines    one argument each
//   after a NUL   standard input (the dof and bracketing input lines)
//
// The run goes through runCommandLine, as main() does, with the streams in memory.

#include "Check.h"

#include "cli/Subcommands.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::fuzz {

struct CommandLineRun {
    int status = 0;
    std::string out;
    std::string err;
};

struct CommandLineInput {
    bool german = false;
    std::vector<std::string> arguments; // the subcommand first
    std::string input;
};

inline CommandLineInput commandLineInput(const std::uint8_t* data, std::size_t size) {
    CommandLineInput parsed;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (text.empty())
        return parsed;
    parsed.german = text.front() == '1';
    text.remove_prefix(1);
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        parsed.input = std::string(text.substr(nul + 1));
        text = text.substr(0, nul);
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        parsed.arguments.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parsed;
}

inline CommandLineRun runCommandLine(const CommandLineInput& line) {
    // The program reads the user's locale from the environment at each use.
    ::setenv("LC_ALL", line.german ? "de_DE.UTF-8" : "C", 1);
    std::vector<std::string_view> arguments(line.arguments.begin(), line.arguments.end());
    std::istringstream in(line.input);
    std::ostringstream out;
    std::ostringstream err;
    CommandLineRun run;
    run.status = kestrova::cli::runCommandLine(arguments, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// What every run keeps to: status 0 with nothing on stderr, or status 1 with one message that
// starts with the program's name and ends with the hint to --help; never a NUL byte.
inline void checkRun(const CommandLineRun& run) {
    check(run.status == 0 || run.status == 1, "an exit status other than 0 or 1");
    check(run.out.find('\0') == std::string::npos, "a NUL byte in the output");
    check(run.err.find('\0') == std::string::npos, "a NUL byte in a message");
    if (run.status == 0) {
        check(run.err.empty(), "a message on a successful run");
    } else {
        check(run.err.starts_with("kestrova-calc: "), "a message without the program's name");
        check(run.err.ends_with("--help'.\n"), "a message without the hint to --help");
    }
}

} // namespace kestrova::fuzz
