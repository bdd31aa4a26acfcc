// The SOAP service: envelope checks, sign-in, every action and the state it keeps.
#include "test_server.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <regex>
#include <set>

namespace carvela::backoffice::testing {
namespace {

// Hex digits of either case pass, in groups of 8-4-4-4-12. A GUID made only of zeros passes too,
// which is why the sign-in test also compares the session with kNil.
const std::regex kGuid("^[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}$");

// Dates count from the current day, so the periods asked for below move with the calendar:
// day(-30) is thirty days ago, day(0) is today and day(3) is still to come.
std::string day(int offset) {
    return iso_date(add_days(today(), offset));
}

// A money text with a point ("-12.3456", "7.5") in ten-thousandths; "" is 0.
long long ten_thousandths(const std::string& text) {
    // This has to come before the rest: std::stoll throws on a text without digits, and the
    // finance rows do hold empty amounts.
    if (text.empty()) {
        return 0;
    }
    // The sign is taken off first and put back at the end, so that whole part and fraction add up
    // on the same side of zero. "-0.5" becomes 0 * 10000 + 5000 and then -5000; parsing "-0"
    // directly would lose the minus.
    bool negative = text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    size_t point = digits.find('.');
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    // Pads on the right, since the digits are decimals: "7.5" gives "5000" and so 75000, and a
    // text without a point gives "0000". Digits after the fourth are cut, not rounded.
    fraction.resize(4, '0');
    long long value = std::stoll(digits.substr(0, point)) * 10000 + std::stoll(fraction);
    return negative ? -value : value;
}

class SoapTest : public BackOfficeTest {};

// Signs in with a hand-written parameter list, so that the whole answer can be checked and not
// just the session. The order of the parameters is that of the list.
TEST_F(SoapTest, ExactEnvelopeSignsInWithEveryElementTheSessionReads) {
    Answer a = soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                          {"Email", kAna},
                                          {"Password", kPassword},
                                          {"CelularId", "Mobile"}});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.content_type, "text/xml; charset=utf-8");
    EXPECT_EQ(value(a, "Error"), "0");
    EXPECT_TRUE(std::regex_match(value(a, "Session"), kGuid));
    EXPECT_NE(value(a, "Session"), kNil);
    EXPECT_GT(std::stoi(value(a, "Entity")), 0);
    EXPECT_FALSE(value(a, "Enterprise").empty());
    EXPECT_NE(value(a, "Enterprise"), "?");
    for (const char* name : {"user", "Server", "Name", "Country", "VatNumber", "Langue"}) {
        EXPECT_FALSE(value(a, name).empty()) << name;
    }
    EXPECT_EQ(value(a, "level"), "7");
    // A second account signs in with capitals and surrounding spaces in its address, so the
    // service has to trim the address and ignore its case. The different level shows that the
    // answer depends on the account.
    EXPECT_EQ(value(soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                               {"Email", " RUI.COSTA@cliente.example "},
                                               {"Password", kPassword},
                                               {"CelularId", "Mobile"}}),
                    "level"),
              "3");
}

// A refused sign-in is still an HTTP 200: the refusal is in Error, and Session comes back empty.
// Both causes share code 1, so the answer does not tell whether the address exists.
TEST_F(SoapTest, WrongPasswordOrUnknownUserGivesErrorOne) {
    // The braces only deduce a list if both pairs have the same type, hence the explicit
    // std::string around each literal.
    for (auto [email, password] : {std::pair{kAna, std::string("carvela#2026")},
                                   std::pair{std::string("nobody@cliente.example"), kPassword}}) {
        Answer a = soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                              {"Email", email},
                                              {"Password", password},
                                              {"CelularId", "Mobile"}});
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(value(a, "Error"), "1");
        EXPECT_EQ(value(a, "Session"), "");
    }
}

// Requests broken at the envelope or HTTP level get a fault with a faultstring, unlike refused
// actions, which answer with a non-zero Error.
TEST_F(SoapTest, BrokenRequestsGetASoapFault) {
    const httplib::Headers action{{"SOAPAction", kNamespace + "Mob"}};
    // The well-formed request that most cases start from. Each of those spoils one thing in it or
    // in its headers, so the failure can be put down to that one change.
    const std::string login = envelope(kNil, "Trans.Test.Login", {{"Profile", "Client"}});
    // The byte C3 opens a two-byte UTF-8 sequence and 28 cannot continue it, which makes the text
    // invalid wherever it is inserted. The content type is the one case refused with 415; the
    // others give 500.
    struct Case {
        const char* what;
        std::string body;
        httplib::Headers headers;
        std::string content_type;
        int status;
    } cases[] = {
        {"not XML", "<soap:Envelope", action, "text/xml; charset=utf-8", 500},
        {"not an envelope", "<?xml version=\"1.0\"?><Mob/>", action, "text/xml; charset=utf-8",
         500},
        {"other namespace", std::regex_replace(login, std::regex("ws\\.carvela"), "other"), action,
         "text/xml; charset=utf-8", 500},
        {"no action", std::regex_replace(login, std::regex("<Action>.*</Action>"), ""), action,
         "text/xml; charset=utf-8", 500},
        {"invalid UTF-8", login.substr(0, 60) + "\xC3\x28" + login.substr(60), action,
         "text/xml; charset=utf-8", 500},
        {"wrong SOAPAction",
         login,
         {{"SOAPAction", kNamespace + "Other"}},
         "text/xml; charset=utf-8",
         500},
        {"wrong content type", login, action, "application/json", 415},
    };
    for (const auto& c : cases) {
        Answer a = post_raw("/test/service.asmx", c.body, c.headers, c.content_type);
        EXPECT_EQ(a.status, c.status) << c.what;
        EXPECT_FALSE(value(a, "faultstring").empty()) << c.what;
    }
    // The server is still there.
    EXPECT_FALSE(test_login().empty());
}

