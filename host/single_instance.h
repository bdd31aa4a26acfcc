#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace carvela::host {

// One running program per user and settings store: the demo, with a store of
// its own, runs beside the real app, never two of either. The first start listens on a local socket
// (a named pipe on Windows) that only its user can reach; a later start
// connects, asks it to raise its window and ends. The socket dies with the
// process, so a crash leaves nothing that blocks the next start: a stale
// socket file refuses connections and is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The key is the server name; empty for the one of this user and this
    // build's settings store (serverNameFor).
    explicit SingleInstance(QString key = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Outcome {
        First,              // this process serves; activationRequested() follows later starts
        ActivatedOther,     // another instance took the request: end this one
        OtherNotAnswering,  // another instance holds the socket but did not answer
        Unguarded           // no socket could be had: run without the guard
    };
    Outcome claim();

    static QString serverNameFor(const QString& store);
    static QString defaultStore();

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
