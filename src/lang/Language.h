#pragma once
// Language switching: the current offset and the walk that re-texts every window.

#include <QString>

// 0 German, 1000 English. Other code reads it as a flag: 0 German, anything else English.
extern int LanguageOffset;

// Sets the language, re-texts every tagged component of every existing window (hidden ones
// included) and saves the setting.
void ApplyLanguage(int Offset);

// Reads the stored offset and applies it. Called once while the main window is created.
void LoadLanguageSetting();

// Writes LanguageOffset to the settings file.
void SaveLanguageSetting();

// The text for a component's Tag in the language given by offset.
QString LoadTaggedText(int Tag, int Offset);

// Whether the current language reads as German.
inline bool isGerman() {
    return LanguageOffset == 0;
}
