#pragma once

#include "core/backoffice/http_request.h"
#include "core/backoffice/row.h"
#include "core/finance/pack_texts.h"
#include "core/platform/cancellation.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace carvela {

// Printable copies larger than this are refused while they download.
inline constexpr qint64 kMaxCopyBytes = 32 * 1024 * 1024;

// A document's printable copy from the print server named by its print
// address: one GET through the request path, with its time limit and a size
// cap of kMaxCopyBytes. Fails with ServiceFailure for a status other than 200
// and FormatFailure for a body that is not a PDF, besides the request path's
// own failures.
QCoro::Task<QByteArray> fetchPrintableCopy(QUrl address,
                                           std::shared_ptr<HttpClient> client = nullptr);

// A document of the statement, once, in the order of its first row.
struct PackDocument {
    Row row;         // the first row that names it
    QString number;  // Documento, a whole number above 0
    QString date;    // the date part of the movement's date
    QString description;
    bool printable = false;
};

// The real documents (Documento above 0) of the rows, without repeats.
QList<PackDocument> packDocuments(const QList<Row>& rows);

// The file of a document's copy: "document_<number>.pdf", made safe as a
// file name whatever the number holds.
QString copyFileName(const QString& number);

struct PackCopy {
    enum class Outcome { Saved, Failed, Cancelled, NotPrintable };
    PackDocument document;
    Outcome outcome = Outcome::NotPrintable;
    QString file;     // Saved: the file's name in the pack's folder
    QString failure;  // Failed: the failure's message
};

// What fetching the copies needs from the world; tests answer it.
struct PackFetchers {
    std::function<QCoro::Task<QUrl>(Row row)> address;       // the document's print address
    std::function<QCoro::Task<QByteArray>(QUrl url)> fetch;  // the copy at that address
};

// Fetches the copy of every printable document, one after the other, and
// saves each into the folder. A document that fails is recorded with its
// failure and the next one is fetched; after a cancel the rest are recorded
// as not fetched (the cancellation is asked before every fetch). `progress`
// runs before each fetch with the count done.
QCoro::Task<QList<PackCopy>> fetchPackCopies(QList<PackDocument> documents, QString folder,
                                             PackFetchers fetchers,
                                             std::shared_ptr<Cancellation> cancel,
                                             std::function<void(int done, int total)> progress);

// A new folder for a pack inside `parent`: "<name>" (made safe as a file
// name), else "<name>-2", "-3"... Empty when none could be made.
QString makePackFolder(const QString& parent, const QString& outsideName);

// The header of the index and of the statement PDF.
struct PackHeader {
    QString company;        // the customer's name
    QString period;         // "start — end"
    QString address;        // the address chosen, or its "all" caption
    QDateTime generated;    // local time of the pack
    QString statementFile;  // the statement PDF's name
};

// The index file of a pack: a header, then one line per document with its
// copy's file or why there is none. Texts from the back office are put on
// one line (control characters become blanks).
QString packIndex(const PackHeader& header, const QList<PackCopy>& copies, const PackTexts& texts,
                  const QString& addressCaption);

// The statement PDF's pages: which rows each holds, given how many fit on
// the first page (under the header) and on every later one. An empty
// statement still has one page.
struct PageRange {
    int first = 0;  // first row
    int count = 0;  // rows on the page
};
QList<PageRange> paginate(int rows, int firstPageRows, int laterPageRows);

// How many rows of `rowHeight` fit in `height` (at least one).
int rowsThatFit(int height, int rowHeight);

// "1/3": the page number and the page count.
QString pageLabel(int page, int pages);

// Column widths scaled to fill `available`, in proportion to the base
// widths; the rounding rest goes to the widest column.
QList<int> scaledWidths(const QList<int>& base, int available);

// Column widths for a page: every column as wide as its widest text
// (`natural`) and the widest base column (the description) takes the rest;
// the scaled base widths when that leaves it less than its base share.
QList<int> pageWidths(const QList<int>& base, const QList<int>& natural, int available);

}  // namespace carvela
