/*
 * Reads the text of each option into the value a subcommand needs, turning every failure into a
 * UsageError. Each message is tagged in options.language() and names the option and the text as
 * typed. The helpers in the unnamed namespace build message pieces such as choice lists and range
 * ends. Plain numbers go through from_chars after ',' becomes '.' (typedNumber). Ranged numbers go
 * through dof::StrToReal with a given separator (numberInRange). Distances are parsed by
 * units::parseDistance and fall back to numberInRange only to sort a failure into "no number" or
 * "out of range".
 */
#include "cli/OptionReaders.h"

#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "dof/core/ScenePlan.h"
#include "dof/core/ScenePlanReport.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/OwnTexts.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberWriters.h"
#include "platform/core/TrimmedText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace kestrova::cli {

namespace {

// "a, b or c" in the language.
std::string choices(const std::vector<std::string_view>& values, lang::Language language) {
    // Values are joined with ", " and the last one with the language's word for "or".
    // {"a","b","c"} gives "a, b or c", two values give "x or y" and one value stands alone. {",",
    // "."} gives "',' or '.'".
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            list +=
                i + 1 == values.size() ? " " + lang::tagged(lang::kCalcOr, language) + " " : ", ";
        // A mark alone is quoted, so that ',' reads as a choice and not as a joint.
        const bool mark =
            values[i].size() == 1 && !std::isalnum(static_cast<unsigned char>(values[i][0]));
        list += mark ? "'" + std::string(values[i]) + "'" : std::string(values[i]);
    }
    return list;
}

// Joins with ", " only, without the "or" that choices puts before the last value; an empty list
// gives "".
std::string listed(const std::vector<std::string>& values) {
    std::string list;
    for (const std::string& value : values)
        list += (list.empty() ? "" : ", ") + value;
    return list;
}

// Only A to Z are changed, so other bytes, such as those of "µ" or accented letters, are compared
// exactly.
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The typed text with '.' for a ',' (bracketing's scales write '.').
std::string withPoint(std::string_view text) {
    std::string result(trimmedText(text));
    std::ranges::replace(result, ',', '.');
    return result;
}

// An end of a range for the message, the separator of the output: 0.01 m, 100000 m.
std::string rangeEnd(double value, std::string_view unitName, char decimalSeparator) {
    return platform::significantText(value, 6, decimalSeparator) + " " + std::string(unitName);
}

[[noreturn]] void outOfRange(const Options& options, std::string_view name, std::string_view text,
                             dof::InputRange range, std::string_view unitName,
                             char decimalSeparator) {
    throw UsageError(lang::tagged(lang::kCalcOutOfRange, options.language(),
                                  {name, text, rangeEnd(range.lowest, unitName, decimalSeparator),
                                   rangeEnd(range.highest, unitName, decimalSeparator)}));
}

// Every unit but metres, feet-and-inches included, is named "ft".
std::string_view unitName(units::Unit unit) {
    return unit == units::Unit::Metres ? "m" : "ft";
}

} // namespace

std::string required(const Options& options, std::string_view name) {
    auto value = options.value(name);
    if (!value)
        throw UsageError(lang::tagged(lang::kCalcOptionMissing, options.language(), {name}));
    return *value;
}

// The match is exact and case-sensitive; an absent option yields the first choice without any
// check.
std::string choice(const Options& options, std::string_view name,
                   const std::vector<std::string_view>& choices) {
    const auto value = options.value(name);
    if (!value)
        return std::string(choices.front());
    if (std::ranges::find(choices, *value) == choices.end())
        throw UsageError(lang::tagged(lang::kCalcTakesOneOf, options.language(),
                                      {name, cli::choices(choices, options.language()), *value}));
    return *value;
}

// Uses the same "takes one of" message as choice, with the shapes in place of the values.
void refuseValue(const Options& options, std::string_view name,
                 const std::vector<std::string_view>& shapes, std::string_view typed) {
    throw UsageError(lang::tagged(lang::kCalcTakesOneOf, options.language(),
                                  {name, cli::choices(shapes, options.language()), typed}));
}

std::string formatOption(const Options& options, const std::vector<std::string_view>& formats) {
    return choice(options, "--format", formats);
}

bool jsonFormat(const Options& options) {
    return formatOption(options, {"text", "json"}) == "json";
}

// When `feetAndInches` is false, "ft-in" is not among the choices and is refused.
units::Unit unitOption(const Options& options, bool feetAndInches) {
    const std::string unit = feetAndInches ? choice(options, "--unit", {"m", "ft", "ft-in"})
                                           : choice(options, "--unit", {"m", "ft"});
    return unit == "m"    ? units::Unit::Metres
           : unit == "ft" ? units::Unit::Feet
                          : units::Unit::FeetAndInches;
}

