#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

namespace carvela::test {

// A fixture file beside the test that names it: fixture(__FILE__, "envelopes/x.xml").
// Its bytes exactly; a missing file is a failure of the test, never an empty text.
inline QByteArray fixture(const char* testSource, const QString& name) {
    const QString path = QFileInfo(QString::fromUtf8(testSource)).dir().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("no fixture " + path.toStdString());
    }
    return file.readAll();
}

}  // namespace carvela::test
