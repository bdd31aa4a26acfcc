#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace carvela {

// What the export dialog asks of the desktop; tests answer it.
struct ExportSeams {
    // The file to write, proposed `proposed`; empty when the user cancels.
    std::function<QString(QWidget* over, const QString& proposed, const QString& filter)>
        chooseFile;
    // The folder of a proposed file.
    std::function<QString()> folder;

    // The toolkit's save dialog and the user's documents folder.
    static ExportSeams standard();
};

}  // namespace carvela
