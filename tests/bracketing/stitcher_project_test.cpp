// The plan carried to the stitcher: the shot list, the plan read back from its JSON, the Hugin
// project's image lines and the merge script's quoting. The real tools judge the same files in
// tests/cli/stitcher_project.py; these tables pin the rules that decide them.
#include "bracketing/core/PanoramaLayoutReport.h"
#include "bracketing/core/PanoramaReport.h"
#include "bracketing/core/ShotList.h"
#include "bracketing/core/StitcherProject.h"
#include "lang/core/PanoramaPlannerTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/ImageSize.h"
#include "platform/core/JsonReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kestrova::bracketing {
namespace {

// Passed to the readers and writers below, as in the first test file: 0 gives German text and 1000
// English text.
const lang::Language kEnglish{1000};
const lang::Language kGerman{0};

// The 24 mm landscape row at 25 %: 7 positions; 1/125 s at f/8, 3 pictures 2 EV apart.
struct RowPlan {
    // The inputs, the plan computed from them and the lens layout that supplied the number of
    // positions.
    PanoramaInputs inputs;
    PanoramaPlan plan;
    PanoramaLayout layout;
};

// With the defaults, evStepPosition 6 on the 1/3 raster means 2 EV apart, and pictureCountPosition
// 1 gives three pictures per position. A negative shutter means 1/125. The order matters: the
// layout must exist before its positions are copied, and those must be set before planPanorama
// runs.
RowPlan row24(int evStepPosition = 6, EvRaster raster = EvRaster::OneThird, int shutter = -1) {
    RowPlan row;
    row.inputs.raster = raster;
    row.inputs.selectedShutterIndex = shutter >= 0 ? shutter : *findShutterIndex(raster, "1/125");
    row.inputs.evStepPosition = evStepPosition;
    row.inputs.pictureCountPosition = 1;
    row.inputs.apertureIndex = findApertureIndex(raster, "8");
    LayoutInputs lens;
    lens.focalLengthMm = 24;
    row.layout = planLayout(lens);
    row.inputs.positions = row.layout.positions;
    row.plan = planPanorama(row.inputs);
    return row;
}

// Shots run position by position. Shot i is frame i+1 at position i/3+1 with yaw (i/3)·360/7, and
// the first shot of each stack is the darkest, at (2 − i%3)·2 = 4, 2, 0 EV below the brightest.
// The last yaw is 6·360/7 ≈ 308.57.
TEST(ShotList, TheLandscapeRowInShootingOrder) {
    const RowPlan row = row24();
    const std::vector<Shot> shots = shotList(row.inputs, row.plan, row.layout);
    ASSERT_EQ(shots.size(), 21u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shots[i].frame, static_cast<int>(i + 1));
        EXPECT_EQ(shots[i].position, static_cast<int>(i / 3 + 1));
        EXPECT_NEAR(shots[i].yaw, 360.0 / 7 * static_cast<double>(i / 3), 1e-9);
        EXPECT_EQ(shots[i].pitch, 0);
        EXPECT_EQ(shots[i].evBelowBrightest, (2 - static_cast<double>(i % 3)) * 2);
    }
    EXPECT_EQ(shots[0].exposureText, "1/125\"");
    EXPECT_EQ(shots[2].exposureText, "1/8\"");
    EXPECT_NEAR(shots.back().yaw, 308.57, 0.005);
}

struct EvCase {
    const char* name;
    EvRaster raster;
    int evStepPosition;
    std::vector<double> evs;
};

