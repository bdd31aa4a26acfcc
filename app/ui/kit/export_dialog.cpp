#include "ui/kit/export_dialog.h"

#include "core/export/export_job.h"
#include "core/export/export_texts.h"
#include "core/export/save_folder.h"
#include "core/i18n/app_formats.h"
#include "core/platform/task.h"
#include "ui/kit/plain_label.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace carvela {

namespace {
// Less room than this left beside a failed export: the disk is full.
constexpr qint64 kFullDisk = 64 * 1024;
// The progress bar moves at most this often.
constexpr qint64 kProgressShownMs = 100;
}  // namespace

Q_LOGGING_CATEGORY(lcExportDialog, "carvela.ui.kit.export")

ExportSeams ExportSeams::standard() {
    return {
        // The desktop's own save dialog where its platform theme offers one
        // (GTK, KDE, the portal), else the toolkit's, in the app's language.
        [](QWidget* over, const QString& proposed, const QString& filter) {
            return QFileDialog::getSaveFileName(over, QString(), proposed, filter);
        },
        [] { return save_folder::proposed(); },
        [](QObject* context, const QString& path) {
            startTask(context, save_folder::remember(path), lcExportDialog());
        },
        [](QWidget* over, const QString& title, const QString& start) {
            return QFileDialog::getExistingDirectory(over, title, start);
        },
    };
}

std::optional<QString> chooseSaveFile(const ExportSeams& seams, QWidget* over,
                                      const QString& proposedName, const QString& filter) {
    if (!seams.chooseFile) {
        return std::nullopt;
    }
    const QString start = seams.folder ? seams.folder() : QDir::homePath();
    // The dialog runs its own event loop: the page may be gone after it.
    const QPointer<QWidget> page(over);
    const QString path = seams.chooseFile(over, QDir(start).filePath(proposedName), filter);
    if (!page || path.isEmpty()) {
        return std::nullopt;
    }
    if (seams.remember) {
        seams.remember(over, path);
    }
    return path;
}

std::optional<QString> chooseFolder(const ExportSeams& seams, QWidget* over, const QString& title) {
    if (!seams.chooseFolder) {
        return std::nullopt;
    }
    const QString start = seams.folder ? seams.folder() : QDir::homePath();
    const QPointer<QWidget> page(over);
    const QString path = seams.chooseFolder(over, title, start);
    if (!page || path.isEmpty()) {
        return std::nullopt;
    }
    if (seams.remember) {
        // The folder of a file inside it is the folder itself.
        seams.remember(over, QDir(path).filePath(QStringLiteral("-")));
    }
    return path;
}

QChar ExportDialog::decimalMark(const QString& language) {
    return exportLocale(language).decimalMark;
}

ExportDialog::ExportDialog(ExportRequest request, ExportSeams seams, QWidget* parent)
    : QDialog(parent), m_request(std::move(request)), m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("export-dialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    const ExportTexts texts(m_request.language);
    setWindowTitle(texts["export"]);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("export-format"));
    m_format->setAccessibleName(texts["format"]);
    m_format->addItem(texts["xlsx"], int(ExportFormat::Xlsx));
    m_format->addItem(texts["csv"], int(ExportFormat::Csv));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("export-file"));
    m_file->setAccessibleName(texts["file"]);
    m_file->setMinimumWidth(460);
    m_choose = new QPushButton(texts["choose"], this);
    m_choose->setObjectName(QStringLiteral("export-choose"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("export-progress"));
    m_progress->setRange(0, int(qMax<qsizetype>(1, qsizetype(m_request.table->rows.size()))));
    m_progress->setValue(0);
    m_progress->setFormat(
        texts["progress"].arg(QStringLiteral("%v")).arg(m_request.table->rows.size()));
    // File names and failure reasons are outside text: plain.
    m_status = new PlainLabel(this);
    m_status->setObjectName(QStringLiteral("export-status"));
    m_status->setWordWrap(true);
    m_start = new QPushButton(texts["start"], this);
    m_start->setObjectName(QStringLiteral("export-start"));
    m_start->setDefault(true);
    m_cancel = new QPushButton(texts["cancel"], this);
    m_cancel->setObjectName(QStringLiteral("export-cancel"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_choose);
    auto* form = new QFormLayout;
    form->addRow(texts["format"], m_format);
    form->addRow(texts["file"], fileRow);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_start, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_note = new PlainLabel(this);
    m_note->setObjectName(QStringLiteral("export-note"));
    m_note->setWordWrap(true);
    m_note->hide();
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_note);
    column->addLayout(form);
    column->addWidget(m_progress);
    column->addWidget(m_status);
    column->addWidget(buttons);

    m_folder = m_seams.folder ? m_seams.folder() : QDir::homePath();
    m_path = proposedPath();

    connect(m_file, &QLineEdit::textEdited, this, &ExportDialog::typed);
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    connect(m_choose, &QPushButton::clicked, this, &ExportDialog::choose);
    connect(m_start, &QPushButton::clicked, this, &ExportDialog::start);
    connect(m_cancel, &QPushButton::clicked, this, &ExportDialog::cancel);
    render();
}

