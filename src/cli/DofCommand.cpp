/*
 * Replays clicks of the depth-of-field window from input lines, keeping a Window with the seven
 * result fields and the distance field's unit from one line to the next, as the window keeps them
 * between clicks. Each line gives a unit and four input texts. The typed distance goes into the
 * distance field, and calculateDepthOfField runs with the line's unit and the unit the distance
 * field is currently in. The texts the click sets replace the kept ones, fields it leaves unset
 * keep their earlier text, and the click's unit becomes the distance field's unit for the next
 * line.
 */
#include "cli/DofCommand.h"

#include "cli/CommandLine.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "dof/core/DepthOfField.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"

#include <array>
#include <istream>
#include <ostream>

namespace kestrova::cli {

using dof::DofField;

namespace {

// The number of result fields written per line; the array is indexed by a DofField value cast to
// size_t.
constexpr std::size_t kFieldCount = 7;

// What the window keeps between two clicks.
struct Window {
    // A fresh window starts in metres; each click may change this, and the next click receives it
    // as the distance field's unit.
    dof::Unit distanceFieldUnit = dof::Unit::Metres;
    std::array<std::string, kFieldCount> fields{};
};

dof::Unit unitField(int lineNumber, std::string_view text, lang::Language language) {
    if (text == "m")
        return dof::Unit::Metres;
    if (text == "ft")
        return dof::Unit::Feet;
    throw lineError(lineNumber, lang::tagged(lang::kCalcUnitField, language, {text}), language);
}

} // namespace

void runDof(const Invocation& invocation) {
    std::istream& in = invocation.in;
    std::ostream& out = invocation.out;
    const lang::Language language = invocation.language;
    const char decimalSeparator = separatorOption(invocation.options, userDecimalSeparator());
    Window window;
    std::string line;
    for (int lineNumber = 1; readLine(in, line, lineNumber, language); ++lineNumber) {
        if (line.empty()) {
            // Resets both the kept fields and the distance field's unit, so the next line behaves
            // as the first click of a new window.
            window = {};
            out << '\n';
            continue;
        }
        const std::vector<std::string> fields = splitFields(line);
        if (fields.size() != 5)
            throw lineError(lineNumber,
                            lang::tagged(lang::kCalcFieldCount, language,
                                         {std::to_string(fields.size()), "5",
                                          lang::tagged(lang::kCalcDofFields, language)}),
                            language);
        const dof::Unit unit = unitField(lineNumber, fields[0], language);
        const dof::DofInputTexts inputs{fields[1], fields[2], fields[3], fields[4]};
        // The distance field is an input too: it shows the typed text until a click writes it.
        window.fields[static_cast<std::size_t>(DofField::DistanceToObject)] = inputs.distance;

        const dof::DofClick click =
            dof::calculateDepthOfField(inputs, unit, window.distanceFieldUnit, decimalSeparator);
        // A text the click did not set leaves the field as the previous line left it, so a click
        // that fails partway shows older values in the fields it did not reach.
        for (std::size_t i = 0; i < kFieldCount; ++i)
            if (click.texts[i])
                window.fields[i] = *click.texts[i];
        window.distanceFieldUnit = click.distanceFieldUnit;
        // As the window's error box shows it: the message with a full stop appended.
        const std::string message = click.error ? *click.error + '.' : std::string();
        for (const std::string& text : window.fields)
            out << text << '\t';
        out << message << '\n';
    }
}

} // namespace kestrova::cli