// The EV figures follow the series' own step, not the raster's. For example, position 4 on the 1/3
// raster is 4/3 EV, so three pictures sit 8/3, 4/3 and 0 EV below the brightest.
TEST(ShotList, EvBelowTheBrightestIsTheSeriesOwnStep) {
    const std::vector<EvCase> cases = {
        {"1/3 EV raster, 1 1/3 EV apart", EvRaster::OneThird, 4, {8.0 / 3, 4.0 / 3, 0}},
        {"1/2 EV raster, 1 EV apart", EvRaster::OneHalf, 2, {2, 1, 0}},
        {"1/3 EV raster, 1/3 EV apart", EvRaster::OneThird, 1, {2.0 / 3, 1.0 / 3, 0}},
    };
    for (const EvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RowPlan row = row24(c.evStepPosition, c.raster);
        const std::vector<Shot> shots = shotList(row.inputs, row.plan, row.layout);
        ASSERT_EQ(shots.size(), 21u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(shots[i].evBelowBrightest, c.evs[i], 1e-12);
    }
}

TEST(ShotList, BulbPicturesAreMarked) {
    // 8 s and 2 EV longer twice: 30 s on the scale, then 120 s in bulb.
    const RowPlan row = row24(6, EvRaster::OneThird, *findShutterIndex(EvRaster::OneThird, "8"));
    const std::vector<Shot> shots = shotList(row.inputs, row.plan, row.layout);
    ASSERT_EQ(shots.size(), 21u);
    EXPECT_FALSE(shots[1].bulb);
    EXPECT_TRUE(shots[2].bulb);
    EXPECT_EQ(shots[2].seconds, 120);
    // A German spreadsheet: ';' between fields, the inch sign quoted and doubled.
    const std::string csv = shotsCsv({shots[2]}, kGerman, ',');
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "3;1;0;0;\"120\"\"\";120;0;" + lang::tagged(lang::kPanoramaBulb, kGerman) + "\r\n");
}

TEST(ShotList, NoListForAPlanWithAProblem) {
    RowPlan row = row24();
    // A negative interval makes planPanorama report a problem, and shotList then returns no shots.
    row.inputs.intervalSeconds = -1;
    row.plan = planPanorama(row.inputs);
    EXPECT_TRUE(shotList(row.inputs, row.plan, row.layout).empty());
}

TEST(ShotList, JsonReadsBack) {
    const RowPlan row = row24();
    const auto json = platform::readJson(shotsJson(shotList(row.inputs, row.plan, row.layout)));
    ASSERT_TRUE(json);
    ASSERT_EQ(json->items.size(), 21u);
    // Item 4 is the fifth shot, the second picture at the second position: yaw 360/7 ≈ 51.428571,
    // 2 EV below the brightest, 1/30".
    const platform::JsonValue& second = json->items[4];
    EXPECT_EQ(second.member("frame")->number(), 5);
    EXPECT_EQ(second.member("position")->number(), 2);
    EXPECT_NEAR(*second.member("yaw")->number(), 51.428571, 1e-6);
    EXPECT_EQ(second.member("ev_below_brightest")->number(), 2);
    EXPECT_EQ(second.member("exposure")->string(), "1/30\"");
    EXPECT_EQ(second.member("bulb")->boolean, false);
}

// The plan document as kestrova-calc panorama writes it with the layout options.
std::string planDocument(const RowPlan& row) {
    // Includes the layout, which readProjectPlan needs for its camera positions.
    return planJsonWithLayout(row.inputs, row.plan, lang::Language{lang::kEnglish}, row.layout);
}

TEST(ProjectPlan, ReadFromThePlansJson) {
    const std::string saved = planDocument(row24());
    // A plan saved before the document carried the shot list: its layout, then its end.
    const std::string older = saved.substr(0, saved.find(",\n  \"shots\": [")) + "\n}\n";
    // Guards the document's layout, which the older-document cut relies on.
    ASSERT_NE(saved.find("\"shots\": [\n    {\"frame\": 1, \"position\": 1"), std::string::npos)
        << saved;
    for (const auto& [name, text] : std::vector<std::pair<const char*, std::string>>{
             {"as saved, with the shot list", saved}, {"as saved before the shot list", older}}) {
        SCOPED_TRACE(name);
        const ProjectPlanReading reading = readProjectPlan(text, "plan.json", kEnglish);
        ASSERT_TRUE(reading.plan) << reading.refusal;
        const ProjectPlan& plan = *reading.plan;
        EXPECT_EQ(plan.projection, Projection::Rectilinear);
        EXPECT_NEAR(plan.hFov, 73.7398, 1e-4);
        EXPECT_EQ(plan.positions.size(), 7u);
        // The three exposures in seconds: 1/125 = 0.008, 1/30 and 1/8. The row sets no ISO, so iso
        // stays empty.
        EXPECT_EQ(plan.exposures, (std::vector<double>{0.008, 1.0 / 30, 0.125}));
        EXPECT_EQ(plan.fNumber, 8);
        EXPECT_FALSE(plan.iso);
    }
}

