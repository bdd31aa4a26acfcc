/*
 * Gathers the contents of a month-end pack and works out the layout of its statement pages.
 * packDocuments reduces rows to distinct documents, fetchPackCopies turns every one of them into a
 * PackCopy that holds a saved file's name or the reason there is none, and packIndex writes those
 * records out in the same order. fetchPackCopies creates no folder, so the one from makePackFolder
 * has to exist before it runs. The layout functions at the end are integer arithmetic and depend
 * on nothing else here.
 */
#include "core/finance/month_end_pack.h"

#include "core/export/export_file.h"
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_page_state.h"
#include "core/platform/failure.h"
#include "core/platform/safe_file_name.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

namespace carvela {

Q_LOGGING_CATEGORY(lcMonthEndPack, "carvela.core.finance.pack")

QCoro::Task<QByteArray> fetchPrintableCopy(QUrl address, std::shared_ptr<HttpClient> client) {
    if (!client) {
        // The size cap is set only on a client made here; one passed in keeps its own settings.
        client = std::make_shared<HttpClient>();
        client->setMaxAnswerBytes(kMaxCopyBytes);
    }
    HttpClient::Headers headers;
    headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/pdf")});
    auto request = client->get(std::move(address), std::move(headers));
    const HttpAnswer answer = co_await std::move(request);
    if (answer.status != 200) {
        throw ServiceFailure(
            QStringLiteral("The print server answered with status %1.").arg(answer.status));
    }
    // A server can send an error page with status 200, so the body must also begin with the PDF
    // signature at its very first byte.
    if (!answer.body.startsWith("%PDF-")) {
        throw FormatFailure(QStringLiteral("The print server did not send a PDF."));
    }
    co_return answer.body;
}

QList<PackDocument> packDocuments(const QList<Row>& rows) {
    QList<PackDocument> documents;
    QSet<QString> seen;
    for (const Row& row : rows) {
        if (documentSign(row) != 1) {
            continue;
        }
        // "007" and "7" are one document; the number names a file, so it
        // must be digits alone.
        static const QRegularExpression digits(QStringLiteral("^\\+?0*(\\d+)$"));
        // The group needs at least one digit, so leading zeros are dropped but a lone zero is
        // kept: "+007" gives "7". The number stays text, so a long one cannot overflow.
        const auto match = digits.match(row.value(finance_field::document).trimmed());
        if (!match.hasMatch()) {
            continue;
        }
        const QString key = match.captured(1);
        if (seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        PackDocument document;
        document.row = row;
        document.number = key;
        document.date = financeDateCell(row.value(finance_field::movementDate));
        document.description = row.value(finance_field::description);
        document.printable = financeDocumentCanPrint(row);
        documents.append(document);
    }
    return documents;
}

// packDocuments yields a number once, so two documents of a pack do not ask for the same name.
QString copyFileName(const QString& number) {
    return safeFileName(QStringLiteral("document_") + number, QStringLiteral(".pdf"));
}

// The arguments are taken by value because the coroutine uses them after suspending, when a
// caller's temporaries may be gone.
QCoro::Task<QList<PackCopy>> fetchPackCopies(QList<PackDocument> documents, QString folder,
                                             PackFetchers fetchers,
                                             std::shared_ptr<Cancellation> cancel,
                                             std::function<void(int done, int total)> progress) {
    QList<PackCopy> copies;
    int total = 0;
    for (const PackDocument& document : documents) {
        // Only printable documents count, as only they advance done; with the others included a
        // complete run would never reach its total.
        total += document.printable ? 1 : 0;
    }
    int done = 0;
    const QDir dir(folder);
    for (const PackDocument& document : documents) {
        PackCopy copy;
        copy.document = document;
        if (!document.printable) {
            copy.outcome = PackCopy::Outcome::NotPrintable;
            copies.append(copy);
            continue;
        }
        // Asked between documents: this loop does not break off a fetch it has begun. The
        // remaining documents are still walked, so that the index has a line for them.
        if (cancel && cancel->isCancelled()) {
            copy.outcome = PackCopy::Outcome::Cancelled;
            copies.append(copy);
            continue;
        }
        if (progress) {
            progress(done, total);
        }
        try {
            auto addressing = fetchers.address(document.row);
            const QUrl address = co_await std::move(addressing);
            auto fetching = fetchers.fetch(address);
            const QByteArray pdf = co_await std::move(fetching);
            const QString name = copyFileName(document.number);
            // Inside the try, so an exception while saving is recorded against this document, like
            // one from a fetch, and the loop goes on.
            writeWholeFile(dir.filePath(name), pdf);
            copy.outcome = PackCopy::Outcome::Saved;
            copy.file = name;
        } catch (const std::exception& e) {
            copy.outcome = PackCopy::Outcome::Failed;
            copy.failure = QString::fromUtf8(e.what());
            qCWarning(lcMonthEndPack).noquote()
                << "copy of document" << document.number << "failed:" << copy.failure;
        }
        copies.append(copy);
        // A failed copy counts as done too. Cancelled ones do not, so after a cancel following the
        // first of three the closing call reports 1 of 3.
        ++done;
    }
    if (progress) {
        progress(done, total);
    }
    co_return copies;
}

QString makePackFolder(const QString& parent, const QString& outsideName) {
    const QString name = safeFileName(outsideName);
    QDir dir(parent);
    if (!dir.exists()) {
        return {};
    }
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? name : name + QStringLiteral("-%1").arg(n);
        if (dir.exists(candidate)) {
            continue;
        }
        // mkdir fails when another took the name meanwhile: try the next.
        if (dir.mkdir(candidate)) {
            return dir.filePath(candidate);
        }
        // The name is still free, so mkdir failed for another reason, such as missing rights, and
        // further numbers would not help.
        if (!dir.exists(candidate)) {
            return {};
        }
    }
    return {};
}

namespace {

// A text from outside on one line of the index.
QString oneLine(const QString& text) {
    // Tabs are control characters as well, so a text cannot add a column to the index. The two
    // separators U+2028 and U+2029 are in other categories and are named apart. "a\tb\n" becomes
    // "a b".
    QString line = text;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029)) {
            c = QLatin1Char(' ');
        }
    }
    return line.simplified();
}

}  // namespace

