/*
 * Answers a JSON question with a stream of JSON lines, which an armed fault can bend or replace.
 * handle takes a fault first, then checks content type, JSON and fields, looks up the session and
 * has plan_answer build the lines. Those become a list of steps, each a wait followed by bytes,
 * which the fault may rewrite. stream then hands the list to the HTTP library, which sends it step
 * by step after handle has returned.
 */
#include "assistant.h"

#include "assistant_answers.h"

#include <memory>

namespace carvela::backoffice {

namespace {

using nlohmann::json;

constexpr char kNdjson[] = "application/x-ndjson; charset=utf-8";
constexpr int kFirstLineDelayMs = 150;
constexpr int kLineDelayMs = 450;

std::string line(const json& value) {
    // Compact output escapes line breaks inside strings, so one value stays on one line. The
    // replace handler swaps invalid UTF-8 for U+FFFD where the default would throw.
    return value.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

void json_reply(httplib::Response& response, int status, const std::string& detail) {
    response.status = status;
    response.set_content(json{{"detail", detail}}.dump(), "application/json");
}

bool json_content_type(const std::string& value) {
    std::string v = lower_ascii(value);
    // Without a semicolon find gives npos and substr keeps the whole value. After one, the rest
    // must be exactly charset=utf-8 apart from case and outer blanks, so a second parameter or a
    // quoted charset is refused.
    std::string type = trim(v.substr(0, v.find(';')));
    if (type != "application/json") {
        return false;
    }
    auto semicolon = v.find(';');
    return semicolon == std::string::npos || trim(v.substr(semicolon + 1)) == "charset=utf-8";
}

// An explanation when the question does not have the agreed shape.
std::string check_question(const json& q) {
    if (!q.is_object()) {
        return "The body must be a JSON object.";
    }
    static const char* texts[] = {"prompt",   "user",   "empresa",  "sessao",   "nivel",
                                  "servidor", "lingua", "modulo",   "programa", "modelo",
                                  "quem",     "query",  "ficheiro", "humor"};
    for (const char* key : texts) {
        // contains comes first because reading a missing key of a const json object is undefined.
        // The type check here also makes the get calls below valid.
        if (!q.contains(key) || !q[key].is_string()) {
            return std::string("Field required as text: ") + key + ".";
        }
    }
    if (!q.contains("file_id") || !q["file_id"].is_null()) {
        return "Field file_id must be null.";
    }
    if (!q.contains("modo_teste") || !q["modo_teste"].is_boolean()) {
        return "Field modo_teste must be a boolean.";
    }
    std::string model = q["modelo"].get<std::string>();
    if (model != "rapido" && model != "medio") {
        return "Unknown model: " + model + ".";
    }
    if (trim(q["prompt"].get<std::string>()).empty()) {
        return "The prompt is empty.";
    }
    // The 14 texts plus file_id and modo_teste make 16 fields, known to be present by now, so
    // another size means extra ones. A new field needs this number changed too.
    if (q.size() != 16) {
        return "Unexpected fields in the question.";
    }
    return {};
}

}  // namespace

void Assistant::handle(const httplib::Request& request, httplib::Response& response) {
    auto fault = m_faults.take("", "/stream");
    if (fault.armed() && fault.kind == FaultKind::Slow) {
        m_lifetime.sleep_for(std::chrono::milliseconds(fault.delay_ms));
        fault = Fault{};
    }
    if (fault.armed()) {
        switch (fault.kind) {
            case FaultKind::Fault500:
                json_reply(response, 500,
                           fault.text.empty() ? "Internal Server Error" : fault.text);
                return;
            case FaultKind::Html503:
                response.status = 503;
                response.set_content(html_error_page(503, "Service Unavailable"), "text/html");
                return;
            case FaultKind::Drop:
                drop_connection(request, response);
                return;
            default:
                break;  // the others shape the stream below
        }
    }
    if (!json_content_type(request.get_header_value("Content-Type"))) {
        json_reply(response, 415, "Content-Type must be application/json.");
        return;
    }
    json question = json::parse(request.body, nullptr, false);
    if (question.is_discarded()) {
        json_reply(response, 400, "The body is not valid JSON.");
        return;
    }
    if (auto problem = check_question(question); !problem.empty()) {
        json_reply(response, 422, problem);
        return;
    }
    auto session = m_back_office.sessions().find(question["sessao"].get<std::string>());
    std::vector<Step> steps;
    std::optional<AnswerPlan> plan;
    if (session) {
        // The plan stays empty when the session is unknown or when user, company, level or server
        // in the question differ from it; both cases get the same message. The company is used
        // within the callback, and the plan leaves it as finished JSON.
        m_back_office.with_company(session->company, [&](const Company& company) {
            bool same =
                question["user"] == session->user_code && question["empresa"] == company.code &&
                question["nivel"] == session->level && question["servidor"] == company.server;
            if (!same) {
                return;
            }
            AnswerContext context{
                company, session->level, question["lingua"].get<std::string>(),
                [this](const Attachment& f) { return m_back_office.attachment_url(f); }};
            plan = plan_answer(question["prompt"].get<std::string>(), context);
        });
    }
    // Refused inside the stream: status 200 and a single detail line. A fault that would shape the
    // stream has no effect here.
    if (!plan) {
        steps.push_back({kFirstLineDelayMs, line({{"detail", "Sessão inválida ou expirada."}})});
        stream(response, std::move(steps));
        return;
    }
    int delay = kFirstLineDelayMs;
    for (const auto& progress : plan->progress) {
        steps.push_back({delay, line(progress)});
        delay = kLineDelayMs;
    }
    std::string last = line(plan->final_line);
    if (!fault.armed()) {
        steps.push_back({delay, last});
    } else {
        // A cleared history has no progress lines. The placeholder keeps resize(1) below from
        // inventing an empty step.
        if (steps.empty()) {
            steps.push_back({delay, line({{"fim", 0}, {"resposta", "…"}})});
        }
        switch (fault.kind) {
            case FaultKind::Error:
                steps.resize(1);
                steps.push_back(
                    {kLineDelayMs,
                     line({{"detail", fault.text.empty() ? "O assistente não está disponível."
                                                         : fault.text}})});
                break;
            case FaultKind::Malformed:
                steps.push_back({kLineDelayMs, "{\"fim\": 1, \"resposta\": \"Resposta inter\n"});
                break;
            case FaultKind::BadUtf8:
                // Written by hand since line would replace the bad bytes: C3 announces a second
                // byte that 28 cannot be, and FF is not valid anywhere in UTF-8.
                steps.push_back(
                    {kLineDelayMs, "{\"fim\":1,\"resposta\":\"Sa\xC3\x28ldo \xFF\"}\n"});
                break;
            case FaultKind::Truncated:
                // Half the final line, then a regular end of the body. Cut below sends the same
                // half but breaks the connection.
                steps.push_back({kLineDelayMs, last.substr(0, last.size() / 2)});
                break;
            case FaultKind::Stall:
                steps.resize(1);
                steps.push_back({fault.delay_ms, last});
                break;
            case FaultKind::Cut:
                steps.resize(1);
                steps.push_back({kLineDelayMs, last.substr(0, last.size() / 2)});
                steps.push_back({0, {}, true});
                break;
            case FaultKind::Trickle: {
                std::vector<Step> pieces;
                // Three-byte pieces can split a UTF-8 character as well as a line. A 10-byte line
                // goes out as 3, 3, 3 and 1, with the step's own delay before the first piece and
                // 5 ms before the others.
                for (const Step& step : steps) {
                    for (size_t at = 0; at < step.bytes.size(); at += 3) {
                        pieces.push_back({at == 0 ? step.delay_ms : 5, step.bytes.substr(at, 3)});
                    }
                }
                for (size_t at = 0; at < last.size(); at += 3) {
                    pieces.push_back({at == 0 ? kLineDelayMs : 5, last.substr(at, 3)});
                }
                steps = std::move(pieces);
                break;
            }
            case FaultKind::Flood: {
                // 64 KiB blocks of whole progress lines, 320 of them: 20 MiB.
                std::string block;
                for (int n = 0; block.size() < 64 * 1024 - 200; ++n) {
                    block +=
                        line({{"fim", 0},
                              {"resposta", "A consultar o registo " + std::to_string(n) + "…"}});
                }
                steps.resize(1);
                Step flood{0, block};
                flood.repeat = (20L * 1024 * 1024) / long(block.size());
                steps.push_back(flood);
                steps.push_back({0, last});
                break;
            }
            case FaultKind::LongLine:
            case FaultKind::Endless: {
                steps.resize(1);
                steps.push_back({kLineDelayMs, "{\"fim\":1,\"resposta\":\""});
                Step body{0, std::string(64 * 1024, 'x')};
                // 800 blocks of 64 KiB form one JSON line together with the opening and closing
                // steps. At -1 the list does not advance, so the closing step is not reached.
                body.repeat = fault.kind == FaultKind::Endless ? -1 : 800;  // 50 MiB
                steps.push_back(body);
                steps.push_back({0, "\"}\n"});
                break;
            }
            case FaultKind::Ticks: {
                steps.clear();
                for (int n = 1; n <= 20; ++n) {
                    Step tick{n == 1 ? kFirstLineDelayMs : fault.delay_ms,
                              line({{"fim", 0},
                                    {"resposta", "tick " + std::to_string(n) + " sent {sent}"}})};
                    tick.stamp = true;
                    steps.push_back(tick);
                }
                steps.push_back({fault.delay_ms, last});
                break;
            }
            default:
                steps.push_back({delay, last});
        }
    }
    stream(response, std::move(steps));
}

void Assistant::stream(httplib::Response& response, std::vector<Step> steps) {
    // The library calls the provider after this function has returned, so the list and the
    // counters live in shared pointers that the provider holds. The captured this requires the
    // Assistant to outlive its responses.
    auto state = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<size_t>(0);
    auto sent = std::make_shared<long>(0);  // times the current step went out
    response.status = 200;
    response.set_header("Cache-Control", "no-cache");
    response.set_chunked_content_provider(
        kNdjson, [this, state, next, sent](size_t, httplib::DataSink& sink) {
            if (*next >= state->size()) {
                sink.done();
                return true;
            }
            const Step& step = (*state)[*next];
            // The wait comes before the first sending of a step, so repeats follow without a
            // pause. A false result from the wait ends the connection.
            if (*sent == 0 && step.delay_ms > 0 &&
                !m_lifetime.sleep_for(std::chrono::milliseconds(step.delay_ms))) {
                return false;
            }
            if (step.abort || m_lifetime.stopping()) {
                return false;
            }
            // With repeat 320, calls 1 to 319 stay on the step and call 320 moves on and resets
            // the counter. A negative repeat stays on its step until a write fails or the server
            // stops.
            if (step.repeat < 0 || ++*sent >= step.repeat) {
                if (step.repeat >= 0) {
                    ++*next;
                    *sent = 0;
                }
            }
            std::string bytes = step.bytes;
            if (step.stamp) {
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                const auto at = bytes.find("{sent}");
                if (at != std::string::npos) {
                    bytes.replace(at, 6, std::to_string(now));
                }
            }
            // A zero-length chunk would end a chunked body, so an empty step writes nothing and
            // leaves the rest to the next call.
            return bytes.empty() || sink.write(bytes.data(), bytes.size());
        });
}

}  // namespace carvela::backoffice