TEST(ProjectPlan, RefusalsNameThePlanAndHowManyImagesItExpects) {
    const std::string saved = planDocument(row24());
    const std::string noAperture =
        std::regex_replace(saved, std::regex("\"aperture\": [0-9.]+"), "\"aperture\": null");
    EXPECT_EQ(readProjectPlan("not json", "a.json", kEnglish).refusal,
              "a.json is no panorama plan of this program with camera positions from the lens; "
              "nothing written.");
    EXPECT_EQ(readProjectPlan(noAperture, "b.json", kGerman).refusal,
              "Der Plan b.json nennt keine Blende; ohne sie stimmen die Belichtungswerte nicht. "
              "Planen Sie mit Blende (--aperture); nichts geschrieben.");
    const ProjectPlan plan = *readProjectPlan(saved, "plan.json", kEnglish).plan;
    // An empty refusal means the count fits: 7 positions × 3 exposures = 21.
    EXPECT_EQ(imageCountRefusal(plan, 21, kEnglish), "");
    EXPECT_EQ(imageCountRefusal(plan, 0, kEnglish),
              "0 images given, the plan expects 21 (7 positions \u00d7 3 exposures); nothing "
              "written.");
    EXPECT_EQ(imageCountRefusal(plan, 22, kGerman),
              "22 Bilder angegeben, der Plan erwartet 21 (7 Positionen \u00d7 3 Belichtungen); "
              "nichts geschrieben.");
}

// The three files in their order, named after the project; the fused images take the size of
// their position's first frame.
TEST(StitcherProject, TheFilesOfAProjectNamedByItsStem) {
    const ProjectPlan plan = *readProjectPlan(planDocument(row24()), "plan.json", kEnglish).plan;
    std::vector<ProjectImage> images;
    for (int i = 1; i <= 21; ++i)
        images.push_back(
            {"IMG_" + std::to_string(i) + ".jpg", i <= 3 ? 4000 : 6000, i <= 3 ? 6000 : 4000});
    const std::vector<ProjectFile> files = projectFiles(plan, images, "night", kEnglish);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].name, "night.pto");
    EXPECT_EQ(files[0].content, stitcherProject(plan, images));
    EXPECT_EQ(files[1].name, "night-fused.pto");
    EXPECT_NE(files[1].content.find("i w4000 h6000 "), std::string::npos);
    EXPECT_NE(files[1].content.find("n\"night-merged/fused-001.tif\""), std::string::npos);
    EXPECT_NE(files[1].content.find("i w6000 h4000 "), std::string::npos);
    EXPECT_NE(files[1].content.find("n\"night-merged/fused-007.tif\""), std::string::npos);
    EXPECT_EQ(files[2].name, "merge.sh");
    EXPECT_EQ(
        files[2].content,
        mergeScript(plan, images, {"night-merged", "night-fused.pto", "panorama.tif"}, kEnglish));
}

TEST(ProjectPlan, WhatIsNoPlan) {
    const std::string good = planDocument(row24());
    // Every case is valid JSON, so readJson succeeds, yet projectPlan returns nothing. The layout,
    // the projection, the field of view, the exposures and the yaw types are each checked.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no layout (positions typed by hand)",
         planJson(row24().inputs, row24().plan, lang::Language{lang::kEnglish})},
        {"an unknown projection",
         std::regex_replace(good, std::regex("rectilinear"), "stereographic")},
        {"an angle of view of 0",
         std::regex_replace(good, std::regex("\"h_fov\": [0-9.]+"), "\"h_fov\": 0")},
        {"an exposure of 0 s", std::regex_replace(good, std::regex("0\\.008"), "0")},
        {"a yaw that is a text",
         std::regex_replace(good, std::regex("\"yaw\": 0,"), "\"yaw\": \"0\",")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto document = platform::readJson(text);
        ASSERT_TRUE(document);
        EXPECT_FALSE(projectPlan(*document));
    }
}

