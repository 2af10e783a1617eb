#include "cli/DofTable.h"
#include "platform/core/TrimmedText.h"

#include "cli/CommandLine.h"
#include "dof/core/DepthOfField.h"
#include "dof/core/DofLists.h"
#include "dof/core/NumberText.h"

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
constexpr std::string_view kFeetDistances = "3 5 7 10 15 30 100";

// What stands in a cell whose computation ended in a floating-point fault.
constexpr std::string_view kNoValue = "-";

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

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// A positive number as the window's parser reads it; anything else is a usage error.
Real positiveNumber(std::string_view option, const std::string& text, char separator) {
    double value = 0;
    try {
        value = dof::StrToReal(text, separator);
    } catch (const std::exception&) {
        throw UsageError(std::string(option) + ": '" + text + "' is no number");
    }
    if (!(value > 0))
        throw UsageError(std::string(option) + ": '" + text + "' is not above 0");
    return value;
}

// A sensor format of the list (its full text or the unique start of one, in any case) or a
// plain number of micrometres.
std::string cocText(const Options& options, char separator) {
    const std::string text = options.value("--coc").value_or(*dof::sensorFormatText(1));
    std::vector<std::string_view> matches;
    for (const dof::NamedSensorFormat& format : dof::namedSensorFormats()) {
        if (format.text == text)
            return text;
        if (!text.empty() && lowerAscii(format.text).starts_with(lowerAscii(text)))
            matches.push_back(format.text);
    }
    if (matches.size() == 1)
        return std::string(matches.front());
    if (matches.size() > 1) {
        std::string names;
        for (const std::string_view match : matches)
            names += (names.empty() ? "" : ", ") + std::string(match);
        throw UsageError("--coc: '" + text + "' starts more than one sensor format: " + names);
    }
    try {
        positiveNumber("--coc", text, separator);
    } catch (const UsageError&) {
        throw UsageError("--coc: '" + text +
                         "' is neither a sensor format of the list nor a number of µm");
    }
    return text;
}

// The list position of an f-number written as in the list ("2.8", "16"; "f/" allowed).
int fNumberPosition(std::string_view text) {
    std::string_view wanted = trimmedText(text);
    if (wanted.starts_with("f/"))
        wanted.remove_prefix(2);
    std::string normalised(wanted);
    std::replace(normalised.begin(), normalised.end(), ',', '.');
    for (int position = dof::kFNumberFirst; position <= dof::kFNumberLast; ++position)
        if (trimmedText(*dof::fNumberText(position)) == normalised)
            return position;
    throw UsageError("--f-numbers: '" + std::string(text) +
                     "' is not in the list (1.0, 1.1, 1.2, 1.4 ... 64, 72, 80, 90)");
}

std::pair<int, int> fNumberRange(const Options& options) {
    const auto range = options.value("--f-numbers");
    if (!range)
        return {dof::kFNumberFirst, dof::kFNumberLast};
    const std::size_t dash = range->find('-');
    if (dash == std::string::npos) {
        const int position = fNumberPosition(*range);
        return {position, position};
    }
    const int first = fNumberPosition(range->substr(0, dash));
    const int last = fNumberPosition(range->substr(dash + 1));
    if (first > last)
        throw UsageError("--f-numbers: '" + *range + "' runs backwards");
    return {first, last};
}

std::vector<Column> columns(const Options& options, dof::Unit unit, char separator) {
    const std::string list =
        options.value("--distances")
            .value_or(std::string(unit == dof::Unit::Metres ? kMetreDistances : kFeetDistances));
    std::vector<Column> result;
    std::istringstream words(list);
    for (std::string word; words >> word;)
        result.push_back(
            {word, dof::generalText(positiveNumber("--distances", word, separator), separator)});
    if (result.empty())
        throw UsageError("--distances: no distance given");
    return result;
}

Table computeTable(const Options& options, char separator) {
    const std::string focalLength = options.value("--focal-length").value_or("100");
    positiveNumber("--focal-length", focalLength, separator);
    const std::string coc = cocText(options, separator);
    const std::string unitText = options.value("--unit").value_or("m");
    if (unitText != "m" && unitText != "ft")
        throw UsageError("--unit: '" + unitText + "' is neither m nor ft");
    const dof::Unit unit = unitText == "m" ? dof::Unit::Metres : dof::Unit::Feet;
    const auto [first, last] = fNumberRange(options);

    Table table;
    table.unitName = unitText;
    table.columns = columns(options, unit, separator);
    const bool named = std::ranges::any_of(
        dof::namedSensorFormats(), [&coc](const auto& format) { return format.text == coc; });
    table.title = "Depth of field: " + focalLength + " mm, circle of confusion " +
                  (named ? coc : coc + " µm") + ", focus distances in " +
                  (unit == dof::Unit::Metres ? "metres" : "feet");

    for (int position = first; position <= last; ++position) {
        const std::string_view fNumber = *dof::fNumberText(position);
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

std::string padLeft(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Each f-number takes two lines, the near limits over the far limits, so that a column is no
// wider than its longest number and seven distances fit into 80 characters.
void writeText(const Table& table, std::ostream& out) {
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
        line("", "", "far", [&](std::size_t i) { return row.cells[i].farLimit; });
    }
}

// One line per f-number. With ',' as the decimal separator the fields are divided by ';', as
// spreadsheets of such locales expect.
void writeCsv(const Table& table, std::ostream& out, char decimalSeparator) {
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    const auto field = [delimiter](std::string_view text) {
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

void runDofTable(const Options& options, std::ostream& out, char decimalSeparator) {
    const std::string format = options.value("--format").value_or("text");
    if (format != "text" && format != "csv" && format != "markdown")
        throw UsageError("--format: '" + format + "' is none of text, csv, markdown");
    const Table table = computeTable(options, decimalSeparator);
    if (format == "csv")
        writeCsv(table, out, decimalSeparator);
    else if (format == "markdown")
        writeMarkdown(table, out);
    else
        writeText(table, out);
}

} // namespace kestrova::cli

namespace kestrova::cli {

std::string cocOption(const Options& options, char decimalSeparator) {
    return cocText(options, decimalSeparator);
}

} // namespace kestrova::cli
