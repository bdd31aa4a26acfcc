// The assistant stream, the print server and the file server.
#include "test_server.h"

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

namespace carvela::backoffice::testing {
namespace {

using nlohmann::json;

struct Stream {
    int status = 0;
    // Filled from raw once the transfer is over. A line that is not JSON stays in the list as a
    // discarded value, so counts and positions still match the reply.
    std::vector<json> lines;
    // Number of complete lines received when each chunk arrived.
    std::vector<size_t> lines_at_chunk;
    std::string raw;
};

class AssistantTest : public BackOfficeTest {
protected:
    // Builds a complete body that tests can spoil one field at a time. The user's fields come from
    // a fresh kAna login while the session is the caller's, so a real user can be paired with an
    // unknown session.
    static json question(const std::string& prompt, const std::string& session,
                         const std::string& locale = "pt-PT") {
        Answer a = soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                              {"Email", kAna},
                                              {"Password", kPassword},
                                              {"CelularId", "Mobile"}});
        return json{{"prompt", prompt},
                    {"user", value(a, "user")},
                    {"empresa", value(a, "Enterprise")},
                    {"sessao", session},
                    {"nivel", value(a, "level")},
                    {"servidor", value(a, "Server")},
                    {"lingua", locale},
                    {"modulo", "Transportes"},
                    {"programa", "Nortiva"},
                    {"modelo", "rapido"},
                    {"quem", "app_carvela"},
                    {"query", ""},
                    {"file_id", nullptr},
                    {"ficheiro", ""},
                    {"humor", "0"},
                    {"modo_teste", false}};
    }

    static Stream ask(const json& body) {
        Stream out;
        httplib::Request request;
        request.method = "POST";
        request.path = "/stream";
        request.headers = {{"Accept", "application/x-ndjson"},
                           {"x-ai-stream", "1"},
                           {"Content-Type", "application/json; charset=utf-8"}};
        request.body = body.dump();
        // Receiving by chunk makes the order of arrival visible. The count covers raw from its
        // start: chunks "a\n" and "b\nc\n" record 1 and 3. Returning true keeps the transfer
        // going.
        request.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
            out.raw.append(data, n);
            out.lines_at_chunk.push_back(
                static_cast<size_t>(std::count(out.raw.begin(), out.raw.end(), '\n')));
            return true;
        };
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        auto c = client();
        // A failed transfer leaves status at 0 and lines empty, though raw may hold what arrived
        // before the break.
        if (!c->send(request, response, error)) {
            return out;
        }
        out.status = response.status;
        // For "a\nb\nc" the loop cuts "a" (start 0, end 1) and "b" (start 2, end 3), then finds no
        // newline from position 4 on. The tail "c" is left out of lines.
        size_t start = 0;
        for (size_t end = out.raw.find('\n'); end != std::string::npos;
             start = end + 1, end = out.raw.find('\n', start)) {
            out.lines.push_back(json::parse(out.raw.substr(start, end - start), nullptr, false));
        }
        return out;
    }
};

TEST_F(AssistantTest, ProgressLinesArriveBeforeTheFinalAnswer) {
    Stream s = ask(question("Quais são os próximos transportes?", login()));
    ASSERT_EQ(s.status, 200);
    ASSERT_GE(s.lines.size(), 2u);
    EXPECT_EQ(s.lines.front()["fim"], 0);
    EXPECT_FALSE(s.lines.front()["resposta"].get<std::string>().empty());
    const json& last = s.lines.back();
    EXPECT_EQ(last["fim"], 1);
    EXPECT_NE(last["resposta"].get<std::string>().find("<table>"), std::string::npos);
    EXPECT_FALSE(last["request_id"].get<std::string>().empty());
    // Lines come in separate chunks: some chunk held a progress line but not yet the answer.
    ASSERT_FALSE(s.lines_at_chunk.empty());
    // With three lines and a first chunk holding one, 1 < 3 passes; a reply delivered whole would
    // record 3 in its first chunk and fail.
    EXPECT_LT(s.lines_at_chunk.front(), s.lines.size());
    EXPECT_GE(s.lines_at_chunk.front(), 1u);
}

TEST_F(AssistantTest, AnswersFollowTheLanguageAndCiteTheCustomersDocuments) {
    std::string session = login();
    Stream english = ask(question("How many transports did I have?", session, "en-GB"));
    ASSERT_FALSE(english.lines.empty());
    EXPECT_NE(english.lines.back()["resposta"].get<std::string>().find("In the last 30 days"),
              std::string::npos);

    Stream documents = ask(question("Mostre os CMR recentes", session));
    ASSERT_FALSE(documents.lines.empty());
    const json& last = documents.lines.back();
    // Asserted before the read, because operator[] on a const json must not be given a missing
    // key.
    ASSERT_TRUE(last.contains("attachments"));
    ASSERT_FALSE(last["attachments"].empty());
    // The port is the test server's own, so an address with another port fails. The name is hex
    // digits and hyphens, an underscore, then digits, as in 0a1b-2c_3.pdf.
    const std::regex file("^https://localhost:" + std::to_string(port()) +
                          "/File/[0-9a-fA-F-]+_[0-9]+\\.pdf$");
    std::set<std::string> distinct;
    for (const auto& a : last["attachments"]) {
        std::string url = a["url"].get<std::string>();
        // Cuts the leading blanks, then the trailing ones: " ab " becomes "ab ", whose last
        // non-blank is at 1, so 2 characters are kept.
        url = url.substr(url.find_first_not_of(' '));
        url = url.substr(0, url.find_last_not_of(' ') + 1);
        EXPECT_TRUE(std::regex_match(url, file)) << a.dump();
        distinct.insert(url);
    }
    // One document is listed twice (once with blanks around its address).
    EXPECT_EQ(distinct.size() + 1, last["attachments"].size());
    ASSERT_TRUE(last.contains("document_url"));
    EXPECT_TRUE(std::regex_match(last["document_url"].get<std::string>(), file));
}