// Presence is tested first because choice would otherwise return ',' for an absent option instead
// of `fallback`.
char separatorOption(const Options& options, char fallback) {
    if (!options.value("--separator"))
        return fallback;
    return choice(options, "--separator", {",", "."}).front();
}

lang::Language languageOption(const Options& options, lang::Language fallback) {
    const auto code = options.value("--language");
    if (!code)
        return fallback;
    if (const lang::OwnTexts* language = lang::languageWithCode(*code))
        return {language->offset};
    std::vector<std::string_view> codes;
    for (const lang::OwnTexts& language : lang::shippedLanguages())
        codes.push_back(language.code);
    throw UsageError(lang::tagged(lang::kCalcTakesOneOf, options.language(),
                                  {"--language", choices(codes, options.language()), *code}));
}

// Only the "--language=" form counts, and the last occurrence wins. An unknown code resets to
// `fallback` even after a valid one: "--language=de --language=xx" gives `fallback`.
lang::Language messageLanguage(const std::vector<std::string_view>& arguments,
                               lang::Language fallback) {
    constexpr std::string_view prefix = "--language=";
    lang::Language language = fallback;
    for (const std::string_view argument : arguments)
        if (argument.starts_with(prefix)) {
            const lang::OwnTexts* named = lang::languageWithCode(argument.substr(prefix.size()));
            language = named ? lang::Language{named->offset} : fallback;
        }
    return language;
}

// A FloatingPointError is caught ahead of the general Error handler, so that a value too large for
// a double reads as out of range and not as no number.
double numberInRange(const Options& options, std::string_view name, std::string_view text,
                     dof::InputRange range, std::string_view unitName, char decimalSeparator) {
    double value = 0;
    try {
        value = dof::StrToReal(text, decimalSeparator);
    } catch (const FloatingPointError&) {
        // Beyond a double: as far out of range as can be.
        outOfRange(options, name, text, range, unitName, decimalSeparator);
    } catch (const Error&) {
        throw UsageError(lang::tagged(lang::kCalcNoNumber, options.language(), {name, text}));
    }
    if (!range.contains(value))
        outOfRange(options, name, text, range, unitName, decimalSeparator);
    return value;
}

// The whole trimmed text must be consumed: "12mm" and "" are refused. from_chars takes exponents
// such as "1e3" but no leading '+'. The message quotes the text as typed, not the converted one.
double typedNumber(const Options& options, std::string_view name, std::string_view text) {
    const std::string typed = withPoint(text);
    double value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // from_chars also reads "inf" and "nan", which no field takes.
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size() ||
        !std::isfinite(value))
        throw UsageError(lang::tagged(lang::kCalcNoNumber, options.language(), {name, text}));
    return value;
}

// On failure, the message lists every key of the sensor table.
optics::Sensor sensorOption(const Options& options, std::string_view name, std::string_view text) {
    if (const auto sensor = optics::readSensor(text))
        return *sensor;
    std::vector<std::string> keys;
    for (const optics::SensorFormat& format : optics::sensorFormats())
        keys.emplace_back(format.key);
    throw UsageError(
        lang::tagged(lang::kCalcNoSensor, options.language(), {name, text, listed(keys)}));
}

// When parseDistance refuses a text, a plain-unit text is handed to numberInRange, which throws
// for no number or for out of range. Only if numberInRange returns does the no-number message
// follow. Feet-and-inches texts skip that step and always get the no-number message.
double distanceInRange(const Options& options, std::string_view name, std::string_view text,
                       units::Unit unit, char decimalSeparator) {
    // The planners' own parser, so that the command line takes what their windows take.
    const auto value = units::parseDistance(text, unit);
    if (!value) {
        // What the planners take for no distance may still be a number ("-4", "1e400"): that
        // is told as out of range, as for every other number option.
        if (unit != units::Unit::FeetAndInches)
            numberInRange(options, name, text, dof::distanceRange(unit), unitName(unit),
                          decimalSeparator);
        throw UsageError(lang::tagged(lang::kCalcNoNumber, options.language(), {name, text}));
    }
    const auto distance = static_cast<double>(*value);
    // The range is that of the unit typed, so the same number can pass in one unit and fail in
    // another.
    if (!dof::distanceRange(unit).contains(distance))
        outOfRange(options, name, text, dof::distanceRange(unit), unitName(unit), decimalSeparator);
    return distance;
}

// The text is trimmed and lowered in ASCII, then compared with "infinity" and with each shipped
// language's infinity word treated the same way. A match gives nullopt, and anything else must be
// a distance.
std::optional<double> distanceOrInfinity(const Options& options, std::string_view name,
                                         std::string_view text, units::Unit unit,
                                         char decimalSeparator) {
    const std::string typed = lowerAscii(trimmedText(text));
    if (typed == "infinity")
        return std::nullopt;
    for (const lang::OwnTexts& language : lang::shippedLanguages())
        if (typed == lowerAscii(trimmedText(dof::infinityText({language.offset}))))
            return std::nullopt;
    return distanceInRange(options, name, text, unit, decimalSeparator);
}

