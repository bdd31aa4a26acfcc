/*
 * Runs one table export on its own low-priority thread and reports back through signals on the
 * job's thread. The worker lambda leaves its outcome in m_error and m_cancelled, which
 * workerEnded() reads only after the thread has finished, so they need no lock. The atomic
 * m_cancel is the one flag that both threads use while the export runs.
 */
#include "core/export/export_job.h"

#include "core/platform/freed_memory.h"

#include <QLoggingCategory>
#include <QThread>

namespace carvela {

Q_LOGGING_CATEGORY(lcExport, "carvela.core.export")

ExportJob::ExportJob(std::shared_ptr<const TableSnapshot> table, QString path, ExportFormat format,
                     ExportLocale locale, QObject* parent)
    : QObject(parent),
      m_table(std::move(table)),
      m_path(std::move(path)),
      m_format(format),
      m_locale(std::move(locale)) {}

ExportJob::~ExportJob() {
    if (m_worker) {
        // Set before the wait, so that the worker can stop at its next control.step() instead of
        // writing the remaining rows.
        m_cancel = true;
        m_worker->wait();
        delete m_worker;
    }
}

void ExportJob::start() {
    // m_worker is never reset, so a job runs once, and a later start() does nothing even after the
    // end.
    if (m_worker) {
        return;
    }
    m_running = true;
    const qsizetype total = rowCount();
    // 1234 rows give a stride of 12: reports at 12, 24 and so on to 1224, then 1234 through the
    // done == total test. The minimum of 1 keeps the modulo from dividing by zero below 100 rows.
    const qsizetype stride = std::max<qsizetype>(1, total / 100);
    m_worker = QThread::create([this, total, stride] {
        ExportControl control;
        control.cancelled = &m_cancel;
        control.progress = [this, total, stride](qsizetype done) {
            if (done % stride == 0 || done == total) {
                // Delivered on the job's thread; dropped once the job is gone.
                QMetaObject::invokeMethod(
                    this, [this, done, total] { emit progress(done, total); },
                    Qt::QueuedConnection);
            }
        };
        try {
            // An exception that left the thread function would end the program. ExportCancelled is
            // itself a Failure, so its handler must come first.
            writeExportFile(*m_table, m_path, m_format, m_locale, control);
        } catch (const ExportCancelled& cancelled) {
            m_cancelled = true;
            m_error = cancelled.message();
        } catch (const Failure& failure) {
            m_error = failure.message();
        } catch (const std::exception& failure) {
            m_error = QString::fromLocal8Bit(failure.what());
        }
    });
    m_worker->setObjectName(QStringLiteral("export"));
    // Queued to the job's thread behind the progress calls already posted, so those arrive before
    // the final signal.
    connect(m_worker, &QThread::finished, this, &ExportJob::workerEnded);
    m_worker->start(QThread::LowPriority);
}

void ExportJob::cancel() {
    m_cancel = true;
}

void ExportJob::workerEnded() {
    if (!m_running) {
        return;
    }
    m_running = false;
    freed_memory::releaseSoon();  // the rows and the file's buffers
    if (m_error.isEmpty()) {
        emit finished(m_path);
        return;
    }
    if (!m_cancelled) {
        qCWarning(lcExport) << "export to" << m_path << "failed:" << m_error;
    }
    emit failed(m_error, m_cancelled);
}

}  // namespace carvela
