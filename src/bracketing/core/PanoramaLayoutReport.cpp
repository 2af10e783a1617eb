/*
 * Turns a PanoramaLayout into a text for people, CSV and JSON, with its words taken from the
 * language's text table. layoutText builds labelled lines and two aligned tables through
 * textTable. layoutJson writes the layout as one object, which planJsonWithLayout splices into the
 * plan's JSON together with the shot list. layoutCsv writes the rows and shots, which
 * planCsvWithLayout appends to the plan's CSV. Only layoutText checks the layout's problem: a
 * layout with one gives the title and its message and nothing else.
 */
#include "bracketing/core/PanoramaLayoutReport.h"

#include "bracketing/core/PanoramaPlan.h"
#include "bracketing/core/PanoramaReport.h"
#include "bracketing/core/ShotList.h"
#include "lang/core/PanoramaLayoutTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/NumberWriters.h"

#include <algorithm>
#include <vector>

namespace kestrova::bracketing {
namespace {

// A fixed number of decimals with the separator given; never "-0.00" for a hair below zero.
std::string fixedText(double value, int decimals, char decimalSeparator) {
    // The shared writer's text is kept unless it is a minus sign followed only by zeros and the
    // separator: "-0,00" becomes "0,00", while "-0,01" keeps its sign because its '1' is found.
    std::string text = platform::fixedText(value, decimals, decimalSeparator);
    if (text.starts_with('-') &&
        text.find_first_not_of(std::string("-0") + decimalSeparator) == std::string::npos)
        text.erase(0, 1);
    return text;
}

// Each labelled line reads "caption: value".
std::string label(int tag, lang::Language language) {
    return lang::tagged(tag, language) + ": ";
}

// Characters as a terminal shows them: UTF-8 continuation bytes take no column.
std::size_t columns(const std::string& text) {
    // Counts every byte that is not of the form 10xxxxxx, so the two-byte degree sign counts as
    // one column and "10,20°" is six wide.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

std::string layoutAngleText(double value, char decimalSeparator) {
    return fixedText(value, 2, decimalSeparator) + "\u00b0";
}

// Rows of cells, each column as wide as its widest cell and two blanks apart, indented by two.
std::string textTable(const std::vector<std::vector<std::string>>& rows) {
    // One width per column, which grows to the longest row's cell count so that rows of unequal
    // length still index it.
    std::vector<std::size_t> widths;
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The resize sits inside the loop so that widths[i] exists for a row longer than any
            // before it.
            widths.resize(std::max(widths.size(), row.size()));
            widths[i] = std::max(widths[i], columns(row[i]));
        }
    std::string text;
    // A line of nothing but blanks has no last non-blank, and npos + 1 wraps to 0, so it is
    // written as an empty line.
    for (const auto& row : rows) {
        // This blank plus the blank before the first cell make the indent of two.
        std::string line = " ";
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += ' ' + row[i];
            // The padding fills the cell to its column's width plus one, and the next cell's own
            // leading blank makes the gap two; the last cell gets no padding.
            if (i + 1 < row.size())
                line += std::string(widths[i] - columns(row[i]) + 1, ' ');
        }
        // An empty last cell leaves no blanks at the line's end.
        text += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return text;
}

std::string layoutShareText(double share, char decimalSeparator) {
    // A share of 0.322 with '.' gives "32.2 %".
    return fixedText(100 * share, 1, decimalSeparator) + " %";
}

std::string layoutProblemMessage(const PanoramaLayout& layout, lang::Language language) {
    // Tag text for each problem, where only the two problems that carry a count pass it as a
    // parameter.
    switch (layout.problem) {
    case LayoutProblem::None:
        return {};
    case LayoutProblem::NoAngle:
        return lang::tagged(lang::kLayoutNoAngle, language);
    case LayoutProblem::OverlapOutOfRange:
        return lang::tagged(lang::kLayoutOverlapOutOfRange, language);
    case LayoutProblem::YawOutOfRange:
        return lang::tagged(lang::kLayoutYawOutOfRange, language);
    case LayoutProblem::PitchOutOfRange:
        return lang::tagged(lang::kLayoutPitchOutOfRange, language);
    case LayoutProblem::NoRotatorCount:
        // needed is a double, because a long lens can ask for more frames than an int holds, so it
        // is written in its shortest form rather than as an int.
        return lang::tagged(lang::kLayoutNoRotatorCount, language,
                            {platform::shortestText(layout.needed)});
    case LayoutProblem::TooManyPositions:
        return lang::tagged(lang::kLayoutTooManyPositions, language,
                            {platform::shortestText(layout.needed)});
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string layoutText(const PanoramaLayout& layout, lang::Language language,
                       char decimalSeparator) {
    // The title always comes first; for a layout with a problem only the message follows it.
    std::string text = lang::tagged(lang::kLayoutTitle, language) + '\n';
    if (layout.problem != LayoutProblem::None)
        return text + layoutProblemMessage(layout, language) + '\n';
    text += label(lang::kLayoutAngleOfView, language) +
            layoutAngleText(layout.hFov, decimalSeparator) + " \u00d7 " +
            layoutAngleText(layout.vFov, decimalSeparator) + '\n';
    text += label(lang::kLayoutRows, language) + std::to_string(layout.rows.size()) + '\n';
    // The captions are the table's first row, so the columns line up with them.
    std::vector<std::vector<std::string>> rows{{lang::tagged(lang::kLayoutPitch, language),
                                                lang::tagged(lang::kLayoutFrames, language),
                                                lang::tagged(lang::kLayoutYawStep, language),
                                                lang::tagged(lang::kLayoutOverlap, language)}};
    for (const LayoutRow& row : layout.rows)
        rows.push_back({layoutAngleText(row.pitch, decimalSeparator), std::to_string(row.frames),
                        layoutAngleText(row.yawStep, decimalSeparator),
                        layoutShareText(row.overlap, decimalSeparator)});
    text += textTable(rows);
    const auto yesNo = [language](bool shot) {
        return lang::tagged(shot ? lang::kLayoutYes : lang::kLayoutNo, language);
    };
    text += label(lang::kLayoutZenith, language) + yesNo(layout.zenith) + '\n';
    text += label(lang::kLayoutNadir, language) + yesNo(layout.nadir) + '\n';
    text += label(lang::kLayoutPositions, language) + std::to_string(layout.positions) + '\n';
    text += lang::tagged(lang::kLayoutShots, language) + ":\n";
    std::vector<std::vector<std::string>> shots{{"#", lang::tagged(lang::kLayoutYaw, language),
                                                 lang::tagged(lang::kLayoutPitch, language)}};
    // Shots are numbered from 1 in shooting order.
    for (std::size_t i = 0; i < layout.shots.size(); ++i)
        shots.push_back({std::to_string(i + 1),
                         layoutAngleText(layout.shots[i].yaw, decimalSeparator),
                         layoutAngleText(layout.shots[i].pitch, decimalSeparator)});
    return text + textTable(shots);
}

std::string_view projectionName(Projection projection) {
    switch (projection) {
    case Projection::Rectilinear:
        return "rectilinear";
    case Projection::Equisolid:
        return "equisolid";
    case Projection::Equidistant:
        return "equidistant";
    }
    // Reached only for a value outside the enumerators.
    return "rectilinear";
}

std::string layoutJson(const PanoramaLayout& layout, const std::string& indent) {
    // Members are indented two past `indent`, and array items two further.
    const std::string in = indent + "  ";
    std::string json = "{\n";
    json += in + "\"projection\": \"" + std::string(projectionName(layout.projection)) + "\",\n";
    json += in + "\"h_fov\": " + platform::shortestText(layout.hFov) + ",\n";
    json += in + "\"v_fov\": " + platform::shortestText(layout.vFov) + ",\n";
    json += in + "\"rows\": [";
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
        const LayoutRow& row = layout.rows[i];
        // Each item after the first is preceded by a comma, so the last one carries none; an empty
        // array is written as "[", a line end and "]".
        json += std::string(i == 0 ? "" : ",") + '\n' + in +
                "  {\"pitch\": " + platform::shortestText(row.pitch) +
                ", \"frames\": " + std::to_string(row.frames) +
                ", \"yaw_step\": " + platform::shortestText(row.yawStep) +
                ", \"overlap\": " + platform::shortestText(row.overlap) + '}';
    }
    json += '\n' + in + "],\n";
    json += in + "\"zenith\": " + (layout.zenith ? "true" : "false") + ",\n";
    json += in + "\"nadir\": " + (layout.nadir ? "true" : "false") + ",\n";
    json += in + "\"positions\": " + std::to_string(layout.positions) + ",\n";
    json += in + "\"shots\": [";
    for (std::size_t i = 0; i < layout.shots.size(); ++i)
        json += std::string(i == 0 ? "" : ",") + '\n' + in +
                "  {\"yaw\": " + platform::shortestText(layout.shots[i].yaw) +
                ", \"pitch\": " + platform::shortestText(layout.shots[i].pitch) + '}';
    json += '\n' + in + "]\n";
    return json + indent + '}';
}

std::string planJsonWithLayout(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                               lang::Language language, const PanoramaLayout& layout) {
    // The plan's object is reopened here so that the layout and shots become two more of its
    // members.
    std::string json = planJson(inputs, plan, language);
    // The plan's object, its closing brace after the layout's.
    json.erase(json.rfind('}') - 1);
    // The layout and shots are indented by two to stand as members, and a new brace and line end
    // close the object.
    return json + ",\n  \"layout\": " + layoutJson(layout, "  ") +
           ",\n  \"shots\": " + shotsJson(shotList(inputs, plan, layout), "  ") + "\n}\n";
}

std::string planCsvWithLayout(const PanoramaInputs& inputs, const PanoramaPlan& plan,
                              lang::Language language, const PanoramaLayout& layout,
                              char decimalSeparator) {
    // layoutCsv opens with its own line end, and the "\r\n" added after it gives the blank line
    // before the shot list.
    return planCsv(inputs, plan, language, decimalSeparator) +
           layoutCsv(layout, language, decimalSeparator) + "\r\n" +
           shotsCsv(shotList(inputs, plan, layout), language, decimalSeparator);
}

std::string layoutCsv(const PanoramaLayout& layout, lang::Language language,
                      char decimalSeparator) {
    // The texts are the table's captions and numbers: none holds a separator or a quote.
    const std::string field = decimalSeparator == ',' ? ";" : ",";
    const auto number = [decimalSeparator](double value) {
        // Four decimals for every number in the CSV, with the sign of a near-zero value dropped as
        // above.
        return fixedText(value, 4, decimalSeparator);
    };
    std::string csv = "\r\n" + lang::tagged(lang::kLayoutPitch, language) + field +
                      lang::tagged(lang::kLayoutFrames, language) + field +
                      lang::tagged(lang::kLayoutYawStep, language) + field +
                      lang::tagged(lang::kLayoutOverlap, language) + " [%]\r\n";
    for (const LayoutRow& row : layout.rows)
        csv += number(row.pitch) + field + std::to_string(row.frames) + field +
               number(row.yawStep) + field + number(100 * row.overlap) + "\r\n";
    // A blank line, then the shot table's header with '#' for the shot number.
    csv += "\r\n#" + field + lang::tagged(lang::kLayoutYaw, language) + field +
           lang::tagged(lang::kLayoutPitch, language) + "\r\n";
    for (std::size_t i = 0; i < layout.shots.size(); ++i)
        csv += std::to_string(i + 1) + field + number(layout.shots[i].yaw) + field +
               number(layout.shots[i].pitch) + "\r\n";
    return csv;
}

} // namespace kestrova::bracketing