// Refusals come at two levels: a bad session or user is answered inside the stream with a detail
// field, a bad model or body by the HTTP status.
TEST_F(AssistantTest, ClearHistoryAndBadSessionsAndBadBodies) {
    Stream cleared = ask(question("command clear history", login()));
    ASSERT_FALSE(cleared.lines.empty());
    EXPECT_EQ(cleared.lines.back()["tipo"], "history_cleared");

    Stream unknown = ask(question("Olá", new_guid()));
    ASSERT_EQ(unknown.status, 200);
    ASSERT_EQ(unknown.lines.size(), 1u);
    EXPECT_FALSE(unknown.lines[0]["detail"].get<std::string>().empty());

    // Session and user are each well formed but do not belong together. at(0) throws on an empty
    // reply, which fails the test instead of reading past the end.
    json wrong_user = question("Olá", login());
    wrong_user["user"] = "1";
    EXPECT_TRUE(ask(wrong_user).lines.at(0).contains("detail"));

    json bad_model = question("Olá", login());
    bad_model["modelo"] = "grande";
    EXPECT_EQ(ask(bad_model).status, 422);
    // Sent without ask(), which dumps a json value and so cannot produce a malformed body.
    auto res = client()->Post("/stream", "{not json", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
}

class DocumentsTest : public BackOfficeTest {};

TEST_F(DocumentsTest, InvoicePrintAddressOpensARealPdfOnlyWithItsKey) {
    std::string s = login();
    Answer history = soap("Trans.Client.History",
                          {{"Language", "PT"},
                           {"Data_Inicio", iso_date(add_days(today(), -120))},
                           {"Data_Fim", iso_date(today())}},
                          s);
    std::string agenda;
    // Stops at the first transport whose Documento_Cliente is above 0, the condition used here for
    // having an invoice to print.
    for (const auto& r : rows(history, "Agenda")) {
        Answer detail =
            soap("Trans.Client.Detail", {{"Language", "PT"}, {"Agenda", r.at("Agenda")}}, s);
        if (std::stoll(value(detail, "Documento_Cliente")) > 0) {
            agenda = r.at("Agenda");
            break;
        }
    }
    ASSERT_FALSE(agenda.empty());
    Answer a = soap("Trans.Client.Invoice", {{"Language", "PT"}, {"Agenda", agenda}}, s);
    ASSERT_EQ(value(a, "Error"), "0");
    // Six values come straight from the invoice answer; c alone is fixed by the test. The refusals
    // below each change one parameter on a copy, so the others stay valid.
    httplib::Params query{{"s", value(a, "Sessao")},         {"e", value(a, "Empresa")},
                          {"t", value(a, "Tipo_Documento")}, {"d", value(a, "Documento")},
                          {"p", value(a, "Pais")},           {"c", "pt-PT"},
                          {"r", value(a, "Relatorio")}};
    auto get = [&](const httplib::Params& q) {
        return client()->Get("/print?" + httplib::detail::params_to_query_str(q));
    };
    auto pdf = get(query);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    // rfind with position 0 looks at the start alone and gives 0 or npos, so this tests a prefix.
    EXPECT_EQ(pdf->body.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf->body.find("%%EOF"), std::string::npos);

    auto other = query;
    other.find("d")->second = "1";
    EXPECT_EQ(get(other)->status, 403);
    auto forged = query;
    forged.find("s")->second = new_guid();
    EXPECT_EQ(get(forged)->status, 403);
    auto missing = query;
    // An absent parameter is answered with 400, unlike the 403 for a complete request whose values
    // do not match.
    missing.erase("c");
    EXPECT_EQ(get(missing)->status, 400);
    // Another account asking for the same transport must get an error, so knowing an Agenda number
    // is not enough to obtain a print address.
    EXPECT_NE(
        value(soap("Trans.Client.Invoice", {{"Language", "PT"}, {"Agenda", agenda}}, login(kRui)),
              "Error"),
        "0");
}

TEST_F(DocumentsTest, AttachmentsAreRealPdfsOnTheFileServer) {
    std::string s = login();
    std::string url;
    for (const auto& r : rows(soap("Trans.Client.History",
                                   {{"Language", "PT"},
                                    {"Data_Inicio", iso_date(add_days(today(), -120))},
                                    {"Data_Fim", iso_date(today())}},
                                   s),
                              "Agenda")) {
        auto files =
            rows(soap("Trans.Client.Files", {{"Language", "PT"}, {"Agenda", r.at("Agenda")}}, s),
                 "Ficheiro");
        if (!files.empty()) {
            // url stays empty when no transport has a file, and the address check below then
            // fails, so that check also proves something was found.
            url = files[0].at("URL");
            EXPECT_TRUE(files[0].count("Nome_Ficheiro"));
            break;
        }
    }
    std::smatch m;
    // m keeps iterators into url, so url must stay unchanged while m is used. Group 1 is the path
    // without scheme, host and port, which lets client() fetch it whatever port the address names.
    ASSERT_TRUE(std::regex_match(
        url, m, std::regex("^https://localhost:[0-9]+(/File/[0-9a-fA-F-]+_[0-9]+\\.pdf)$")))
        << url;
    auto pdf = client()->Get(m[1].str());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->status, 200);
    EXPECT_EQ(pdf->body.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(client()->Get("/File/0000-dead_1.pdf")->status, 404);
}

}  // namespace
}  // namespace carvela::backoffice::testing
