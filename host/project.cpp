/*
 * Works out the paths of the app's library, ICU data and assets once, at construction, without
 * checking that they exist.
 */
#include "project.h"

#include <QCoreApplication>
#include <QDir>

namespace carvela::host {

Project::Project(const QString& dataFolder, QStringList arguments)
    : m_arguments(std::move(arguments)) {
    // The relative folder resolves against the executable's folder.
    const QDir base(QCoreApplication::applicationDirPath());
    // An absolute dataFolder is kept as given.
    const QString data = base.absoluteFilePath(dataFolder);
    m_appLibrary = data + QStringLiteral("/app.so");
    m_icuData = data + QStringLiteral("/icudtl.dat");
    m_assets = data + QStringLiteral("/assets");
}

}  // namespace carvela::host
