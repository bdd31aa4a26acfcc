#pragma once

#include "ui/kit/export_dialog.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace carvela::test {

// The export dialog a page opened, waited for: a large list is made into its
// table on a worker thread before the dialog shows. nullptr when none came.
inline ExportDialog* openedExportDialog(const QWidget* page, int limitMs = 20000) {
    const auto opened = [page] { return page->findChild<ExportDialog*>() != nullptr; };
    return QTest::qWaitFor(opened, limitMs) ? page->findChild<ExportDialog*>() : nullptr;
}

// Answers the dialog as a user does with the mouse: the format of the file
// name's ending, the file chooser (answered by the page's export seams), then
// the start; true once the file is written.
inline bool finishExport(ExportDialog* dialog, const QString& fileName, int limitMs = 30000) {
    if (!dialog) {
        return false;
    }
    dialog->setFormat(fileName.endsWith(QLatin1String("csv")) ? ExportFormat::Csv
                                                              : ExportFormat::Xlsx);
    dialog->choose();
    QSignalSpy exported(dialog, &ExportDialog::exported);
    dialog->start();
    return exported.size() == 1 || exported.wait(limitMs);
}

}  // namespace carvela::test
