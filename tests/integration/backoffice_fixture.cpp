#include "backoffice_fixture.h"

#include "core/backoffice/transport_service.h"
#include "core/platform/tls.h"
#include "core/settings/api_endpoint.h"
#include "support/async.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>

namespace carvela::test {

// Port 0 by convention means any free port, which is why the address is read back from the output.
Backoffice::Backoffice(QStringList extraArguments) : m_arguments(std::move(extraArguments)) {
    start(0);
}

bool Backoffice::restart() {
    // Read before m_base is cleared, since port() of an empty URL is -1.
    const int port = m_base.port();
    // The old process must be gone first, or it would still hold the port.
    stop();
    m_base = QUrl();
    m_controlToken.clear();
    m_error.clear();
    start(port);  // the same address and certificates: the app keeps its endpoint
    return isRunning();
}

void Backoffice::start(int port) {
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(QStringLiteral(CARVELA_BACKOFFICE_PATH));
    m_process->setArguments(
        QStringList{"--port", QString::number(port), "--data-dir", m_data.path()} + m_arguments);
    // Keeps log output out of the lines parsed below; standard error is read only for the failure
    // message.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start();
    if (!m_process->waitForStarted(30000)) {
        m_error = m_process->errorString();
        return;
    }
    // The first line names the address: "listening on https://127.0.0.1:PORT",
    // the second the token of the control requests: "control token HEX".
    QByteArray line;
    QDeadlineTimer deadline(60000);
    // Output may arrive in fragments, so whole lines are counted. A wait that merely times out
    // goes round again; the loop gives up early only when the process is no longer running.
    while (line.count('\n') < 2 && !deadline.hasExpired()) {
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
    // "listening on " has 13 characters, so the rest of the line is the URL; likewise 14 for
    // "control token " below.
    m_base = QUrl(QString::fromUtf8(first.mid(13)));
    const QList<QByteArray> lines = line.split('\n');
    if (lines.size() > 1 && lines[1].trimmed().startsWith("control token ")) {
        m_controlToken = lines[1].trimmed().mid(14);
    }
    // Must come before the first HTTPS request. The file is read without waiting, so the server
    // has to write it before announcing itself.
    if (!trustCertificateAuthorityFile(m_data.filePath(QStringLiteral("ca.pem")))) {
        m_error = QStringLiteral("the server wrote no CA certificate");
        m_base = QUrl();
        return;
    }
    const QUrl service = url(QStringLiteral("/service.asmx"));
    ApiEndpoint::overrideFixedEndpoints(service, url(QStringLiteral("/test/service.asmx")));
    ApiEndpoint::current().set(service);
}

// Asks politely, then kills after ten seconds. Does nothing without a running process, so a second
// call is harmless.
void Backoffice::stop() {
    if (m_process && m_process->state() == QProcess::Running) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

Backoffice::~Backoffice() {
    ApiEndpoint::overrideFixedEndpoints(QUrl(), QUrl());
    stop();
}

QUrl Backoffice::url(const QString& path) const {
    QUrl result = m_base;
    // setPath() would encode a question mark as part of the path, so addresses with a query are
    // resolved in get() instead.
    result.setPath(path);
    return result;
}

TesselEndpoints Backoffice::assistant() const {
    return {url(QStringLiteral("/stream")), url(QStringLiteral("/service.asmx"))};
}

bool Backoffice::control(const QString& path, const QByteArray& json) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url(path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("X-Control-Token", m_controlToken);
    QNetworkReply* reply = manager.post(request, json);
    QDeadlineTimer deadline(20000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        // Runs the event loop, without which the reply could never finish; the application's own
        // events are handled meanwhile too.
        QTest::qWait(5);
    }
    // isFinished() is tested as well because a request still under way also reports NoError.
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

QByteArray Backoffice::get(const QString& pathAndQuery) {
    QNetworkAccessManager manager;
    QNetworkRequest request(m_base.resolved(QUrl(pathAndQuery)));
    request.setRawHeader("X-Control-Token", m_controlToken);  // ignored outside /_control/
    QNetworkReply* reply = manager.get(request);
    QDeadlineTimer deadline(20000);
    while (!reply->isFinished() && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    // A failure and a timeout both give an empty array, just like an answer without a body.
    const QByteArray body = reply->isFinished() && reply->error() == QNetworkReply::NoError
                                ? reply->readAll()
                                : QByteArray();
    reply->deleteLater();
    return body;
}

QByteArray Backoffice::financeActionCounts() {
    return get(QStringLiteral("/_control/counts"));
}

QByteArray Backoffice::busySpans() {
    return get(QStringLiteral("/_control/busy"));
}

QByteArray Backoffice::proposalState(const QString& company) {
    return get(QStringLiteral("/_control/profile?company=") + company);
}

bool Backoffice::decideProposal(const QString& company, bool approve) {
    return control(QStringLiteral("/_control/profile"),
                   QStringLiteral("{\"company\":\"%1\",\"decision\":\"%2\"}")
                       .arg(company, approve ? QStringLiteral("approve") : QStringLiteral("reject"))
                       .toUtf8());
}

bool Backoffice::setTransportStatus(const QString& company, int agenda, const QString& status,
                                    const QString& description) {
    // Built as an object so that quotes and line breaks in the description are escaped.
    const QJsonObject body{
        {"company", company}, {"agenda", agenda}, {"status", status}, {"description", description}};
    return control(QStringLiteral("/_control/transport"),
                   QJsonDocument(body).toJson(QJsonDocument::Compact));
}

bool Backoffice::fault(const QByteArray& json) {
    return control("/_control/fault", json);
}
bool Backoffice::resetFaults() {
    return control("/_control/reset", "{}");
}
// Posts to the same path as resetFaults(); only the body tells the two apart.
bool Backoffice::resetData() {
    return control("/_control/reset", R"({"data":true})");
}

// -1 means no usable answer, which keeps it distinct from a count of 0. The action is
// percent-encoded so that "a&b" travels as a%26b and stays one parameter.
int Backoffice::received(const QString& action) {
    const QByteArray body = get(QStringLiteral("/_control/received?action=") +
                                QString::fromLatin1(QUrl::toPercentEncoding(action)));
    const QJsonDocument answer = QJsonDocument::fromJson(body);
    return answer.isObject() ? answer.object().value(QStringLiteral("count")).toInt(-1) : -1;
}

qint64 Backoffice::peakMemoryKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process->processId()));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            // "VmHWM:   5120 kB" loses its six-character label, is trimmed and split at the space,
            // and gives 5120. The kernel keeps this peak per process, so it begins anew after
            // restart().
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// The fakes are installed first, but the "api" setting has to wait until the server's address is
// known. A server that failed to start is returned too, so callers check isRunning().
std::unique_ptr<Backoffice> startStandIn(FakePlatform& fake, QStringList extraArguments) {
    fake = FakePlatform::install();
    auto server = std::make_unique<Backoffice>(std::move(extraArguments));
    if (server->isRunning()) {
        fake.settings->values.insert(QStringLiteral("api"),
                                     server->url(QStringLiteral("/service.asmx")).toString());
    }
    return server;
}

Session signInDemo(const QString& user, const QString& language) {
    const Session session = await(TransportService::login(user, kDemoPassword));
    return language.isEmpty() ? session : session.with(session_key::language, language);
}

void StandInTest::initTestCase() {
    m_server = startStandIn(m_fake);
    QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
}

void StandInTest::cleanupTestCase() {
    // The server's destructor still changes the endpoint overrides, so it runs before the process
    // state is reset.
    m_server.reset();
    resetProcessState();
}

}  // namespace carvela::test
