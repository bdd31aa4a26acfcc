/*
 * Builds a month-end pack as one coroutine: choose a folder, write the statement PDF, fetch the
 * documents' copies, then write the index. The order matters, because a failed PDF ends the run
 * before any fetch and the index needs the outcome of the copies. The dialog and the fetches share
 * one cancellation object, and a guarded pointer tells whether the page still exists after each
 * wait.
 */
#include "ui/finance/month_end_pack_run.h"

#include "core/backoffice/session_view.h"
#include "core/export/export_file.h"
#include "core/finance/current_account_rows.h"
#include "core/finance/finance_texts.h"
#include "core/finance/month_end_pack.h"
#include "core/finance/pack_texts.h"
#include "core/platform/safe_file_name.h"
#include "ui/finance/finance_table_model.h"

#include <QDir>
#include <QPointer>
#include <QProgressDialog>

namespace carvela {

Q_LOGGING_CATEGORY(lcFinancePack, "carvela.ui.finance.pack")

namespace {
// What a desktop's title bar takes beside the title: icon, buttons, margins.
constexpr int kTitleBarButtons = 160;
}  // namespace

// Captions, widths and alignments run in parallel by column, cells and bold flags by row, so each
// loop must append to all of its lists. Rows come in the table model's own order, not the sorted
// view's, and the print column is left out.
StatementPdf statementContent(const FinanceTableModel& model, const QString& title,
                              const QString& summary) {
    StatementPdf content;
    content.title = title;
    content.summary = summary;
    for (int column = 0; column < model.printColumn(); ++column) {
        content.captions.append(
            model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
        content.baseWidths.append(model.column(column).width);
        content.rightAligned.append(model.column(column).kind == FinanceColumn::Kind::Amount);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.printColumn(); ++column) {
            cells.append(model.cellText(row, column));
        }
        content.cells.append(cells);
        content.bold.append(isBalanceLine(model.rowAt(row)));
    }
    return content;
}

QCoro::Task<QString> runMonthEndPack(QWidget* over, MonthEndPackInput input,
                                     MonthEndPackSeams seams) {
    // The page can go away while the folder is being chosen or the copies are being fetched; this
    // pointer then turns null, where the plain one would dangle.
    QPointer<QWidget> page(over);
    const QString language = sessionLanguage(input.session);
    const PackTexts texts(language);
    const FinanceTexts finance(language);
    // What could not be written, and why, after the pack's own words.
    const auto failedWith = [&texts](const QString& reason) {
        return texts["failed"] + QLatin1Char(' ') + reason;
    };

    const std::optional<QString> parent = chooseFolder(seams.files, over, texts["choose"]);
    if (!page || !parent) {
        co_return QString();
    }
    const QString folder =
        makePackFolder(*parent, QStringLiteral("month-end_%1_%2").arg(input.start, input.end));
    if (folder.isEmpty()) {
        qCWarning(lcFinancePack).noquote() << "no pack folder could be made in" << *parent;
        co_return texts["failed"];
    }

    // Taken once, so the PDF and the index carry the same time.
    const QDateTime generated = seams.now ? seams.now() : QDateTime::currentDateTime();
    PackHeader header;
    header.company = SessionView::of(input.session).name;
    header.period = input.start + QStringLiteral(" — ") + input.end;
    header.address = input.address;
    header.generated = generated;
    header.statementFile = safeFileName(
        QStringLiteral("statement_%1_%2").arg(input.start, input.end), QStringLiteral(".pdf"));

    StatementPdf statement = input.statement;
    // The pack's own lines first, then what the page put there (order, totals).
    statement.header =
        QList<QPair<QString, QString>>{
            {texts["company"], header.company},
            {texts["period"], header.period},
            {finance["address"], header.address},
            {texts["generated"], generated.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}} +
        input.statement.header;
    QString failure;
    if (!writeStatementPdf(QDir(folder).filePath(header.statementFile), statement, &failure)) {
        qCWarning(lcFinancePack).noquote() << "statement PDF not written:" << failure;
        co_return failedWith(failure);
    }

    // The copies, with a dialog that counts them and can stop them.
    const QList<PackDocument> documents = packDocuments(input.rows);
    // Shared ownership, because the dialog's connections and the fetching both hold it and may end
    // in either order.
    auto cancel = std::make_shared<Cancellation>();
    QPointer<QProgressDialog> progress = new QProgressDialog(over);
    progress->setObjectName(QStringLiteral("finance-pack-progress"));
    progress->setWindowTitle(texts["pack"]);
    // The window manager cuts a title wider than the dialog, and the count
    // below it is short: room for the title and the title bar's buttons.
    progress->setMinimumWidth(qMax(
        360,
        progress->fontMetrics().horizontalAdvance(progress->windowTitle()) + kTitleBarButtons));
    progress->setCancelButtonText(texts["cancel"]);
    progress->setWindowModality(Qt::WindowModal);
    // Without these two the dialog would reset and hide itself on reaching its maximum; here it
    // stays until it is deleted below.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    QObject::connect(progress, &QProgressDialog::canceled, progress,
                     [cancel] { cancel->cancel(); });
    // A page that goes away takes the dialog with it and stops the rest.
    QObject::connect(progress, &QObject::destroyed, [cancel] { cancel->cancel(); });
    auto showProgress = [progress, texts](int done, int total) {
        if (progress) {
            // The maximum stays at least 1, since a range of 0 to 0 would show a busy indicator.
            // The first call, with 0 of 0, therefore shows an empty bar.
            progress->setMaximum(qMax(total, 1));
            progress->setValue(done);
            progress->setLabelText(
                texts["progress"].arg(QString::number(done), QString::number(total)));
        }
    };
    showProgress(0, 0);
    progress->show();

    PackFetchers fetchers;
    fetchers.address = [print = seams.print, session = input.session](Row row) {
        return print(session, std::move(row));
    };
    fetchers.fetch = seams.fetchCopy;
    auto fetching = fetchPackCopies(documents, folder, fetchers, cancel, showProgress);
    const QList<PackCopy> copies = co_await std::move(fetching);
    // Deleting the dialog also fires its destroyed connection and cancels the shared object. The
    // result below is therefore read from the copies' outcomes, not from that object. If the page
    // took the dialog with it, the pointer is null and the delete does nothing.
    delete progress.data();

    // Written before the page is tested, so the folder gets its index even when the run was
    // cancelled or the page has gone.
    try {
        writeWholeFile(QDir(folder).filePath(QStringLiteral("index.txt")),
                       packIndex(header, copies, texts, finance["address"]).toUtf8());
    } catch (const ExportFailure& failure) {
        qCWarning(lcFinancePack).noquote() << "index not written:" << failure.message();
        co_return failedWith(failure.message());
    }
    if (!page) {
        co_return QString();
    }
    int failed = 0;
    bool cancelled = false;
    for (const PackCopy& copy : copies) {
        failed += copy.outcome == PackCopy::Outcome::Failed ? 1 : 0;
        cancelled = cancelled || copy.outcome == PackCopy::Outcome::Cancelled;
    }
    const QString shown = QDir::toNativeSeparators(folder);
    // Cancelling outranks failures: one cancelled copy beside three failed ones gives the
    // cancelled message. Two failed copies and none cancelled give the partial message, with the
    // folder and the number 2.
    if (cancelled) {
        co_return texts["cancelled"];
    }
    if (failed > 0) {
        co_return texts["partial"].arg(shown, QString::number(failed));
    }
    co_return texts["done"].arg(shown);
}

}  // namespace carvela
