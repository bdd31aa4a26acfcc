// Fault injection, the certificates and the program's command line.
#include "test_server.h"
#include "tls.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace carvela::backoffice::testing {
namespace {

// Each test arms a fault at the server's control endpoint, sends the request it is aimed at and
// checks what arrives. The order matters: arm comes first, and the matching answers then use the
// fault up. Tests on this fixture share one server process, so they rely on the base SetUp to
// clear faults and restore the data before each. The certificate, command line and level-parsing
// tests do without the fixture: they use a temporary directory, a forked process or direct calls.
class FaultTest : public BackOfficeTest {
protected:
    static Params history() {
        return {{"Language", "PT"},
                {"Data_Inicio", iso_date(add_days(today(), -30))},
                {"Data_Fim", iso_date(today())}};
    }
};

TEST_F(FaultTest, EachSoapFaultKindProducesItsFailureOnce) {
    std::string s = login();
    struct Case {
        const char* kind;
        int status;  // 0: no answer
        bool xml;
        // Sent as the fault's text and expected back as the Error value; empty skips that check.
        std::string error;
    } cases[] = {
        {"fault500", 500, true, ""},
        {"html503", 503, false, ""},
        {"error", 200, true, "Conta bloqueada"},
        {"malformed", 200, false, ""},
        {"badutf8", 200, false, ""},
        {"truncated", 200, false, ""},
        {"drop", 0, false, ""},
    };
    for (const auto& c : cases) {
        // Built as a JSON object rather than pasted text, so the error text is escaped by dump().
        arm(nlohmann::json{{"action", "Trans.Client.History"}, {"kind", c.kind}, {"text", c.error}}
                .dump());
        Answer a = soap("Trans.Client.History", history(), s);
        EXPECT_EQ(a.status, c.status) << c.kind;
        // A 500 still carries readable XML, while malformed, badutf8 and truncated arrive with
        // status 200 and show only in the parsing.
        EXPECT_EQ(a.doc != nullptr, c.xml) << c.kind;
        if (c.status == 500) {
            EXPECT_FALSE(value(a, "faultstring").empty());
        }
        if (!c.error.empty()) {
            EXPECT_EQ(value(a, "Error"), c.error);
        }
        // Only the next answer was affected.
        EXPECT_EQ(value(soap("Trans.Client.History", history(), s), "Error"), "0") << c.kind;
    }
}

// Lost: the action takes effect, and only then does the connection close.
TEST_F(FaultTest, ALostAnswerFollowsAnActionThatTookEffect) {
    std::string s = login();
    // The requests with neither flag nor transport number: the drafts.
    auto drafts = [&] {
        // Makes a column comparable: a missing key gives "", spaces are dropped and letters
        // lowered, so " True" is read as "true".
        auto text = [](const Row& r, const char* key) {
            auto found = r.find(key);
            std::string v = found == r.end() ? std::string() : found->second;
            v.erase(std::remove_if(v.begin(), v.end(), [](char c) { return c == ' '; }), v.end());
            std::transform(v.begin(), v.end(), v.begin(),
                           [](char c) { return char(std::tolower(c)); });
            return v;
        };
        std::vector<std::string> numbers;
        for (auto& r : rows(soap("Trans.Client.Requests", {{"Language", "PT"}}, s), "Pedido")) {
            bool flagged = false;
            // One set column out of the three is enough to rule the row out as a draft.
            for (const char* key : {"Marcado", "Validado", "Rejeitado"}) {
                flagged = flagged || text(r, key) == "1" || text(r, key) == "true";
            }
            const std::string agenda = text(r, "Agenda");
            if (!flagged && (agenda.empty() || agenda == "0")) {
                numbers.push_back(r.at("Pedido"));
            }
        }
        return numbers;
    };
    const std::vector<std::string> before = drafts();
    // An assertion, because front() below is undefined on an empty list.
    ASSERT_FALSE(before.empty());
    arm(R"({"action":"Trans.Client.Cancel","kind":"lost"})");
    Answer lost = soap("Trans.Client.Cancel", {{"Language", "PT"}, {"Pedido", before.front()}}, s);
    // A status of 0 is also what "drop" gives; only the second listing shows that the cancel was
    // carried out.
    EXPECT_EQ(lost.status, 0);
    const std::vector<std::string> after = drafts();
    // The count and the missing number belong together: one draft fewer, and it is the one that
    // was cancelled.
    EXPECT_EQ(after.size() + 1, before.size());
    EXPECT_EQ(std::find(after.begin(), after.end(), before.front()), after.end());
}

TEST_F(FaultTest, CountPathSlowAndStallFaults) {
    std::string s = login();
    // Armed by path, the fault hits whatever action comes next there. With count 2 the Requests
    // and the first Combined call fail, and the third call is answered normally.
    arm(R"({"path":"/service.asmx","kind":"error","text":"1","count":2})");
    EXPECT_EQ(value(soap("Trans.Client.Requests", {{"Language", "PT"}}, s), "Error"), "1");
    EXPECT_EQ(value(soap("Trans.Combined", {{"Language", "PT"}}, s), "Error"), "1");
    EXPECT_EQ(value(soap("Trans.Combined", {{"Language", "PT"}}, s), "Error"), "0");

    arm(R"({"action":"Trans.Client.History","kind":"slow","delayMs":1500})");
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(value(soap("Trans.Client.History", history(), s), "Error"), "0");
    // The bound is 100 ms below the armed delay, which leaves room for timer differences between
    // the two sides.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));

    arm(R"({"action":"Trans.Client.History","kind":"stall","delayMs":500})");
    Answer stalled = soap("Trans.Client.History", history(), s);
    // Only the missing document is checked; the status and the time taken are left open.
    EXPECT_EQ(stalled.doc, nullptr);

    // Refused control requests.
    for (const char* body : {"{", R"({"kind":"slow"})", R"({"action":"A","kind":"melt"})",
                             R"({"action":"A","path":"/x","kind":"slow"})",
                             R"({"action":"A","kind":"slow","count":0})"}) {
        // Posted directly because arm returns nothing. The bodies are, in turn, broken JSON, no
        // target, an unknown kind, both an action and a path, and a count of zero.
        auto res = client()->Post("/_control/fault", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << body;
    }
}

TEST_F(FaultTest, StreamFaultsBreakTheAssistantAnswer) {
    std::string s = login();
    // Logs in again to read the user, company and server fields, but sends the session of the
    // first login. The result is empty when the connection breaks, which the drop case relies on.
    auto ask = [&]() {
        Answer who = soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                                {"Email", kAna},
                                                {"Password", kPassword},
                                                {"CelularId", "Mobile"}});
        // nlohmann::json keeps its keys sorted, so the order written here is not the order sent.
        nlohmann::json q{{"prompt", "Olá"},
                         {"user", value(who, "user")},
                         {"empresa", value(who, "Enterprise")},
                         {"sessao", s},
                         {"nivel", "7"},
                         {"servidor", value(who, "Server")},
                         {"lingua", "pt-PT"},
                         {"modulo", "Transportes"},
                         {"programa", "Nortiva"},
                         {"modelo", "medio"},
                         {"quem", "app_carvela"},
                         {"query", ""},
                         {"file_id", nullptr},
                         {"ficheiro", ""},
                         {"humor", "0"},
                         {"modo_teste", false}};
        return client()->Post("/stream", q.dump(), "application/json; charset=utf-8");
    };
    // "a\nb\n" is first cut to "a\nb" and then gives "b". Without any line end, npos + 1 wraps to
    // 0 and the whole text is returned; an empty body gives "".
    auto last_line = [](const std::string& body) {
        std::string trimmed = body.substr(0, body.find_last_not_of('\n') + 1);
        return trimmed.substr(trimmed.find_last_of('\n') + 1);
    };
    arm(R"({"path":"/stream","kind":"truncated"})");
    auto truncated = ask();
    ASSERT_TRUE(truncated);
    // With exceptions turned off, a line cut short gives a discarded value instead of throwing.
    EXPECT_TRUE(nlohmann::json::parse(last_line(truncated->body), nullptr, false).is_discarded());

