#include "backoffice_fixture.h"

#include "core/platform/tls.h"
#include "core/settings/api_endpoint.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

namespace carvela::test {

Backoffice::Backoffice(QStringList extraArguments) : m_process(std::make_unique<QProcess>()) {
    m_process->setProgram(QStringLiteral(CARVELA_BACKOFFICE_PATH));
    m_process->setArguments(QStringList{"--port", "0", "--data-dir", m_data.path()} +
                            extraArguments);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start();
    if (!m_process->waitForStarted(30000)) {
        m_error = m_process->errorString();
        return;
    }
    // The first line names the address: "listening on https://127.0.0.1:PORT".
    QByteArray line;
    QDeadlineTimer deadline(60000);
    while (!line.contains('\n') && !deadline.hasExpired()) {
        if (!m_process->waitForReadyRead(1000) && m_process->state() != QProcess::Running) {
            break;
        }
        line += m_process->readAllStandardOutput();
    }
    const QByteArray first = line.left(line.indexOf('\n')).trimmed();
    if (!first.startsWith("listening on ")) {
        m_error = QStringLiteral("no address from the server: %1 %2")
                      .arg(QString::fromUtf8(first),
                           QString::fromUtf8(m_process->readAllStandardError()));
        return;
    }
    m_base = QUrl(QString::fromUtf8(first.mid(13)));
    if (!trustCertificateAuthorityFile(m_data.filePath(QStringLiteral("ca.pem")))) {
        m_error = QStringLiteral("the server wrote no CA certificate");
        m_base = QUrl();
        return;
    }
    const QUrl service = url(QStringLiteral("/service.asmx"));
    ApiEndpoint::overrideFixedEndpoints(service, url(QStringLiteral("/test/service.asmx")));
    ApiEndpoint::current().set(service);
}

Backoffice::~Backoffice() {
    ApiEndpoint::overrideFixedEndpoints(QUrl(), QUrl());
    if (m_process->state() == QProcess::Running) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

QUrl Backoffice::url(const QString& path) const {
    QUrl result = m_base;
    result.setPath(path);
    return result;
}

bool Backoffice::control(const QString& path, const QByteArray& json) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, json);
    QDeadlineTimer deadline(20000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

bool Backoffice::fault(const QByteArray& json) {
    return control("/_control/fault", json);
}
bool Backoffice::resetFaults() {
    return control("/_control/reset", "{}");
}
bool Backoffice::resetData() {
    return control("/_control/reset", R"({"data":true})");
}

int Backoffice::received(const QString& action) {
    QNetworkAccessManager manager;
    QUrl address = url("/_control/received");
    address.setQuery(QStringLiteral("action=") +
                     QString::fromLatin1(QUrl::toPercentEncoding(action)));
    QNetworkReply* reply = manager.get(QNetworkRequest(address));
    QDeadlineTimer deadline(20000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    const QJsonDocument answer = QJsonDocument::fromJson(reply->readAll());
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok ? answer.object().value(QStringLiteral("count")).toInt(-1) : -1;
}

qint64 Backoffice::peakMemoryKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process->processId()));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

}  // namespace carvela::test