TEST(JsonReader, WhatItTakesAndRefuses) {
    // The reader is strict: a trailing comma, a missing separator or colon, a leading plus, text
    // after the value, a raw tab inside a string, an unclosed string or empty input are each
    // refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{\"a\": [1, -2.5e3, true, false, null, \"x\\u00e9\\n\"]}", true},
        {"  [ ]  ", true},
        {"{}", true},
        {"{\"a\": 1,}", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"\"unterminated", false},
        {"+1", false},
        {"[1] x", false},
        {"\"a\tb\"", false}, // a raw tab in a string
        {std::string(100, '['), false},
        {"", false},
    };
    for (const auto& [text, valid] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(platform::readJson(text).has_value(), valid);
    }
    const auto value = platform::readJson("{\"a\": [1, -2.5e3, \"x\\u00e9\"]}");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->member("a")->items[1].number(), -2500);
    EXPECT_EQ(value->member("a")->items[2].string(), "x\u00e9");
    EXPECT_FALSE(value->member("b"));
}

TEST(StitcherProject, ExposureValuesAsPtoGenWritesThem) {
    struct Case {
        double fNumber;
        double seconds;
        std::optional<int> iso;
        double eev;
    };
    // pto_gen's figures for frames with these Exif values (12.9657842161378 for f/8, 1/125 s).
    for (const Case& c : std::vector<Case>{{8, 1.0 / 125, std::nullopt, 12.9657842},
                                           {8, 1.0 / 30, std::nullopt, 10.9068906},
                                           {8, 1.0 / 125, 400, 10.9657842},
                                           {1, 1, 100, 0}}) {
        EXPECT_NEAR(exposureValue(c.fNumber, c.seconds, c.iso), c.eev, 1e-6);
    }
}

double valueOf(const std::string& line, const std::string& name) {
    // Finds " name" followed by a number in an image line and parses the number. A missing field
    // is recorded as a test failure.
    std::smatch match;
    EXPECT_TRUE(std::regex_search(line, match, std::regex(" " + name + "(-?[0-9.e+-]+)")))
        << name << " in " << line;
    return std::stod(match[1]);
}