    arm(R"({"path":"/stream","kind":"error","text":"Serviço em manutenção"})");
    auto detail = nlohmann::json::parse(last_line(ask()->body));
    EXPECT_EQ(detail["detail"], "Serviço em manutenção");

    arm(R"({"path":"/stream","kind":"badutf8"})");
    EXPECT_FALSE(valid_utf8(ask()->body));

    arm(R"({"path":"/stream","kind":"html503"})");
    EXPECT_EQ(ask()->status, 503);

    arm(R"({"path":"/stream","kind":"drop"})");
    EXPECT_FALSE(ask());

    // Nothing is armed now, so a complete answer also proves that the five faults above were used
    // up.
    auto fine = ask();
    ASSERT_TRUE(fine);
    EXPECT_EQ(nlohmann::json::parse(last_line(fine->body))["fim"], 1);
}

TEST(Certificates, AreCreatedOnceAndNameLocalhostAndTheLoopbackAddress) {
    // The process id keeps test programs running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() /
               ("carvela-backoffice-tls-" + std::to_string(::getpid()));
    // Files left by an earlier process with the same id would be reused, and creation would go
    // untested.
    std::filesystem::remove_all(dir);
    TlsMaterial first = ensure_tls(dir, {"localhost"});
    // Gives the whole file, or an empty string when it cannot be opened.
    auto read = [&](const char* name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string ca = read("ca.pem");
    EXPECT_NE(ca.find("BEGIN CERTIFICATE"), std::string::npos);
    // Keys are readable by their owner alone; the CA names the hosts it may sign for.
    for (const char* key : {"ca-key.pem", "server-key.pem"}) {
        // The mask leaves out the set-id and sticky bits; the rest must be exactly 0600.
        EXPECT_EQ(std::filesystem::status(dir / key).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << key;
    }
    {
        // The BIO reads from the string's own memory without copying it, so ca must stay alive and
        // unchanged until BIO_free.
        BIO* bio = BIO_new_mem_buf(ca.data(), int(ca.size()));
        X509* authority = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        ASSERT_NE(authority, nullptr);
        // The search from -1 starts at the first extension and returns an index from 0, or a
        // negative number when there is none.
        EXPECT_GE(X509_get_ext_by_NID(authority, NID_name_constraints, -1), 0);
        X509_free(authority);
        BIO_free(bio);
    }
    // Compared with 1 because OpenSSL returns a negative number on error, which would pass as
    // true.
    EXPECT_EQ(X509_check_host(first.certificate.get(), "localhost", 0, 0, nullptr), 1);
    // The address is not in the list passed in; ensure_tls adds it by itself.
    EXPECT_EQ(X509_check_ip_asc(first.certificate.get(), "127.0.0.1", 0), 1);
    // The same directory and hosts must give back the stored certificate, not an equivalent new
    // one.
    TlsMaterial again = ensure_tls(dir, {"localhost"});
    EXPECT_EQ(read("ca.pem"), ca);
    EXPECT_EQ(X509_cmp(first.certificate.get(), again.certificate.get()), 0);
    // Another public host gets a new server certificate from the same CA.
    TlsMaterial other = ensure_tls(dir, {"files.example"});
    EXPECT_EQ(read("ca.pem"), ca);
    EXPECT_EQ(X509_check_host(other.certificate.get(), "files.example", 0, 0, nullptr), 1);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, PrintsItsAddressServesAndStopsCleanlyOnSigterm) {
    auto dir = std::filesystem::temp_directory_path() /
               ("carvela-backoffice-cli-" + std::to_string(::getpid()));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child's standard output becomes the pipe. Both original descriptors are closed, so the
    // pipe ends when the child does.
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Port 0 lets the system choose a free port, which is read from the first printed line.
        // The cast is needed because a variadic call must end in a null char pointer.
        execl(CARVELA_BACKOFFICE_EXE, CARVELA_BACKOFFICE_EXE, "--port", "0", "--http",
              "--transports", "5", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffers copied from the
        // test program.
        _exit(127);
    }
    // While the parent held a write end, fgets would wait forever for a child that died before
    // printing.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char buffer[256] = "";
    ASSERT_NE(fgets(buffer, sizeof buffer, lines), nullptr);  // blocks until the first line
    std::string first(buffer);
    const std::string prefix = "listening on http://127.0.0.1:";
    // rfind from position 0 tests for a prefix without searching further.
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    // stoi stops at the line end that fgets leaves in the buffer.
    int port = std::stoi(first.substr(prefix.size()));
    ASSERT_NE(fgets(buffer, sizeof buffer, lines), nullptr);
    std::string second(buffer);
    ASSERT_EQ(second.rfind("control token ", 0), 0u) << second;
    // "control token " is 14 characters long; taking 32 after it leaves the line end out.
    const std::string token = second.substr(14, 32);
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    auto health = c.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    // The control requests answer only to this run's token.
    for (const std::string& offered : {std::string(), std::string("0123"), token}) {
        httplib::Headers headers;
        // An empty value sends no header at all, so the cases are a missing, a wrong and the right
        // token.
        if (!offered.empty()) {
            headers.emplace("X-Control-Token", offered);
        }
        auto reset = c.Post("/_control/reset", headers, "{}", "application/json");
        ASSERT_TRUE(reset);
        EXPECT_EQ(reset->status, offered == token ? 200 : 403) << offered;
    }
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a program that handled the signal and returned from one that the signal killed, which
    // has no exit code.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Closed only after the child has ended, so that anything it prints while stopping still has a
    // reader.
    fclose(lines);
    std::filesystem::remove_all(dir);

    EXPECT_NE(
        std::system((std::string(CARVELA_BACKOFFICE_EXE) + " --port x >/dev/null 2>&1").c_str()),
        0);
}

TEST_F(FaultTest, ReceivedActionsAreCountedWhateverTheAnswer) {
    auto received = [&](const char* action) {
        auto res = client()->Get(std::string("/_control/received?action=") + action);
        EXPECT_TRUE(res);
        // -1 stands for no answer or no count, so a failed query cannot pass for a count of 0.
        return res ? nlohmann::json::parse(res->body).value("count", -1) : -1;
    };
    std::string s = login();
    // Other tests send this action to the same server, so 0 here depends on the count starting
    // afresh for each test.
    EXPECT_EQ(received("Trans.Combined"), 0);
    soap("Trans.Combined", {{"Language", "PT"}}, s);
    arm(R"({"action":"Trans.Combined","kind":"drop"})");
    soap("Trans.Combined", {{"Language", "PT"}}, s);
    // The dropped request counts as well as the answered one.
    EXPECT_EQ(received("Trans.Combined"), 2);
    EXPECT_EQ(received("Trans.Client.Cancel"), 0);
    ASSERT_TRUE(client()->Post("/_control/reset", "{}", "application/json"));
    EXPECT_EQ(received("Trans.Combined"), 0);
    auto unnamed = client()->Get("/_control/received");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->status, 400);
}

}  // namespace
}  // namespace carvela::backoffice::testing

