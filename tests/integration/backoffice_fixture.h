#pragma once

#include "core/assistant/tessel_endpoints.h"
#include "core/backoffice/session.h"
#include "support/fake_platform.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

namespace carvela::test {

// Starts the stand-in back office on a free loopback port over HTTPS, trusts
// its CA, and points the app's endpoints at it; stops it when destroyed.
class Backoffice {
public:
    explicit Backoffice(QStringList extraArguments = {});
    ~Backoffice();

    bool isRunning() const { return m_base.isValid(); }
    // Stops the server and starts it again on the same port with the same
    // certificates: its sessions, armed faults and changed data are gone.
    bool restart();
    QString error() const { return m_error; }
    // https://127.0.0.1:PORT
    const QUrl& base() const { return m_base; }
    QUrl url(const QString& path) const;
    // The assistant's stream and rating endpoints on this server.
    TesselEndpoints assistant() const;
    // The CA the server's certificates come from.
    QString caFile() const { return m_data.filePath(QStringLiteral("ca.pem")); }

    // Fault injection: the next answers for an action (or a path) misbehave.
    bool fault(const QByteArray& json);
    bool resetFaults();
    // How many requests of a SOAP action the server received since it started
    // or since the last reset (answered or not); -1 when it cannot tell.
    int received(const QString& action);
    // Clears the faults and the counts and restores the demo data.
    bool resetData();

    // The carrier's side of a company record: the proposal state as JSON
    // ({"pending", "proposal", "saves"}; empty on failure) and its decision.
    QByteArray proposalState(const QString& company);
    bool decideProposal(const QString& company, bool approve);

    // The carrier's planning moves a transport to another status.
    bool setTransportStatus(const QString& company, int agenda, const QString& status,
                            const QString& description);

    // The finance actions received, as JSON ({"finance": {action: count}};
    // empty on failure).
    QByteArray financeActionCounts();

    // When the server was busy with each SOAP request since it started or
    // since the last reset, as JSON ({"busy": [[startUs, endUs, action], ...]};
    // empty on failure).
    QByteArray busySpans();

    // Peak resident memory of the server process in KiB, 0 when unknown.
    qint64 peakMemoryKiB() const;

private:
    void start(int port);
    void stop();
    bool control(const QString& path, const QByteArray& json);
    QByteArray get(const QString& pathAndQuery);

    QStringList m_arguments;
    QTemporaryDir m_data;
    std::unique_ptr<QProcess> m_process;
    QUrl m_base;
    QByteArray m_controlToken;
    QString m_error;
};

// The stand-in's demo users share one password.
inline const QString kDemoUser = QStringLiteral("ana.silva@cliente.example");
inline const QString kDemoPassword = QStringLiteral("Carvela#2026");

// Where an integration test starts: the platform's doubles installed into
// `fake` and the stand-in started and stored as the configured back office.
// The caller checks isRunning() (and error()).
std::unique_ptr<Backoffice> startStandIn(FakePlatform& fake, QStringList extraArguments = {});

// The base of a test program against the stand-in: the stand-in started once
// for the program over the platform's doubles, stopped with the process state
// reset. A program with more to set up declares its own initTestCase and
// starts the stand-in there as this one does.
class StandInTest : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<Backoffice> m_server;
    FakePlatform m_fake{};

private slots:
    void initTestCase();
    void cleanupTestCase();
};

// A demo user signed in through the service; in `language` when one is given.
Session signInDemo(const QString& user = kDemoUser, const QString& language = QString());

}  // namespace carvela::test