// An unknown session gets a code of its own, neither success nor the 1 of a failed sign-in. That
// code is kept in a variable and compared again below, so the test does not depend on its value.
TEST_F(SoapTest, SessionsAreCheckedAndBoundToTheirEndpoint) {
    Params history{{"Language", "PT"}, {"Data_Inicio", day(-90)}, {"Data_Fim", day(1)}};
    std::string unknown = value(soap("Trans.Client.History", history, new_guid()), "Error");
    EXPECT_FALSE(unknown.empty());
    EXPECT_NE(unknown, "0");
    EXPECT_NE(unknown, "1");

    // This session is valid at the test endpoint only. Used at the default endpoint, it has to
    // fail with the same code as a session that was never issued.
    std::string test = test_login();
    ASSERT_TRUE(std::regex_match(test, kGuid));
    Answer on_test = soap("Trans.Client.History", history, test, "/test/service.asmx");
    EXPECT_EQ(value(on_test, "Error"), "0");
    EXPECT_FALSE(rows(on_test, "Agenda").empty());
    EXPECT_EQ(value(soap("Trans.Client.History", history, test), "Error"), unknown);

    // The sign-in is repeated by hand because test_login() returns only the session, while
    // Enterprise, level and Entity are checked here.
    Answer test_answer =
        soap("Trans.Test.Login", {{"Profile", "Client"}}, kNil, "/test/service.asmx");
    EXPECT_EQ(value(test_answer, "Enterprise"), "x");
    EXPECT_EQ(value(test_answer, "level"), "7");
    EXPECT_GT(std::stoi(value(test_answer, "Entity")), 0);
    // The same action without the test path goes to the default endpoint, where the test sign-in
    // must not work.
    EXPECT_NE(value(soap("Trans.Test.Login", {{"Profile", "Client"}}), "Error"), "0");
}

TEST_F(SoapTest, UnexpectedOrMissingParametersAreRefused) {
    // The session is valid, so the refusals below come from the request itself: first a missing
    // Language, then a parameter the action does not know, then an action that does not exist.
    std::string s = login();
    EXPECT_NE(value(soap("Trans.Client.Requests", {}, s), "Error"), "0");
    EXPECT_NE(
        value(soap("Trans.Client.Requests", {{"Language", "PT"}, {"Extra", "1"}}, s), "Error"),
        "0");
    EXPECT_NE(value(soap("Trans.Client.Nothing", {{"Language", "PT"}}, s), "Error"), "0");
}

// Table-driven: a case holds an action, its parameters, the element that rows() is given to find
// the rows, and the fields a row must have. A new action needs just another entry.
TEST_F(SoapTest, EveryActionAnswersWithTheElementsItsReaderNeeds) {
    std::string s = login();
    struct Case {
        std::string action;
        Params params;
        std::string start;
        std::vector<std::string> fields;
    };
    Answer history =
        soap("Trans.Client.History",
             {{"Language", "PT"}, {"Data_Inicio", day(-120)}, {"Data_Fim", day(30)}}, s);
    auto transports = rows(history, "Agenda");
    ASSERT_GT(transports.size(), 20u);
    // Trans.Client.Detail needs the number of a real transport, so one is taken from the history
    // before the table is built, because the table copies the value. The loop does not stop at a
    // match, so the last transport in state F is used.
    std::string agenda;
    for (const auto& t : transports) {
        if (t.at("Estado") == "F") {
            agenda = t.at("Agenda");
        }
    }
    std::vector<Case> cases = {
        {"Trans.Client.History",
         {{"Language", "PT"}, {"Data_Inicio", day(-30)}, {"Data_Fim", day(1)}},
         "Agenda",
         {"Estado", "Estado_Descricao", "Guia_Transporte", "Cidade_Origem", "Cidade_Destino",
          "Pais_Origem", "Pais_Destino", "Nome_Origem", "Nome_Destino", "Data_Origem",
          "Data_Destino", "Tipo_Carga_Descricao", "Quantidade", "Chave", "Reboque", "Reboque2"}},
        {"Trans.Client.Requests",
         {{"Language", "PT"}},
         "Pedido",
         {"Combinado", "Nome_Origem", "Nome_Destino", "Pais_Origem", "Pais_Destino",
          "Tipo_Carga_Descricao", "Quantidade", "Quantidade_Fretes", "Data_Origem",
          "Guia_Transporte", "Agenda", "Marcado", "Validado", "Rejeitado", "Cidade_Origem",
          "Cidade_Destino", "Preco", "Telefone_Origem", "Telefone_Destino"}},
        {"Trans.Client.Detail",
         {{"Language", "PT"}, {"Agenda", agenda}},
         "Agenda",
         {"Documento_Cliente", "Morada_Origem", "Telefone_Origem", "Telemovel_Destino",
          "Quantidade_Origem", "Quantidade_Destino", "Guia_Remessa", "Chave"}},
        {"Trans.Combined",
         {{"Language", "GB"}},
         "Combinado",
         {"Cidade_Origem", "Cidade_Destino", "Tipo_Carga_Descricao", "Preco", "Quantidade",
          "Nome_Origem", "Nome_Destino", "Pais_Origem", "Pais_Destino"}},
        {"Trans.Finance.Statement",
         {{"Language", "PT"}, {"Data_Inicio", day(-60)}, {"Data_Fim", day(0)}, {"Morada", "%"}},
         "Empresa",
         {"Data_Movimento", "Descricao", "Valor_Debito", "Valor_Credito", "Documento", "Sistema",
          "Anulado"}},
        {"Trans.Finance.Debt",
         {{"Language", "PT"}, {"Data_Inicio", day(-60)}, {"Data_Fim", day(0)}, {"Morada", "%"}},
         "Empresa",
         {"Data_Documento", "Data_Vencimento", "Descricao", "Valor_Total", "Valor_Divida",
          "Documento", "Sistema", "Anulado"}},
        {"Trans.Finance.Addresses", {{"Language", "PT"}}, "Codigo_Morada", {"Morada"}},
    };
    for (const auto& c : cases) {
        Answer a = soap(c.action, c.params, s);
        // Asserts rather than expects: after an error or an empty list the field loop would have
        // nothing to run over and would pass without checking a row.
        ASSERT_EQ(value(a, "Error"), "0") << c.action;
        auto list = rows(a, c.start);
        ASSERT_FALSE(list.empty()) << c.action;
        for (const auto& row : list) {
            for (const auto& f : c.fields) {
                // Only the presence of the element counts; an empty value is accepted. The message
                // names the action and the field, as one line serves the whole table.
                EXPECT_TRUE(row.count(f)) << c.action << " lacks " << f;
            }
        }
    }
    // Detail answers with one row for a known number. For a number that finds nothing it gives no
    // rows, and Error is not looked at in that case.
    EXPECT_EQ(
        rows(soap("Trans.Client.Detail", {{"Language", "PT"}, {"Agenda", agenda}}, s), "Agenda")
            .size(),
        1u);
    EXPECT_TRUE(
        rows(soap("Trans.Client.Detail", {{"Language", "PT"}, {"Agenda", "1"}}, s), "Agenda")
            .empty());
}

