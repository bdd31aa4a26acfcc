#include "single_instance.h"

#include "carvela/build_settings.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

#ifndef _WIN32
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "carvela.host.instance")

namespace carvela::host {

namespace {
constexpr char kActivate[] = "activate\n";
constexpr char kDone[] = "done\n";
constexpr int kAnswerTimeoutMs = 5000;
}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), m_key(key.isEmpty() ? serverNameFor(defaultStore()) : std::move(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultStore() {
    return QString::fromUtf8(build::storeName);
}

QString SingleInstance::serverNameFor(const QString& store) {
    // The store's name as a file name: letters and digits kept, the rest '-'.
    // The first store keeps the plain name, which earlier versions listened on.
    QString suffix;
    if (store != QLatin1String("Carvela")) {
        suffix = QLatin1Char('-');
        for (const QChar c : store) {
            suffix += c.isLetterOrNumber() && c.unicode() < 128 ? c.toLower() : QLatin1Char('-');
        }
    }
#ifdef _WIN32
    // Pipe names are global: the user name keeps users apart, and the
    // server's user-only access keeps others out.
    QString user = qEnvironmentVariable("USERNAME");
    user.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QStringLiteral("carvela-") + user + suffix;
#else
    // The per-user runtime folder (mode 0700) holds the socket, so no other
    // user can see or take it; Qt makes a private one when none is set.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) {
        return QDir(runtime).filePath(QStringLiteral("carvela") + suffix +
                                      QStringLiteral(".socket"));
    }
    return QStringLiteral("carvela-") + QString::number(getuid()) + suffix;
#endif
}

SingleInstance::Outcome SingleInstance::claim() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (askRunningInstance(kAnswerTimeoutMs)) {
            case Answer::Done:
                return Outcome::ActivatedOther;
            case Answer::NoAnswer:
                return Outcome::OtherNotAnswering;
            case Answer::NoServer:
                break;
        }
        if (listen()) {
            return Outcome::First;
        }
        // Another start may have won the race for the socket: ask it once more.
    }
    return Outcome::Unguarded;
}

SingleInstance::Answer SingleInstance::askRunningInstance(int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_key);
    if (!socket.waitForConnected(timeoutMs)) {
        return Answer::NoServer;  // nobody listens, or a crashed instance's socket is left
    }
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(timeoutMs)) {
        return Answer::NoAnswer;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            qCWarning(lcInstance) << "the running instance did not answer:" << socket.errorString();
            return Answer::NoAnswer;
        }
    }
    return socket.readLine(64) == kDone ? Answer::Done : Answer::NoAnswer;
}

bool SingleInstance::listen() {
    if (!m_server) {
        m_server = new QLocalServer(this);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_key)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError) {
            qCWarning(lcInstance) << "cannot listen on" << m_key << ":" << m_server->errorString();
            return false;
        }
        // Nobody took a connection on it just now: the socket of an instance
        // that ended without closing it. Replace it.
        QLocalServer::removeServer(m_key);
        if (!m_server->listen(m_key)) {
            qCWarning(lcInstance) << "cannot listen on" << m_key << ":" << m_server->errorString();
            return false;
        }
    }
    return true;
}

void SingleInstance::serve() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 64) {
                    socket->abort();  // not one of ours
                }
                return;
            }
            if (socket->readLine(64) == kActivate) {
                emit activationRequested();
                socket->write(kDone);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

}  // namespace carvela::host
