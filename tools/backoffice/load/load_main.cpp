// Load generator for carvela-backoffice: sign-ins and history reads over loopback,
// several at a time, each answer checked; prints requests per second and the server's
// memory (VmRSS, VmHWM from /proc/PID/status) before and after.
#include <httplib.h>
#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Values main fills from the command line. The password has no default and main refuses to run
// without it; pid 0 means no memory figures.
struct Settings {
    std::string url = "https://127.0.0.1:47443";
    std::string ca;
    std::string ns = "https://ws.carvela-freight.example/";
    std::string email = "ana.silva@cliente.example";
    std::string password;
    int pid = 0;
    int signins = 1000;
    int reads = 10000;
    int concurrency = 8;
};

// Escapes & and <, enough for text between tags. Quotes pass unchanged, so the result does not
// suit an attribute value.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    }
    return out;
}

// Parameters become child elements in the order given. Their values and the session are escaped,
// but names, action and namespace go in as they are and must already be valid XML. The empty xmlns
// takes the inner elements out of the service's namespace.
std::string envelope(const Settings& s, const std::string& session, const std::string& action,
                     const std::vector<std::pair<std::string, std::string>>& params) {
    std::string p;
    for (const auto& [name, value] : params) {
        p += "<" + name + ">" + escape(value) + "</" + name + ">";
    }
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
           "<soap:Body><Mob xmlns=\"" +
           s.ns + "\">\n<Session>" + escape(session) +
           "</Session><job><xml xmlns=\"\" ComId=\"carvela-" + std::to_string(micros) +
           "\">\n<Action>" + action + "</Action>" + p +
           "</xml></job>\n</Mob></soap:Body></soap:Envelope>";
}

// phase gives one client to each thread. Keep-alive lets it reuse the connection, so the TLS
// handshake is not paid per request, and no-delay stops small writes from waiting for earlier
// acknowledgements.
std::unique_ptr<httplib::Client> client(const Settings& s) {
    auto c = std::make_unique<httplib::Client>(s.url);
    if (!s.ca.empty()) {
        c->set_ca_cert_path(s.ca.c_str());
        c->enable_server_certificate_verification(true);
    }
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_read_timeout(30, 0);
    return c;
}

// The answer document, or an empty one when the call failed.
bool post(httplib::Client& c, const Settings& s, const std::string& body, pugi::xml_document& doc) {
    httplib::Headers headers{{"SOAPAction", s.ns + "Mob"}};
    auto res = c.Post("/service.asmx", headers, body, "text/xml; charset=utf-8");
    // A null result is a failed exchange, such as a timeout; a status other than 200 counts as
    // failed too.
    if (!res || res->status != 200) {
        return false;
    }
    // load_string copies the text, so the document outlives the response. Malformed XML gives
    // false.
    return static_cast<bool>(doc.load_string(res->body.c_str()));
}

std::string value(const pugi::xml_document& doc, const char* name) {
    // Matching on the local name ignores namespaces and prefixes. The first match in document
    // order is taken, and a missing element gives an empty text, so an answer without Error does
    // not pass the comparison with 0.
    auto node = doc.select_node((std::string("//*[local-name()='") + name + "']").c_str());
    return node ? node.node().text().get() : "";
}

std::string memory(int pid) {
    if (pid <= 0) {
        return "(no --pid given)";
    }
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line, out;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) {
            out += line + "  ";
        }
    }
    return out.empty() ? "(process not found)" : out;
}

