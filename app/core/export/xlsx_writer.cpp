/*
 * Turns a table snapshot into a one-sheet XLSX workbook through libxlsxwriter, whose functions are
 * looked up at run time and called through a table of pointers shared by the process. The writer
 * goes over the rows twice: the first pass measures widths and finds multi-line text, the second
 * streams the cells from top to bottom. A library error that is checked becomes ExportFailure,
 * which unwinds through the workbook's deleter and then the locale guard. The sheet and the
 * formats belong to the workbook and end with it.
 */
#include "core/export/xlsx_writer.h"

#include <xlsxwriter.h>

#include <locale.h>
#include <QDir>
#include <QLibrary>
#include <QRegularExpression>
#include <charconv>
#include <clocale>
#include <memory>

namespace carvela {

namespace {

// libxlsxwriter, and the crypto library it brings, are loaded on the first
// workbook rather than with the app: linked, they cost every start about an
// eighth of a bare window's start-up for a feature used now and then.
struct XlsxLibrary {
    // decltype only names the header's declarations, so the signatures follow the header while
    // nothing here needs the library at link time.
    decltype(&::workbook_new_opt) workbookNewOpt = nullptr;
    decltype(&::workbook_add_worksheet) workbookAddWorksheet = nullptr;
    decltype(&::workbook_add_format) workbookAddFormat = nullptr;
    decltype(&::workbook_close) workbookClose = nullptr;
    decltype(&::lxw_workbook_free) workbookFree = nullptr;
    decltype(&::lxw_strerror) errorText = nullptr;
    decltype(&::format_set_bold) formatSetBold = nullptr;
    decltype(&::format_set_text_wrap) formatSetTextWrap = nullptr;
    decltype(&::format_set_align) formatSetAlign = nullptr;
    decltype(&::format_set_num_format) formatSetNumFormat = nullptr;
    decltype(&::worksheet_set_column) worksheetSetColumn = nullptr;
    decltype(&::worksheet_freeze_panes) worksheetFreezePanes = nullptr;
    decltype(&::worksheet_write_string) worksheetWriteString = nullptr;
    decltype(&::worksheet_write_number) worksheetWriteNumber = nullptr;
    decltype(&::worksheet_write_datetime) worksheetWriteDatetime = nullptr;
};

// Resolves `name` into `function`; a name it lacks goes to `missing`.
template <typename Function>
void resolve(QLibrary& library, const char* name, Function& function, QStringList& missing) {
    // The cast takes its type from the field passed in, not from the name. A name paired with the
    // wrong field would still compile and then be called with the wrong signature.
    function = reinterpret_cast<Function>(library.resolve(name));
    if (!function) {
        missing.append(QString::fromLatin1(name));
    }
}

// The functions of the library `name` (so.`version`), or why it cannot serve.
std::pair<XlsxLibrary, QString> loadXlsxLibrary(const QString& name, int version) {
    QLibrary library(name, version);
    if (!library.load()) {
        return {{}, library.errorString()};
    }
    // A further library function needs both a field in XlsxLibrary and a line here; without the
    // line its pointer stays null and is not reported as missing.
    XlsxLibrary x;
    QStringList missing;
    resolve(library, "workbook_new_opt", x.workbookNewOpt, missing);
    resolve(library, "workbook_add_worksheet", x.workbookAddWorksheet, missing);
    resolve(library, "workbook_add_format", x.workbookAddFormat, missing);
    resolve(library, "workbook_close", x.workbookClose, missing);
    resolve(library, "lxw_workbook_free", x.workbookFree, missing);
    resolve(library, "lxw_strerror", x.errorText, missing);
    resolve(library, "format_set_bold", x.formatSetBold, missing);
    resolve(library, "format_set_text_wrap", x.formatSetTextWrap, missing);
    resolve(library, "format_set_align", x.formatSetAlign, missing);
    resolve(library, "format_set_num_format", x.formatSetNumFormat, missing);
    resolve(library, "worksheet_set_column", x.worksheetSetColumn, missing);
    resolve(library, "worksheet_freeze_panes", x.worksheetFreezePanes, missing);
    resolve(library, "worksheet_write_string", x.worksheetWriteString, missing);
    resolve(library, "worksheet_write_number", x.worksheetWriteNumber, missing);
    resolve(library, "worksheet_write_datetime", x.worksheetWriteDatetime, missing);
    // Checked after all the lookups, so that the reason lists every absent name at once. A partly
    // filled table is not handed out.
    if (!missing.isEmpty()) {
        return {
            {},
            library.fileName() + QStringLiteral(" lacks ") + missing.join(QStringLiteral(", "))};
    }
    return {x, QString()};  // the library stays loaded: QLibrary unloads only on request
}

// The library's functions, loaded once for the process; throws ExportFailure
// when it is missing or lacks one of them.
const XlsxLibrary& xlsx() {
    // The language runs this initialisation once, even when several threads arrive together. A
    // failure is kept as well: later calls throw the same reason without trying to load again.
    static const auto loaded = loadXlsxLibrary(QStringLiteral("xlsxwriter"), 4);
    if (!loaded.second.isEmpty()) {
        throw ExportFailure(QStringLiteral("The XLSX library cannot be loaded: ") + loaded.second);
    }
    return loaded.first;
}

constexpr int kMaxCellText = 32767;  // the format's limit for one cell
// Bounds of a column's width in characters, applied after the margin is added.
constexpr double kMinWidth = 6;
constexpr double kMaxWidth = 60;

// The library prints numbers with the C library in the thread's locale; a
// locale with a decimal comma would write "1234,5" into the sheet's XML.
// The writer runs under the "C" numeric locale for this thread only.
class CNumericLocale {
public:
    // When the locale cannot be created, m_c stays null, the thread keeps its locale and the
    // destructor has nothing to undo.
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr))) {
        if (m_c) {
            m_previous = uselocale(m_c);
        }
    }
    ~CNumericLocale() {
        if (m_c) {
            // The thread must leave the locale before it is freed; freeing one still in use is
            // undefined.
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_c;
    locale_t m_previous = locale_t(nullptr);
};

// A workbook left on a failure or a cancel is freed without writing it out.
struct WorkbookFree {
    void operator()(lxw_workbook* workbook) const {
        if (!workbook) {
            return;
        }
        // Freeing does not close the rows streamed to a temporary file so far.
        lxw_worksheet* sheet = nullptr;
        LXW_FOREACH_WORKSHEET(sheet, workbook) {
            if (sheet->optimize_tmpfile) {
                fclose(sheet->optimize_tmpfile);
                sheet->optimize_tmpfile = nullptr;
            }
        }
        // xlsx() does not throw here: a workbook exists only after an earlier call returned the
        // table, and that result is kept.
        xlsx().workbookFree(workbook);
    }
};

// XML 1.0 has no place for most control characters; a cell keeps the others.
QByteArray cellUtf8(QString text) {
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    });
    // The size counts UTF-16 units. If unit 32767 is the first half of a surrogate pair, the cut
    // would leave it alone, so it goes too and 32766 units remain.
    if (text.size() > kMaxCellText) {
        text.truncate(kMaxCellText);
        if (text.back().isHighSurrogate()) {
            text.chop(1);
        }
    }
    // A workbook reads "_xHHHH_" as the character HHHH (the library writes
    // control characters so, a carriage return as "_x000D_"): a text that
    // holds one as it is, or "_xHHHH" before a carriage return, keeps it with
    // its underscore escaped, "_x005F_".
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}[_\\r])"));
    // The lookahead consumes nothing after the underscore, so one that closes a sequence can also
    // open the next: "_x0041_x0042_" becomes "_x005F_x0041_x005F_x0042_".
    text.replace(escapeLike, QStringLiteral("_x005F_"));
    return text.toUtf8();
}

