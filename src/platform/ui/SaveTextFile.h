#pragma once
// The Save path of every plan, from a window: the file-system rules are platform/system/
// SaveFile.h's; this converts the window's path and returns the message of a failure.

#include "lang/core/Language.h"

#include <QString>

#include <string_view>

namespace kestrova::platform {

// Saves content under path (whole or not at all; a file that was there stays untouched unless
// it was saved). Empty when saved, else the message that names the cause, in the language.
QString saveTextFile(const QString& path, std::string_view content, lang::Language language);

} // namespace kestrova::platform
