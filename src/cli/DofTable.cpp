/*
 * Builds a depth-of-field table from the options and writes it as text, CSV or Markdown.
 * computeTable reads the focal length, circle of confusion, unit and f-number range, and makes one
 * column per focus distance. For each f-number it runs calculateDepthOfField once per column,
 * keeping the near and far limits for each cell and the hyperfocal distance for the row. The three
 * writers only lay out the finished Table, so an option the readers refuse ends the run before any
 * output is written.
 */
#include "cli/DofTable.h"
#include "platform/core/TrimmedText.h"

#include "cli/CommandLine.h"
#include "cli/OptionReaders.h"
#include "cli/UserLocale.h"
#include "dof/core/DepthOfField.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"
#include "lang/core/CommandLineTags.h"
#include "lang/core/TextTable.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <sstream>

namespace kestrova::cli {

namespace {

using dof::DofField;

// Distances that cover a portrait to a landscape without making the table wider than a
// terminal; the hyperfocal column covers everything beyond.
constexpr std::string_view kMetreDistances = "1 1.5 2 3 5 10 30";
// This default list and the metric one are used only when --distances is not given, chosen by the
// table's unit.
constexpr std::string_view kFeetDistances = "3 5 7 10 15 30 100";

// What stands in a cell whose computation ended in a floating-point fault.
constexpr std::string_view kNoValue = "-";

// The distance text goes to calculateDepthOfField unchanged; the heading is the range-checked
// value written back by generalText, and it is what every writer shows.
struct Column {
    std::string distance; // as typed
    std::string heading;  // the distance as a general number text
};

struct Cell {
    std::string nearLimit;
    std::string farLimit;
};

struct Row {
    std::string fNumber;
    std::string hyperfocal;
    std::vector<Cell> cells;
};

struct Table {
    std::string title;
    std::string unitName;
    std::vector<Column> columns;
    std::vector<Row> rows;
};

// Without --f-numbers every position from kFNumberFirst to kFNumberLast gives a row; "a" gives a
// single row, and "a-b" gives the rows from a to b, with both ends read by listedFNumber.
std::pair<int, int> fNumberRange(const Options& options) {
    const auto range = options.value("--f-numbers");
    if (!range)
        return {dof::kFNumberFirst, dof::kFNumberLast};
    // Only the first dash splits; any later dash stays in the second part and goes to
    // listedFNumber with it.
    const std::size_t dash = range->find('-');
    if (dash == std::string::npos) {
        const int position = listedFNumber(options, "--f-numbers", *range);
        return {position, position};
    }
    const int first = listedFNumber(options, "--f-numbers", range->substr(0, dash));
    const int last = listedFNumber(options, "--f-numbers", range->substr(dash + 1));
    // Equal ends are allowed and give one row; only a reversed range is refused.
    if (first > last)
        throw UsageError(
            lang::tagged(lang::kCalcRunsBackwards, options.language(), {"--f-numbers", *range}));
    return {first, last};
}

std::vector<Column> columns(const Options& options, dof::Unit unit, char separator) {
    const std::string list =
        options.value("--distances")
            .value_or(std::string(unit == dof::Unit::Metres ? kMetreDistances : kFeetDistances));
    std::vector<Column> result;
    std::istringstream words(list);
    // Words are split at whitespace, so several blanks between distances count as one, and each
    // word is range-checked in the table's unit.
    for (std::string word; words >> word;)
        result.push_back(
            {word, dof::generalText(distanceInRange(options, "--distances", word, unit, separator),
                                    separator)});
    // A --distances value that is empty or holds only blanks leaves no columns and is refused
    // here.
    if (result.empty())
        throw UsageError(lang::tagged(lang::kCalcNoDistances, options.language(), {"--distances"}));
    return result;
}

Table computeTable(const Options& options, char separator) {
    const std::string focalLength = options.value("--focal-length").value_or("100");
    // The returned value is not kept; the call is made for its range check, and the unchanged text
    // is what every click and the title use.
    numberInRange(options, "--focal-length", focalLength, dof::kFocalLengthRange, "mm", separator);
    const std::string coc = cocOption(options, separator);
    const dof::Unit unit = unitOption(options, false);
    const std::string unitText = unit == dof::Unit::Metres ? "m" : "ft";
    const auto [first, last] = fNumberRange(options);

    Table table;
    table.unitName = unitText;
    table.columns = columns(options, unit, separator);
    // When the circle of confusion is a named sensor format's text, the title shows it alone; a
    // number gets " µm" after it.
    const bool named = std::ranges::any_of(
        dof::namedSensorFormats(), [&coc](const auto& format) { return format.text == coc; });
    table.title = "Depth of field: " + focalLength + " mm, circle of confusion " +
                  (named ? coc : coc + " µm") + ", focus distances in " +
                  (unit == dof::Unit::Metres ? "metres" : "feet");

    for (int position = first; position <= last; ++position) {
        const std::string_view fNumber = *dof::fNumberText(position);
        // The hyperfocal distance starts as kNoValue, and every column whose click yields it
        // overwrites it, so the row shows the text from the last column that produced one.
        Row row{std::string(trimmedText(fNumber)), std::string(kNoValue), {}};
        for (const Column& column : table.columns) {
            // The distance typed in the table's unit, as after a click in that unit.
            const dof::DofClick click = dof::calculateDepthOfField(
                {focalLength, std::string(fNumber), coc, column.distance}, unit, unit, separator);
            // A fault leaves the fields it did not reach at kNoValue.
            const auto shown = [&click](DofField field, std::string& cell) {
                if (const auto& text = click.texts[static_cast<std::size_t>(field)])
                    cell = std::string(trimmedText(*text));
            };
            // Both limits start as kNoValue, so a limit the click did not reach stays "-" in every
            // output format.
            Cell cell{std::string(kNoValue), std::string(kNoValue)};
            shown(DofField::HyperFocalDistance, row.hyperfocal);
            shown(DofField::NearPoint, cell.nearLimit);
            shown(DofField::FarPoint, cell.farLimit);
            row.cells.push_back(cell);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

// A text longer than the width is not cut; it is returned as it is, without padding.
std::string padLeft(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Each f-number takes two lines, the near limits over the far limits, so that a column is no
// wider than its longest number and seven distances fit into 80 characters.
void writeText(const Table& table, std::ostream& out) {
    // The smallest widths of the f-number and hyperfocal columns; both grow to their longest text,
    // while each distance column starts at the width of its heading.
    std::size_t fWidth = 3;
    std::size_t hWidth = 1;
    std::vector<std::size_t> widths;
    for (const Column& column : table.columns)
        widths.push_back(column.heading.size());
    for (const Row& row : table.rows) {
        fWidth = std::max(fWidth, row.fNumber.size());
        hWidth = std::max(hWidth, row.hyperfocal.size());
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            widths[i] =
                std::max({widths[i], row.cells[i].nearLimit.size(), row.cells[i].farLimit.size()});
    }
    const auto line = [&](std::string_view f, std::string_view h, std::string_view label,
                          const auto& text) {
        // Each line has the f-number right-aligned in fWidth + 1, the hyperfocal distance in
        // hWidth + 2, the label in 7 and one blank, then each distance column in its width + 2. A
        // heading "10" with limits "8.33" and "12.5" gives a width of 4 and a 6-character column.
        std::string result =
            padLeft(f, fWidth + 1) + padLeft(h, hWidth + 2) + padLeft(label, 7) + " ";
        for (std::size_t i = 0; i < widths.size(); ++i)
            result += padLeft(text(i), widths[i] + 2);
        out << result << '\n';
    };

    out << table.title << "\n"
        << "Near limit above far limit for each focus distance; H: hyperfocal distance ["
        << table.unitName << "]\n\n";
    line("f", "H", "focus", [&](std::size_t i) { return table.columns[i].heading; });
    for (const Row& row : table.rows) {
        line(row.fNumber, row.hyperfocal, "near",
             [&](std::size_t i) { return row.cells[i].nearLimit; });
        // The far line leaves the f-number and hyperfocal fields blank, so each f-number's two
        // lines read as one entry.
        line("", "", "far", [&](std::size_t i) { return row.cells[i].farLimit; });
    }
}

// One line per f-number. With ',' as the decimal separator the fields are divided by ';', as
// spreadsheets of such locales expect.
void writeCsv(const Table& table, std::ostream& out, char decimalSeparator) {
    // A comma separator would clash with comma-delimited fields, so ';' takes the comma's place as
    // the delimiter.
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    const auto field = [delimiter](std::string_view text) {
        // A field is quoted only when it holds the delimiter, a quote or a newline, and a quote
        // inside it is doubled: a"b is written as "a""b".
        if (text.find_first_of(std::string{delimiter, '"', '\n'}) == std::string_view::npos)
            return std::string(text);
        std::string quoted = "\"";
        for (const char c : text)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        return quoted + '"';
    };
    out << "f-number" << delimiter << field("hyperfocal [" + table.unitName + "]");
    for (const Column& column : table.columns)
        out << delimiter << field("near at " + column.heading) << delimiter
            << field("far at " + column.heading);
    out << '\n';
    for (const Row& row : table.rows) {
        out << field(row.fNumber) << delimiter << field(row.hyperfocal);
        for (const Cell& cell : row.cells)
            out << delimiter << field(cell.nearLimit) << delimiter << field(cell.farLimit);
        out << '\n';
    }
}

void writeMarkdown(const Table& table, std::ostream& out) {
    out << "**" << table.title << "**\n\n"
        << "| f | H [" << table.unitName << "] |";
    for (const Column& column : table.columns)
        out << ' ' << column.heading << ' ' << table.unitName << " |";
    // The f-number and hyperfocal columns are right-aligned and every distance column is centred.
    out << "\n|--:|--:|";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        out << ":-:|";
    out << '\n';
    for (const Row& row : table.rows) {
        out << "| " << row.fNumber << " | " << row.hyperfocal << " |";
        for (const Cell& cell : row.cells)
            out << ' ' << cell.nearLimit << " – " << cell.farLimit << " |";
        out << '\n';
    }
}

} // namespace

void runDofTable(const Invocation& invocation) {
    const Options& options = invocation.options;
    std::ostream& out = invocation.out;
    const char decimalSeparator = separatorOption(options, userDecimalSeparator());
    const std::string format = formatOption(options, {"text", "csv", "markdown"});
    // The table is computed whatever the format, and a value formatOption lets through other than
    // csv or markdown is written as text.
    const Table table = computeTable(options, decimalSeparator);
    if (format == "csv")
        writeCsv(table, out, decimalSeparator);
    else if (format == "markdown")
        writeMarkdown(table, out);
    else
        writeText(table, out);
}

// Without --coc the first sensor format's text is the default, and either text goes through
// sensorFormat with the decimal separator.
std::string cocOption(const Options& options, char decimalSeparator) {
    return sensorFormat(options, "--coc",
                        options.value("--coc").value_or(*dof::sensorFormatText(1)),
                        decimalSeparator);
}

} // namespace kestrova::cli
