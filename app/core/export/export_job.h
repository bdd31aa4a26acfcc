#pragma once

#include "core/export/export_file.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>

class QThread;

namespace carvela {

// One export running on a worker thread: the caller's thread keeps turning
// its event loop, sees the progress and may cancel. Finishes exactly once,
// with `finished` (the file is in place) or `failed` (nothing was left
// behind; `cancelled` tells a cancel from a failure). Destroying a running
// job cancels it and waits for the worker.
class ExportJob : public QObject {
    Q_OBJECT
public:
    ExportJob(std::shared_ptr<const TableSnapshot> table, QString path, ExportFormat format,
              ExportLocale locale, QObject* parent = nullptr);
    ~ExportJob() override;

    void start();
    void cancel();
    bool running() const { return m_running; }
    const QString& path() const { return m_path; }
    qsizetype rowCount() const { return qsizetype(m_table->rows.size()); }

signals:
    // Rows written so far, of `total`; at most about a hundred per export.
    void progress(qsizetype done, qsizetype total);
    void finished(const QString& path);
    void failed(const QString& message, bool cancelled);

private:
    void workerEnded();

    std::shared_ptr<const TableSnapshot> m_table;
    QString m_path;
    ExportFormat m_format;
    ExportLocale m_locale;
    std::atomic_bool m_cancel{false};
    QThread* m_worker = nullptr;
    bool m_running = false;
    // Written by the worker, read after it ended.
    QString m_error;
    bool m_cancelled = false;
};

}  // namespace carvela