TEST_F(SoapTest, ThePlanningMovesATransportToAnotherStatus) {
    std::string s = login();
    // The same period is used before and after the move, so the two lists can be compared row by
    // row.
    const Params period = {{"Language", "PT"}, {"Data_Inicio", day(-120)}, {"Data_Fim", day(30)}};
    auto before = rows(soap("Trans.Client.History", period, s), "Agenda");
    ASSERT_FALSE(before.empty());
    const std::string agenda = before.front().at("Agenda");
    // Posts a JSON body to the control endpoint, outside the SOAP service. When no response
    // arrives the result is 0, which matches none of the expected codes, so a lost connection
    // fails the check instead of crashing it.
    auto move = [&](const std::string& body) {
        auto res = client()->Post("/_control/transport", body, "application/json");
        return res ? res->status : 0;
    };
    // The number is spliced in without quotes because the endpoint wants a JSON number; the quoted
    // "1" further down is answered with 400.
    EXPECT_EQ(move(R"({"company":"ATL01","agenda":)" + agenda +
                   R"(,"status":"C","description":"Em curso"})"),
              200);
    auto after = rows(soap("Trans.Client.History", period, s), "Agenda");
    // The changed row must still come first. This is asserted before its state is read, since
    // otherwise the next two checks could look at a different transport.
    ASSERT_EQ(after.front().at("Agenda"), agenda);
    EXPECT_EQ(after.front().at("Estado"), "C");
    EXPECT_EQ(after.front().at("Estado_Descricao"), "Em curso");
    // Well-formed bodies that name an unknown company or transport give 404, while a wrong type or
    // a text that is not JSON gives 400.
    EXPECT_EQ(move(R"({"company":"NOPE","agenda":1,"status":"C","description":"x"})"), 404);
    EXPECT_EQ(move(R"({"company":"ATL01","agenda":-5,"status":"C","description":"x"})"), 404);
    EXPECT_EQ(move(R"({"company":"ATL01","agenda":"1","status":"C","description":"x"})"), 400);
    EXPECT_EQ(move("not json"), 400);
}

TEST_F(SoapTest, SummaryHasOneSummaryRowChartsAndMoneyOnlyForLevelSeven) {
    Answer a = soap("Trans.Client.Summary", {{"Language", "PT"}}, login());
    auto summary = rows(a, "Resumo");
    ASSERT_EQ(summary.size(), 1u);
    for (const char* f : {"Transportes", "Proximos", "Rascunhos", "Pendentes", "Aceites",
                          "Realizados", "NaoFacturados", "Divida", "PorFacturar", "Actualizado"}) {
        EXPECT_TRUE(summary[0].count(f)) << f;
    }
    // Several rows share one chart name, as each is one point of a chart. The set folds them
    // together, and comparing whole sets catches an extra chart as well as a missing one.
    std::set<std::string> charts;
    for (const auto& row : rows(a, "Grafico")) {
        charts.insert(row.at("Grafico"));
        EXPECT_TRUE(row.count("Carga") && row.count("Valor"));
    }
    EXPECT_EQ(charts, (std::set<std::string>{"Todos", "Dias30", "Peso30"}));
    auto limited = rows(soap("Trans.Client.Summary", {{"Language", "PT"}}, login(kRui)), "Resumo");
    ASSERT_EQ(limited.size(), 1u);
    // The element has to be absent, not merely empty: count() would also find an empty Divida.
    EXPECT_FALSE(limited[0].count("Divida"));
}

