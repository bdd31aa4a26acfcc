#include "core/export/export_file.h"

#include "core/export/csv_writer.h"
#include "core/export/xlsx_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>

namespace carvela {

namespace {

constexpr qsizetype kMaxStem = 60;

QString safeStem(const QString& page) {
    QString stem;
    for (QChar c : page.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('-'))) {
            stem += c.toLower();
        } else if (c.category() == QChar::Mark_NonSpacing) {
            continue;  // the accent of a decomposed letter
        } else if (!stem.isEmpty() && !stem.endsWith(QLatin1Char('_'))) {
            stem += QLatin1Char('_');
        }
    }
    while (stem.endsWith(QLatin1Char('_')) || stem.endsWith(QLatin1Char('-'))) {
        stem.chop(1);
    }
    while (stem.startsWith(QLatin1Char('-'))) {
        stem.remove(0, 1);
    }
    stem.truncate(kMaxStem);
    return stem.isEmpty() ? QStringLiteral("export") : stem;
}

}  // namespace

QString exportSuffix(ExportFormat format) {
    return format == ExportFormat::Csv ? QStringLiteral("csv") : QStringLiteral("xlsx");
}

QString proposedExportName(const QString& page, const QDate& from, const QDate& to,
                           ExportFormat format) {
    QString name = safeStem(page);
    for (const QDate& date : {from, to}) {
        if (date.isValid()) {
            name += QLatin1Char('_') + date.toString(Qt::ISODate);
        }
    }
    return name + QLatin1Char('.') + exportSuffix(format);
}

QString availableExportPath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QFileInfo file(name);
    const QString stem = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    QString candidate = dir.filePath(name);
    for (int n = 2; QFileInfo::exists(candidate) && n < 10000; ++n) {
        candidate = dir.filePath(stem + QLatin1Char('-') + QString::number(n) + suffix);
    }
    return candidate;
}

namespace {

// A failure that says which file it is about.
ExportFailure fileFailure(const QString& path, const QString& reason) {
    return ExportFailure(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason));
}

void writeTable(const TableSnapshot& table, const QString& path, ExportFormat format,
                const ExportLocale& locale, const ExportControl& control) {
    if (format == ExportFormat::Csv) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            throw ExportFailure(file.errorString());
        }
        writeCsv(table, file, locale.decimalMark, control);  // a throw discards the file
        // The last bytes wait in the buffer, and a commit that fails to write
        // them still puts the file in place: write them first.
        if (!file.flush() || !file.commit()) {
            throw ExportFailure(file.errorString());
        }
        return;
    }
    // The workbook library opens the file by name: it writes a temporary
    // file beside the target, which takes the target's place once complete.
    const QFileInfo target(path);
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        throw ExportFailure(part.errorString());
    }
    part.close();
    writeXlsx(table, part.fileName(), control, locale.sheet);
    // A temporary file is private to its owner; the export reads like any other file.
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // One step that replaces a file there: the old one stays until the new one is whole.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        throw ExportFailure(QString::fromLocal8Bit(error.message()));
    }
    part.setAutoRemove(false);
}

}  // namespace

void writeExportFile(const TableSnapshot& table, const QString& path, ExportFormat format,
                     QChar decimalMark, const ExportControl& control) {
    ExportLocale locale;
    locale.decimalMark = decimalMark;
    writeExportFile(table, path, format, locale, control);
}

void writeExportFile(const TableSnapshot& table, const QString& path, ExportFormat format,
                     const ExportLocale& locale, const ExportControl& control) {
    try {
        writeTable(table, path, format, locale, control);
    } catch (const ExportFailure& failure) {
        throw fileFailure(path, failure.message());
    }
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        throw fileFailure(path, file.errorString());
    }
}

}  // namespace carvela
