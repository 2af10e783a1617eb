#pragma once
// The Save path of every plan, from a window: the file-system rules are platform/system/
// SaveFile.h's; this asks for the name through the desktop's file dialog, decides the format
// from the filter chosen there, converts the window's path and returns the message of a failure.

#include "lang/core/Language.h"

#include <QString>

#include <string_view>

class QWidget;

namespace kestrova::platform {

// Saves content under path (whole or not at all; a file that was there stays untouched unless
// it was saved). Empty when saved, else the message that names the cause, in the language.
QString saveTextFile(const QString& path, std::string_view content, lang::Language language);

// The formats a plan is saved in, in the order the file dialog offers them.
enum class SaveFormat { Csv, Json };

// The file dialog's answer: the name given (empty when the dialog was closed without one) and
// the filter chosen beside it.
struct FileChoice {
    QString path;
    QString filter;
};

// The file and format a choice saves: the chosen filter decides the format (CSV, the first,
// when the dialog names neither) and adds its extension when the name has none; a name with an
// extension of its own keeps it, whatever it is.
struct SaveTarget {
    QString path;
    SaveFormat format;
};
SaveTarget saveTarget(const FileChoice& choice, const QString& jsonFilter);

// The desktop's save dialog with the filters ("CSV file (*.csv);;JSON file (*.json)"), without
// its own question before replacing a file: the window asks that in its language
// (askReplace, Yes or No, No the default).
FileChoice askSaveFileName(QWidget* parent, const QString& title, const QString& filters);
bool askReplace(QWidget* parent, const QString& question);

} // namespace kestrova::platform