std::string iso(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

// Runs count jobs on n threads; returns the failures and prints the rate.
int phase(const Settings& s, const char* name, int count,
          const std::function<bool(httplib::Client&, int)>& job) {
    // Threads draw job numbers from the shared counter, so a number is handed out once and a fast
    // thread takes more. With count 5 and 2 threads, jobs 0 to 4 run and next ends at 7, as each
    // thread draws one number past the end.
    std::atomic<int> next{0}, failures{0};
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < s.concurrency; ++t) {
        threads.emplace_back([&] {
            auto c = client(s);
            for (int i = next++; i < count; i = next++) {
                if (!job(*c, i)) {
                    ++failures;
                }
            }
        });
    }
    // The threads hold references to locals of this function, so they must be joined before it
    // returns and before the time is taken.
    for (auto& t : threads) {
        t.join();
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The rate covers failed requests too, and the time includes connecting.
    std::printf("%-14s %6d requests in %6.2f s = %8.1f requests/s, %d failed\n", name, count,
                seconds, count / seconds, failures.load());
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--url")
            s.url = v;
        else if (a == "--ca")
            s.ca = v;
        else if (a == "--namespace")
            s.ns = v;
        else if (a == "--email")
            s.email = v;
        else if (a == "--password")
            s.password = v;
        else if (a == "--pid")
            s.pid = std::stoi(v);
        else if (a == "--signins")
            s.signins = std::stoi(v);
        else if (a == "--reads")
            s.reads = std::stoi(v);
        else if (a == "--concurrency")
            s.concurrency = std::stoi(v);
        else {
            std::cerr << "unknown argument " << a << "\n";
            return 2;
        }
    }
    // Arguments come in pairs, so with the program name argc is odd: --pid 12 gives 3. An even
    // value means an option was left without its value, which the loop above passes over.
    if (s.password.empty() || argc % 2 == 0) {
        std::cerr << "usage: carvela-backoffice-load --password PW [--url URL] [--ca ca.pem] "
                     "[--pid SERVER_PID] [--signins N] [--reads N] [--concurrency N] "
                     "[--email E] [--namespace URI]\n";
        return 2;
    }
    const std::string nil = "00000000-0000-0000-0000-000000000000";
    auto login = [&](httplib::Client& c, std::string& session) {
        pugi::xml_document doc;
        if (!post(c, s,
                  envelope(s, nil, "Entity.User.Login",
                           {{"Services", "CarvelaApp"},
                            {"Email", s.email},
                            {"Password", s.password},
                            {"CelularId", "Mobile"}}),
                  doc)) {
            return false;
        }
        session = value(doc, "Session");
        // post has checked just transport, status and XML; whether the service accepted the
        // sign-in shows here, in a new session of GUID length and error 0.
        return session.size() == 36 && session != nil && value(doc, "Error") == "0";
    };

    std::printf("server memory before: %s\n", memory(s.pid).c_str());
    int failed = phase(s, "sign-ins", s.signins, [&](httplib::Client& c, int) {
        std::string session;
        return login(c, session);
    });
    std::printf("server memory after sign-ins: %s\n", memory(s.pid).c_str());

    std::string session;
    auto first = client(s);
    if (!login(*first, session)) {
        std::cerr << "cannot sign in\n";
        return 1;
    }
    // Taken once, so the reads ask for the same period, from 92 days back to tomorrow, even if the
    // run passes midnight.
    std::time_t now = std::time(nullptr);
    std::vector<std::pair<std::string, std::string>> period = {
        {"Language", "PT"},
        {"Data_Inicio", iso(now - 92L * 86400)},
        {"Data_Fim", iso(now + 86400)}};
    pugi::xml_document reference;
    if (!post(*first, s, envelope(s, session, "Trans.Client.History", period), reference)) {
        std::cerr << "cannot read the history\n";
        return 1;
    }
    // The row count of this first answer is the yardstick for the reads below, so the server's
    // data must not change during the run.
    size_t expected = reference.select_nodes("//*[local-name()='Agenda']").size();
    failed += phase(s, "history reads", s.reads, [&](httplib::Client& c, int) {
        pugi::xml_document doc;
        return post(c, s, envelope(s, session, "Trans.Client.History", period), doc) &&
               value(doc, "Error") == "0" &&
               doc.select_nodes("//*[local-name()='Agenda']").size() == expected;
    });
    std::printf("history rows per answer: %zu\n", expected);
    std::printf("server memory after: %s\n", memory(s.pid).c_str());
    return failed == 0 ? 0 : 1;
}
