/*
 * Wraps the Save steps a window takes: the desktop dialog without its own replace question, a
 * Yes/No question under the program's title, the format and extension chosen from the dialog's
 * filter, and the write through saveFile with its failure message.
 */
#include "platform/ui/SaveTextFile.h"

#include "lang/core/OwnTexts.h"
#include "platform/system/SaveFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace kestrova::platform {

QString saveTextFile(const QString& path, std::string_view content, lang::Language language) {
    // The path is converted with QFile::encodeName, the file system's encoding, before saveFile
    // sees it; a successful save yields an empty message.
    const SaveOutcome outcome = saveFile(QFile::encodeName(path).toStdString(), content);
    return QString::fromStdString(saveFailureMessage(outcome, language));
}

SaveTarget saveTarget(const FileChoice& choice, const QString& jsonFilter) {
    // An empty jsonFilter never matches, so every choice is then CSV.
    const SaveFormat format =
        !jsonFilter.isEmpty() && choice.filter == jsonFilter ? SaveFormat::Json : SaveFormat::Csv;
    QString path = choice.path;
    // A cancelled dialog's empty path stays empty instead of becoming ".csv".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'.'))
        path += format == SaveFormat::Json ? u".json"_qs : u".csv"_qs;
    return {path, format};
}

FileChoice askSaveFileName(QWidget* parent, const QString& title, const QString& filters) {
    FileChoice choice;
    choice.path = QFileDialog::getSaveFileName(parent, title, QString(), filters, &choice.filter,
                                               QFileDialog::DontConfirmOverwrite);
    return choice;
}

bool askReplace(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, QString::fromUtf8(lang::kApplicationTitle), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace kestrova::platform