// The widest line of a text, in characters.
qsizetype widestLine(const QString& text) {
    // Lengths are in UTF-16 units, so "ab\nabcd" gives 4 and an empty text gives 0.
    qsizetype widest = 0;
    for (const auto& line : QStringView(text).split(u'\n')) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

// Estimates how many characters a cell takes up on the sheet, by the type of its value. The type
// decides, not the column's kind, because a date or money column may also hold plain text.
qsizetype shownWidth(const ExportCell& cell, const ExportColumn& column) {
    return std::visit(
        [&](const auto& value) -> qsizetype {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return 0;
            } else if constexpr (std::is_same_v<T, QString>) {
                return widestLine(value);
            } else if constexpr (std::is_same_v<T, qint64>) {
                return QString::number(value).size();
            } else if constexpr (std::is_same_v<T, ExportDecimal>) {
                // Grouping marks, and the euro sign of money.
                const qsizetype digits = decimalText(value.unscaled, column.decimals).size();
                // About one mark for every four characters: a money text of 10 characters gives 10
                // + 2 + 2 = 14.
                return digits + digits / 4 + (column.kind == ColumnKind::Money ? 2 : 0);
            } else if constexpr (std::is_same_v<T, QDate>) {
                // The length of a yyyy-MM-dd text; the 16 below is that of yyyy-MM-dd HH:mm.
                return 10;
            } else {
                return 16;
            }
        },
        cell);
}

