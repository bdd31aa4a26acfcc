#pragma once

#include "core/platform/failure.h"

#include <gmpxx.h>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <variant>
#include <vector>

namespace carvela {

// What a column holds; the writers turn each kind into its own cell type.
// Money is an exact decimal of euros (ExportDecimal cents with 2 decimals).
enum class ColumnKind { Text, Integer, Decimal, Date, DateTime, Money };

struct ExportColumn {
    QString title;
    ColumnKind kind = ColumnKind::Text;
    int decimals = 0;  // Decimal and Money columns: digits after the mark
};

// An exact decimal: `unscaled` units of 10^-decimals of its column. Money
// arrives here as whole cents, never through a binary fraction.
struct ExportDecimal {
    mpz_class unscaled;
};

// One cell. A cell of a typed column may still be text (a value the page
// shows as it came because it does not read as that type); empty is empty.
using ExportCell = std::variant<std::monostate, QString, qint64, ExportDecimal, QDate, QDateTime>;

// The rows a page shows, in the order shown, with the columns shown.
struct TableSnapshot {
    QString title;
    QList<ExportColumn> columns;
    std::vector<std::vector<ExportCell>> rows;
};

// The plain decimal text of an exact decimal: "-1234.50" with mark '.'.
QString decimalText(const mpz_class& unscaled, int decimals, QChar mark = QLatin1Char('.'));

// A file could not be written; carries the reason to show.
class ExportFailure : public Failure {
public:
    using Failure::Failure;
};

// The user stopped the export; nothing was left behind.
class ExportCancelled : public Failure {
public:
    ExportCancelled() : Failure(QStringLiteral("Export cancelled")) {}
};

// How a writer reports and is stopped: `step` after each row; it throws
// ExportCancelled once the flag is set.
struct ExportControl {
    std::function<void(qsizetype rowsDone)> progress;
    const std::atomic_bool* cancelled = nullptr;

    void step(qsizetype rowsDone) const {
        if (cancelled && cancelled->load(std::memory_order_relaxed)) {
            throw ExportCancelled();
        }
        if (progress) {
            progress(rowsDone);
        }
    }
};

}  // namespace carvela