TEST(StitcherProject, TheRowsImagesStacksAndVariables) {
    const RowPlan row = row24();
    const auto plan = projectPlan(*platform::readJson(planDocument(row)));
    ASSERT_TRUE(plan);
    std::vector<ProjectImage> images;
    for (int i = 1; i <= 21; ++i)
        images.push_back({"IMG_" + std::to_string(i) + ".jpg", 6000, 4000});
    const std::string pto = stitcherProject(*plan, images);
    std::vector<std::string> lines;
    std::vector<std::string> variables;
    std::istringstream stream(pto);
    // Image lines start with "i "; lines starting with "v " name the variables to fine-tune, kept
    // without their prefix.
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with("i "))
            lines.push_back(line);
        if (line.starts_with("v "))
            variables.push_back(line.substr(2));
    }
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NE(pto.find("p f2 w29292 h14646 v360  k0 E"), std::string::npos) << pto;
    for (std::size_t i = 0; i < 21; ++i) {
        SCOPED_TRACE(i);
        const std::string& line = lines[i];
        EXPECT_NE(line.find(" n\"IMG_" + std::to_string(i + 1) + ".jpg\""), std::string::npos);
        EXPECT_NE(line.find("i w6000 h4000 f0 "), std::string::npos);
        // The first image of each stack anchors it, with its own yaw and zero pitch and roll. The
        // others link roll, pitch, yaw, TrX and stack number to the anchor's index i − i%3 through
        // "=k".
        if (i % 3 == 0) {
            EXPECT_NEAR(valueOf(line, "y"), 360.0 / 7 * static_cast<double>(i / 3), 1e-9);
            EXPECT_EQ(valueOf(line, "p"), 0);
            EXPECT_EQ(valueOf(line, "r"), 0);
            EXPECT_NE(line.find(" j0 "), std::string::npos);
        } else {
            const std::string link = std::string("=").append(std::to_string(i - i % 3));
            for (const char* name : {" r", " p", " y", " TrX", " j"})
                EXPECT_NE(line.find(name + link + ' '), std::string::npos) << name;
            // Consecutive pictures in a stack differ by about 2 in Eev. The 0.1 slack covers 1/125
            // → 1/30, which is log2(125/30) ≈ 2.06 EV.
            EXPECT_NEAR(valueOf(lines[i - 1], "Eev") - valueOf(line, "Eev"), 2, 0.1);
        }
        // Only the first image holds the field of view; every other image links to it with v=0.
        if (i == 0)
            EXPECT_NEAR(valueOf(line, "v"), 73.7398, 1e-4);
        else
            EXPECT_NE(line.find(" v=0 "), std::string::npos);
    }
    // Fine-tuning: positions of the stacks but the anchor's, exposure values, the response.
    EXPECT_EQ(std::count(variables.begin(), variables.end(), "y3"), 1);
    EXPECT_EQ(std::count(variables.begin(), variables.end(), "y0"), 0);
    EXPECT_EQ(std::count(variables.begin(), variables.end(), "y4"), 0);
    EXPECT_EQ(std::count(variables.begin(), variables.end(), "v0"), 0);
    EXPECT_EQ(std::count(variables.begin(), variables.end(), "Eev20"), 1);
}

TEST(StitcherProject, ProjectionNumbers) {
    EXPECT_EQ(huginProjection(Projection::Rectilinear), 0);
    EXPECT_EQ(huginProjection(Projection::Equidistant), 3);
    EXPECT_EQ(huginProjection(Projection::Equisolid), 21);
}

// Spaces, apostrophes, a leading dash and non-ASCII letters are allowed; a double quote, a line
// break, a tab or an empty name are refused.
TEST(StitcherProject, NamesAProjectCanHold) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"IMG 0001.jpg", true},        {"it's.jpg", true},
        {"-dash.jpg", true},           {"Gr\u00fc\u00dfe/\u00e9t\u00e9.tif", true},
        {"say \"cheese\".jpg", false}, {"two\nlines.jpg", false},
        {"tab\there.jpg", false},      {"", false},
    };
    for (const auto& [name, fits] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fitsProject(name), fits);
    }
}

TEST(MergeScript, ShellWordsAreQuoted) {
    // Each path is wrapped in single quotes, with an inner quote written as '\''. Inside the
    // quotes, $( ) stays literal. A relative path starting with '-' gets "./" so that a tool
    // cannot read it as an option; absolute paths stay as they are.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"plain.jpg", "'plain.jpg'"},   {"a b.jpg", "'a b.jpg'"},
        {"it's.jpg", "'it'\\''s.jpg'"}, {"$(rm -rf ~).jpg", "'$(rm -rf ~).jpg'"},
        {"-o.jpg", "'./-o.jpg'"},       {"/abs/-o.jpg", "'/abs/-o.jpg'"},
    };
    for (const auto& [path, word] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(shellPath(path), word);
    }
}

