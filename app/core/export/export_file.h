#pragma once

#include "core/export/export_locale.h"
#include "core/export/table_snapshot.h"

#include <QDate>
#include <QString>

namespace carvela {

enum class ExportFormat { Csv, Xlsx };

// "csv" or "xlsx".
QString exportSuffix(ExportFormat format);

// The proposed file name of an export: the page's name and the date range,
// e.g. "historico_2026-09-14_2026-12-15.xlsx". Only ASCII letters, digits,
// '-' and '_' (accents dropped, anything else becomes '_'); a date that is
// not valid is left out.
QString proposedExportName(const QString& page, const QDate& from, const QDate& to,
                           ExportFormat format);

// The path of `name` in `folder`, or, when a file of that name is there
// already, the first free "stem-2.suffix", "stem-3.suffix"...: a proposal
// never overwrites an earlier export unasked.
QString availableExportPath(const QString& folder, const QString& name);

// Writes the file through a temporary file in the same folder and puts it in
// place only when complete: a failure or a cancel leaves no part of it and
// keeps a file that was there. Throws ExportFailure, whose message begins
// with the file's name, or ExportCancelled.
// `locale` gives the CSV's decimal mark and the workbook's cell formats.
void writeExportFile(const TableSnapshot& table, const QString& path, ExportFormat format,
                     const ExportLocale& locale, const ExportControl& control = {});
// The same with only a decimal mark: the workbook keeps ISO dates.
void writeExportFile(const TableSnapshot& table, const QString& path, ExportFormat format,
                     QChar decimalMark, const ExportControl& control = {});

// Writes bytes the same way, whole or not at all (a calendar, a pack's
// files). Throws ExportFailure, whose message begins with the file's name.
void writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace carvela
