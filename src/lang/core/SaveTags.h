#pragma once
// The tags of the Save path's messages (platform/system/SaveFile.h), shared by every window that
// saves a plan; each holds %1 for the file or folder it names. Texts in TextTable.cpp.

namespace kestrova::lang {

enum SaveTextTag : int {
    kSaveFolderNotWritable = 580, // %1: the folder the file is (or would be) in
    kSaveNotARegularFile = 581,
    kSaveFileReadOnly = 582,
    kSaveDiskFull = 583,
    kSaveSizeLimit = 584,
    kSaveWriteFailed = 585,
};

} // namespace kestrova::lang
