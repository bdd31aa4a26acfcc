#include "ui/kit/file_choosers.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace carvela {

namespace {

QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

QCoro::Task<std::optional<QString>> chooseSaveFile(QWidget* over, QString proposedName,
                                                   QString filter) {
    const QString path = QFileDialog::getSaveFileName(
        over, QString(), QDir(documentsFolder()).filePath(proposedName), filter);
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

QCoro::Task<std::optional<QString>> chooseFolder(QWidget* over, QString title) {
    const QString path = QFileDialog::getExistingDirectory(over, title, documentsFolder());
    co_return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

}  // namespace carvela
