// An answer of 64 MiB, twice the cap, from a server on the loopback
// interface: once with its length announced, once chunked without one. Each
// must end in the invalid-answer failure while the process grows by less
// than 64 MiB (peak resident size, reset before each case). The server runs
// on a thread of its own and sends one small block over and over, so what
// grows is what the client holds.
#include "core/backoffice/http_request.h"
#include "core/backoffice/soap_client.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

using namespace carvela;

namespace {

constexpr qint64 kAnswerBytes = 64LL * 1024 * 1024;
const QString kInvalidAnswer = QStringLiteral("O serviço não devolveu uma resposta válida.");

long long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::stoll(line.substr(length));
        }
    }
    return -1;
}

// Sets the peak resident size back to the current one.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

bool sendAll(int socket, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Answers one request with an XML answer of the given size: a complete one
// when it is small, else one whose text element never ends before the cap.
class AnswerServer {
public:
    AnswerServer(qint64 bytes, bool chunked) : m_bytes(bytes), m_chunked(chunked) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        ::listen(m_listener, 4);
        m_thread = std::thread([this] { serveOne(); });
    }
    ~AnswerServer() {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent; }

private:
    static std::string body(qint64 bytes) {
        const std::string open =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
            "<MobResponse><MobResult><Error>0</Error><Texto>";
        const std::string close = "</Texto></MobResult></MobResponse></soap:Body></soap:Envelope>";
        const qint64 filler = std::max<qint64>(0, bytes - qint64(open.size() + close.size()));
        if (bytes > 1024 * 1024) {
            return open;  // the rest is filler, sent block by block
        }
        return open + std::string(size_t(filler), 'x') + close;
    }

    void serveOne() {
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0) {
            return;
        }
        // The request's head; its body does not matter, the answer goes out at once.
        std::string request;
        char buffer[16 * 1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0) {
                ::close(socket);
                return;
            }
            request.append(buffer, size_t(got));
        }
        const std::string start = body(m_bytes);
        std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\n";
        head += m_chunked ? "Transfer-Encoding: chunked\r\n"
                          : "Content-Length: " + std::to_string(m_bytes) + "\r\n";
        head += "\r\n";
        bool alive = sendAll(socket, head.data(), head.size());
        const std::string block(64 * 1024, 'x');
        qint64 left = m_bytes;
        for (bool first = true; alive && left > 0; first = false) {
            std::string payload = first ? start : block;
            payload.resize(size_t(std::min<qint64>(qint64(payload.size()), left)));
            std::string piece = payload;
            if (m_chunked) {
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", payload.size());
                piece = size + payload + "\r\n";
            }
            alive = sendAll(socket, piece.data(), piece.size());
            if (alive) {
                left -= qint64(payload.size());
                m_sent = m_bytes - left;
            }
        }
        if (alive && m_chunked) {
            sendAll(socket, "0\r\n\r\n", 5);
        }
        ::close(socket);
    }

    qint64 m_bytes;
    bool m_chunked;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::atomic<qint64> m_sent{0};
};

// Runs one call to its end; the failure's message, or "" when it succeeded.
QString outcome(QCoro::Task<XmlDocument> task) {
    QString message = QStringLiteral("(no end)");
    bool done = false;
    auto runner = [](QCoro::Task<XmlDocument> inner, QString& out,
                     bool& finished) -> QCoro::Task<void> {
        try {
            co_await std::move(inner);
            out = QString();
        } catch (const Failure& failure) {
            out = failure.message();
        }
        finished = true;
    };
    auto running = runner(std::move(task), message, done);
    QDeadlineTimer deadline(60000);
    while (!done && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return message;
}

struct Figures {
    QString message;
    long long growthKb = 0;
    qint64 sent = 0;
};

Figures call(qint64 bytes, bool chunked) {
    AnswerServer server(bytes, chunked);
    ApiEndpoint::current().set(
        QUrl(QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(server.port())));
    auto client = std::make_shared<HttpClient>();
    client->setLimit(std::chrono::seconds(60));
    resetPeak();
    const long long before = statusKb("VmRSS:");
    Figures figures;
    figures.message = outcome(CustomerSoap(client).call(QStringLiteral("Trans.Client.History")));
    figures.growthKb = statusKb("VmHWM:") - before;
    figures.sent = server.sent();
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // One small call first, so that the network stack's own start-up is
    // not counted against the answer.
    if (const Figures warm = call(4096, false); !warm.message.isEmpty()) {
        std::printf("a small answer failed: %s\n", qPrintable(warm.message));
        return 1;
    }

    const qint64 cap = HttpClient().maxAnswerBytes();
    std::printf("answer %.0f MiB, cap %.0f MiB\n", kAnswerBytes / 1048576.0, cap / 1048576.0);
    bool met = true;
    for (const bool chunked : {false, true}) {
        const Figures figures = call(kAnswerBytes, chunked);
        const bool refused = figures.message == kInvalidAnswer;
        const bool small = figures.growthKb * 1024 < kAnswerBytes;
        met = met && refused && small;
        std::printf(
            "%-22s growth of the peak resident size: %6.1f MiB (server sent %5.1f MiB) "
            "%s, %s\n",
            chunked ? "chunked, no length:" : "announced length:", figures.growthKb / 1024.0,
            figures.sent / 1048576.0,
            refused ? "refused as invalid"
                    : qPrintable(QStringLiteral("ended: ") + figures.message),
            small ? "under 64 MiB" : "NOT under 64 MiB");
    }
    std::printf("goal (refused, growth under 64 MiB): %s\n", met ? "met" : "NOT MET");
    return met ? 0 : 1;
}
