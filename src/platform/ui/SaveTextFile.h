#pragma once
// A file the user saves (a plan as CSV or JSON), written whole or not at all: through a
// temporary file beside it that replaces the old one only once everything is on the disk.

#include <QByteArray>
#include <QString>

namespace kestrova::platform {

enum class SaveResult {
    Saved,
    CannotCreate, // no file can be made in the folder: read-only, gone, no permission
    CannotWrite,  // made, but the content did not all reach the disk: full, a size limit
};

// A file that was there stays untouched unless the result is Saved.
SaveResult saveTextFile(const QString& path, const QByteArray& content);

} // namespace kestrova::platform