// Follows requests through their life: the list first has to show each state, then one draft is
// saved, updated and confirmed, and a second draft is saved and cancelled.
TEST_F(SoapTest, RequestsCoverEveryStateAndDraftsCanBeSavedUpdatedConfirmedAndCancelled) {
    std::string s = login();
    // Flags may be written as "1" or as "true", in any case and with spaces around them, so both
    // spellings are read here.
    auto flag = [](const Row& r, const char* k) {
        std::string v = lower_ascii(trim(r.at(k)));
        return v == "1" || v == "true";
    };
    // The order of the tests decides the state of a row with several flags: rejected wins over
    // validated, and validated over marked. A row with none of them is a draft. A validated row
    // counts as registered only if its Agenda is above 0.
    int drafts = 0, required = 0, registered = 0, rejected = 0;
    for (const auto& r : rows(soap("Trans.Client.Requests", {{"Language", "PT"}}, s), "Pedido")) {
        if (flag(r, "Rejeitado")) {
            ++rejected;
        } else if (flag(r, "Validado")) {
            registered += std::stoi(r.at("Agenda")) > 0;
        } else if (flag(r, "Marcado")) {
            ++required;
        } else {
            ++drafts;
        }
    }
    EXPECT_GT(drafts, 0);
    EXPECT_GT(required, 0);
    EXPECT_GT(registered, 0);
    EXPECT_GT(rejected, 0);

    // at(0) throws on an empty list, which ends the test here rather than sending a form without a
    // valid Combinado.
    std::string combined =
        rows(soap("Trans.Combined", {{"Language", "PT"}}, s), "Combinado").at(0).at("Combinado");
    // Marcar has to stay the last entry, because the update below changes it through back(). With
    // "0" the request is saved as a draft.
    Params form{{"Combinado", combined},        {"Quantidade", "12.5"},
                {"Quantidade_Fretes", "2"},     {"Data_Origem", day(3)},
                {"Nome_Origem", "Armazém Sul"}, {"Nome_Destino", "Cliente Norte"},
                {"Telefone_Origem", "+351 1"},  {"Telefone_Destino", ""},
                {"Guia_Transporte", "G-1"},     {"Marcar", "0"}};
    std::string number = value(soap("Trans.CustomerRequest.Save", form, s), "Pedido");
    ASSERT_GE(std::stoi(number), 1);
    // Asks the service for the list again on each call, so it shows the current state and not that
    // of an earlier call. The row is returned as a copy, and nullopt means the request is not
    // listed.
    auto find = [&](const std::string& n) -> std::optional<Row> {
        for (auto& r : rows(soap("Trans.Client.Requests", {{"Language", "PT"}}, s), "Pedido")) {
            if (r.at("Pedido") == n) {
                return r;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(find(number));
    EXPECT_EQ(find(number)->at("Nome_Origem"), "Armazém Sul");
    EXPECT_FALSE(flag(*find(number), "Marcado"));

    // An update sends the number and the language followed by the whole form, so all form fields
    // travel again even though only one changes.
    Params update{{"Pedido", number}, {"Language", "PT"}};
    update.insert(update.end(), form.begin(), form.end());
    // Turns Marcar, the last entry of the form, from "0" into "1", which confirms the request. The
    // form itself is untouched and can be saved as a fresh draft later.
    update.back().second = "1";
    EXPECT_EQ(value(soap("Trans.Client.Update", update, s), "Pedido"), number);
    EXPECT_TRUE(flag(*find(number), "Marcado"));
    // A confirmed request can neither change nor be cancelled.
    EXPECT_NE(value(soap("Trans.Client.Update", update, s), "Error"), "0");
    EXPECT_NE(
        value(soap("Trans.Client.Cancel", {{"Language", "PT"}, {"Pedido", number}}, s), "Error"),
        "0");

    // Cancelling needs a new draft, as the first request is confirmed by now and its cancellation
    // was just refused.
    std::string draft = value(soap("Trans.CustomerRequest.Save", form, s), "Pedido");
    Answer cancelled = soap("Trans.Client.Cancel", {{"Language", "PT"}, {"Pedido", draft}}, s);
    EXPECT_EQ(value(cancelled, "Error"), "0");
    EXPECT_EQ(value(cancelled, "Pedido"), draft);
    // A cancelled draft disappears from the list; it does not stay there with a flag.
    EXPECT_FALSE(find(draft));
}

TEST_F(SoapTest, RequestFormValuesAreValidated) {
    std::string s = login();
    std::string combined =
        rows(soap("Trans.Combined", {{"Language", "PT"}}, s), "Combinado").at(0).at("Combinado");
    // Builds a form that is valid as it stands and replaces the one field named, so a refusal can
    // only come from that value. A misspelt name would leave the form valid and show up as an
    // unexpected success.
    auto form = [&](const char* name, std::string v) {
        Params p{{"Combinado", combined}, {"Quantidade", "1"},      {"Quantidade_Fretes", "1"},
                 {"Data_Origem", day(1)}, {"Nome_Origem", "A"},     {"Nome_Destino", "B"},
                 {"Telefone_Origem", ""}, {"Telefone_Destino", ""}, {"Guia_Transporte", ""},
                 {"Marcar", "0"}};
        for (auto& [k, val] : p) {
            if (k == name) {
                val = std::move(v);
            }
        }
        return p;
    };
    // Besides the odd spellings, the list covers a zero amount, a day in the past, texts of 51 and
    // 26 characters, and 30 February, which does not exist even in a leap year.
    std::vector<Params> refused = {
        form("Combinado", "999999"), form("Quantidade", "0"), form("Quantidade", "abc"),
        // Spellings the app never sends: it writes one form.
        form("Quantidade", "12."), form("Quantidade", ".5"), form("Quantidade", "12,5"),
        form("Quantidade", "012"), form("Quantidade", "12.50"), form("Quantidade", "+3"),
        form("Quantidade", "0.000"), form("Quantidade_Fretes", "100"), form("Data_Origem", day(-1)),
        form("Data_Origem", "2024-02-30"), form("Nome_Origem", std::string(51, 'x')),
        form("Guia_Transporte", std::string(26, 'g')), form("Marcar", "2")};
    for (const auto& p : refused) {
        Answer a = soap("Trans.CustomerRequest.Save", p, s);
        EXPECT_NE(value(a, "Error"), "0");
        // A refused form must not hand out a request number either.
        EXPECT_EQ(value(a, "Pedido"), "");
    }
    // Every form the app sends is taken and kept as sent.
    for (const char* quantity : {"12", "0.5", "12.5", "0.0001", "1234567890.125"}) {
        Answer a = soap("Trans.CustomerRequest.Save", form("Quantidade", quantity), s);
        EXPECT_EQ(value(a, "Error"), "0") << quantity;
        std::string number = value(a, "Pedido");
        bool stored = false;
        for (auto& r : rows(soap("Trans.Client.Requests", {{"Language", "PT"}}, s), "Pedido")) {
            // Number and quantity must match in the same row, and the quantity is compared as
            // text: "0.5" has to come back as "0.5", not as "0.5000" or a rounded number.
            stored = stored || (r.at("Pedido") == number && r.at("Quantidade") == quantity);
        }
        EXPECT_TRUE(stored) << quantity;
    }
}

TEST_F(SoapTest, FinanceNeedsLevelSevenAndBalanceLinesOpenAndCloseTheLists) {
    // The "%" in Morada asks for all addresses at once; an address code in its place narrows the
    // list, as the two-year test does.
    Params period{
        {"Language", "PT"}, {"Data_Inicio", day(-60)}, {"Data_Fim", day(0)}, {"Morada", "%"}};
    for (const char* action : {"Trans.Finance.Statement", "Trans.Finance.Debt"}) {
        auto list = rows(soap(action, period, login()), "Empresa");
        // Three rows are the least that show anything: the opening line, one document and the
        // closing line.
        ASSERT_GE(list.size(), 3u) << action;
        // The balance lines are told apart by Documento, -1 for the opening and 0 for the closing
        // one. Their Sistema flag is spelled "1" in one and "true" in the other, so a reader has
        // to accept both.
        EXPECT_EQ(list.front().at("Documento"), "-1");
        EXPECT_EQ(list.front().at("Sistema"), "1");
        EXPECT_EQ(list.back().at("Documento"), "0");
        EXPECT_EQ(list.back().at("Sistema"), "true");
        EXPECT_NE(value(soap(action, period, login(kRui)), "Error"), "0") << action;
    }
    auto debt = rows(soap("Trans.Finance.Debt", period, login()), "Empresa");
    // The closing line holds the opening balance plus every document listed.
    long long sum = 0;
    // Written as i + 1 < size() to leave out the closing line; size() - 1 would wrap round to a
    // huge number on an empty list. The opening line at index 0 is included in the sum.
    for (size_t i = 0; i + 1 < debt.size(); ++i) {
        sum += ten_thousandths(debt[i].at("Valor_Divida"));
    }
    // Amounts are whole ten-thousandths, so they can be compared exactly, which sums of
    // floating-point values would not allow.
    EXPECT_EQ(ten_thousandths(debt.back().at("Valor_Divida")), sum);
}

TEST_F(SoapTest, FinanceListsSpanTwoYearsWithFourDecimalsCancellationsAndAddresses) {
    std::string s = login();
    Params two_years{
        {"Language", "PT"}, {"Data_Inicio", day(-730)}, {"Data_Fim", day(0)}, {"Morada", "%"}};
    auto statement = rows(soap("Trans.Finance.Statement", two_years, s), "Empresa");
    ASSERT_GE(statement.size(), 60u);
    // Row 0 is the opening balance, so row 1 is the first document. It must fall within the first
    // forty days of the period. ISO dates sort as text, so comparing the first ten characters is
    // enough.
    EXPECT_LE(statement[1].at("Data_Movimento").substr(0, 10), day(-690));
    bool sub_cent = false, cancelled = false;
    std::set<std::string> types;
    long long balance = 0;
    for (size_t i = 0; i + 1 < statement.size(); ++i) {
        const auto& r = statement[i];
        for (const char* f : {"Valor_Debito", "Valor_Credito"}) {
            const std::string& m = r.at(f);
            if (!m.empty()) {
                // The point and four digits make five characters: "12.3456" has size 7 and its
                // point at 2, and 7 - 2 is 5.
                EXPECT_EQ(m.size() - m.find('.'), 5u) << m;  // four decimals
                // A remainder means that the third or fourth decimal is not zero: "0.0150" is 150,
                // and 150 % 100 is 50, whereas "0.0100" leaves nothing. Without such amounts,
                // rounding to cents would go unnoticed.
                sub_cent = sub_cent || ten_thousandths(m) % 100 != 0;
            }
        }
        balance += ten_thousandths(r.at("Valor_Debito")) - ten_thousandths(r.at("Valor_Credito"));
        cancelled = cancelled || r.at("Anulado") == "1";
        // This element may be missing from a row, and at() would throw then, so its presence is
        // tested first.
        if (r.count("Tipo_Documento")) {
            types.insert(r.at("Tipo_Documento"));
        }
    }
    EXPECT_TRUE(sub_cent);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(types, (std::set<std::string>{"FT", "NC", "RC"}));
    // Old documents are still owed, and the opening balance of a later start holds them.
    auto debt = rows(soap("Trans.Finance.Debt", two_years, s), "Empresa");
    ASSERT_GE(debt.size(), 4u);
    EXPECT_LT(debt[1].at("Data_Documento"), day(-365));
    Params recent{
        {"Language", "PT"}, {"Data_Inicio", day(-30)}, {"Data_Fim", day(0)}, {"Morada", "%"}};
    EXPECT_GT(
        ten_thousandths(
            rows(soap("Trans.Finance.Debt", recent, s), "Empresa").front().at("Valor_Divida")),
        0);
    // Each address narrows the list; together they make the whole.
    auto addresses =
        rows(soap("Trans.Finance.Addresses", {{"Language", "PT"}}, s), "Codigo_Morada");
    ASSERT_GE(addresses.size(), 3u);
    size_t documents = 0;
    for (const auto& a : addresses) {
        Params one = two_years;
        // Morada is the last parameter, so back() swaps the "%" for the code of this address in a
        // copy, leaving two_years as it is for the next round.
        one.back().second = a.at("Codigo_Morada");
        auto list = rows(soap("Trans.Finance.Statement", one, s), "Empresa");
        EXPECT_LT(list.size(), statement.size());
        // Each narrowed list has its own opening and closing line, and these are taken off so that
        // only documents are added up.
        documents += list.size() - 2;
    }
    // A document listed under two addresses or under none would change this sum, so the addresses
    // have to divide the statement between them.
    EXPECT_EQ(documents, statement.size() - 2);
}

// The home page's amount owed, the documents-owed total and the statement's
// last balance are one figure, to the ten-thousandth.
TEST_F(SoapTest, AmountOwedAgreesAcrossSummaryDebtAndStatement) {
    // Checked for two customers, so that figures which agree by chance for one of them are not
    // enough. The explicit std::string gives both list entries the same type.
    for (const std::string& email :
         {std::string(kAna), std::string("miren.etxeberria@itsasoa.example")}) {
        std::string s = login(email);
        auto summary = rows(soap("Trans.Client.Summary", {{"Language", "PT"}}, s), "Resumo");
        ASSERT_EQ(summary.size(), 1u);
        const long long owed = ten_thousandths(summary[0].at("Divida"));
        Params year{
            {"Language", "PT"}, {"Data_Inicio", day(-365)}, {"Data_Fim", day(0)}, {"Morada", "%"}};
        auto debt = rows(soap("Trans.Finance.Debt", year, s), "Empresa");
        ASSERT_GE(debt.size(), 2u);
        // The debt list states its total in the closing line, so one row is read here, while the
        // statement has to be added up.
        EXPECT_EQ(ten_thousandths(debt.back().at("Valor_Divida")), owed) << email;
        auto statement = rows(soap("Trans.Finance.Statement", year, s), "Empresa");
        long long balance = 0;
        for (const auto& r : statement) {
            // Debits raise the amount owed and credits lower it. The sum runs over all rows,
            // including the opening line, which brings in what was owed before the year began.
            balance +=
                ten_thousandths(r.at("Valor_Debito")) - ten_thousandths(r.at("Valor_Credito"));
        }
        EXPECT_EQ(balance, owed) << email;
    }
}

TEST_F(SoapTest, FinanceActionsAreCounted) {
    // Fetches the counters anew on each call. Without a response it parses "{}", where "finance"
    // reads as null.
    auto counts = [] {
        auto response = client()->Get("/_control/counts");
        return nlohmann::json::parse(response ? response->body : "{}");
    };
    // Read before the first finance call, so the test relies on counters that start out empty.
    EXPECT_TRUE(counts()["finance"].empty());
    std::string rui = login(kRui);
    soap("Trans.Finance.Addresses", {{"Language", "PT"}}, rui);
    soap("Trans.Finance.Addresses", {{"Language", "PT"}}, rui);
    // The summary is not a finance action and must not add an entry, which is why the size is
    // still 1 below.
    soap("Trans.Client.Summary", {{"Language", "PT"}}, rui);
    auto after = counts()["finance"];
    EXPECT_EQ(after.size(), 1u);
    EXPECT_EQ(after["Trans.Finance.Addresses"], 2);
}

TEST_F(SoapTest, PrintAnswersNameThePrintServerAndTheDocument) {
    std::string s = login();
    std::string document;
    for (const auto& r : rows(soap("Trans.Finance.Statement",
                                   {{"Language", "PT"},
                                    {"Data_Inicio", day(-200)},
                                    {"Data_Fim", day(0)},
                                    {"Morada", "%"}},
                                   s),
                              "Empresa")) {
        // Passes over the balance lines, whose numbers are -1 and 0, and over cancelled documents.
        // The last row that qualifies is kept.
        if (std::stoll(r.at("Documento")) > 0 && r.at("Anulado") == "0") {
            document = r.at("Documento");
        }
    }
    ASSERT_FALSE(document.empty());
    Answer a = soap("Trans.Finance.Print", {{"Language", "PT"}, {"Documento", document}}, s);
    EXPECT_EQ(value(a, "Servidor"), "https://localhost:" + std::to_string(port()) + "/print");
    EXPECT_EQ(value(a, "Documento"), document);
    for (const char* f : {"Relatorio", "Empresa", "Tipo_Documento", "Pais", "Sessao"}) {
        EXPECT_FALSE(value(a, f).empty()) << f;
    }
    EXPECT_NE(value(a, "Sessao"), s);  // a key for this document, not the user's session
    // 0 is the number of the closing balance line, not of a document, so there is nothing to
    // print.
    EXPECT_NE(
        value(soap("Trans.Finance.Print", {{"Language", "PT"}, {"Documento", "0"}}, s), "Error"),
        "0");
}

TEST_F(SoapTest, ProfileReadsAndProposalsFollowTheBackOfficeCodes) {
    // Written out by hand because the proposal is nested XML placed into the job as it is, which a
    // flat list of names and values cannot express.
    auto profile_envelope = [](const std::string& session, const std::string& action,
                               const std::string& proposal) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<soap:Body><Mob xmlns=\"" +
               kNamespace + "\"><Session>" + session +
               "</Session><job><xml xmlns=\"\" ComId=\"profile-1718000000000000\"><Action>" +
               action + "</Action>" + proposal + "</xml></job></Mob></soap:Body></soap:Envelope>";
    };
    auto send = [&](const std::string& session, const std::string& action,
                    const std::string& proposal = "") {
        return post_raw("/service.asmx", profile_envelope(session, action, proposal),
                        {{"SOAPAction", kNamespace + "Mob"}}, "text/xml; charset=utf-8");
    };
    std::string s = login();
    Answer read = send(s, "Trans.Profile.Read");
    ASSERT_EQ(value(read, "Error"), "0");
    EXPECT_EQ(value(read, "CanEdit"), "1");
    EXPECT_FALSE(value(read, "Name").empty());
    pugi::xml_document profile;
    // The Profile element carries a whole XML document as text, so it is parsed a second time.
    // pugixml copies the string it loads, so the temporary may go away afterwards.
    ASSERT_TRUE(profile.load_string(value(read, "Profile").c_str()));
    auto root = profile.document_element();
    EXPECT_EQ(std::string(root.child_value("RequestOnly")), "1");
    EXPECT_EQ(std::string(root.child_value("Pending")), "0");
    auto address = root.child("Addresses").child("Address");
    ASSERT_TRUE(address);
    // In pugixml a missing node gives an empty node whose children are empty too, so the whole
    // chain can be followed without checks and simply fails at the end.
    ASSERT_TRUE(
        root.child("Contacts").child("Contact").child("Numbers").child("Number").child("Kind"));

    // Id and version are those of the record as it was read, which lets the service notice that a
    // proposal builds on an older state. The empty Morada2 shows that this field is optional.
    auto proposal = [](const std::string& id, const std::string& version,
                       const std::string& street) {
        return "<Profile><Addresses><Address><Id>" + id + "</Id><Version>" + version +
               "</Version><Morada1>" + street +
               "</Morada1><Numero>88</Numero><Morada2></Morada2><Localidade>Lisboa</Localidade>"
               "<Codigo_Postal>1950-010</Codigo_Postal><Descricao_Postal>Lisboa</Descricao_Postal>"
               "</Address></Addresses><Contacts></Contacts></Profile>";
    };
    std::string id = address.child_value("Id");
    std::string version = address.child_value("Version");
    // The refused cases must come before the valid proposal. Once one is pending, even a valid
    // save is answered with 7, as shown at the end, and these codes could no longer be told apart.
    struct Case {
        std::string session;
        std::string proposal;
        std::string code;
    } refused[] = {
        {login(kRui), proposal(id, version, "Rua Nova"), "2"},
        {s, proposal(id, version + "0", "Rua Nova"), "3"},
        {s, proposal(id, version, "  "), "4"},
        {s, "<Profile><Addresses></Addresses><Contacts></Contacts></Profile>", "4"},
        {s, proposal("A-102", "2", "Calle Mayor"), "5"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(value(send(c.session, "Trans.Profile.Save", c.proposal), "Error"), c.code)
            << c.proposal;
    }
    // The accented letters are sent as numeric character references. That this save succeeds also
    // shows that none of the refused ones left a proposal pending.
    EXPECT_EQ(
        value(send(s, "Trans.Profile.Save", proposal(id, version, "Pra&#231;a do Com&#233;rcio")),
              "Error"),
        "0");
    pugi::xml_document after;
    after.load_string(value(send(s, "Trans.Profile.Read"), "Profile").c_str());
    EXPECT_EQ(std::string(after.document_element().child_value("Pending")), "1");
    EXPECT_EQ(value(send(s, "Trans.Profile.Save", proposal(id, version, "Rua Nova")), "Error"),
              "7");
    EXPECT_NE(value(send(new_guid(), "Trans.Profile.Read"), "Error"), "0");
}

// Goes through the carrier's side of a proposal: nothing to decide, one approved, one rejected.
// The steps build on each other, because an approval raises the versions that the next proposal
// must name.
TEST_F(SoapTest, TheCarrierApprovesOrRejectsAPendingProposal) {
    auto send = [&](const std::string& session, const std::string& action,
                    const std::string& proposal = "") {
        return post_raw("/service.asmx",
                        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                        "<soap:Body><Mob xmlns=\"" +
                            kNamespace + "\"><Session>" + session +
                            "</Session><job><xml xmlns=\"\" ComId=\"profile-1\"><Action>" + action +
                            "</Action>" + proposal +
                            "</xml></job></Mob></soap:Body></soap:Envelope>",
                        {{"SOAPAction", kNamespace + "Mob"}}, "text/xml; charset=utf-8");
    };
    auto state = [](const std::string& company) {
        auto r = client()->Get("/_control/profile?company=" + company);
        return r ? nlohmann::json::parse(r->body) : nlohmann::json();
    };
    // Returns 0 when no response arrives, which equals none of the expected codes.
    auto decide = [](const std::string& company, const std::string& decision) {
        auto r =
            client()->Post("/_control/profile",
                           R"({"company":")" + company + R"(","decision":")" + decision + "\"}",
                           "application/json");
        return r ? r->status : 0;
    };
    // The contact and its number have separate versions. The record starts with 1 and 2, and after
    // the approval the next valid proposal has to send 2 and 3.
    auto contact = [](const std::string& version, const std::string& name,
                      const std::string& number = "2") {
        return "<Profile><Addresses/><Contacts><Contact><Id>C-201</Id><Version>" + version +
               "</Version><Name>" + name + "</Name><Numbers><Number><Type>Tel</Type><Version>" +
               number +
               "</Version><Value>+351 1</Value><Extension></Extension></Number></Numbers>"
               "</Contact></Contacts></Profile>";
    };
    std::string s = login();
    EXPECT_EQ(decide("ATL01", "approve"), 409);  // nothing pending
    ASSERT_EQ(value(send(s, "Trans.Profile.Save", contact("1", "&#211;la &lt;&amp;&gt; &#128512;")),
                    "Error"),
              "0");
    auto held = state("ATL01");
    EXPECT_TRUE(held["pending"].get<bool>());
    EXPECT_EQ(held["saves"].get<int>(), 1);
    // The stored proposal holds the letter and the emoji as UTF-8 bytes, while the markup
    // characters stay escaped. Unescaping those as well would make the stored XML unreadable.
    EXPECT_NE(held["proposal"].get<std::string>().find("\xC3\x93la &lt;&amp;&gt; \xF0\x9F\x98\x80"),
              std::string::npos);
    EXPECT_EQ(decide("ATL01", "approve"), 200);
    pugi::xml_document after;
    after.load_string(value(send(s, "Trans.Profile.Read"), "Profile").c_str());
    auto root = after.document_element();
    EXPECT_EQ(std::string(root.child_value("Pending")), "0");
    // Stays an empty node if the contact is not found. Its child values are then empty texts, so
    // the checks below fail without a crash.
    pugi::xml_node approved;
    for (auto c : root.child("Contacts").children("Contact")) {
        if (std::string(c.child_value("Id")) == "C-201")
            approved = c;
    }
    EXPECT_EQ(std::string(approved.child_value("Name")), "\xC3\x93la <&> \xF0\x9F\x98\x80");
    EXPECT_EQ(std::string(approved.child_value("Version")), "2");
    // The version read before the approval is stale now.
    EXPECT_EQ(value(send(s, "Trans.Profile.Save", contact("1", "Outro")), "Error"), "3");
    // A rejected proposal leaves the record as it was.
    ASSERT_EQ(value(send(s, "Trans.Profile.Save", contact("2", "Rejeitado", "3")), "Error"), "0");
    // Rejecting clears the pending state, and the next line then looks for the rejected name in
    // the whole profile text, so it would be found in whichever field it had ended up.
    EXPECT_EQ(decide("ATL01", "reject"), 200);
    EXPECT_FALSE(state("ATL01")["pending"].get<bool>());
    EXPECT_EQ(value(send(s, "Trans.Profile.Read"), "Profile").find("Rejeitado"), std::string::npos);

    // The second customer starts with a proposal awaiting approval.
    std::string m = login("miren.etxeberria@itsasoa.example");
    pugi::xml_document pending;
    pending.load_string(value(send(m, "Trans.Profile.Read"), "Profile").c_str());
    EXPECT_EQ(std::string(pending.document_element().child_value("Pending")), "1");
    EXPECT_EQ(value(send(m, "Trans.Profile.Save", contact("1", "x")), "Error"), "7");
}

TEST_F(SoapTest, RatingJobIsStoredAndAnsweredWithAnEscapedResult) {
    // This job goes out with kNil as its session. The action is an ordinary element among the
    // others, and values are escaped one by one because the envelope is put together as text.
    auto rating = [](const std::string& company) {
        Params p{{"Action", "IA.PUT_QUESTION"}, {"Empresa", company},     {"Pergunta", "Saldo?"},
                 {"Resposta", "1 €"},           {"Ideal", "Not OK"},      {"Programa", "Tessel"},
                 {"Modulo", "CarvelaApp:r1"},   {"Nivel", "7"},           {"Like", "0"},
                 {"Utilizador", kAna},          {"Origem", "app_carvela"}};
        std::string params;
        for (const auto& [k, v] : p) {
            params += "<" + k + ">" + xml_escape(v) + "</" + k + ">";
        }
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
               "<soap:Body><Mob xmlns=\"" +
               kNamespace + "\">\n<Session>" + kNil + "</Session><job><xml xmlns=\"\" ComId=\"" +
               new_guid() + "\">" + params + "</xml></job>\n</Mob></soap:Body></soap:Envelope>";
    };
    const httplib::Headers headers{{"SOAPAction", kNamespace + "Mob"}};
    // The rating has to name an existing company, so the code is taken from a sign-in. An unknown
    // one is refused at the end.
    std::string company = value(soap("Entity.User.Login", {{"Services", "CarvelaApp"},
                                                           {"Email", kAna},
                                                           {"Password", kPassword},
                                                           {"CelularId", "Mobile"}}),
                                "Enterprise");
    Answer a = post_raw("/service.asmx", rating(company), headers, "text/xml; charset=utf-8");
    ASSERT_EQ(a.status, 200);
    std::string result = value(a, "MobResult");
    // rfind with position 0 tests only the start of the text. MobResult holds escaped XML, so once
    // read it must begin with a tag and parse as a document of its own.
    ASSERT_EQ(result.rfind("<", 0), 0u);
    pugi::xml_document inner;
    ASSERT_TRUE(inner.load_string(result.c_str()));
    EXPECT_EQ(std::string(inner.select_node("//Error").node().text().get()), "0");
    // Asks the server object in this process directly, as the answer does not show whether the
    // rating was stored. The exact 1 needs a back office without earlier ratings.
    EXPECT_EQ(ServerEnvironment::server->back_office().rating_count(), 1u);
    Answer unknown = post_raw("/service.asmx", rating("nope"), headers, "text/xml; charset=utf-8");
    EXPECT_NE(value(unknown, "Error"), "0");
}

}  // namespace
}  // namespace carvela::backoffice::testing
