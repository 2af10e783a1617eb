#include "cli/PlanFile.h"

#include "cli/CommandLine.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/JsonReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kestrova::cli {

namespace {

constexpr std::string_view kPlanOption = "--plan=";

std::string optionName(std::string_view argument) {
    return std::string(argument.substr(0, argument.find('=')));
}

// Why a file is no plan: the reason's tag and its one argument (a member's name, a size).
[[noreturn]] void notAPlan(std::string_view command, std::string_view path, int reasonTag,
                           lang::Language language, std::string_view reasonArgument = {}) {
    const std::string reason = lang::tagged(reasonTag, language, {reasonArgument});
    throw UsageError(lang::tagged(lang::kCalcNotAPlan, language, {path, command, reason}));
}

std::string readPlanFile(std::string_view command, const std::string& path,
                         lang::Language language) {
    std::error_code error;
    // A regular file only: a pipe or a device would be read without end.
    if (!std::filesystem::is_regular_file(path, error))
        throw UsageError(lang::tagged(lang::kCalcPlanUnreadable, language, {path}));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw UsageError(lang::tagged(lang::kCalcPlanUnreadable, language, {path}));
    std::string text;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestPlanFile)
            notAPlan(command, path, lang::kCalcPlanTooLarge, language,
                     std::to_string(kLargestPlanFile));
    }
    if (in.bad())
        throw UsageError(lang::tagged(lang::kCalcPlanUnreadable, language, {path}));
    return text;
}

} // namespace

std::vector<std::string> withPlanFile(std::string_view command,
                                      const std::vector<std::string_view>& arguments,
                                      const std::vector<std::string_view>& known,
                                      lang::Language language, char decimalSeparator) {
    std::vector<std::string> result;
    // Only the planners' own subcommands take a plan's inputs for their options; project reads
    // its --plan itself, as the document it turns into a stitcher project.
    if (command != "panorama" && command != "solve" && command != "stack")
        return {arguments.begin(), arguments.end()};
    std::optional<std::string> path;
    for (const std::string_view argument : arguments) {
        if (argument.starts_with(kPlanOption))
            path = std::string(argument.substr(kPlanOption.size()));
        else
            result.emplace_back(argument);
    }
    if (!path)
        return result;

    const std::optional<platform::JsonValue> plan =
        platform::readJson(readPlanFile(command, *path, language));
    if (!plan || plan->kind != platform::JsonValue::Kind::Object)
        notAPlan(command, *path, lang::kCalcPlanNoJson, language);
    const platform::JsonValue* input = plan->member("input");
    // A panorama plan has a raster, a scene plan a focal length.
    const std::string_view mark = command == "panorama" ? "raster" : "focal_length";
    if (!input || input->kind != platform::JsonValue::Kind::Object || !input->member(mark))
        notAPlan(command, *path, lang::kCalcPlanNoInput, language);

    for (const platform::JsonMember& member : input->members) {
        std::string name = "--" + member.name;
        std::ranges::replace(name, '_', '-');
        if (std::ranges::find(known, name) == known.end() || name == "--plan")
            continue;
        if (std::ranges::any_of(
                result, [&name](const std::string& given) { return optionName(given) == name; }))
            continue;
        const platform::JsonValue& value = member.value;
        switch (value.kind) {
        case platform::JsonValue::Kind::Null:
            // A far limit at infinity; any other null is an option the plan was made without.
            if (name == "--far")
                result.push_back(name + "=infinity");
            break;
        case platform::JsonValue::Kind::String:
            result.push_back(name + "=" + value.text);
            break;
        case platform::JsonValue::Kind::Number: {
            std::string digits = value.text;
            std::ranges::replace(digits, '.', decimalSeparator);
            result.push_back(name + "=" + digits);
            break;
        }
        default:
            notAPlan(command, *path, lang::kCalcPlanBadMember, language, member.name);
        }
    }
    return result;
}

} // namespace kestrova::cli
