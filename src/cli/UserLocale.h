#pragma once
// What the user's locale says, read from the environment as the window's Qt does (LC_ALL,
// then the category's variable, then LANG) without touching the C library's global locale.

#include "lang/core/Language.h"

namespace kestrova::cli {

// The decimal separator of the user's number format: that of the locale LC_ALL, LC_NUMERIC or
// LANG names, looked up in a locale object of its own. As in the window, a separator that is
// not a single ASCII character falls back to '.'; so does a locale that is not installed.
char userDecimalSeparator();

// The bracketing warning's language: the shipped language whose code the locale that LC_ALL,
// LC_MESSAGES or LANG names starts with ("de_CH.UTF-8"), otherwise English.
lang::Language userLanguage();

} // namespace kestrova::cli
