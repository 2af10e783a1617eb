#include "cli/Subcommands.h"

#include "cli/BracketingCommand.h"
#include "cli/CommandLine.h"
#include "cli/DofCommand.h"
#include "cli/DofTable.h"
#include "cli/LayoutCommand.h"
#include "cli/OptionReaders.h"
#include "cli/PanoramaCommand.h"
#include "cli/PlanCommands.h"
#include "cli/PlanFile.h"
#include "cli/SingleCase.h"
#include "cli/StitcherCommands.h"
#include "cli/UserLocale.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

namespace kestrova::cli {

namespace {

struct Subcommand {
    std::string_view name;
    // Every option it knows, --language among them where it writes words or messages.
    std::vector<std::string_view> options;
    // The options that choose this form of the command (dof and bracketing: one case from
    // named values instead of input lines); empty for the form taken otherwise. A command's
    // forms with selectors come before its plain form.
    std::vector<std::string_view> selectors;
    void (*run)(const Invocation&);
    // The arguments as Options reads them (the layout's switches --zenith and --nadir given
    // the --name=value form); none: as typed.
    std::vector<std::string_view> (*prepare)(const std::vector<std::string_view>&) = nullptr;
    // Whether it takes operands besides its options (project's images).
    bool operands = false;
};

const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table = {
        {"dof",
         {"--focal-length", "--f-number", "--coc", "--distance", "--unit", "--format",
          "--language"},
         {"--focal-length", "--f-number", "--coc", "--distance", "--unit", "--format"},
         runDofCase},
        {"dof", {"--separator", "--language"}, {}, runDof},
        {"bracketing",
         {"--raster", "--shutter", "--ev-step", "--pictures", "--format", "--language"},
         {"--raster", "--shutter", "--ev-step", "--pictures", "--format"},
         runBracketingCase},
        {"bracketing", {"--language"}, {}, runBracketing},
        {"panorama",
         [] {
             std::vector<std::string_view> known{
                 "--raster",   "--shutter", "--ev-step",  "--pictures", "--positions",
                 "--interval", "--move",    "--aperture", "--iso",      "--format",
                 "--language", "--plan",    "--start"};
             known.insert(known.end(), std::begin(kLayoutOptions), std::end(kLayoutOptions));
             return known;
         }(),
         {},
         runPanorama,
         withLayoutSwitches},
        {"layout",
         [] {
             std::vector<std::string_view> known(std::begin(kLayoutOptions),
                                                 std::end(kLayoutOptions));
             known.insert(known.end(), {"--format", "--language"});
             return known;
         }(),
         {},
         runLayout,
         withLayoutSwitches},
        {"shots",
         [] {
             std::vector<std::string_view> known{
                 "--raster", "--shutter",  "--ev-step", "--pictures", "--interval",
                 "--move",   "--aperture", "--iso",     "--format",   "--language"};
             known.insert(known.end(), std::begin(kLayoutOptions), std::end(kLayoutOptions));
             return known;
         }(),
         {},
         runShots,
         withLayoutSwitches},
        {"project",
         {"--plan", "--output", "--replace", "--language"},
         {},
         runProject,
         withReplaceSwitch,
         true},
        {"dof-table",
         {"--focal-length", "--coc", "--unit", "--f-numbers", "--distances", "--format",
          "--separator", "--language"},
         {},
         runDofTable},
        {"solve",
         {"--focal-length", "--sensor", "--coc", "--from", "--near", "--far", "--unit", "--format",
          "--separator", "--language", "--plan"},
         {},
         runSolve},
        {"stack",
         {"--focal-length", "--f-number", "--overlap", "--sensor", "--coc", "--from", "--near",
          "--far", "--unit", "--format", "--separator", "--language", "--plan"},
         {},
         runStack},
    };
    return table;
}

bool namesOneOf(std::string_view argument, const std::vector<std::string_view>& names) {
    const std::string_view name = argument.substr(0, argument.find('='));
    return std::ranges::find(names, name) != names.end();
}

const Subcommand* find(std::string_view name, const std::vector<std::string_view>& arguments) {
    for (const Subcommand& command : subcommands()) {
        if (command.name != name)
            continue;
        if (command.selectors.empty() ||
            std::ranges::any_of(arguments, [&command](std::string_view argument) {
                return namesOneOf(argument, command.selectors);
            }))
            return &command;
    }
    return nullptr;
}

} // namespace

std::vector<std::string_view> subcommandNames() {
    std::vector<std::string_view> names;
    for (const Subcommand& command : subcommands())
        if (std::ranges::find(names, command.name) == names.end())
            names.push_back(command.name);
    return names;
}

int runCommandLine(const std::vector<std::string_view>& arguments, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    const std::vector<std::string_view> rest(arguments.begin() + (arguments.empty() ? 0 : 1),
                                             arguments.end());
    const lang::Language language = messageLanguage(rest, userLanguage());
    try {
        if (arguments.empty()) {
            const std::vector<std::string_view> names = subcommandNames();
            // Appended piece by piece: GCC 12 at -O3 takes " " + std::string(...) for an
            // overlapping copy (-Wrestrict), which the warnings-as-errors build refuses.
            std::string list;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (i + 1 == names.size() && i > 0)
                    list.append(" ").append(lang::tagged(lang::kCalcOr, language)).append(" ");
                else if (i > 0)
                    list.append(", ");
                list.append(names[i]);
            }
            throw UsageError(lang::tagged(lang::kCalcNoCommand, language, {list}));
        }
        const Subcommand* command = find(arguments.front(), rest);
        if (!command)
            throw UsageError(
                lang::tagged(lang::kCalcUnknownCommand, language, {arguments.front()}));
        // --plan=FILE: the saved plan's inputs stand in for the options not typed.
        char separator = userDecimalSeparator();
        for (const std::string_view argument : rest)
            if (argument == "--separator=,")
                separator = ',';
            else if (argument == "--separator=.")
                separator = '.';
        const std::vector<std::string> planned =
            withPlanFile(command->name, rest, command->options, language, separator);
        const std::vector<std::string_view> arguments(planned.begin(), planned.end());
        const Options options(command->prepare ? command->prepare(arguments) : arguments,
                              command->options, language, command->operands);
        const Invocation invocation{options, languageOption(options, userLanguage()), in, out};
        try {
            command->run(invocation);
        } catch (const kestrova::Error& error) {
            // A number beyond the extended range ends a computation as in the window; here
            // it is a usage error with the window's message.
            throw UsageError(error.what());
        }
    } catch (const UsageError& error) {
        out.flush(); // the lines answered before the bad one come first
        err << "kestrova-calc: " << error.what() << '\n'
            << lang::tagged(lang::kCalcTryHelp, language) << '\n';
        return 1;
    }
    return out.flush() ? 0 : 1;
}

} // namespace kestrova::cli