QString packIndex(const PackHeader& header, const QList<PackCopy>& copies, const PackTexts& texts,
                  const QString& addressCaption) {
    QStringList lines;
    lines << texts["index"];
    lines << texts["company"] + QStringLiteral(": ") + oneLine(header.company);
    lines << texts["period"] + QStringLiteral(": ") + header.period;
    lines << addressCaption + QStringLiteral(": ") + oneLine(header.address);
    lines << texts["generated"] + QStringLiteral(": ") +
                 header.generated.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    lines << texts["statementFile"] + QStringLiteral(": ") + header.statementFile;
    // A pack cut short says so at its top, besides each line not fetched.
    if (std::any_of(copies.begin(), copies.end(), [](const PackCopy& copy) {
            return copy.outcome == PackCopy::Outcome::Cancelled;
        })) {
        lines << texts["cancelled"];
    }
    lines << QString();
    for (const PackCopy& copy : copies) {
        QString outcome;
        switch (copy.outcome) {
            case PackCopy::Outcome::Saved:
                outcome = texts["copy"] + QStringLiteral(": ") + copy.file;
                break;
            case PackCopy::Outcome::Failed:
                outcome = texts["copyFailed"] + QStringLiteral(": ") + oneLine(copy.failure);
                break;
            case PackCopy::Outcome::Cancelled:
                outcome = texts["copyCancelled"];
                break;
            case PackCopy::Outcome::NotPrintable:
                outcome = texts["noCopy"];
                break;
        }
        // Tabs part the four fields. The number goes in as it is, since packDocuments lets through
        // digits alone.
        lines << QStringList{oneLine(copy.document.date), copy.document.number,
                             oneLine(copy.document.description), outcome}
                     .join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// With 25 rows, 10 on the first page and 12 on later ones, the pages are {0, 10}, {10, 12} and
// {22, 3}. At least one row per page is forced, or the loop would not advance; testing at its end
// gives zero rows their one page {0, 0}.
QList<PageRange> paginate(int rows, int firstPageRows, int laterPageRows) {
    firstPageRows = qMax(1, firstPageRows);
    laterPageRows = qMax(1, laterPageRows);
    QList<PageRange> pages;
    int first = 0;
    int room = firstPageRows;
    do {
        const int count = qMin(room, rows - first);
        pages.append({first, count});
        first += count;
        room = laterPageRows;
    } while (first < rows);
    return pages;
}

int rowsThatFit(int height, int rowHeight) {
    return rowHeight > 0 ? qMax(1, height / rowHeight) : 1;
}

QString pageLabel(int page, int pages) {
    return QStringLiteral("%1/%2").arg(page).arg(pages);
}

// Base 1, 2, 1 in 10 gives 2, 5, 2 after rounding down; the missing 1 goes to the widest, making
// 2, 6, 2. The products are 64-bit so that they do not overflow an int.
QList<int> scaledWidths(const QList<int>& base, int available) {
    qint64 sum = 0;
    for (const int width : base) {
        sum += width;
    }
    QList<int> widths;
    if (sum <= 0 || base.isEmpty()) {
        return QList<int>(base.size(), 0);
    }
    int used = 0;
    qsizetype widest = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        widths.append(int(qint64(base[i]) * available / sum));
        used += widths.last();
        if (base[i] > base[widest]) {
            widest = i;
        }
    }
    widths[widest] += available - used;
    return widths;
}

QList<int> pageWidths(const QList<int>& base, const QList<int>& natural, int available) {
    const QList<int> scaled = scaledWidths(base, available);
    if (base.isEmpty() || natural.size() != base.size()) {
        return scaled;
    }
    // Takes the first of equal maxima, the same column scaledWidths gives its rest to.
    const qsizetype widest = std::max_element(base.begin(), base.end()) - base.begin();
    int others = 0;
    for (qsizetype i = 0; i < natural.size(); ++i) {
        others += i == widest ? 0 : natural[i];
    }
    const int rest = available - others;
    // Base 1, 2, 1 in 400 scales to 100, 200, 100. Other columns needing 50 each leave 300, so the
    // result is 50, 300, 50; needing 125 each they leave 150, below 200, and the scaled widths
    // stand.
    if (rest < scaled[widest]) {
        return scaled;
    }
    QList<int> widths = natural;
    widths[widest] = rest;
    return widths;
}

}  // namespace carvela
