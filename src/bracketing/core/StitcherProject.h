#pragma once
// From the plan to the picture: a Hugin project (.pto) that puts each photograph where the plan
// pointed the camera, and the merge script that aligns and fuses each position's exposures and
// stitches the fused images. The conventions are those pto_gen itself writes: one lens for every
// image (the first image's lens values, the others linked to it with "=0"), each position's
// exposures one stack (the first of the stack holds the position, the others linked to it),
// Eev = log2(N²/t) − log2(ISO/100), and the optimiser's variables set to fine-tune from there:
// the positions of every stack but the first, the exposure values, the camera's response.

#include "bracketing/core/PanoramaLayout.h"
#include "lang/core/Language.h"
#include "platform/core/JsonReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrova::bracketing {

// What a project needs of a saved plan (the panorama planner's JSON, kestrova-calc panorama
// --format=json with the layout options).
struct ProjectPlan {
    Projection projection = Projection::Rectilinear;
    double hFov = 0;
    std::vector<LayoutShot> positions; // in shooting order
    std::vector<double> exposures;     // seconds, in the series' order (shortest first)
    std::optional<double> fNumber;
    std::optional<int> iso;
};

// None when the document lacks a member the project needs, or holds one of the wrong kind.
std::optional<ProjectPlan> projectPlan(const platform::JsonValue& document);

// A saved plan's text read back for a project: the plan, or the message why it gives none (no
// plan with its layout, no aperture), naming `source`, where the text came from.
struct ProjectPlanReading {
    std::optional<ProjectPlan> plan;
    std::string refusal;
};
ProjectPlanReading readProjectPlan(std::string_view text, std::string_view source,
                                   lang::Language language);

// The message for `images` photographs where the plan has another number of frames, which says
// how many it expects (positions × exposures); empty when the number is the plan's.
std::string imageCountRefusal(const ProjectPlan& plan, std::size_t images, lang::Language language);

// log2(N²/t), less log2(ISO/100) where the ISO is given: pto_gen's exposure value.
double exposureValue(double fNumber, double seconds, std::optional<int> iso);

// A photograph as the project names it: relative to the project's folder, or absolute.
struct ProjectImage {
    std::string name;
    int width = 0;
    int height = 0;
};

// A name a project can hold: no double quote (it ends a name in a .pto) and no control
// character (it ends a line).
bool fitsProject(std::string_view name);

// Hugin's projection number of an input image: 0 rectilinear, 3 full-frame fisheye
// (equidistant), 21 equisolid.
int huginProjection(Projection projection);

// The project of every frame: images in the plan's order (position by position, the series in
// each), stacks of one position's exposures. Needs plan.positions × plan.exposures images and an
// f-number.
std::string stitcherProject(const ProjectPlan& plan, const std::vector<ProjectImage>& images);

// The project of the fused images, one per position at its place; their exposures are equal.
std::string fusedProject(const ProjectPlan& plan, const std::vector<ProjectImage>& fused);

// What the merge script writes, relative to its own folder.
struct MergeNames {
    std::string workFolder;   // the aligned and fused images, the remapped layers, the panorama
    std::string fusedProject; // the project fusedProject() wrote
    std::string panorama;     // inside workFolder
};
// The fused image of position `position` (from 1) in the work folder.
std::string fusedImageName(const MergeNames& names, int position);

// A word for a POSIX shell: in single quotes ('\'' for a quote inside), "./" before a relative
// name that starts with '-' so that no tool takes it for an option.
std::string shellWord(std::string_view text);
std::string shellPath(std::string_view path);

// merge.sh: POSIX sh; it changes to its own folder, checks every tool (naming its Debian
// package) and every image, aligns each position's exposures (align_image_stack; where it finds
// nothing to align by, the exposures as shot), fuses them (enfuse), remaps the fused images to
// the planned places (nona) and blends them (enblend). It writes only into the work folder and
// deletes nothing. Messages in the language given.
std::string mergeScript(const ProjectPlan& plan, const std::vector<ProjectImage>& images,
                        const MergeNames& names, lang::Language language);

// The project's name where the user names none, and its merge script's, beside it.
inline constexpr std::string_view kDefaultProjectName = "panorama.pto";
inline constexpr std::string_view kMergeScriptName = "merge.sh";

// What a project named `stem` (its .pto's name without the extension) writes, each file named
// relative to the project's folder: STEM.pto (stitcherProject), STEM-fused.pto (fusedProject;
// each fused image of its position's first frame's size, in the work folder STEM-merged) and
// merge.sh (mergeScript), in this order. The images in the plan's order, as many as its frames.
struct ProjectFile {
    std::string name;
    std::string content;
};
std::vector<ProjectFile> projectFiles(const ProjectPlan& plan,
                                      const std::vector<ProjectImage>& images,
                                      std::string_view stem, lang::Language language);

} // namespace kestrova::bracketing
