#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace carvela {

// What the export dialog asks of the desktop; tests answer it.
struct ExportSeams {
    // The file to write, proposed `proposed`; empty when the user cancels.
    std::function<QString(QWidget* over, const QString& proposed, const QString& filter)>
        chooseFile;
    // The folder of a proposed file.
    std::function<QString()> folder;
    // Told the file of each finished export (the next proposal's folder).
    std::function<void(QObject* context, const QString& path)> remember;

    // The desktop's save dialog, and the last folder used (kept in the
    // settings store) or the documents folder.
    static ExportSeams standard();
};

}  // namespace carvela