ExportDialog::~ExportDialog() = default;

ExportFormat ExportDialog::format() const {
    return ExportFormat(m_format->currentData().toInt());
}

void ExportDialog::setFormat(ExportFormat format) {
    // Goes through the box, so a real change of format also runs formatChanged() and adapts the
    // path.
    m_format->setCurrentIndex(m_format->findData(int(format)));
}

QString ExportDialog::path() const {
    return m_path;
}

bool ExportDialog::running() const {
    return m_job && m_job->running();
}

QString ExportDialog::status() const {
    return m_status->text();
}

void ExportDialog::setNote(const QString& note) {
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString ExportDialog::note() const {
    return m_note->text();
}

void ExportDialog::formatChanged() {
    // A chosen file keeps its name and folder and takes the format's suffix;
    // a proposal is made again for the format.
    if (m_chosen) {
        const QFileInfo file(m_path);
        // Only the last suffix is replaced: with csv as the new one, "sales.2024.xlsx" becomes
        // "sales.2024.csv".
        m_path = file.dir().filePath(file.completeBaseName() + QLatin1Char('.') +
                                     exportSuffix(format()));
    } else {
        m_path = proposedPath();
    }
    m_written = false;
    m_status->clear();
    render();
}

void ExportDialog::typed(const QString& text) {
    // A typed name without a folder goes to the proposed folder; "~" is home.
    QString path = QDir::fromNativeSeparators(text.trimmed());
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        // mid(1) drops the "~" and keeps the slash, so "~/a.csv" becomes the home path plus
        // "/a.csv". A name such as "~a" is not expanded.
        path = QDir::homePath() + path.mid(1);
    }
    // An absolute path passes through unchanged. A cleared field leaves the path empty instead of
    // naming the folder, and start() then answers that there is no file.
    m_path = path.isEmpty() ? QString() : QDir(m_folder).absoluteFilePath(path);
    m_chosen = true;
    m_typed = true;
    m_written = false;
    m_status->clear();
    render();
}

QString ExportDialog::proposedPath() const {
    return availableExportPath(
        m_folder, proposedExportName(m_request.page, m_request.from, m_request.to, format()));
}

void ExportDialog::choose() {
    if (running() || !m_seams.chooseFile) {
        return;
    }
    const ExportTexts texts(m_request.language);
    const QString filter = (format() == ExportFormat::Csv ? texts["csv"] : texts["xlsx"]) +
                           QStringLiteral(" (*.") + exportSuffix(format()) + QLatin1Char(')');
    QPointer<ExportDialog> self(this);
    const QString chosen = m_seams.chooseFile(this, m_path, filter);
    if (!self || chosen.isEmpty()) {
        return;
    }
    m_path = withSuffix(chosen);
    m_chosen = true;
    m_typed = false;  // the chooser asked before replacing a file
    m_written = false;
    m_status->clear();  // an earlier failure was about another file
    render();
}

