#include "ui/kit/export_dialog.h"

#include "core/export/export_job.h"
#include "core/i18n/app_formats.h"
#include "core/i18n/export_texts.h"
#include "ui/kit/plain_label.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace carvela {

ExportSeams ExportSeams::standard() {
    return {
        [](QWidget* over, const QString& proposed, const QString& filter) {
            return QFileDialog::getSaveFileName(over, QString(), proposed, filter);
        },
        [] {
            const QString documents =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            return documents.isEmpty() ? QDir::homePath() : documents;
        },
    };
}

QChar ExportDialog::decimalMark(const QString& language) {
    return exportLocale(language).decimalMark;
}

ExportDialog::ExportDialog(ExportRequest request, ExportSeams seams, QWidget* parent)
    : QDialog(parent), m_request(std::move(request)), m_seams(std::move(seams)) {
    setObjectName(QStringLiteral("export-dialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    const ExportTexts texts(m_request.language);
    setWindowTitle(texts[QStringLiteral("export")]);

    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("export-format"));
    m_format->setAccessibleName(texts[QStringLiteral("format")]);
    m_format->addItem(texts[QStringLiteral("xlsx")], int(ExportFormat::Xlsx));
    m_format->addItem(texts[QStringLiteral("csv")], int(ExportFormat::Csv));
    m_file = new QLineEdit(this);
    m_file->setObjectName(QStringLiteral("export-file"));
    m_file->setReadOnly(true);
    m_file->setAccessibleName(texts[QStringLiteral("file")]);
    m_file->setMinimumWidth(460);
    m_choose = new QPushButton(texts[QStringLiteral("choose")], this);
    m_choose->setObjectName(QStringLiteral("export-choose"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("export-progress"));
    m_progress->setRange(0, int(qMax<qsizetype>(1, qsizetype(m_request.table->rows.size()))));
    m_progress->setValue(0);
    m_progress->setFormat(texts[QStringLiteral("progress")]
                              .arg(QStringLiteral("%v"))
                              .arg(m_request.table->rows.size()));
    // File names and failure reasons are outside text: plain.
    m_status = new PlainLabel(this);
    m_status->setObjectName(QStringLiteral("export-status"));
    m_status->setWordWrap(true);
    m_start = new QPushButton(texts[QStringLiteral("start")], this);
    m_start->setObjectName(QStringLiteral("export-start"));
    m_start->setDefault(true);
    m_cancel = new QPushButton(texts[QStringLiteral("cancel")], this);
    m_cancel->setObjectName(QStringLiteral("export-cancel"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(m_choose);
    auto* form = new QFormLayout;
    form->addRow(texts[QStringLiteral("format")], m_format);
    form->addRow(texts[QStringLiteral("file")], fileRow);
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
        m_path = file.dir().filePath(file.completeBaseName() + QLatin1Char('.') +
                                     exportSuffix(format()));
    } else {
        m_path = proposedPath();
    }
    m_written = false;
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
    const QString filter =
        texts[format() == ExportFormat::Csv ? QStringLiteral("csv") : QStringLiteral("xlsx")] +
        QStringLiteral(" (*.") + exportSuffix(format()) + QLatin1Char(')');
    QPointer<ExportDialog> self(this);
    const QString chosen = m_seams.chooseFile(this, m_path, filter);
    if (!self || chosen.isEmpty()) {
        return;
    }
    m_path = chosen;
    m_chosen = true;
    if (QFileInfo(chosen).suffix().compare(exportSuffix(format()), Qt::CaseInsensitive) != 0) {
        m_path += QLatin1Char('.') + exportSuffix(format());
    }
    m_written = false;
    render();
}

void ExportDialog::start() {
    if (running()) {
        return;
    }
    const ExportTexts texts(m_request.language);
    if (m_path.isEmpty()) {
        m_status->setText(texts[QStringLiteral("noFile")]);
        return;
    }
    delete m_job;
    m_job =
        new ExportJob(m_request.table, m_path, format(), exportLocale(m_request.language), this);
    m_progress->setValue(0);
    m_status->clear();
    m_written = false;
    connect(m_job, &ExportJob::progress, this,
            [this](qsizetype done, qsizetype) { m_progress->setValue(int(done)); });
    connect(m_job, &ExportJob::finished, this, [this](const QString& path) {
        const ExportTexts texts(m_request.language);
        m_progress->setValue(m_progress->maximum());
        m_written = path == m_path;
        m_status->setText(texts[QStringLiteral("done")]
                              .arg(m_request.table->rows.size())
                              .arg(QDir::toNativeSeparators(path)));
        render();
        emit exported(path);
    });
    connect(m_job, &ExportJob::failed, this, [this](const QString& message, bool cancelled) {
        const ExportTexts texts(m_request.language);
        const QString shown = cancelled ? texts[QStringLiteral("cancelled")]
                                        : texts[QStringLiteral("failed")].arg(message);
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
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

void ExportDialog::reject() {
    // Escape or the window's close button while writing stops the export first.
    if (running()) {
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

void ExportDialog::render() {
    const ExportTexts texts(m_request.language);
    const bool busy = running();
    const bool done = m_written && !busy;
    m_file->setText(QDir::toNativeSeparators(m_path));
    m_file->setCursorPosition(m_file->text().size());
    m_format->setEnabled(!busy);
    m_choose->setEnabled(!busy);
    m_start->setEnabled(!busy);
    m_progress->setVisible(busy || done);
    m_status->setVisible(!m_status->text().isEmpty());
    m_cancel->setText(busy || !done ? texts[QStringLiteral("cancel")]
                                    : texts[QStringLiteral("close")]);
}

}  // namespace carvela
