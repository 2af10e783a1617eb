/*
 * Thin wrappers over Qt's file dialogs for choosing existing files and a folder, plus an ordering
 * of paths through NaturalOrder's naturalLess.
 */
#include "platform/ui/OpenFiles.h"

#include "platform/core/NaturalOrder.h"

#include <QFile>
#include <QFileDialog>

#include <algorithm>

namespace kestrova::platform {

QStringList askOpenFileNames(QWidget* parent, const QString& title, const QString& filters) {
    return QFileDialog::getOpenFileNames(parent, title, QString(), filters);
}

QString askFolder(QWidget* parent, const QString& title, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void sortAsNumbered(QStringList& paths) {
    // The stable sort keeps paths that compare equal in the dialog's order; each comparison first
    // encodes both names as the file system does.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return naturalLess(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString());
    });
}

} // namespace kestrova::platform
