/*
 * Runs one HTTPS server inside the test program and gives the tests the client side of it. The
 * environment binds a port, serves on a separate thread and polls a health path until it answers;
 * its static members then supply the port, directory and control token from which clients are
 * built. A test starts with a reset request, posts an envelope and gets back an Answer holding the
 * status, body and parsed document. Values and rows are read from that document by local element
 * name, so namespace prefixes don't matter.
 */
#include "test_server.h"

#include <unistd.h>

namespace carvela::backoffice::testing {

namespace {
// Registration runs during static initialisation, ahead of RUN_ALL_TESTS. GoogleTest takes
// ownership of the environment, so it must not be deleted here.
[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

// Cuts at the first colon: "soap:Body" gives "Body", and a name without a colon comes back whole.
std::string local_name(const char* name) {
    std::string n(name);
    auto colon = n.find(':');
    return colon == std::string::npos ? n : n.substr(colon + 1);
}

// Text and comments don't count as children here, so <a>text</a> is a leaf.
bool has_element_children(pugi::xml_node node) {
    for (auto c : node.children()) {
        if (c.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

// Joins the text of all descendants in document order, so <a>x<b>y</b></a> gives "xy". The trim is
// applied once, to the joined result.
std::string inner_text(pugi::xml_node node) {
    std::string out;
    for (auto n : node.select_nodes(".//text()")) {
        out += n.node().value();
    }
    return trim(out);
}
}  // namespace

std::string envelope(const std::string& session, const std::string& action, const Params& params) {
    std::string p;
    // Values are escaped but names are written as they stand, so a name must be a valid element
    // name. Order and duplicates are kept.
    for (const auto& [name, value] : params) {
        p += "<" + name + ">" + xml_escape(value) + "</" + name + ">";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
           "<soap:Body><Mob xmlns=\"" +
           kNamespace +
           "\">\n"
           "<Session>" +
           xml_escape(session) +
           "</Session><job><xml xmlns=\"\" ComId=\"carvela-"
           "1718000000000000\">\n<Action>" +
           xml_escape(action) + "</Action>" + p +
           "</xml></job>\n</Mob></soap:Body></soap:Envelope>";
}

void ServerEnvironment::SetUp() {
    // The process id keeps test programs running at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() /
          ("carvela-backoffice-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options options;
    options.port = 0;
    options.data_dir = dir.string();
    server = std::make_unique<Server>(options);
    // Port 0 lets the system choose, so the real port is known after bind. It is stored before the
    // thread starts and before a client is built from it.
    port = server->bind();
    thread = std::thread([] { server->run(); });
    // Wait generously for the server to answer (a loaded machine may be slow).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        auto c = BackOfficeTest_client();
        // A failed connection gives an empty result, which is tested before the status is read;
        // the loop then tries again with a new client.
        if (auto res = c->Get("/health"); res && res->status == 200) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    FAIL() << "the server did not start";
}

void ServerEnvironment::TearDown() {
    // The thread uses the server through the static pointer, so the order matters: stop, wait for
    // run to return, then destroy the server and delete its directory.
    server->stop();
    thread.join();
    server.reset();
    std::filesystem::remove_all(dir);
}

std::unique_ptr<httplib::Client> BackOfficeTest_client() {
    auto c = std::make_unique<httplib::Client>("https://localhost:" +
                                               std::to_string(ServerEnvironment::port));
    // Verification is on, so the server's certificate must chain to the ca.pem in the data
    // directory and match "localhost".
    c->set_ca_cert_path((ServerEnvironment::dir / "ca.pem").c_str());
    c->enable_server_certificate_verification(true);
    c->set_connection_timeout(30, 0);
    c->set_read_timeout(60, 0);
    c->set_default_headers({{"X-Control-Token", ServerEnvironment::server->control_token()}});
    return c;
}

void BackOfficeTest::SetUp() {
    auto res = client()->Post("/_control/reset", "{\"data\":true}", "application/json");
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on data that was
    // not reset.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
}

std::unique_ptr<httplib::Client> BackOfficeTest::client() {
    return BackOfficeTest_client();
}

Answer BackOfficeTest::post_raw(const std::string& path, const std::string& body,
                                const httplib::Headers& headers, const std::string& content_type) {
    Answer answer;
    auto res = client()->Post(path, headers, body, content_type);
    // With no response the default Answer is returned: status 0, empty body, null doc.
    if (!res) {
        return answer;
    }
    answer.status = res->status;
    answer.body = res->body;
    answer.content_type = res->get_header_value("Content-Type");
    auto doc = std::make_shared<pugi::xml_document>();
    // The document is kept when it parses and the body is also valid UTF-8, which the pugixml
    // parse does not check. load_buffer copies the bytes, so doc does not depend on body.
    if (doc->load_buffer(answer.body.data(), answer.body.size(), pugi::parse_default,
                         pugi::encoding_utf8) &&
        valid_utf8(answer.body)) {
        answer.doc = doc;
    }
    return answer;
}

Answer BackOfficeTest::soap(const std::string& action, const Params& params,
                            const std::string& session, const std::string& path) {
    return post_raw(path, envelope(session, action, params), {{"SOAPAction", kNamespace + "Mob"}},
                    "text/xml; charset=utf-8");
}

std::string BackOfficeTest::login(const std::string& email, const std::string& password) {
    Answer a = soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                          {"Email", email},
                                          {"Password", password},
                                          {"CelularId", "Mobile"}});
    // An answer without a Session element gives an empty string, not a test failure, so callers
    // must check it.
    return value(a, "Session");
}

std::string BackOfficeTest::test_login() {
    Answer a = soap("Trans.Test.Login", {{"Profile", "Client"}}, kNil, "/test/service.asmx");
    return value(a, "Session");
}

void BackOfficeTest::arm(const std::string& json) {
    auto res = client()->Post("/_control/fault", json, "application/json");
    // A failed assertion returns from arm but not from the test that called it.
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
}

// The first matching leaf wins over an earlier match with element children. With
// <R><x>1</x></R><R>2</R>, asking for R gives "2"; if no match is a leaf, the first one's joined
// text is used.
std::string BackOfficeTest::value(const Answer& answer, const std::string& name) {
    if (!answer.doc) {
        return {};
    }
    pugi::xml_node first, first_leaf;
    for (auto n : answer.doc->select_nodes("//*")) {
        if (local_name(n.node().name()) != name) {
            continue;
        }
        if (!first) {
            first = n.node();
        }
        if (!first_leaf && !has_element_children(n.node())) {
            first_leaf = n.node();
        }
    }
    pugi::xml_node chosen = first_leaf ? first_leaf : first;
    return chosen ? inner_text(chosen) : std::string();
}

// Each leaf named start opens a row, and its following siblings fill it until the next start. With
// start Id, <Id>1</Id><Name>A</Name><Id>2</Id> gives {Id:1, Name:A} and {Id:2}. Siblings with
// element children are left out, and a repeated name keeps its last value.
std::vector<Row> BackOfficeTest::rows(const Answer& answer, const std::string& start) {
    std::vector<Row> out;
    if (!answer.doc) {
        return out;
    }
    for (auto n : answer.doc->select_nodes("//*")) {
        pugi::xml_node node = n.node();
        if (local_name(node.name()) != start || has_element_children(node)) {
            continue;
        }
        Row row{{start, inner_text(node)}};
        for (auto s = node.next_sibling(); s; s = s.next_sibling()) {
            if (s.type() != pugi::node_element) {
                continue;
            }
            std::string key = local_name(s.name());
            if (key == start) {
                break;
            }
            if (!has_element_children(s)) {
                row[key] = inner_text(s);
            }
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace carvela::backoffice::testing
