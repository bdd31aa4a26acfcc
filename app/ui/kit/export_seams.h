#pragma once

#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace carvela {

// The one file chooser: where a page saves what it writes (the export
// dialog's tables, the agenda's calendar, the month-end pack). Tests answer
// it without a dialog.
struct ExportSeams {
    // The file to write, proposed `proposed`; empty when the user cancels.
    std::function<QString(QWidget* over, const QString& proposed, const QString& filter)>
        chooseFile;
    // The folder of a proposed file.
    std::function<QString()> folder;
    // Told the file of each one written (the next proposal's folder).
    std::function<void(QObject* context, const QString& path)> remember;
    // An existing folder to write into, starting in `start`; empty when the user cancels.
    std::function<QString(QWidget* over, const QString& title, const QString& start)> chooseFolder =
        {};

    // The desktop's own dialogs, and the last folder used (kept in the
    // settings store) or the documents folder.
    static ExportSeams standard();
};

// A file named `proposedName` to save, asked in the proposed folder and
// remembered for the next proposal; nullopt when the user cancels.
std::optional<QString> chooseSaveFile(const ExportSeams& seams, QWidget* over,
                                      const QString& proposedName, const QString& filter);
// A folder to write into, remembered for the next proposal; nullopt when
// the user cancels.
std::optional<QString> chooseFolder(const ExportSeams& seams, QWidget* over, const QString& title);

}  // namespace carvela
