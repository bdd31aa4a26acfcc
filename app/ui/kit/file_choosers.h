#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace carvela {

// Asks where to save a file: the proposed name and a filter such as
// "Calendar (*.ics)"; empty when the user cancels. Pages hold one in their
// seams, so that tests answer it without a dialog.
using SaveFileChooser = std::function<QCoro::Task<std::optional<QString>>(
    QWidget* over, QString proposedName, QString filter)>;

// Asks for an existing folder; empty when the user cancels.
using FolderChooser =
    std::function<QCoro::Task<std::optional<QString>>(QWidget* over, QString title)>;

// The desktop's own dialogs, starting in the last folder saved to (or the
// documents folder, made when missing).
QCoro::Task<std::optional<QString>> chooseSaveFile(QWidget* over, QString proposedName,
                                                   QString filter);
QCoro::Task<std::optional<QString>> chooseFolder(QWidget* over, QString title);

}  // namespace carvela
