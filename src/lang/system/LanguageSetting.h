#pragma once
// The stored language choice: key "SprachOffset" of section "Sprachwahl" in INI_Sprache.ini,
// in the process's current working directory (not the executable's directory). The program
// opens that directory once, at start-up, and keeps it by handle (platform::DirectoryHandle):
// a directory deleted and made anew under its name is not written, and a path of megabytes
// costs nothing.

#include "lang/core/Language.h"
#include "platform/system/DirectoryHandle.h"

#include <filesystem>
#include <string_view>

namespace kestrova::lang {

// The full name of the settings file, built anew from the current working directory; from the
// name it had when that directory was deleted.
std::filesystem::path iniFilePath();

// The stored offset: 0 when the file, section, key or value is missing or empty; the
// integer value otherwise, whatever it is. A value that is no integer throws
// ConversionError ("'abc' ist kein gültiger Integer-Wert").
int readStoredOffset(const std::filesystem::path& file);

// Writes the offset; throws WriteError when the file cannot be written.
void writeStoredOffset(const std::filesystem::path& file, int offset);

// The same for INI_Sprache.ini in a directory held open. A write error names the file by the
// directory's name (the one it had when it was deleted), shortened in the middle.
int readStoredOffset(const platform::DirectoryHandle& directory);
void writeStoredOffset(const platform::DirectoryHandle& directory, int offset);

} // namespace kestrova::lang