namespace carvela::backoffice::testing {
namespace {

// Answers are compressed at the level asked, for a client that takes the
// coding, and read back as the same text; others get them as they are.
TEST_F(FaultTest, AnswersAreCompressedAsAskedForAClientThatTakesIt) {
    const std::string session = login();
    const std::string plain = soap("Trans.Client.History", history(), session).body;
    // The text must be long enough for the size comparison below to mean something.
    ASSERT_GT(plain.size(), 1000u);
    auto raw = client();
    // Otherwise httplib would unpack the body, and its size would not be that of the bytes sent.
    raw->set_decompress(false);
    const std::string request = envelope(session, "Trans.Client.History", history());
    struct Case {
        // Refusing br with q=0 gives plain text even though gzip is offered: the server does not
        // switch to another coding.
        const char* accept;
        const char* coding;  // "" for none
    } cases[] = {{"gzip, deflate, br", "br"}, {"br;q=0, gzip", ""}, {"identity", ""}};
    for (const Case& c : cases) {
        auto res = raw->Post("/service.asmx",
                             {{"SOAPAction", kNamespace + "Mob"}, {"Accept-Encoding", c.accept}},
                             request, "text/xml; charset=utf-8");
        ASSERT_TRUE(res) << c.accept;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.coding) << c.accept;
        // The length is that of the body as sent, after compression.
        EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()));
        if (std::string(c.coding).empty()) {
            EXPECT_EQ(res->body, plain) << c.accept;
        } else {
            EXPECT_LT(res->body.size(), plain.size() / 3) << c.accept;
        }
    }
    // The client that decompresses reads the same answer.
    EXPECT_EQ(soap("Trans.Client.History", history(), session).body, plain);
}

