/*
 * Chooses the folder to propose for a file and stores the one last used. proposed walks down a
 * list of fallbacks: a standard exception from the settings or the platform folders is logged and
 * leads to the next choice instead of reaching the caller.
 */
#include "core/export/save_folder.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace carvela::save_folder {

namespace {
Q_LOGGING_CATEGORY(lcSaveFolder, "carvela.core.export.folder")
}  // namespace

QString proposed() {
    try {
        const auto stored = Platform::settings().value(QLatin1String(key));
        const QString last = stored ? stored->toString() : QString();
        // A folder deleted since, or on a drive no longer mounted, fails this test and is passed
        // over.
        if (!last.isEmpty() && QFileInfo(last).isDir()) {
            return last;
        }
    } catch (const std::exception& e) {
        qCWarning(lcSaveFolder).noquote() << "the last folder could not be read:" << e.what();
    }
    QString documents;
    try {
        documents = Platform::folders().documents();
    } catch (const std::exception& e) {
        qCWarning(lcSaveFolder).noquote() << "no documents folder:" << e.what();
    }
    if (!documents.isEmpty() && QDir().mkpath(documents)) {
        return documents;
    }
    if (!documents.isEmpty()) {
        qCWarning(lcSaveFolder) << "the documents folder" << documents << "could not be made";
    }
    return QDir::homePath();
}

// The path is taken by value: the coroutine may outlive the caller's string while the store is
// writing.
QCoro::Task<void> remember(QString filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    try {
        // Started inside the try, so an error thrown at once is caught like one that arrives
        // through the await.
        auto storing = Platform::settings().setValue(QLatin1String(key), folder);
        co_await std::move(storing);
    } catch (const std::exception& e) {
        // Only the next proposal suffers: it starts in the documents folder.
        qCWarning(lcSaveFolder).noquote() << "the folder could not be kept:" << e.what();
    }
}

}  // namespace carvela::save_folder