// Only a lowercase "f/" prefix is stripped. The rest is compared exactly with the list's trimmed
// texts, so "5,6" matches "5.6", while "8.0" matches nothing that reads "8".
int listedFNumber(const Options& options, std::string_view name, std::string_view text) {
    std::string wanted = withPoint(text);
    if (wanted.starts_with("f/"))
        wanted.erase(0, 2);
    for (int position = dof::kFNumberFirst; position <= dof::kFNumberLast; ++position)
        if (trimmedText(*dof::fNumberText(position)) == wanted)
            return position;
    throw UsageError(lang::tagged(lang::kCalcFNumberNotListed, options.language(), {name, text}));
}

// An exact name returns at once, even when it is also the start of other names. Otherwise a
// case-insensitive start that fits exactly one name gives that full name, and a start shared by
// several names is refused as ambiguous. An empty text matches no name and goes on to the number
// test.
std::string sensorFormat(const Options& options, std::string_view name, std::string_view text,
                         char decimalSeparator) {
    std::vector<std::string> matches;
    std::vector<std::string> names;
    for (const dof::NamedSensorFormat& format : dof::namedSensorFormats()) {
        if (format.text == text)
            return std::string(text);
        names.emplace_back(format.text);
        if (!text.empty() && lowerAscii(format.text).starts_with(lowerAscii(text)))
            matches.emplace_back(format.text);
    }
    if (matches.size() == 1)
        return matches.front();
    if (matches.size() > 1)
        throw UsageError(lang::tagged(lang::kCalcSensorFormatAmbiguous, options.language(),
                                      {name, text, listed(matches)}));
    // ConversionError means the text is no number, so every format name is listed. Any other Error
    // means a number too large, which numberInRange then reports as out of range. The caller
    // receives the text as typed, not the parsed value.
    try {
        dof::StrToReal(text, decimalSeparator);
    } catch (const ConversionError&) {
        throw UsageError(lang::tagged(lang::kCalcNoSensorFormat, options.language(),
                                      {name, text, listed(names)}));
    } catch (const Error&) {
        // Too large for a double: a number, far out of range (below).
    }
    numberInRange(options, name, text, dof::kCocRange, "µm", decimalSeparator);
    return std::string(text);
}

bracketing::EvRaster rasterOption(const Options& options) {
    const std::string raster = required(options, "--raster");
    // required makes the option obligatory, and choice then refuses any value other than "1/3" or
    // "1/2".
    choice(options, "--raster", {"1/3", "1/2"});
    return raster == "1/3" ? bracketing::EvRaster::OneThird : bracketing::EvRaster::OneHalf;
}

int shutterOption(const Options& options, bracketing::EvRaster raster) {
    const std::string typed = required(options, "--shutter");
    // withPoint lets "0,7" find the scale's "0.7"; the message shows the text as typed.
    if (const auto index = bracketing::findShutterIndex(raster, withPoint(typed)))
        return *index;
    throw UsageError(lang::tagged(lang::kPanoramaShutterNotOnScale, options.language(),
                                  {typed, bracketing::rasterName(raster)}));
}

int evStepOption(const Options& options, bracketing::EvRaster raster) {
    const std::string typed = required(options, "--ev-step");
    if (const auto position = bracketing::findEvStepPosition(raster, withPoint(typed)))
        return *position;
    // Lists the step texts of positions 1 to kEvStepPositions of the raster as the choices.
    std::vector<std::string> steps;
    for (int position = 1; position <= bracketing::kEvStepPositions; ++position)
        steps.emplace_back(trimmedText(bracketing::evStepText(raster, position)));
    throw UsageError(lang::tagged(lang::kPanoramaEvStepNotInRaster, options.language(),
                                  {typed, bracketing::rasterName(raster), listed(steps)}));
}

int picturesOption(const Options& options) {
    const std::string typed = required(options, "--pictures");
    // The text is passed untrimmed, with no separator change, to the picture-count search.
    if (const auto position = bracketing::findPictureCountPosition(typed))
        return *position;
    throw UsageError(lang::tagged(lang::kPanoramaPicturesNotACount, options.language(), {typed}));
}

double seconds(std::string_view text) {
    const std::string typed = withPoint(text);
    double value = 0;
    // The fixed format refuses exponent notation such as "1e3"; a text that is not wholly consumed
    // gives NaN, which the plan refuses.
    const auto [end, error] =
        std::from_chars(typed.data(), typed.data() + typed.size(), value, std::chars_format::fixed);
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size())
        return std::nan("");
    return value;
}

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    // No trimming and no '+': " 5", "+5", "5.0" and "" give none, and so does a value beyond int,
    // through result_out_of_range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace kestrova::cli
