/*
 * Reads a saved panorama plan from JSON and writes, for that plan's photographs, two Hugin
 * projects and a shell script that merges them. projectPlan checks the document and fills a
 * ProjectPlan, readProjectPlan adds the messages, and imageCountRefusal checks the number of
 * images. projectFiles asserts that count and builds all three files. The images are taken stack
 * by stack, so image i belongs to position i / exposures and to exposure i % exposures. The first
 * project holds every exposure, all images sharing image 0's lens and each stack sharing one
 * place; the script fuses each stack with enfuse, remaps with nona using the second, fused
 * project, and blends with enblend.
 */
#include "bracketing/core/StitcherProject.h"

#include "lang/core/StitcherTags.h"
#include "lang/core/TextTable.h"
#include "platform/core/NumberWriters.h"

#include <cassert>
#include <cmath>
#include <numeric>

namespace kestrova::bracketing {

namespace {

std::string number(double value) {
    return platform::shortestText(value);
}

// The panorama's canvas: 360 × 180° equirectangular, wide enough to keep a frame's pixels
// across its angle of view, and even.
std::pair<long, long> canvas(const ProjectPlan& plan, const ProjectImage& image) {
    // Enough columns for the frame's pixels to span its angle: 6000 pixels over 90° give 24000. An
    // odd width goes up by one, so 4001 pixels over 120° give 12003 and then 12004, and the height
    // is half the width.
    long width = std::lround(360.0 * image.width / plan.hFov);
    width += width % 2;
    return {width, width / 2};
}

std::string panoramaLine(const ProjectPlan& plan, const ProjectImage& first, double exposure) {
    // E is the panorama's exposure value: the mean over one stack in stitcherProject, and 0 in
    // fusedProject.
    const auto [w, h] = canvas(plan, first);
    return "p f2 w" + std::to_string(w) + " h" + std::to_string(h) + " v360  k0 E" +
           number(exposure) + " R0 n\"TIFF_m c:LZW r:CROP\"\n";
}

// One image line. `lensOf` and `positionOf` are the images whose lens and position this one
// shares (itself where it holds its own).
std::string imageLine(const ProjectPlan& plan, const ProjectImage& image, std::size_t index,
                      std::size_t positionOf, const LayoutShot& shot, double exposure) {
    // Only image 0 writes the lens values; every other image links each of them to image 0 with
    // "=0".
    const bool lens = index == 0;
    // The first image of a stack writes the place (roll, pitch, yaw and the translation fields);
    // the others in its stack link to it with "=" and its index, so a stack moves as one.
    const bool position = index == positionOf;
    const std::string link = std::string("=").append(std::to_string(positionOf));
    const auto own = [lens](std::string_view name, std::string_view value) {
        return std::string(name) + (lens ? std::string(value) : std::string("=0"));
    };
    const auto placed = [position, &link](std::string_view name, std::string_view value) {
        return std::string(name) + (position ? std::string(value) : link);
    };
    std::string line = "#-hugin  cropFactor=1\n";
    line += "i w" + std::to_string(image.width) + " h" + std::to_string(image.height) + " f" +
            std::to_string(huginProjection(plan.projection)) + ' ' + own("v", number(plan.hFov));
    for (const char* name : {"Ra", "Rb", "Rc", "Rd", "Re"})
        line += ' ' + own(name, "0");
    line += " Eev" + number(exposure) + " Er1 Eb1";
    line += ' ' + placed("r", "0") + ' ' + placed("p", number(shot.pitch)) + ' ' +
            placed("y", number(shot.yaw));
    for (const char* name : {"TrX", "TrY", "TrZ", "Tpy", "Tpp", "j"})
        line += ' ' + placed(name, "0");
    for (const char* name : {"a", "b", "c", "d", "e", "g", "t"})
        line += ' ' + own(name, "0");
    line += ' ' + own("Va", "1");
    for (const char* name : {"Vb", "Vc", "Vd", "Vx", "Vy"})
        line += ' ' + own(name, "0");
    // The name is written between double quotes as it stands; fitsProject refuses the characters
    // that would end or break that quoted text.
    return line + "  Vm5 n\"" + image.name + "\"\n";
}

// pto_gen's list: the response curve and vignetting of the one lens, every exposure value but
// the first image's, the position of every stack but the first (the panorama's anchor).
std::string optimiserLines(std::size_t images, std::size_t perStack) {
    std::string lines = "\n# specify variables that should be optimized\n";
    // Lens variables are listed only for image 0, since every other image links its lens to it.
    for (const char* name : {"Ra0", "Rb0", "Rc0", "Rd0", "Re0", "Vb0", "Vc0", "Vd0"})
        lines += std::string("v ") + name + '\n';
    // Six images in stacks of 3 give Eev1 to Eev5 plus r3, p3 and y3; with stacks of 1, as in the
    // fused project, every image from 1 gets its place optimised.
    for (std::size_t i = 1; i < images; ++i) {
        lines += "v Eev" + std::to_string(i) + '\n';
        if (i % perStack == 0)
            for (const char* name : {"r", "p", "y"})
                lines += std::string("v ") + name + std::to_string(i) + '\n';
    }
    return lines + "v\n";
}

std::string trailer() {
    // No control points are written; the settings name image 0 as the reference, enblend as the
    // blender and nona as the remapper.
    return "\n\n# control points\n\n"
           "#hugin_optimizeReferenceImage 0\n"
           "#hugin_blender enblend\n"
           "#hugin_remapper nona\n"
           "#hugin_outputLDRBlended true\n"
           "#hugin_optimizerMasterSwitch 1\n"
           "#hugin_optimizerPhotoMasterSwitch 21\n";
}

std::string header() {
    return "# hugin project file\n#hugin_ptoversion 2\n";
}

// Any other name makes projectPlan refuse the whole plan.
std::optional<Projection> projectionNamed(const std::string& name) {
    if (name == "rectilinear")
        return Projection::Rectilinear;
    if (name == "equisolid")
        return Projection::Equisolid;
    if (name == "equidistant")
        return Projection::Equidistant;
    return std::nullopt;
}

} // namespace

std::optional<ProjectPlan> projectPlan(const platform::JsonValue& document) {
    ProjectPlan plan;
    const platform::JsonValue* layout = document.member("layout");
    const platform::JsonValue* exposures = document.member("exposures_s");
    // exposures_s must be non-empty and every entry a positive number; the negated test also
    // refuses NaN.
    if (!layout || !exposures || exposures->items.empty())
        return std::nullopt;
    for (const platform::JsonValue& exposure : exposures->items) {
        const auto seconds = exposure.number();
        if (!seconds || !(*seconds > 0))
            return std::nullopt;
        plan.exposures.push_back(*seconds);
    }
    // A plan saved before the layout named its projection was rectilinear: only that one was
    // planned then.
    if (const platform::JsonValue* projection = layout->member("projection")) {
        const auto name = projection->string();
        const auto named = name ? projectionNamed(*name) : std::nullopt;
        // A projection that is present but not one of the three refuses the plan, while an absent
        // one leaves the default.
        if (!named)
            return std::nullopt;
        plan.projection = *named;
    }
    const platform::JsonValue* hFov = layout->member("h_fov");
    // The horizontal angle must lie in (0, 360]; canvas divides by it.
    if (!hFov || !hFov->number() || !(*hFov->number() > 0 && *hFov->number() <= 360))
        return std::nullopt;
    plan.hFov = *hFov->number();
    const platform::JsonValue* shots = layout->member("shots");
    if (!shots || shots->items.empty())
        return std::nullopt;
    for (const platform::JsonValue& shot : shots->items) {
        const platform::JsonValue* yaw = shot.member("yaw");
        const platform::JsonValue* pitch = shot.member("pitch");
        if (!yaw || !pitch || !yaw->number() || !pitch->number())
            return std::nullopt;
        plan.positions.push_back({*yaw->number(), *pitch->number()});
    }
    // An aperture that is missing, not a number or not positive leaves fNumber empty;
    // readProjectPlan then gives its own message for that.
    if (const platform::JsonValue* aperture = document.member("aperture");
        aperture && aperture->number() && *aperture->number() > 0)
        plan.fNumber = aperture->number();
    if (const platform::JsonValue* iso = document.member("iso"); iso && iso->number()) {
        const double value = *iso->number();
        // An ISO outside 1 to 1e6 is dropped without refusing the plan; one inside that range
        // loses any fraction.
        if (value >= 1 && value <= 1e6)
            plan.iso = static_cast<int>(value);
    }
    return plan;
}

ProjectPlanReading readProjectPlan(std::string_view text, std::string_view source,
                                   lang::Language language) {
    const auto document = platform::readJson(text);
    // Unreadable JSON and a document that is not a plan give the same message.
    const auto plan = document ? projectPlan(*document) : std::nullopt;
    if (!plan)
        return {std::nullopt, lang::tagged(lang::kProjectNotAPlan, language, {source})};
    if (!plan->fNumber)
        return {std::nullopt, lang::tagged(lang::kProjectNoAperture, language, {source})};
    return {plan, {}};
}

std::string imageCountRefusal(const ProjectPlan& plan, std::size_t images,
                              lang::Language language) {
    // 9 positions × 5 exposures expect 45 images; the message names the count given, the count
    // expected and its two factors.
    const std::size_t expected = plan.positions.size() * plan.exposures.size();
    if (images == expected)
        return {};
    return lang::tagged(lang::kProjectImageCount, language,
                        {std::to_string(images), std::to_string(expected),
                         std::to_string(plan.positions.size()),
                         std::to_string(plan.exposures.size())});
}

double exposureValue(double fNumber, double seconds, std::optional<int> iso) {
    // EV = log2(N²/t): f/8 at 1/125 s gives log2(8000) ≈ 12.97. ISO 400 takes off log2(4) = 2,
    // leaving about 10.97; without an ISO the value is left as computed.
    const double ev = std::log2(fNumber * fNumber / seconds);
    return iso ? ev - std::log2(*iso / 100.0) : ev;
}

bool fitsProject(std::string_view name) {
    for (const char c : name)
        if (c == '"' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return !name.empty();
}

int huginProjection(Projection projection) {
    // Each case gives the number written into the image line's f field.
    switch (projection) {
    case Projection::Rectilinear:
        return 0;
    case Projection::Equidistant:
        return 3;
    case Projection::Equisolid:
        return 21;
    }
    return 0;
}

std::string stitcherProject(const ProjectPlan& plan, const std::vector<ProjectImage>& images) {
    const std::size_t perStack = plan.exposures.size();
    // This also makes images.front() valid whenever both lists are non-empty, as they are in any
    // plan from projectPlan.
    assert(plan.fNumber && images.size() == plan.positions.size() * perStack);
    std::vector<double> exposures;
    for (const double seconds : plan.exposures)
        exposures.push_back(exposureValue(*plan.fNumber, seconds, plan.iso));
    const double mean =
        std::accumulate(exposures.begin(), exposures.end(), 0.0) / static_cast<double>(perStack);
    std::string pto =
        header() + panoramaLine(plan, images.front(), mean) + "m i0\n\n# image lines\n";
    for (std::size_t i = 0; i < images.size(); ++i) {
        // With stacks of 3, image 7 is exposure 1 of position 2 (counting from 0), and its stack
        // starts at image 6, which holds the place.
        const std::size_t stackStart = i - i % perStack;
        pto += imageLine(plan, images[i], i, stackStart, plan.positions[i / perStack],
                         exposures[i % perStack]);
    }
    return pto + optimiserLines(images.size(), perStack) + trailer();
}

std::string fusedProject(const ProjectPlan& plan, const std::vector<ProjectImage>& fused) {
    assert(fused.size() == plan.positions.size());
    // The fused images and the panorama all get exposure value 0.
    std::string pto = header() + panoramaLine(plan, fused.front(), 0) + "m i0\n\n# image lines\n";
    for (std::size_t i = 0; i < fused.size(); ++i)
        pto += imageLine(plan, fused[i], i, i, plan.positions[i], 0);
    return pto + optimiserLines(fused.size(), 1) + trailer();
}

std::string fusedImageName(const MergeNames& names, int position) {
    std::string number = std::to_string(position);
    // At least three digits: position 7 gives fused-007.tif, while position 1234 stays as it is.
    if (number.size() < 3)
        number.insert(0, 3 - number.size(), '0');
    return names.workFolder + "/fused-" + number + ".tif";
}

std::string shellWord(std::string_view text) {
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + '\'';
}

std::string shellPath(std::string_view path) {
    // A leading '-' gets "./" so that no command reads the path as an option: -a.jpg becomes
    // './-a.jpg'.
    return shellWord(path.starts_with('-') ? "./" + std::string(path) : std::string(path));
}

std::string mergeScript(const ProjectPlan& plan, const std::vector<ProjectImage>& images,
                        const MergeNames& names, lang::Language language) {
    const std::size_t perStack = plan.exposures.size();
    const std::size_t positions = plan.positions.size();
    const auto say = [language](int tag, std::initializer_list<std::string_view> arguments) {
        // The message goes to printf as an argument, not as its format, so a '%' in it prints as
        // it is.
        return "printf '%s\\n' " + shellWord(lang::tagged(tag, language, arguments));
    };
    // set -eu stops at the first failing command or unset variable; the cd moves to the script's
    // own folder so that relative names resolve there.
    std::string sh = "#!/bin/sh\n"
                     "# Written by kestrova-calc project: aligns and fuses the exposures of each\n"
                     "# camera position, then stitches the fused images at the planned places.\n"
                     "# It writes into its work folder only and deletes nothing.\n"
                     "set -eu\n"
                     "cd -- \"$(dirname -- \"$0\")\"\n\n"
                     "fail() {\n    printf '%s\\n' \"$1\" >&2\n    exit 1\n}\n\n";
    const std::pair<const char*, const char*> tools[] = {{"align_image_stack", "hugin-tools"},
                                                         {"enfuse", "enfuse"},
                                                         {"nona", "hugin-tools"},
                                                         {"enblend", "enblend"}};
    // Every tool is checked before any work begins, and each message names the package to install.
    for (const auto& [tool, package] : tools)
        sh += "command -v " + std::string(tool) + " >/dev/null 2>&1 || fail " +
              shellWord(lang::tagged(lang::kMergeToolMissing, language, {tool, package})) + '\n';
    sh += '\n';
    for (const ProjectImage& image : images)
        sh += "[ -f " + shellPath(image.name) + " ] || fail " +
              shellWord(lang::tagged(lang::kMergeImageMissing, language, {image.name})) + '\n';
    sh += "\nmkdir -p -- " + shellPath(names.workFolder) + "\n";
    for (std::size_t p = 0; p < positions; ++p) {
        const std::string number = std::to_string(p + 1);
        std::string label = number;
        if (label.size() < 3)
            label.insert(0, 3 - label.size(), '0');
        // enfuse is given this prefix followed by a four-digit index from 0000, one name per
        // exposure, matching how align_image_stack -a numbers its output.
        const std::string prefix = names.workFolder + "/aligned-" + label + "-";
        std::string shot;
        std::string aligned;
        for (std::size_t i = 0; i < perStack; ++i) {
            // p * perStack + i follows the stack-by-stack order of the images.
            shot += ' ' + shellPath(images[p * perStack + i].name);
            std::string index = std::to_string(i);
            index.insert(0, 4 - index.size(), '0');
            aligned += ' ' + shellPath(prefix + index + ".tif");
        }
        const std::string fused = shellPath(fusedImageName(names, static_cast<int>(p + 1)));
        // Appended piece by piece: GCC 12 at -O3 takes "\n" + std::string(...) for an
        // overlapping copy (-Wrestrict), which the warnings-as-errors build refuses.
        sh.append("\n").append(say(lang::kMergePosition, {number, std::to_string(positions)}));
        sh += '\n';
        // A command that fails in an if test does not stop a set -e script, so a stack that will
        // not align reaches the else branch, which warns and fuses the unaligned originals.
        sh += "if align_image_stack -a " + shellPath(prefix) + " --" + shot + "; then\n";
        sh += "    enfuse -o " + fused + " --" + aligned + '\n';
        sh += "else\n    " + say(lang::kMergeNotAligned, {number}) + " >&2\n";
        sh += "    enfuse -o " + fused + " --" + shot + "\nfi\n";
    }
    std::string remapped;
    // enblend gets the remapped- prefix with four-digit indices from 0000, one per position, in
    // the fused project's image order, matching the names nona -o is to write.
    for (std::size_t p = 0; p < positions; ++p) {
        std::string index = std::to_string(p);
        index.insert(0, 4 - index.size(), '0');
        remapped += ' ' + shellPath(names.workFolder + "/remapped-" + index + ".tif");
    }
    const std::string panorama = names.workFolder + "/" + names.panorama;
    sh += "\n" + say(lang::kMergeStitching, {}) + '\n';
    sh += "nona -o " + shellPath(names.workFolder + "/remapped-") + " -- " +
          shellPath(names.fusedProject) + '\n';
    sh += "enblend -o " + shellPath(panorama) + " --" + remapped + '\n';
    sh += say(lang::kMergeDone, {panorama}) + '\n';
    return sh;
}

std::vector<ProjectFile> projectFiles(const ProjectPlan& plan,
                                      const std::vector<ProjectImage>& images,
                                      std::string_view stem, lang::Language language) {
    assert(images.size() == plan.positions.size() * plan.exposures.size());
    const std::string name(stem);
    // The work folder, the fused project and the panorama all take their names from the stem, and
    // the panorama is written inside the work folder.
    const MergeNames names{name + "-merged", name + "-fused.pto", "panorama.tif"};
    std::vector<ProjectImage> fused;
    for (std::size_t p = 0; p < plan.positions.size(); ++p) {
        // A fused image takes the size of the first image in its stack.
        const ProjectImage& first = images[p * plan.exposures.size()];
        fused.push_back(
            {fusedImageName(names, static_cast<int>(p + 1)), first.width, first.height});
    }
    return {{name + ".pto", stitcherProject(plan, images)},
            {names.fusedProject, fusedProject(plan, fused)},
            {std::string(kMergeScriptName), mergeScript(plan, images, names, language)}};
}

} // namespace kestrova::bracketing
