#pragma once

#include <QString>
#include <QStringList>

namespace carvela::host {

// The app's files beside the executable, and the entry-point arguments.
class Project {
public:
    Project(const QString& dataFolder, QStringList arguments);

    const QString& appLibraryPath() const { return m_appLibrary; }
    const QString& icuDataPath() const { return m_icuData; }
    const QString& assetsPath() const { return m_assets; }
    const QStringList& arguments() const { return m_arguments; }

private:
    QString m_appLibrary;
    QString m_icuData;
    QString m_assets;
    QStringList m_arguments;
};

}  // namespace carvela::host
