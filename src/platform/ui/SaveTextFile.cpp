#include "platform/ui/SaveTextFile.h"

#include "platform/system/SaveFile.h"

#include <QFile>

namespace kestrova::platform {

QString saveTextFile(const QString& path, std::string_view content, lang::Language language) {
    const SaveOutcome outcome = saveFile(QFile::encodeName(path).toStdString(), content);
    return QString::fromStdString(saveFailureMessage(outcome, language));
}

} // namespace kestrova::platform