TEST(Compression, LevelsAreReadFromTheCommandLine) {
    EXPECT_EQ(compression_name(*parse_compression("br:0")), "br:0");
    EXPECT_EQ(compression_name(*parse_compression("gzip:9")), "gzip:9");
    EXPECT_EQ(compression_name(*parse_compression("none")), "none");
    // Levels out of range, an unknown coding, a missing level and an empty text; note that br
    // accepts level 0 and gzip does not.
    for (const char* wrong : {"br:12", "gzip:0", "zstd:3", "br", ""}) {
        EXPECT_FALSE(parse_compression(wrong)) << wrong;
    }
    EXPECT_EQ(compression_name(parse_options({"--compression", "gzip:1"}).options.compression),
              "gzip:1");
    EXPECT_EQ(compression_name(parse_options({}).options.compression), "br:4");
    // A bad value is reported in the error text of the result.
    EXPECT_FALSE(parse_options({"--compression", "fast"}).error.empty());
    // A compressed text is much smaller than the text.
    const std::string text(200000, 'a');
    // Even at gzip's fastest level, 200000 equal letters must shrink below 20000 bytes.
    const auto gz = compress(text, *parse_compression("gzip:1"));
    ASSERT_TRUE(gz);
    EXPECT_LT(gz->size(), text.size() / 10);
}

}  // namespace
}  // namespace carvela::backoffice::testing
