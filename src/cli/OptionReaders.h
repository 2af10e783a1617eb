#pragma once
// The one room where kestrova-calc reads the values of its options. Each reader names the
// option in its message, in the language of the options (Options::language()), so that the
// same mistake reads the same in every subcommand; each throws UsageError.

#include "bracketing/core/ExposureScales.h"
#include "cli/CommandLine.h"
#include "dof/core/InputRanges.h"
#include "lang/core/Language.h"
#include "numeric/Real.h"
#include "optics/core/SensorFormats.h"
#include "units/core/Unit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::cli {

// The value of an option the command cannot do without.
std::string required(const Options& options, std::string_view name);

// The value of an option that takes one of `choices`; the first one without the option.
std::string choice(const Options& options, std::string_view name,
                   const std::vector<std::string_view>& choices);

// Refuses `typed` for the option `name`, which takes one of `shapes` ("LOW:HIGH (-30:60)").
[[noreturn]] void refuseValue(const Options& options, std::string_view name,
                              const std::vector<std::string_view>& shapes, std::string_view typed);

// --format: one of `formats` (text first, the default).
std::string formatOption(const Options& options, const std::vector<std::string_view>& formats);
// --format=text|json: true for json.
bool jsonFormat(const Options& options);

// --unit: m or ft, and ft-in where `feetAndInches` is offered; m without the option.
units::Unit unitOption(const Options& options, bool feetAndInches);

// --separator=,|. or `fallback` without the option.
char separatorOption(const Options& options, char fallback);

// --language: the language whose code it names (any shipped language's: de, en), or `fallback`
// without the option.
lang::Language languageOption(const Options& options, lang::Language fallback);

// The language that --language names among `arguments`, or `fallback` when they name none or
// one that is not shipped (languageOption then refuses it): the language of the messages about
// the other options.
lang::Language messageLanguage(const std::vector<std::string_view>& arguments,
                               lang::Language fallback);

// A number as the window's fields take it (',' or '.' under any locale) within `range`;
// `unitName` ("mm", "µm", "m", "ft") follows the range's ends in the message, written with
// `decimalSeparator`.
double numberInRange(const Options& options, std::string_view name, std::string_view text,
                     dof::InputRange range, std::string_view unitName, char decimalSeparator);

// A number as the window's fields take it (',' or '.' under any locale), with no range of its
// own: the planner that takes it refuses it with its own message.
double typedNumber(const Options& options, std::string_view name, std::string_view text);

// A sensor of the planners' table by its key, or WIDTHxHEIGHT in millimetres ("36x24").
optics::Sensor sensorOption(const Options& options, std::string_view name, std::string_view text);

// A distance in `unit` (with feet and inches also 5' 7.5"), within the unit's range.
double distanceInRange(const Options& options, std::string_view name, std::string_view text,
                       units::Unit unit, char decimalSeparator);

// Like distanceInRange, but "infinity" (or the word the program writes for it in any of its
// languages, "unendlich") is none.
std::optional<double> distanceOrInfinity(const Options& options, std::string_view name,
                                         std::string_view text, units::Unit unit,
                                         char decimalSeparator);

// An f-number of the window's list ("8", "f/8", "5,6"): its position.
int listedFNumber(const Options& options, std::string_view name, std::string_view text);

// A sensor format of the list (its name or the unique start of it, in any case) as the field
// shows it, else a number of micrometres within the circle of confusion's range as typed.
std::string sensorFormat(const Options& options, std::string_view name, std::string_view text,
                         char decimalSeparator);

// --raster=1/3|1/2.
bracketing::EvRaster rasterOption(const Options& options);

// A shutter speed of the raster's scale ("1/125", "1/125\"", "0,7"): its index in the scale.
int shutterOption(const Options& options, bracketing::EvRaster raster);
// An EV step of the raster ("1 1/3", "1,5"): its up-down position.
int evStepOption(const Options& options, bracketing::EvRaster raster);
// A picture count of the up-down (3, 5 ... 15): its position.
int picturesOption(const Options& options);

// Seconds with ',' or '.', as the panorama window's fields take them; NaN for any other text,
// which the plan refuses with its own message naming the range.
double seconds(std::string_view text);

// A whole number; none for any other text.
std::optional<int> wholeNumber(std::string_view text);

} // namespace kestrova::cli