// Turns a library result into an exception carrying the library's own text. In writeXlsx the throw
// also frees a workbook that is still open.
void check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        throw ExportFailure(QString::fromUtf8(xlsx().errorText(error)));
    }
}

// A default QTime is not valid, so a plain day keeps the zeroed time, which is midnight.
// Milliseconds are dropped.
lxw_datetime dateTimeOf(const QDate& date, const QTime& time = {}) {
    lxw_datetime value{};
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    if (time.isValid()) {
        value.hour = time.hour();
        value.min = time.minute();
        value.sec = time.second();
    }
    return value;
}

}  // namespace

// Runs a full load of the given library apart from the result kept by xlsx(), so asking about
// another name does not change what the writer uses.
QString xlsxLibraryProblem(const QString& name, int version) {
    return loadXlsxLibrary(name, version).second;
}

QString xlsxSheetName(const QString& title) {
    QString name = title;
    name.removeIf([](QChar c) { return QStringView(u"[]:*?/\\").contains(c) || c < QChar(0x20); });
    // Trimmed before the apostrophe test, so that one behind leading spaces is found; a sheet name
    // may not begin or end with an apostrophe.
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('\''))) {
        name.remove(0, 1);
    }
    // Cut before the test of the last character, since the cut itself can put an apostrophe at the
    // end.
    name.truncate(31);
    if (name.endsWith(QLatin1Char('\''))) {
        name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

void writeXlsx(const TableSnapshot& table, const QString& path, const ExportControl& control,
               const SheetFormats& formats) {
    // Comes first, so a library that cannot be loaded throws before a workbook is begun.
    const XlsxLibrary& x = xlsx();
    // Declared before the workbook and so destroyed after it: writing, closing and freeing all run
    // under this locale.
    const CNumericLocale numericLocale;
    lxw_workbook_options options{};
    // The library then holds one row at a time and flushes it when a later row begins. Cells must
    // therefore be written in ascending row order, header first.
    options.constant_memory = LXW_TRUE;
    const QByteArray tmpdir = QDir::tempPath().toLocal8Bit();
    // The option is a bare pointer, so the byte array has a name of its own to stay alive during
    // the call.
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
    std::unique_ptr<lxw_workbook, WorkbookFree> workbook(
        x.workbookNewOpt(file.constData(), &options));
    if (!workbook) {
        throw ExportFailure(QStringLiteral("Cannot create the workbook"));
    }
    const QByteArray sheetName = xlsxSheetName(table.title).toUtf8();
    lxw_worksheet* sheet = x.workbookAddWorksheet(workbook.get(), sheetName.constData());
    if (!sheet) {
        throw ExportFailure(QStringLiteral("Cannot add the sheet"));
    }

    lxw_format* header = x.workbookAddFormat(workbook.get());
    x.formatSetBold(header);
    x.formatSetTextWrap(header);
    lxw_format* wrapped = x.workbookAddFormat(workbook.get());
    x.formatSetTextWrap(wrapped);
    x.formatSetAlign(wrapped, LXW_ALIGN_VERTICAL_TOP);
    lxw_format* date = x.workbookAddFormat(workbook.get());
    x.formatSetNumFormat(date, formats.date.constData());
    lxw_format* dateTime = x.workbookAddFormat(workbook.get());
    x.formatSetNumFormat(dateTime, formats.dateTime.constData());
    lxw_format* money = x.workbookAddFormat(workbook.get());
    x.formatSetNumFormat(money, formats.money.constData());
    lxw_format* integer = x.workbookAddFormat(workbook.get());
    x.formatSetNumFormat(integer, "0");

    const qsizetype columns = table.columns.size();
    // A null format means the default one, which text columns keep. The three lists run parallel
    // to table.columns.
    QList<lxw_format*> cellFormats(columns, nullptr);
    QList<qsizetype> widths(columns, 0);
    QList<bool> multiline(columns, false);
    for (qsizetype c = 0; c < columns; ++c) {
        const ExportColumn& column = table.columns.at(c);
        widths[c] = widestLine(column.title);
        switch (column.kind) {
            case ColumnKind::Integer:
                cellFormats[c] = integer;
                break;
            case ColumnKind::Decimal: {
                // Decimal columns can differ in their number of decimals, so each has its own
                // format, while the other kinds share one.
                cellFormats[c] = x.workbookAddFormat(workbook.get());
                x.formatSetNumFormat(cellFormats[c],
                                     sheetDecimalFormat(column.decimals).constData());
                break;
            }
            case ColumnKind::Money:
                cellFormats[c] = money;
                break;
            case ColumnKind::Date:
                cellFormats[c] = date;
                break;
            case ColumnKind::DateTime:
                cellFormats[c] = dateTime;
                break;
            case ColumnKind::Text:
                break;
        }
    }
    for (const auto& row : table.rows) {
        // A row may be shorter than the column list; its missing cells stay empty, and cells
        // beyond the last column are ignored.
        for (qsizetype c = 0; c < columns && size_t(c) < row.size(); ++c) {
            widths[c] = std::max(widths[c], shownWidth(row.at(size_t(c)), table.columns.at(c)));
            if (const auto* text = std::get_if<QString>(&row.at(size_t(c)));
                text && text->contains(QLatin1Char('\n'))) {
                multiline[c] = true;
            }
        }
    }
    for (qsizetype c = 0; c < columns; ++c) {
        // Two characters of margin, then the bounds: a widest text of 3 gives 5 and is raised to
        // 6, one of 80 gives 82 and is lowered to 60.
        const double width = std::clamp(double(widths[c]) + 2, kMinWidth, kMaxWidth);
        check(x.worksheetSetColumn(sheet, lxw_col_t(c), lxw_col_t(c), width,
                                   multiline[c] ? wrapped : nullptr));
    }
    x.worksheetFreezePanes(sheet, 1, 0);

    for (qsizetype c = 0; c < columns; ++c) {
        check(x.worksheetWriteString(sheet, 0, lxw_col_t(c),
                                     cellUtf8(table.columns.at(c).title).constData(), header));
    }
    for (qsizetype r = 0; r < qsizetype(table.rows.size()); ++r) {
        // Called before the row is written; an exception from here leaves the workbook to its
        // deleter.
        control.step(r);
        const auto& row = table.rows.at(size_t(r));
        const auto line = lxw_row_t(r + 1);
        for (qsizetype c = 0; c < columns && size_t(c) < row.size(); ++c) {
            const ExportColumn& column = table.columns.at(c);
            const auto col = lxw_col_t(c);
            const ExportCell& cell = row.at(size_t(c));
            // The cell's own type picks the call, so text in a date or money column is written as
            // a string. An empty cell matches no branch and is not written.
            if (const auto* text = std::get_if<QString>(&cell)) {
                if (!text->isEmpty()) {
                    // One multi-line text makes the whole column wrapped, so its single-line cells
                    // align to the top as well.
                    check(x.worksheetWriteString(sheet, line, col, cellUtf8(*text).constData(),
                                                 multiline[c] ? wrapped : nullptr));
                }
            } else if (const auto* number = std::get_if<qint64>(&cell)) {
                check(x.worksheetWriteNumber(sheet, line, col, double(*number), cellFormats[c]));
            } else if (const auto* decimal = std::get_if<ExportDecimal>(&cell)) {
                // A number cell holds a binary double in every spreadsheet; the
                // exact decimal text is read once, correctly rounded.
                const QByteArray digits =
                    decimalText(decimal->unscaled, column.decimals).toLatin1();
                double value = 0;
                // from_chars reads a point as the decimal mark whatever the locale.
                std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
                check(x.worksheetWriteNumber(sheet, line, col, value, cellFormats[c]));
            } else if (const auto* day = std::get_if<QDate>(&cell)) {
                if (day->isValid()) {
                    lxw_datetime value = dateTimeOf(*day);
                    check(x.worksheetWriteDatetime(sheet, line, col, &value, date));
                }
            } else if (const auto* moment = std::get_if<QDateTime>(&cell)) {
                if (moment->isValid()) {
                    lxw_datetime value = dateTimeOf(moment->date(), moment->time());
                    check(x.worksheetWriteDatetime(sheet, line, col, &value, dateTime));
                }
            }
        }
    }
    // workbook_close frees the workbook even when it fails, so ownership is released first; the
    // deleter would otherwise free it a second time.
    const lxw_error closed = x.workbookClose(workbook.release());
    check(closed);
    // Reached only after a successful close, so the full row count is not reported for a file that
    // failed to be written.
    control.step(qsizetype(table.rows.size()));
}

}  // namespace carvela
