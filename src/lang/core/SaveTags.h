#pragma once
// The tags of the Save path's texts, shared by every window that saves a plan: the file dialog's
// title and filters, the question before replacing a file and the word that it was saved
// (platform/ui/SaveTextFile.h), and the messages of a failure (platform/system/SaveFile.h), each
// with %1 for the file or folder it names. Texts in TextTable.cpp.

namespace kestrova::lang {

enum SaveTextTag : int {
    kSaveDialogTitle = 560,
    kSaveCsvFilter = 561,
    kSaveJsonFilter = 562,
    kSaveReplaceQuestion = 563,   // %1: the file
    kSaveDone = 567,              // %1: the file
    kSaveFolderNotWritable = 580, // %1: the folder the file is (or would be) in
    kSaveNotARegularFile = 581,
    kSaveFileReadOnly = 582,
    kSaveDiskFull = 583,
    kSaveSizeLimit = 584,
    kSaveWriteFailed = 585,
};

} // namespace kestrova::lang
