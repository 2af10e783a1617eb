#include "platform/ui/SaveTextFile.h"

#include <QSaveFile>

namespace kestrova::platform {

SaveResult saveTextFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // No writing in place when the temporary file cannot be made: that would cut the old
    // file before the new content is known to fit.
    file.setDirectWriteFallback(false);
    // Unbuffered: a buffered write that fails only while the file is closed (a full disk) is
    // not seen by commit(), which then puts an empty file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::CannotCreate;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return SaveResult::CannotWrite;
    }
    return file.commit() ? SaveResult::Saved : SaveResult::CannotWrite;
}

} // namespace kestrova::platform
