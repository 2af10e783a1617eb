#pragma once
// From the plan to the picture on the disk: the photographs' sizes read from their files'
// heads, the names a project in its folder gives them, and the three files of
// bracketing/core/StitcherProject written through the Save path. kestrova-calc project and the
// panorama planner's "Project for the stitcher" both go this way, so that every refusal is
// found before the first file is written and both write the same files.

#include "bracketing/core/StitcherProject.h"
#include "lang/core/Language.h"

#include <string>
#include <utility>
#include <vector>

namespace kestrova::bracketing {

// A project ready to be written (every file's path and content), or why none can be.
struct PreparedProject {
    std::string refusal; // the message in the language; empty when the files are ready
    std::vector<std::pair<std::string, std::string>> files; // path, content
};

// The project `projectPath` (NAME.pto, beside it NAME-fused.pto and merge.sh) of the images in
// the order given, the camera's numbering. Each image is named relative to the project's
// folder. Refused with the message when the number of images is not the plan's frames (it says
// how many the plan expects), when an image cannot be read or its size cannot be told, or when
// a name holds what a project cannot (fitsProject). It reads the images' heads and writes
// nothing.
PreparedProject prepareProject(const ProjectPlan& plan, const std::vector<std::string>& images,
                               const std::string& projectPath, lang::Language language);

// The files of the project whose names something already stands at (a link that leads nowhere
// too), in the project's order.
std::vector<std::string> existingFiles(const PreparedProject& project);

// Writes every file through the Save path (platform/system/SaveFile.h), in order, and lets
// whoever may read merge.sh run it. `written` the files written; `failure` the message of the
// first that was not (none after it is tried), empty when all were written.
struct WrittenProject {
    std::vector<std::string> written;
    std::string failure;
};
WrittenProject writeProject(const PreparedProject& project, lang::Language language);

} // namespace kestrova::bracketing
