#pragma once

#include "core/export/export_file.h"
#include "ui/kit/export_seams.h"

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QLabel;

namespace carvela {

class ExportJob;

// The rows to export and what names them.
struct ExportRequest {
    std::shared_ptr<const TableSnapshot> table;
    QString page;  // the page's name, for the file name
    QDate from;    // the date range shown, where the page has one
    QDate to;
    QString language;  // the Session's Lingua: captions and the CSV's number format
};

// Exports a page's rows: the format (CSV or XLSX), the file (proposed from the
// page and its dates in the last folder used, typed, or changed through a
// file chooser) and, while writing on a worker thread, a progress bar with
// cancel. Deletes itself when closed.
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    ExportDialog(ExportRequest request, ExportSeams seams, QWidget* parent);
    ~ExportDialog() override;

    ExportFormat format() const;
    void setFormat(ExportFormat format);
    QString path() const;
    // Asks the file chooser for the file.
    void choose();
    // Writes the file; the dialog stays open with the outcome.
    void start();
    // Stops a running export (nothing is left behind), or closes the dialog.
    void cancel();
    bool running() const;
    // The last outcome shown ("" before any).
    QString status() const;
    // A line above the file where the page has more to say (its rows' order).
    void setNote(const QString& note);
    QString note() const;

    // The decimal mark of a language's number format.
    static QChar decimalMark(const QString& language);

signals:
    void exported(const QString& path);
    // Failed or cancelled; the message shown.
    void stopped(const QString& message);

protected:
    void reject() override;

private:
    void render();
    void formatChanged();
    void typed(const QString& text);
    QString proposedPath() const;
    // The path with the format's suffix when it has another or none.
    QString withSuffix(const QString& path) const;

    ExportRequest m_request;
    ExportSeams m_seams;
    QString m_folder;
    QString m_path;
    bool m_written = false;  // the file at m_path is this dialog's finished export
    bool m_chosen = false;   // m_path came from the file chooser or was typed, not proposed
    bool m_typed = false;    // m_path was typed: an existing file is not replaced
    QPointer<ExportJob> m_job;
    QComboBox* m_format;
    QLineEdit* m_file;
    QPushButton* m_choose;
    QProgressBar* m_progress;
    QLabel* m_note;
    QLabel* m_status;
    QPushButton* m_start;
    QPushButton* m_cancel;
};

}  // namespace carvela
