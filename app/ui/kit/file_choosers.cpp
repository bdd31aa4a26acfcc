#include "ui/kit/file_choosers.h"

#include "core/export/save_folder.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>

namespace carvela {

// The desktop's own dialogs where its platform theme offers them; they start
// in the last folder a file was saved to, and remember the one chosen.
QCoro::Task<std::optional<QString>> chooseSaveFile(QWidget* over, QString proposedName,
                                                   QString filter) {
    const QString path = QFileDialog::getSaveFileName(
        over, QString(), QDir(save_folder::proposed()).filePath(proposedName), filter);
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    auto remembering = save_folder::remember(path);
    co_await std::move(remembering);
    co_return path;
}

QCoro::Task<std::optional<QString>> chooseFolder(QWidget* over, QString title) {
    const QString path = QFileDialog::getExistingDirectory(over, title, save_folder::proposed());
    if (path.isEmpty()) {
        co_return std::nullopt;
    }
    auto remembering = save_folder::remember(QDir(path).filePath(QStringLiteral("-")));
    co_await std::move(remembering);
    co_return path;
}

}  // namespace carvela
