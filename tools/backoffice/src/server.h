// The HTTP(S) server on loopback that hosts every stand-in service.
#pragma once

#include "assistant.h"
#include "back_office.h"
#include "faults.h"
#include "lifetime.h"
#include "options.h"

#include <httplib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace carvela::backoffice {

class Server {
public:
    // Prepares the data and, unless options.http, the certificates. Throws on failure.
    explicit Server(const Options& options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1; returns the port (the chosen one when options.port is 0).
    int bind();
    // Serves until stop(); returns false when serving could not start.
    bool run();
    void stop();

    // "https://127.0.0.1:PORT" (or http).
    std::string local_url() const;
    BackOffice& back_office() { return m_back_office; }
    // Required in the X-Control-Token header of every /_control/ request: other
    // users of the machine reach loopback too, but not this run's output.
    const std::string& control_token() const { return m_control_token; }
    FaultRegistry& faults() { return m_faults; }
    // How many requests of an action arrived since the start or the last reset,
    // whatever was answered (faults included).
    int received(const std::string& action);

    // When the server was busy with a SOAP request (from its routing to its
    // last byte sent, compression included): its start and end in
    // microseconds since 1970 (the system clock, which a client on this
    // machine shares) and its action. Kept since the start or the last reset,
    // the newest 100,000.
    struct Busy {
        std::int64_t start_us = 0;
        std::int64_t end_us = 0;
        std::string action;
    };

private:
    void install_routes();
    void soap(const httplib::Request& request, httplib::Response& response, Endpoint endpoint);
    void print(const httplib::Request& request, httplib::Response& response);
    void file(const httplib::Request& request, httplib::Response& response);
    void control(const httplib::Request& request, httplib::Response& response, bool reset);
    void received_count(const httplib::Request& request, httplib::Response& response);
    void busy_spans(const httplib::Request& request, httplib::Response& response);
    void transport_control(const httplib::Request& request, httplib::Response& response);
    void proposal_control(const httplib::Request& request, httplib::Response& response,
                          bool decide);
    // Applies a generic fault to a document answer; true when the answer is then complete.
    bool document_fault(const httplib::Request& request, httplib::Response& response);
    void send_pdf(httplib::Response& response, std::string bytes, const std::string& name);

    Options m_options;
    Lifetime m_lifetime;
    FaultRegistry m_faults;
    BackOffice m_back_office;
    Assistant m_assistant;
    std::unique_ptr<httplib::Server> m_http;
    int m_port = 0;
    std::mutex m_received_mutex;
    std::map<std::string, int> m_received;
    std::mutex m_busy_mutex;
    std::deque<Busy> m_busy;
    std::string m_control_token;
};

}  // namespace carvela::backoffice
