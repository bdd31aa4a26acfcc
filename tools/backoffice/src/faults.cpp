/*
 * Keeps a list of failures to play out on later answers, and holds helpers that send some of them.
 * A JSON request is checked in full before it is stored under a key made from its action or path;
 * take then looks the key up, hands back a copy and counts the entry down until it is used up. The
 * list is guarded by one mutex, which add, take and clear lock themselves.
 */
#include "faults.h"

#include "lifetime.h"
#include "text_util.h"

#include <nlohmann/json.hpp>

#include <openssl/ssl.h>
#include <sys/socket.h>

#include <memory>
#include <utility>

namespace carvela::backoffice {

namespace {

// Names must match exactly, case included. None has no entry, so a request cannot store a fault
// that armed() would report as absent.
std::optional<FaultKind> kind_of(const std::string& name) {
    static const std::pair<const char*, FaultKind> kinds[] = {
        {"slow", FaultKind::Slow},
        {"fault500", FaultKind::Fault500},
        {"html503", FaultKind::Html503},
        {"error", FaultKind::Error},
        {"malformed", FaultKind::Malformed},
        {"badutf8", FaultKind::BadUtf8},
        {"truncated", FaultKind::Truncated},
        {"stall", FaultKind::Stall},
        {"drop", FaultKind::Drop},
        {"lost", FaultKind::Lost},
        {"cut", FaultKind::Cut},
        {"trickle", FaultKind::Trickle},
        {"flood", FaultKind::Flood},
        {"longline", FaultKind::LongLine},
        {"endless", FaultKind::Endless},
        {"ticks", FaultKind::Ticks},
    };
    for (const auto& [text, kind] : kinds) {
        if (name == text) {
            return kind;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string FaultRegistry::add_from_json(const std::string& body) {
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return "the body must be a JSON object";
    }
    // Tells absent from wrong: a missing field gives an empty string, a field of another type
    // gives nullopt and the request is refused.
    auto text_field = [&](const char* name) -> std::optional<std::string> {
        if (!json.contains(name)) {
            return std::string();
        }
        if (!json[name].is_string()) {
            return std::nullopt;
        }
        return json[name].get<std::string>();
    };
    auto action = text_field("action");
    auto path = text_field("path");
    auto kind_name = text_field("kind");
    auto text = text_field("text");
    if (!action || !path || !kind_name || !text) {
        return "action, path, kind and text must be strings";
    }
    // Equal emptiness means that both were given or neither was.
    if (action->empty() == path->empty()) {
        return "give exactly one of action and path";
    }
    if (!path->empty() && path->front() != '/') {
        return "path must begin with /";
    }
    auto kind = kind_of(*kind_name);
    if (!kind) {
        return "unknown kind: " + *kind_name;
    }
    Fault fault{*kind, *text, 0};
    // A given delayMs wins over the defaults below, even 0 for Slow. The range is tested as long
    // long before the narrowing to int.
    if (json.contains("delayMs")) {
        if (!json["delayMs"].is_number_integer() || json["delayMs"].get<long long>() < 0 ||
            json["delayMs"].get<long long>() > 3600000) {
            return "delayMs must be a whole number from 0 to 3600000";
        }
        fault.delay_ms = json["delayMs"].get<int>();
    } else if (*kind == FaultKind::Slow) {
        fault.delay_ms = 35000;  // beyond the client's 30-second limit
    } else if (*kind == FaultKind::Stall) {
        fault.delay_ms = 120000;
    } else if (*kind == FaultKind::Ticks) {
        fault.delay_ms = 150;
    }
    int count = 1;
    if (json.contains("count")) {
        // Zero is refused because take_key removes an entry only when its count falls from 1 to 0;
        // one stored with 0 would stay, like -1.
        if (!json["count"].is_number_integer() || json["count"].get<long long>() < -1 ||
            json["count"].get<long long>() == 0 || json["count"].get<long long>() > 1000000) {
            return "count must be a whole number from 1 to 1000000, or -1 for every answer";
        }
        count = json["count"].get<int>();
    }
    add(action->empty() ? "path:" + *path : "action:" + *action, std::move(fault), count);
    return {};
}

void FaultRegistry::add(std::string key, Fault fault, int count) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(Entry{std::move(key), std::move(fault), count});
}

// Serves entries with the same key in the order they were added, so a count of -1 hides later ones
// until clear. The caller must hold m_mutex, which one thread cannot lock twice.
Fault FaultRegistry::take_key(const std::string& key) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->key != key) {
            continue;
        }
        // Copied first, since erase destroys the entry. With count 2, the first call leaves 1 and
        // the second reaches 0 and removes it; -1 is never lowered.
        Fault fault = it->fault;
        if (it->remaining > 0 && --it->remaining == 0) {
            m_entries.erase(it);
        }
        return fault;
    }
    return Fault{};
}

Fault FaultRegistry::take(std::string_view action, std::string_view path) {
    std::lock_guard lock(m_mutex);
    if (m_entries.empty()) {
        return Fault{};
    }
    // When an action fault is found, a path fault keeps its count for a later call.
    if (!action.empty()) {
        if (Fault fault = take_key("action:" + std::string(action)); fault.armed()) {
            return fault;
        }
    }
    return take_key("path:" + std::string(path));
}

void FaultRegistry::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

std::string html_error_page(int status, std::string_view title) {
    std::string code = std::to_string(status);
    std::string t = xml_escape(title);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + code + " " + t +
           "</title></head>\n<body><h1>" + code + " " + t +
           "</h1><p>The service is temporarily unable to answer.<br>"
           "Please try again later.</p><hr></body></html>\n";
}

void drop_connection(const httplib::Request& request, httplib::Response& response) {
    if (request.ssl != nullptr) {
        int fd = SSL_get_fd(request.ssl);
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
        }
    }
    // Promises one byte and then fails to supply it, so the library ends the connection instead of
    // completing the answer.
    response.set_content_provider(1, "text/plain",
                                  [](size_t, size_t, httplib::DataSink&) { return false; });
}

void stall_body(httplib::Response& response, std::string body, std::string content_type,
                int delay_ms, Lifetime& lifetime) {
    // Shared ownership keeps the text alive after this function returns, as the provider runs
    // later. The Lifetime is held by reference and must outlast the response.
    auto text = std::make_shared<std::string>(std::move(body));
    size_t length = text->size();
    response.set_content_provider(
        length, content_type,
        [text, delay_ms, &lifetime](size_t offset, size_t, httplib::DataSink& sink) {
            // For a body of 101 bytes the first call sends 50; the next starts at offset 50, waits
            // and fails, leaving the promised length unmet. A server stop cuts the wait short.
            if (offset == 0) {
                return sink.write(text->data(), text->size() / 2);
            }
            lifetime.sleep_for(std::chrono::milliseconds(delay_ms));
            return false;  // the rest never comes
        });
}

}  // namespace carvela::backoffice
