#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace carvela::host {

// One running program per user. The first start listens on a local socket
// (a named pipe on Windows) that only its user can reach; a later start
// connects, asks it to raise its window and ends. The socket dies with the
// process, so a crash leaves nothing that blocks the next start: a stale
// socket file refuses connections and is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The key is the server name; by default one per user (serverNameForUser).
    explicit SingleInstance(QString key = serverNameForUser(), QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Outcome {
        First,              // this process serves; activationRequested() follows later starts
        ActivatedOther,     // another instance took the request: end this one
        OtherNotAnswering,  // another instance holds the socket but did not answer
        Unguarded           // no socket could be had: run without the guard
    };
    Outcome claim();

    static QString serverNameForUser();

signals:
    void activationRequested();

private:
    enum class Answer { NoServer, Done, NoAnswer };
    Answer askRunningInstance(int timeoutMs);
    bool listen();
    void serve();

    QString m_key;
    QLocalServer* m_server = nullptr;
};

}  // namespace carvela::host
