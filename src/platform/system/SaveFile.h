#pragma once
// A file the user saves (a plan as CSV or JSON, and every later kind of plan), written whole or
// not at all, with the settings file's rules for what is already there:
// - a name that exists and is no regular file (a folder, a FIFO, a device node, a link that
//   leads nowhere) is refused and left as it is;
// - a link is followed: its target is what is saved, in the target's folder;
// - the user's own file of one name is replaced atomically (a new file beside it, renamed over
//   it once complete), with its mode and group;
// - a file of several names (a hard link) or another user's file is written in place, so that
//   it keeps its inode, owner, mode and every name; it grows to its new length first and its old
//   bytes change only once that worked;
// - a file without write permission is refused, also for root: read-only means read-only.
// A failure names its real cause; the old file then stays as it was, byte for byte.

#include "lang/core/Language.h"

#include <string>
#include <string_view>

namespace kestrova::platform {

enum class SaveFailure {
    None,
    FolderNotWritable, // no file can be made in the (link target's) folder, or it is gone
    NotARegularFile,
    FileReadOnly, // the file has no write permission for this user
    DiskFull,     // no space left, or the user's quota
    SizeLimit,    // the file-size limit (ulimit -f)
    WriteFailed,  // any other failure of a write
};

struct SaveOutcome {
    SaveFailure failure = SaveFailure::None;
    // What the message names: the folder for FolderNotWritable, the real file (a link's target)
    // for FileReadOnly, else the path as given.
    std::string place;
};

SaveOutcome saveFile(const std::string& path, std::string_view content);

// The message for a failed save in the language ("The plan was not saved: ..."); empty for
// None.
std::string saveFailureMessage(const SaveOutcome& outcome, lang::Language language);

} // namespace kestrova::platform