TEST(MergeScript, ToolsChecksAndMessagesInTheLanguage) {
    const RowPlan row = row24();
    const auto plan = projectPlan(*platform::readJson(planDocument(row)));
    ASSERT_TRUE(plan);
    std::vector<ProjectImage> images;
    for (int i = 1; i <= 21; ++i)
        images.push_back({"IMG " + std::to_string(i) + ".jpg", 600, 400});
    const MergeNames names{"pano-merged", "pano-fused.pto", "panorama.tif"};
    const std::string de = mergeScript(*plan, images, names, kGerman);
    EXPECT_TRUE(de.starts_with("#!/bin/sh\n"));
    // The script checks each tool with command -v and each image with [ -f ], stopping with a
    // message in the chosen language.
    EXPECT_NE(de.find("command -v enfuse >/dev/null 2>&1 || fail 'enfuse fehlt: bitte das "
                      "Debian-Paket enfuse installieren (apt install enfuse).'"),
              std::string::npos);
    EXPECT_NE(de.find("[ -f 'IMG 21.jpg' ] || fail 'Das Bild IMG 21.jpg fehlt.'"),
              std::string::npos);
    // Position 7 aligns images 19 to 21 into numbered aligned-007 files, then fuses those three
    // into fused-007.tif.
    EXPECT_NE(de.find("if align_image_stack -a 'pano-merged/aligned-007-' -- 'IMG 19.jpg' "
                      "'IMG 20.jpg' 'IMG 21.jpg'; then\n    enfuse -o 'pano-merged/fused-007.tif' "
                      "-- 'pano-merged/aligned-007-0000.tif' 'pano-merged/aligned-007-0001.tif' "
                      "'pano-merged/aligned-007-0002.tif'\n"),
              std::string::npos);
    // The script deletes nothing; the intermediate files stay in the merged folder.
    EXPECT_EQ(de.find("rm "), std::string::npos);
    const std::string en = mergeScript(*plan, images, names, kEnglish);
    EXPECT_NE(en.find("'Position 7 of 7: aligning and fusing the exposures'"), std::string::npos);
    EXPECT_NE(en.find("nona -o 'pano-merged/remapped-' -- 'pano-fused.pto'"), std::string::npos);
}

// A few bytes of each kind, as a camera or a converter writes them.
std::string bytes(std::initializer_list<int> values) {
    // Each int becomes one char, so values above 127 keep their low byte.
    std::string text;
    for (const int v : values)
        text += static_cast<char>(v);
    return text;
}

TEST(ImageSize, ReadFromTheFilesHead) {
    const std::string png = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,    13,
                                   'I',  'H', 'D', 'R', 0,    0,    0x17, 0x70, 0, 0, 0x0F, 0xA0});
    // SOI, an APP1 of 4 bytes, SOF0 (height 4000, width 6000).
    const std::string jpeg = bytes(
        {0xFF, 0xD8, 0xFF, 0xE1, 0, 4, 'E', 'x', 0xFF, 0xC0, 0, 17, 8, 0x0F, 0xA0, 0x17, 0x70, 3});
    // Little-endian TIFF, IFD at 8: width (SHORT) 6000, length (LONG) 4000.
    const std::string tiff =
        bytes({'I', 'I',  42,   0, 8, 0, 0, 0, 2, 0, 0, 1, 3, 0,    1,    0, 0,
               0,   0x70, 0x17, 0, 0, 1, 1, 4, 0, 1, 0, 0, 0, 0xA0, 0x0F, 0, 0});
    const std::string bigTiff =
        bytes({'M', 'M',  0,    42, 0, 0, 0, 8, 0, 2, 1, 0, 0, 3, 0, 0,    0,
               1,   0x17, 0x70, 0,  0, 1, 1, 0, 4, 0, 0, 0, 1, 0, 0, 0x0F, 0xA0});
    for (const auto& [name, head] : std::vector<std::pair<const char*, std::string>>{
             {"PNG", png}, {"JPEG after an APP1", jpeg}, {"TIFF II", tiff}, {"TIFF MM", bigTiff}}) {
        SCOPED_TRACE(name);
        // Each head must yield 6000 × 4000, whether the width and height are stored little-endian
        // or big-endian.
        const auto size = platform::imageSize(head);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 6000);
        EXPECT_EQ(size->height, 4000);
    }
    for (const auto& [name, head] : std::vector<std::pair<const char*, std::string>>{
             {"PNG cut short", png.substr(0, 20)},
             {"JPEG cut before its frame header", jpeg.substr(0, 10)},
             {"TIFF cut in its directory", tiff.substr(0, 20)},
             {"a text", "hello, world, not a picture"},
             {"nothing", ""}}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::imageSize(head));
    }
}

} // namespace
} // namespace kestrova::bracketing
