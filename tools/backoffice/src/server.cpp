/*
 * Builds a loopback HTTP or HTTPS server, routes requests to the back office and assistant, and
 * lets control calls make it misbehave on purpose. The constructor picks the transport and
 * registers routes, bind() must follow before run(), and stop() ends serving. SOAP and document
 * requests first ask the shared fault registry whether to spoil the answer, then read the back
 * office. Handlers run on pool threads, so the action counters and the busy spans each have their
 * own mutex, while the span being measured lives in a thread-local that the pre-routing handler
 * starts and the logger finishes.
 */
#include "server.h"

#include "documents.h"
#include "tls.h"

#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <iostream>
#include <stdexcept>

namespace carvela::backoffice {

namespace {

constexpr char kXml[] = "text/xml; charset=utf-8";
constexpr char kInternalFault[] = "Server was unable to process request.";

// Exact match on three spellings; the last is how an IPv4 peer appears on an IPv6 socket. Other
// 127.x addresses do not count as loopback here.
bool loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

std::int64_t now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The SOAP request this worker thread is busy with, from the start of its
// routing to the end of its answer (compressed and sent): a worker serves one
// request at a time, and the logger runs on it after the last byte went out.
thread_local Server::Busy t_busy;

// Strips surrounding space and then one pair of quotes, because SOAP clients usually send the
// SOAPAction value quoted. The length test keeps a value that is a single quote character from
// being taken as its own pair.
std::string unquote(const std::string& value) {
    std::string v = trim(value);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

void html_reply(httplib::Response& response, int status, const std::string& title) {
    response.status = status;
    response.set_content(html_error_page(status, title), "text/html; charset=utf-8");
}

void fault_reply(httplib::Response& response, int status, const std::string& code,
                 const std::string& text) {
    response.status = status;
    response.set_content(write_fault(code, text), kXml);
}

}  // namespace

// Members are built in the order the class declares them, not the order written here. The
// assistant is handed the back office, faults and lifetime, so these must stay declared before it:
// they are then built earlier and destroyed later.
Server::Server(const Options& options)
    : m_options(options), m_back_office(options), m_assistant(m_back_office, m_faults, m_lifetime) {
    unsigned char random[16];
    if (RAND_bytes(random, sizeof random) != 1) {
        throw std::runtime_error("no random bytes for the control token");
    }
    static const char* const digits = "0123456789abcdef";
    // Each byte becomes two hex digits, high half first: 0xA7 gives "a7". Sixteen random bytes
    // therefore make a token of 32 characters.
    for (unsigned char byte : random) {
        m_control_token += digits[byte >> 4];
        m_control_token += digits[byte & 15];
    }
    // The setting is process-wide, so it also affects code outside this class that writes to pipes
    // or sockets.
    std::signal(SIGPIPE, SIG_IGN);  // a peer that goes away must not end the process
    if (options.http) {
        m_http = std::make_unique<httplib::Server>();
    } else {
        TlsMaterial tls = ensure_tls(options.data_dir, {options.public_host});
        // The OpenSSL context takes its own references to certificate and key, so the local TLS
        // material may go away at the end of this block.
        auto secure = std::make_unique<httplib::SSLServer>(tls.certificate.get(), tls.key.get());
        if (!secure->is_valid()) {
            throw std::runtime_error("cannot set up the TLS server");
        }
        m_http = std::move(secure);
    }
    // httplib takes ownership of the pool. A worker stays with its connection between keep-alive
    // requests and is also held by a handler that sleeps for a slow fault, so 24 bounds the
    // connections served at once, not just the running handlers.
    m_http->new_task_queue = [] { return new httplib::ThreadPool(24); };
    m_http->set_read_timeout(10, 0);
    m_http->set_write_timeout(10, 0);
    m_http->set_keep_alive_timeout(5);
    m_http->set_keep_alive_max_count(10000);
    // 1,048,576 bytes; httplib refuses a larger request body itself, before a route handler sees
    // it.
    m_http->set_payload_max_length(1 << 20);
    m_http->set_tcp_nodelay(true);
    // Comes last because the routes are registered on whichever server object was chosen above.
    install_routes();
}

Server::~Server() {
    stop();
}

int Server::bind() {
    // Port 0 asks the system for a free port. Both branches report failure as a value that is not
    // positive, which the single check below turns into an exception.
    if (m_options.port == 0) {
        m_port = m_http->bind_to_any_port("127.0.0.1");
    } else {
        m_port = m_http->bind_to_port("127.0.0.1", m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
    }
    std::string scheme = m_options.http ? "http://" : "https://";
    // Can only be done after binding, since the real port may not be known earlier: with port 0
    // and a system choice of 51234, the base ends in ":51234", not ":0".
    m_back_office.set_public_base(scheme + m_options.public_host + ":" + std::to_string(m_port));
    return m_port;
}

bool Server::run() {
    return m_http->listen_after_bind();
}

void Server::stop() {
    // The lifetime is stopped before the HTTP server because slow and stalled answers wait through
    // it on worker threads. The destructor calls stop() again, so this sequence has to tolerate
    // running twice.
    m_lifetime.stop();
    if (m_http) {
        m_http->stop();
    }
}

// Uses the numeric address the socket is bound to, not the configured public host. The port is 0
// until bind() has succeeded.
std::string Server::local_url() const {
    return std::string(m_options.http ? "http://" : "https://") +
           "127.0.0.1:" + std::to_string(m_port);
}

void Server::install_routes() {
    auto& http = *m_http;
    http.set_pre_routing_handler([this](const httplib::Request& q, httplib::Response& r) {
        // Starts a fresh span for every request, whatever its path. Worker threads are reused, so
        // without this an earlier request's action could show up in a later span.
        t_busy = Busy{now_us(), 0, std::string()};
        // A prefix test: rfind from position 0 matches only at the start. Returning Handled ends
        // the request here, so no control handler runs without the token; the handlers then check
        // the peer address as a second condition.
        if (q.path.rfind("/_control/", 0) == 0 &&
            q.get_header_value("X-Control-Token") != m_control_token) {
            r.status = 403;
            r.set_content("control token required\n", "text/plain");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http.Post("/service.asmx", [this](const httplib::Request& q, httplib::Response& r) {
        soap(q, r, Endpoint::Default);
    });
    http.Post("/test/service.asmx", [this](const httplib::Request& q, httplib::Response& r) {
        soap(q, r, Endpoint::Test);
    });
    http.Post("/stream", [this](const httplib::Request& q, httplib::Response& r) {
        m_assistant.handle(q, r);
    });
    http.Get("/print", [this](const httplib::Request& q, httplib::Response& r) { print(q, r); });
    // The pattern fixes what file() may rely on: an identifier of hex digits and hyphens, then a
    // number of one to six digits.
    http.Get(R"(/File/([0-9a-fA-F-]+)_([0-9]{1,6})\.pdf)",
             [this](const httplib::Request& q, httplib::Response& r) { file(q, r); });
    http.Post("/_control/fault",
              [this](const httplib::Request& q, httplib::Response& r) { control(q, r, false); });
    http.Post("/_control/reset",
              [this](const httplib::Request& q, httplib::Response& r) { control(q, r, true); });
    http.Get("/_control/received",
             [this](const httplib::Request& q, httplib::Response& r) { received_count(q, r); });
    http.Get("/_control/busy",
             [this](const httplib::Request& q, httplib::Response& r) { busy_spans(q, r); });
    http.Get("/_control/counts", [this](const httplib::Request& q, httplib::Response& r) {
        if (!loopback(q.remote_addr)) {
            r.status = 403;
            r.set_content(nlohmann::json{{"error", "control is for loopback peers only"}}.dump(),
                          "application/json");
            return;
        }
        // Starts as an empty object so that, with no actions counted, the answer holds {} and not
        // null.
        nlohmann::json counts = nlohmann::json::object();
        for (const auto& [action, count] : m_back_office.finance_action_counts()) {
            counts[action] = count;
        }
        r.set_content(nlohmann::json{{"finance", counts}}.dump(), "application/json");
    });
    http.Get("/_control/profile", [this](const httplib::Request& q, httplib::Response& r) {
        proposal_control(q, r, false);
    });
    http.Post("/_control/profile", [this](const httplib::Request& q, httplib::Response& r) {
        proposal_control(q, r, true);
    });
    http.Post("/_control/transport",
              [this](const httplib::Request& q, httplib::Response& r) { transport_control(q, r); });
    // Lies outside /_control/, so a readiness probe needs no token.
    http.Get("/health", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("ok\n", "text/plain");
    });
    // Keeps the answer in the form the caller can parse: a SOAP fault for .asmx paths, an HTML
    // page for the rest. The exception itself is not passed on to the client.
    http.set_exception_handler(
        [](const httplib::Request& q, httplib::Response& r, std::exception_ptr) {
            if (q.path.find(".asmx") != std::string::npos) {
                fault_reply(r, 500, "Server", kInternalFault);
            } else {
                html_reply(r, 500, "Internal Server Error");
            }
        });
    http.set_logger([this](const httplib::Request& q, const httplib::Response& r) {
        // A suffix test; the length check comes first because size() - 5 would wrap around on a
        // shorter path. Requests turned away before their envelope was parsed are recorded too,
        // with an empty action.
        if (q.path.size() > 5 && q.path.compare(q.path.size() - 5, 5, ".asmx") == 0) {
            // Taken before the lock, so time spent waiting for other workers does not lengthen the
            // span.
            t_busy.end_us = now_us();
            std::lock_guard lock(m_busy_mutex);
            m_busy.push_back(std::move(t_busy));
            if (m_busy.size() > 100000) {
                m_busy.pop_front();
            }
        }
        if (m_options.verbose) {
            std::cerr << q.method << ' ' << q.path << ' ' << r.status << '\n';
        }
    });
}

// Checks run from cheap to costly: header, content type, envelope. A request refused by the first
// two is neither counted nor matched against the faults.
void Server::soap(const httplib::Request& request, httplib::Response& response, Endpoint endpoint) {
    // Plain concatenation, so the configured namespace has to bring its own trailing slash.
    std::string expected_action = m_options.service_namespace + "Mob";
    std::string action_header = unquote(request.get_header_value("SOAPAction"));
    if (action_header != expected_action) {
        fault_reply(
            response, 500, "Client",
            "Server did not recognize the value of HTTP Header SOAPAction: " + action_header + ".");
        return;
    }
    if (!acceptable_content_type(request.get_header_value("Content-Type"))) {
        fault_reply(response, 415, "Client",
                    "Unsupported content type; expected text/xml; charset=utf-8.");
        return;
    }
    auto envelope = read_envelope(request.body, m_options.service_namespace);
    // Points into the envelope variant, which must stay alive and unchanged until the answer is
    // written. Null means the envelope holds the error text instead.
    const auto* parsed = std::get_if<SoapRequest>(&envelope);
    if (parsed) {
        std::lock_guard lock(m_received_mutex);
        ++m_received[parsed->action];
    }
    t_busy.action = parsed ? parsed->action : std::string();
    // An unreadable body still looks for a fault, under the empty action, so a fault can match by
    // path alone.
    auto fault = m_faults.take(parsed ? parsed->action : std::string(), request.path);
    if (fault.armed() && fault.kind == FaultKind::Slow) {
        m_lifetime.sleep_for(std::chrono::milliseconds(fault.delay_ms));
        // The delay is the whole effect. Replacing the fault with a default one lets the request
        // go on to its normal answer, past the switch and the spoiling branches below.
        fault = Fault{};
    }
    if (fault.armed()) {
        // The cases that return do so before the back office is called, so the requested action
        // has no effect there.
        switch (fault.kind) {
            case FaultKind::Fault500:
                fault_reply(response, 500, "Server",
                            fault.text.empty() ? kInternalFault : fault.text);
                return;
            case FaultKind::Html503:
                html_reply(response, 503, "Service Unavailable");
                return;
            // A failure at the application level: a well-formed envelope and no error status, so a
            // client has to look inside the result to notice it.
            case FaultKind::Error:
                response.set_content(
                    write_answer(
                        m_options.service_namespace,
                        error_result(fault.text.empty() ? "Erro interno do serviço." : fault.text)),
                    kXml);
                return;
            // Row, MobResponse and Envelope are left open, so an XML parser must reject it
            // although the start looks like a success.
            case FaultKind::Malformed:
                response.set_content(
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                    "<MobResponse><MobResult><Error>0</Error><Row><Agenda>1</Agenda>"
                    "</MobResult></soap:Body>",
                    kXml);
                return;
            case FaultKind::BadUtf8:
                // 0xC3 needs a continuation byte and 0x28 is not one; 0xFF never occurs in UTF-8.
                // The literal is split after \x28 because the following "de" are hex digits and
                // would be read as part of the escape.
                response.set_content(write_answer(m_options.service_namespace,
                                                  "<Error>0</Error><Nome>Sa\xC3\x28"
                                                  "de \xFF</Nome>"),
                                     kXml);
                return;
            // Drops the connection before any work is done, unlike the lost answer further down.
            case FaultKind::Drop:
                drop_connection(request, response);
                return;
            default:
                break;  // truncated, stall and lost spoil the normal answer below
        }
    }
    std::string body;
    if (parsed == nullptr) {
        fault_reply(response, 500, "Client", std::get<std::string>(envelope));
        if (!fault.armed()) {
            return;
        }
        // With a spoiling fault armed, the fault text just written becomes the body to cut, stall
        // or lose; its status 500 stays.
        body = response.body;
    } else {
        body = write_answer(m_options.service_namespace, m_back_office.handle(*parsed, endpoint));
        response.status = 200;
    }
    // The back office has already carried out the action, so the client loses only the answer.
    // This is the case for testing retries of a request that did take effect.
    if (fault.armed() && fault.kind == FaultKind::Lost) {
        drop_connection(request, response);
    } else if (fault.armed() && fault.kind == FaultKind::Truncated) {
        // Cuts at half, rounding down: 1001 bytes leave 500. The length header is computed from
        // the shortened body, so the HTTP message is complete and only the XML is broken.
        response.set_content(body.substr(0, body.size() / 2), kXml);
    } else if (fault.armed() && fault.kind == FaultKind::Stall) {
        // The unreadable-request path has already put a fault text here; it must go before the
        // stalled body takes over.
        response.body.clear();
        stall_body(response, std::move(body), kXml, fault.delay_ms, m_lifetime);
    } else {
        send_answer(request, response, std::move(body), kXml, m_options.compression);
    }
}

bool Server::document_fault(const httplib::Request& request, httplib::Response& response) {
    // Each file has its own path, so all of them share the key "/File"; a print request keeps its
    // path.
    auto fault = m_faults.take("", request.path.rfind("/File/", 0) == 0 ? "/File" : request.path);
    if (!fault.armed()) {
        return false;
    }
    switch (fault.kind) {
        case FaultKind::Slow:
            m_lifetime.sleep_for(std::chrono::milliseconds(fault.delay_ms));
            // False lets the caller produce the normal document after the delay.
            return false;
        case FaultKind::Drop:
            drop_connection(request, response);
            return true;
        case FaultKind::Html503:
            html_reply(response, 503, "Service Unavailable");
            return true;
        // Every remaining kind becomes a 500 page with the fault's text as its title, including
        // kinds that only make sense for SOAP.
        default:
            html_reply(response, 500, fault.text.empty() ? "Internal Server Error" : fault.text);
            return true;
    }
}

void Server::send_pdf(httplib::Response& response, std::string bytes, const std::string& name) {
    response.set_header("Content-Disposition", "inline; filename=\"" + name + "\"");
    response.set_header("Cache-Control", "private, no-store");
    response.set_content(std::move(bytes), "application/pdf");
}

void Server::print(const httplib::Request& request, httplib::Response& response) {
    if (document_fault(request, response)) {
        return;
    }
    static const char* keys[] = {"s", "e", "t", "d", "p", "c", "r"};
    // Each key must occur exactly once and be non-empty, so a repeated parameter cannot make the
    // later comparisons ambiguous.
    for (const char* key : keys) {
        if (request.get_param_value_count(key) != 1 || request.get_param_value(key).empty()) {
            html_reply(response, 400, "Bad Request");
            return;
        }
    }
    // The loop has proved seven distinct parameters, so a different total means an extra, unknown
    // one.
    if (request.params.size() != 7) {
        html_reply(response, 400, "Bad Request");
        return;
    }
    // The grant, not the query, decides which company and document are used; the query values only
    // have to agree with it.
    auto grant = m_back_office.print_grant(request.get_param_value("s"));
    if (!grant || request.get_param_value("d") != std::to_string(grant->document) ||
        request.get_param_value("t") != grant->type ||
        request.get_param_value("r") != grant->report) {
        html_reply(response, 403, "Forbidden");
        return;
    }
    std::string bytes;
    bool allowed = false;
    // The company is used only inside the callback, so results leave through the captured locals.
    // An early return keeps allowed false, which becomes the 403 below.
    m_back_office.with_company(grant->company, [&](const Company& company) {
        const LedgerEntry* entry = company.entry(grant->document);
        if (entry == nullptr || request.get_param_value("e") != company.code ||
            request.get_param_value("p") != company.country) {
            return;
        }
        allowed = true;
        bytes = render_pdf(
            print_document(company, *entry, grant->report, request.get_param_value("c")));
    });
    if (!allowed) {
        html_reply(response, 403, "Forbidden");
        return;
    }
    send_pdf(response, std::move(bytes),
             grant->type + "_" + std::to_string(grant->document) + ".pdf");
}

void Server::file(const httplib::Request& request, httplib::Response& response) {
    if (document_fault(request, response)) {
        return;
    }
    std::string id = request.matches[1];
    // Cannot overflow or fail: the route admits only one to six digits, at most 999999.
    int number = std::stoi(request.matches[2]);
    int company_index = 0;
    int agenda = 0;
    // Fills in the company index and agenda, which the second lookup uses. If the transport or
    // file is not found there, bytes stays empty and the answer is again 404.
    if (!m_back_office.find_attachment(id, number, company_index, agenda)) {
        html_reply(response, 404, "Not Found");
        return;
    }
    std::string bytes;
    m_back_office.with_company(company_index, [&](const Company& company) {
        const Transport* transport = company.transport(agenda);
        if (transport == nullptr) {
            return;
        }
        for (const auto& f : transport->files) {
            if (f.number == number) {
                bytes = render_pdf(attachment_document(company, *transport, f));
            }
        }
    });
    if (bytes.empty()) {
        html_reply(response, 404, "Not Found");
        return;
    }
    send_pdf(response, std::move(bytes), id + "_" + std::to_string(number) + ".pdf");
}

void Server::control(const httplib::Request& request, httplib::Response& response, bool reset) {
    using nlohmann::json;
    if (!loopback(request.remote_addr)) {
        response.status = 403;
        response.set_content(json{{"error", "control is for loopback peers only"}}.dump(),
                             "application/json");
        return;
    }
    std::string error;
    if (reset) {
        // Faults, counters and spans are cleared before the body is read, so they are gone even
        // when the answer is 400. Each lock has its own scope, so the two are never held together.
        m_faults.clear();
        {
            std::lock_guard lock(m_received_mutex);
            m_received.clear();
        }
        {
            std::lock_guard lock(m_busy_mutex);
            m_busy.clear();
        }
        // An empty body counts as {}. With exceptions turned off, bad JSON yields a discarded
        // value to test for. Only a literal true under "data" resets the back office; 1 or "true"
        // does not.
        json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            error = "the body must be a JSON object";
        } else if (body.contains("data") && body["data"] == true) {
            m_back_office.reset();
        }
    } else {
        error = m_faults.add_from_json(request.body);
    }
    response.status = error.empty() ? 200 : 400;
    response.set_content(error.empty() ? json{{"ok", true}}.dump() : json{{"error", error}}.dump(),
                         "application/json");
}

int Server::received(const std::string& action) {
    std::lock_guard lock(m_received_mutex);
    // Uses find, not [], so asking about an unseen action returns 0 without adding an entry.
    auto found = m_received.find(action);
    return found == m_received.end() ? 0 : found->second;
}

void Server::received_count(const httplib::Request& request, httplib::Response& response) {
    using nlohmann::json;
    if (!loopback(request.remote_addr)) {
        response.status = 403;
        response.set_content(json{{"error", "control is for loopback peers only"}}.dump(),
                             "application/json");
        return;
    }
    if (!request.has_param("action")) {
        response.status = 400;
        response.set_content(json{{"error", "name the action"}}.dump(), "application/json");
        return;
    }
    response.set_content(json{{"count", received(request.get_param_value("action"))}}.dump(),
                         "application/json");
}

void Server::busy_spans(const httplib::Request& request, httplib::Response& response) {
    using nlohmann::json;
    if (!loopback(request.remote_addr)) {
        response.status = 403;
        response.set_content(json{{"error", "control is for loopback peers only"}}.dump(),
                             "application/json");
        return;
    }
    json spans = json::array();
    {
        // Spans are copied under the lock and turned into text after it is released, since
        // finishing SOAP requests need the same mutex.
        std::lock_guard lock(m_busy_mutex);
        for (const Busy& busy : m_busy) {
            spans.push_back(json::array({busy.start_us, busy.end_us, busy.action}));
        }
    }
    response.set_content(json{{"busy", spans}}.dump(), "application/json");
}

// POST {"company":CODE,"agenda":N,"status":CODE,"description":TEXT}: the
// carrier's planning moves one transport to another status.
void Server::transport_control(const httplib::Request& request, httplib::Response& response) {
    using nlohmann::json;
    auto reply = [&](int status, const json& body) {
        response.status = status;
        response.set_content(body.dump(), "application/json");
    };
    if (!loopback(request.remote_addr)) {
        reply(403, {{"error", "control is for loopback peers only"}});
        return;
    }
    json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    // The order matters: each contains() guards the lookup after it, as [] on a missing key would
    // insert a null. The limits of 8 and 200 count bytes, so accented letters use up more than
    // one.
    const bool valid = !body.is_discarded() && body.is_object() && body.contains("company") &&
                       body["company"].is_string() && body.contains("agenda") &&
                       body["agenda"].is_number_integer() && body.contains("status") &&
                       body["status"].is_string() && body.contains("description") &&
                       body["description"].is_string() &&
                       body["status"].get<std::string>().size() <= 8 &&
                       body["description"].get<std::string>().size() <= 200;
    if (!valid) {
        reply(400, {{"error",
                     "expected {\"company\": CODE, \"agenda\": N, \"status\": CODE, "
                     "\"description\": TEXT}"}});
        return;
    }
    const std::string error = m_back_office.set_transport_status(
        body["company"].get<std::string>(), body["agenda"].get<int>(),
        body["status"].get<std::string>(), body["description"].get<std::string>());
    if (!error.empty()) {
        reply(404, {{"error", error}});
        return;
    }
    reply(200, {{"ok", true}});
}

// GET ?company=CODE: the proposal state of a company record. POST
// {"company":CODE,"decision":"approve"|"reject"}: the carrier's decision.
void Server::proposal_control(const httplib::Request& request, httplib::Response& response,
                              bool decide) {
    using nlohmann::json;
    auto reply = [&](int status, const json& body) {
        response.status = status;
        response.set_content(body.dump(), "application/json");
    };
    if (!loopback(request.remote_addr)) {
        reply(403, {{"error", "control is for loopback peers only"}});
        return;
    }
    // Reading and deciding share the peer check. For a read, a missing company parameter arrives
    // as an empty string and is looked up like any other code.
    if (!decide) {
        auto state = m_back_office.proposal_state(request.get_param_value("company"));
        if (!state) {
            reply(404, {{"error", "unknown company"}});
            return;
        }
        reply(
            200,
            {{"pending", state->pending}, {"proposal", state->proposal}, {"saves", state->saves}});
        return;
    }
    json body = json::parse(request.body.empty() ? "{}" : request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("company") ||
        !body["company"].is_string() || !body.contains("decision") ||
        !body["decision"].is_string() ||
        (body["decision"] != "approve" && body["decision"] != "reject")) {
        reply(400,
              {{"error", "expected {\"company\": CODE, \"decision\": \"approve\" or \"reject\"}"}});
        return;
    }
    // Validation has left just two decisions, so the comparison can pass one flag: true approves,
    // false rejects.
    std::string error = m_back_office.decide_proposal(body["company"].get<std::string>(),
                                                      body["decision"] == "approve");
    if (!error.empty()) {
        // Any error text from the back office is reported as a conflict, while a malformed request
        // has already been answered with 400.
        reply(409, {{"error", error}});
        return;
    }
    reply(200, {{"ok", true}});
}

}  // namespace carvela::backoffice
