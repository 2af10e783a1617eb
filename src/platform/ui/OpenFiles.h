#pragma once
// The desktop's dialogs that choose what a window reads and where it writes beside the Save
// dialog (SaveTextFile.h): files to open, and a folder. A window holds them as functions, so
// that tests put their own answers in their place.

#include <QString>
#include <QStringList>

class QWidget;

namespace kestrova::platform {

// One or more existing files, with the filters given ("Images (*.jpg);;All files (*)"); empty
// when the dialog was closed without a choice.
QStringList askOpenFileNames(QWidget* parent, const QString& title, const QString& filters);

// A folder, the dialog starting at `start`; empty when it was closed without one.
QString askFolder(QWidget* parent, const QString& title, const QString& start);

// The files in the order a camera numbers them (platform/core/NaturalOrder.h).
void sortAsNumbered(QStringList& paths);

} // namespace kestrova::platform