void ExportDialog::start() {
    if (running()) {
        return;
    }
    const ExportTexts texts(m_request.language);
    if (m_path.isEmpty()) {
        m_status->setText(texts["noFile"]);
        render();
        return;
    }
    m_path = withSuffix(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    // The proposed folder is made when missing (a new account may have no
    // documents folder); a folder the user named must be there already.
    if (QDir::cleanPath(folder) == QDir::cleanPath(m_folder) && !QDir().mkpath(folder)) {
        qCWarning(lcExportDialog) << "could not make the folder" << folder;
    }
    const QString name = QDir::toNativeSeparators(m_path);
    const QFileInfo place(folder);
    const QFileInfo target(m_path);
    if (!place.isDir()) {
        m_status->setText(texts["noFolder"].arg(name));
        render();
        emit stopped(m_status->text());
        return;
    }
    if (!place.isWritable() || (target.exists() && !target.isWritable())) {
        m_status->setText(texts["denied"].arg(name));
        render();
        emit stopped(m_status->text());
        return;
    }
    // A typed name never replaces a file unasked (the chooser asks; a file
    // this dialog wrote is its own to write again).
    if (m_typed && !m_written && target.exists()) {
        m_status->setText(texts["exists"].arg(name));
        render();
        emit stopped(m_status->text());
        return;
    }
    delete m_job;
    m_job =
        new ExportJob(m_request.table, m_path, format(), exportLocale(m_request.language), this);
    m_progress->setValue(0);
    m_status->clear();
    m_written = false;
    // A bar redrawn for every step of a quick export keeps the window's
    // thread busy for as long as the file takes: a few times a second is
    // enough to see it move.
    // The first step shows at once, so that even a quick export is seen to move.
    auto shown = std::make_shared<QElapsedTimer>();
    connect(m_job, &ExportJob::progress, this, [this, shown](qsizetype done, qsizetype) {
        if (shown->isValid() ? shown->elapsed() >= kProgressShownMs : done > 0) {
            m_progress->setValue(int(done));
            shown->restart();
        }
    });
    connect(m_job, &ExportJob::finished, this, [this](const QString& path) {
        const ExportTexts texts(m_request.language);
        m_progress->setValue(m_progress->maximum());
        m_written = path == m_path;
        m_status->setText(
            texts["done"].arg(m_request.table->rows.size()).arg(QDir::toNativeSeparators(path)));
        if (m_seams.remember) {
            m_seams.remember(this, path);
        }
        render();
        emit exported(path);
    });
    connect(m_job, &ExportJob::failed, this, [this](const QString& message, bool cancelled) {
        const ExportTexts texts(m_request.language);
        // A full disk is said in the user's words; other reasons come from
        // the system, after the file's name.
        const QString folder = QFileInfo(m_path).absolutePath();
        const bool full = !cancelled && QStorageInfo(folder).isValid() &&
                          QStorageInfo(folder).bytesAvailable() < kFullDisk;
        const QString shown = cancelled ? texts["cancelled"]
                              : full    ? texts["diskFull"].arg(QDir::toNativeSeparators(m_path))
                                        : texts["failed"].arg(message);
        m_progress->setValue(0);
        m_status->setText(shown);
        render();
        emit stopped(shown);
    });
    m_job->start();
    render();
}

void ExportDialog::cancel() {
    if (running()) {
        // The outcome comes through the failed signal with its cancelled flag set; a further
        // press, once the job has stopped, closes the dialog.
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

void ExportDialog::reject() {
    // Escape or the window's close button while writing stops the export first.
    if (running()) {
        // The dialog stays visible, and QDialog then ignores the close event. Closing here would
        // delete it while the job still writes.
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

// Adds the suffix rather than replacing one, so a dot in a name is kept: "sales.2024" becomes
// "sales.2024.csv". Case does not matter, so "A.CSV" stays as it is, and an empty path stays empty
// for start() to report.
QString ExportDialog::withSuffix(const QString& path) const {
    if (path.isEmpty() ||
        QFileInfo(path).suffix().compare(exportSuffix(format()), Qt::CaseInsensitive) == 0) {
        return path;
    }
    return path + QLatin1Char('.') + exportSuffix(format());
}

void ExportDialog::render() {
    const ExportTexts texts(m_request.language);
    const bool busy = running();
    const bool done = m_written && !busy;
    // While the user types, the field keeps what was typed.
    if (!m_file->hasFocus() || !m_file->isModified()) {
        m_file->setText(QDir::toNativeSeparators(m_path));
        m_file->setCursorPosition(m_file->text().size());
        m_file->setModified(false);
    }
    m_file->setReadOnly(busy);
    m_format->setEnabled(!busy);
    m_choose->setEnabled(!busy);
    m_start->setEnabled(!busy);
    m_progress->setVisible(busy || done);
    m_status->setVisible(!m_status->text().isEmpty());
    m_cancel->setText(busy || !done ? texts["cancel"] : texts["close"]);
}

}  // namespace carvela
