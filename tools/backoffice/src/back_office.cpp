/*
 * Answers the app's SOAP actions from demo companies held in memory. handle() looks the action up
 * in a table, checks session and parameters, and runs one handler, which builds its reply with a
 * ResultWriter or returns an error result. Handlers that take a Call run with m_mutex held, while
 * login() and test_login() lock for themselves; the finance counters have a mutex of their own.
 * reset() builds the whole data set anew together with the attachment index, because sessions and
 * that index refer to companies by position.
 */
#include "back_office.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstdio>
#include <set>

namespace carvela::backoffice {

namespace {

constexpr char kInvalidSession[] = "Sessão inválida ou expirada. Volte a entrar.";

// One row of the action table: whether handle() must find a session first, and which text
// parameters check_params() demands.
struct ActionSpec {
    const char* name;
    bool needs_session;
    std::vector<const char*> params;  // exactly these text parameters, in any order
};

// The table is built on the first call and shared afterwards. An action added here also needs its
// own branch in handle(), because the last action of each group there is reached without a test of
// its name.
const std::vector<ActionSpec>& action_specs() {
    static const std::vector<ActionSpec> specs = {
        {"Entity.User.Login", false, {"Services", "Email", "Password", "CelularId"}},
        {"Trans.Test.Login", false, {"Profile"}},
        {"IA.PUT_QUESTION",
         false,
         {"Empresa", "Pergunta", "Resposta", "Ideal", "Programa", "Modulo", "Nivel", "Like",
          "Utilizador", "Origem"}},
        {"Trans.Client.History", true, {"Language", "Data_Inicio", "Data_Fim"}},
        {"Trans.Client.Requests", true, {"Language"}},
        {"Trans.Client.Summary", true, {"Language"}},
        {"Trans.Client.Files", true, {"Language", "Agenda"}},
        {"Trans.Client.Detail", true, {"Language", "Agenda"}},
        {"Trans.Client.Cancel", true, {"Language", "Pedido"}},
        {"Trans.Client.Invoice", true, {"Language", "Agenda"}},
        {"Trans.Combined", true, {"Language"}},
        {"Trans.CustomerRequest.Save",
         true,
         {"Combinado", "Quantidade", "Quantidade_Fretes", "Data_Origem", "Nome_Origem",
          "Nome_Destino", "Telefone_Origem", "Telefone_Destino", "Guia_Transporte", "Marcar"}},
        {"Trans.Client.Update",
         true,
         {"Pedido", "Language", "Combinado", "Quantidade", "Quantidade_Fretes", "Data_Origem",
          "Nome_Origem", "Nome_Destino", "Telefone_Origem", "Telefone_Destino", "Guia_Transporte",
          "Marcar"}},
        {"Trans.Finance.Statement", true, {"Language", "Data_Inicio", "Data_Fim", "Morada"}},
        {"Trans.Finance.Debt", true, {"Language", "Data_Inicio", "Data_Fim", "Morada"}},
        {"Trans.Finance.Addresses", true, {"Language"}},
        {"Trans.Finance.Print", true, {"Language", "Documento"}},
        {"Trans.Profile.Read", true, {}},
        {"Trans.Profile.Save", true, {}},
    };
    return specs;
}

// An Error text when the parameters are not exactly those of the action.
std::string check_params(const SoapRequest& request, const ActionSpec& spec) {
    std::set<std::string> seen;
    for (const auto& [name, value] : request.params) {
        bool known = std::any_of(spec.params.begin(), spec.params.end(),
                                 [&](const char* p) { return name == p; });
        if (!known) {
            return "Parâmetro inesperado em " + request.action + ": " + name + ".";
        }
        // insert() reports false for a name already in the set, which is how a repeated parameter
        // is noticed.
        if (!seen.insert(name).second) {
            return "Parâmetro repetido em " + request.action + ": " + name + ".";
        }
    }
    for (const char* p : spec.params) {
        if (seen.count(p) == 0) {
            return "Parâmetro em falta em " + request.action + ": " + p + ".";
        }
    }
    // Trans.Profile.Save is the one action with a structured parameter. Its row in the table lists
    // no text parameters, so the exact check for "Profile" is made here.
    bool profile_save = request.action == "Trans.Profile.Save";
    if (!request.structured.empty() && !profile_save) {
        return "Parâmetro inesperado em " + request.action + ": " +
               request.structured.front().name() + ".";
    }
    if (profile_save && (request.structured.size() != 1 || !request.structured_param("Profile"))) {
        return "Parâmetro em falta em Trans.Profile.Save: Profile.";
    }
    return {};
}

// Gives the same flag in one of three spellings, so that a client has to understand them all.
// Style 4 gives 4 % 3 = 1, hence "True" or "False".
std::string flag_text(bool value, int style) {
    switch (style % 3) {
        case 0:
            return value ? "1" : "0";
        case 1:
            return value ? "True" : "False";
        default:
            return value ? "true" : "false";
    }
}

// Writes the fields that history() and detail() have in common. The caller opens and closes the
// row, which lets detail() add further fields to the same one.
void write_transport(ResultWriter& w, const Transport& t, const std::string& language) {
    w.element("Agenda", std::to_string(t.agenda))
        .element("Estado", t.status_code)
        .element("Estado_Descricao", t.status_text)
        .element("Guia_Transporte", t.guide)
        .element("Data_Origem", iso_date(t.loading))
        .element("Pais_Origem", t.origin.country)
        .element("Cidade_Origem", t.origin.city)
        .element("Nome_Origem", t.origin.name)
        .element("Data_Destino", iso_date(t.unloading))
        .element("Pais_Destino", t.destination.country)
        .element("Cidade_Destino", t.destination.city)
        .element("Nome_Destino", t.destination.name)
        .element("Tipo_Carga_Descricao", cargo_name(t.cargo, language))
        .element("Quantidade", t.quantity)
        .element("Chave", t.plate)
        .element("Reboque", t.trailer)
        .element("Reboque2", t.trailer2);
}

// Counts UTF-8 characters rather than bytes by leaving out continuation bytes, whose top two bits
// are 10. "São" takes four bytes and counts as 3, so accented letters do not use up the length
// limits faster.
size_t text_length(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The one form in which the app sends a quantity: digits without leading
// zeros, and a "." with the fraction only when there is one, without trailing
// zeros ("12", "12.5", "0.0001"); above zero. Any other spelling ("12.",
// ".5", "12,5", "012", "12.50", "+3") is refused, as the app never sends it.
bool positive_decimal(const std::string& text) {
    auto point = text.find('.');
    // With no point, find() gives npos and substr() takes the whole text. With two points, as in
    // "1.2.3", the fraction becomes "2.3" and fails the digit test.
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // digits() is true for an empty string, so an empty whole part needs its own test, and an
    // empty fraction is refused only when a point was written.
    if (whole.empty() || !digits(whole) || !digits(fraction) ||
        (whole.size() > 1 && whole.front() == '0') ||
        (point != std::string::npos && (fraction.empty() || fraction.back() == '0'))) {
        return false;
    }
    // The form is right by now, but "0" has that form too; at least one digit from 1 to 9 makes
    // the value greater than zero.
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

// Trims the value and raises ASCII letters only, so " en " becomes "EN". A blank value becomes
// "PT", which also serves actions that have no Language parameter.
std::string language_code(std::string_view value) {
    std::string code = trim(value);
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return code.empty() ? "PT" : code;
}

BackOffice::BackOffice(const Options& options) : m_options(options) {
    reset();
}

void BackOffice::set_public_base(std::string base) {
    std::lock_guard lock(m_mutex);
    m_public_base = std::move(base);
}

std::string BackOffice::public_base() const {
    std::lock_guard lock(m_mutex);
    return m_public_base;
}

// Puts the data back to its starting state; the constructor uses it for the first filling as well.
// The companies are built before the lock is taken, so other calls wait only for the swap.
void BackOffice::reset() {
    // Read once, so that all three companies are dated from the same day even if midnight passes
    // while they are built.
    Date day = today();
    std::vector<Company> companies;
    companies.push_back(make_demo_company(m_options.seed, m_options.transports, m_options.prices,
                                          day, m_options.demo_password));
    // Must stay second in the list: test_login() refers to this company by the fixed index 1.
    companies.push_back(make_test_company(m_options.seed, day));
    companies.push_back(make_pending_company(m_options.seed, day, m_options.demo_password));
    {
        std::lock_guard lock(m_mutex);
        m_companies = std::move(companies);
        m_print_grants.clear();
        m_ratings.clear();
        // Has to follow the move, as the index is made from the new m_companies, and runs under
        // the same lock so that nobody sees new companies with old positions.
        build_indexes();
    }
    {
        std::lock_guard lock(m_count_mutex);
        m_finance_counts.clear();
    }
    // Open sessions hold company and user positions from the old data, so they end with it.
    m_sessions.clear();
}

// Maps "id_number" to the company's position and the transport's agenda number; file 2 of id "ab"
// is found under "ab_2". The caller holds m_mutex.
void BackOffice::build_indexes() {
    m_attachments.clear();
    for (size_t c = 0; c < m_companies.size(); ++c) {
        for (const auto& t : m_companies[c].transports) {
            for (const auto& f : t.files) {
                // The id is stored as it stands while find_attachment() lowers the one it is
                // given, so ids in the data must be lower case to be found.
                m_attachments[f.id + "_" + std::to_string(f.number)] = {static_cast<int>(c),
                                                                        t.agenda};
            }
        }
    }
}

// Runs f with m_mutex held, so other calls that need the data wait until it returns. The reference
// must not be kept beyond f, since reset() replaces the companies. An index out of range throws
// std::out_of_range.
void BackOffice::with_company(int index, const std::function<void(const Company&)>& f) const {
    std::lock_guard lock(m_mutex);
    f(m_companies.at(static_cast<size_t>(index)));
}

// Returns a copy, which stays usable after the lock is released. An expired grant looks the same
// as an unknown key and is left in the map. Expiry is measured on the steady clock, so changes to
// the system time do not affect it.
std::optional<PrintGrant> BackOffice::print_grant(const std::string& key) const {
    std::lock_guard lock(m_mutex);
    auto it = m_print_grants.find(key);
    if (it == m_print_grants.end() || it->second.expires < std::chrono::steady_clock::now()) {
        return std::nullopt;
    }
    return it->second;
}

// Fills company and agenda only when it returns true; on false they keep the values the caller had
// in them.
bool BackOffice::find_attachment(const std::string& id, int number, int& company,
                                 int& agenda) const {
    std::lock_guard lock(m_mutex);
    auto it = m_attachments.find(lower_ascii(id) + "_" + std::to_string(number));
    if (it == m_attachments.end()) {
        return false;
    }
    company = it->second.first;
    agenda = it->second.second;
    return true;
}

// Joins id and number in the same way as the keys of build_indexes(), so file 2 of id "ab" ends in
// "/File/ab_2.pdf". It takes no lock itself; files() calls it with m_mutex already held.
std::string BackOffice::attachment_url(const Attachment& file) const {
    return m_public_base + "/File/" + file.id + "_" + std::to_string(file.number) + ".pdf";
}

size_t BackOffice::rating_count() const {
    std::lock_guard lock(m_mutex);
    return m_ratings.size();
}

std::map<std::string, long> BackOffice::finance_action_counts() const {
    std::lock_guard lock(m_count_mutex);
    return m_finance_counts;
}

// The entry point for every action. Problems with the action name, the session or the parameters
// come back as an error result in the reply text.
std::string BackOffice::handle(const SoapRequest& request, Endpoint endpoint) {
    // Counted before any check, so refused calls and unknown names with this prefix are included.
    // The lock ends with this block and is never held together with m_mutex here.
    if (request.action.rfind("Trans.Finance.", 0) == 0) {
        std::lock_guard lock(m_count_mutex);
        ++m_finance_counts[request.action];
    }
    const auto& specs = action_specs();
    auto spec = std::find_if(specs.begin(), specs.end(),
                             [&](const ActionSpec& s) { return request.action == s.name; });
    if (spec == specs.end()) {
        return error_result("Ação desconhecida: " + request.action + ".");
    }
    if (!spec->needs_session) {
        // Must come before the handlers below, which dereference their parameters without testing
        // for null.
        if (auto problem = check_params(request, *spec); !problem.empty()) {
            return error_result(problem);
        }
        if (request.action == "Entity.User.Login") {
            return login(request, endpoint);
        }
        if (request.action == "Trans.Test.Login") {
            return test_login(request, endpoint);
        }
        // Only IA.PUT_QUESTION is left here; another action without a session needs its own test
        // above this line.
        return rating(request);
    }
    auto session = m_sessions.find(request.session);
    // A session counts only at the endpoint where it was opened, so a key from the test service is
    // refused elsewhere with the same text as an unknown key. This comes before the parameter
    // check, so a caller without a session learns nothing about parameters.
    if (!session || session->endpoint != endpoint) {
        return error_result(kInvalidSession);
    }
    if (auto problem = check_params(request, *spec); !problem.empty()) {
        return error_result(problem);
    }
    // Null for actions whose table row has no Language, such as Trans.CustomerRequest.Save;
    // language_code() then receives an empty text.
    const std::string* language = request.param("Language");
    // Held until the handler has returned, because the Call refers to a company inside m_companies
    // that reset() could otherwise replace halfway.
    std::lock_guard lock(m_mutex);
    Call call{request, endpoint, *session, m_companies.at(static_cast<size_t>(session->company)),
              language_code(language ? *language : "")};
    const std::string& a = request.action;
    if (a == "Trans.Client.History")
        return history(call);
    if (a == "Trans.Client.Requests")
        return requests(call);
    if (a == "Trans.Client.Summary")
        return summary(call);
    if (a == "Trans.Client.Files")
        return files(call);
    if (a == "Trans.Client.Detail")
        return detail(call);
    if (a == "Trans.Client.Cancel")
        return cancel(call);
    if (a == "Trans.Client.Invoice")
        return invoice(call);
    if (a == "Trans.Combined")
        return combined(call);
    if (a == "Trans.CustomerRequest.Save")
        return save_request(call, false);
    if (a == "Trans.Client.Update")
        return save_request(call, true);
    if (a == "Trans.Finance.Statement")
        return statement(call, false);
    if (a == "Trans.Finance.Debt")
        return statement(call, true);
    if (a == "Trans.Finance.Addresses")
        return addresses(call);
    if (a == "Trans.Finance.Print")
        return print(call);
    if (a == "Trans.Profile.Read")
        return profile_read(call);
    // Reached for Trans.Profile.Save alone, as long as every other action with a session has its
    // test above.
    return profile_save(call);
}

// Finds the user, checks the password and opens a session. An unknown email and a wrong password
// get the same answer, so the reply does not tell which of the two was wrong.
std::string BackOffice::login(const SoapRequest& request, Endpoint endpoint) {
    if (*request.param("Services") != "CarvelaApp") {
        return error_result("Serviço não autorizado.");
    }
    // Stored emails are compared exactly, so they have to be lower case in the data.
    std::string email = lower_ascii(trim(*request.param("Email")));
    const std::string& password = *request.param("Password");
    // Look the user up under the lock, hash outside it.
    int company_index = -1;
    int user_index = -1;
    User user;
    {
        std::lock_guard lock(m_mutex);
        // The inner break leaves only the user loop; the test on company_index ends the outer one,
        // so the first match wins.
        for (size_t c = 0; c < m_companies.size() && company_index < 0; ++c) {
            const auto& users = m_companies[c].users;
            for (size_t u = 0; u < users.size(); ++u) {
                if (users[u].email == email) {
                    company_index = static_cast<int>(c);
                    user_index = static_cast<int>(u);
                    // A copy, because the user is still needed after the lock is released.
                    user = users[u];
                    break;
                }
            }
        }
    }
    std::array<unsigned char, 16> salt{};
    if (user_index >= 0) {
        salt = user.salt;
    }
    auto hash = hash_password(password, salt);  // also for unknown users: same cost
    // The index is tested first, so the default user's hash is never compared. CRYPTO_memcmp takes
    // the same time wherever the first difference lies.
    if (user_index < 0 || CRYPTO_memcmp(hash.data(), user.password_hash.data(), hash.size()) != 0) {
        return error_result("1");
    }
    // Code and level are fixed in the session here; invoice() and summary() later decide by this
    // stored level.
    SessionInfo info{endpoint, company_index, user_index, user.code, user.level};
    std::string key = m_sessions.open(info);
    std::lock_guard lock(m_mutex);
    const Company& c = m_companies[static_cast<size_t>(company_index)];
    ResultWriter w;
    w.ok()
        .element("Session", key)
        .element("Entity", std::to_string(c.entity))
        .element("Enterprise", c.code)
        .element("user", user.code)
        .element("Server", c.server)
        .element("Name", c.name)
        .element("level", user.level)
        .element("Country", c.country)
        .element("VatNumber", c.vat_number)
        .element("Langue", user.language);
    return w.markup();
}

// Opens a session without a password, and only at the test endpoint. The reply has the fields of
// login() except VatNumber and Langue.
std::string BackOffice::test_login(const SoapRequest& request, Endpoint endpoint) {
    if (endpoint != Endpoint::Test) {
        return error_result("A sessão de testes só está disponível no serviço de testes.");
    }
    if (*request.param("Profile") != "Client") {
        return error_result("Perfil de testes desconhecido.");
    }
    // Company 1 is the second one that reset() adds. User index -1 says that no entry in the user
    // list stands behind this session. Level "7" is the one that invoice() and summary() ask for.
    SessionInfo info{endpoint, 1, -1, "900", "7"};
    std::string key = m_sessions.open(info);
    std::lock_guard lock(m_mutex);
    const Company& c = m_companies[1];
    ResultWriter w;
    w.ok()
        .element("Session", key)
        .element("Entity", std::to_string(c.entity))
        .element("Enterprise", c.code)
        .element("user", info.user_code)
        .element("Server", c.server)
        .element("Name", c.name)
        .element("level", info.level)
        .element("Country", c.country);
    return w.markup();
}

// Lists transports by loading date, with both end dates included: a start and end on the same day
// give that day's loadings. A start after the end is no error and gives a reply without rows.
std::string BackOffice::history(Call& call) {
    auto start = parse_iso_date(*call.request.param("Data_Inicio"));
    auto end = parse_iso_date(*call.request.param("Data_Fim"));
    if (!start || !end) {
        return error_result("Data inválida.");
    }
    ResultWriter w;
    w.ok();
    for (const auto& t : call.company.transports) {
        if (days_between(*start, t.loading) >= 0 && days_between(t.loading, *end) >= 0) {
            w.open("Row");
            write_transport(w, t, call.language);
            w.close("Row");
        }
    }
    return w.markup();
}

// Changes a transport's status while the server runs and returns an empty text on success,
// otherwise the reason. Code and text are stored as given, without checking that they match. The
// change lasts until the next reset().
std::string BackOffice::set_transport_status(const std::string& company, int agenda,
                                             const std::string& code, const std::string& text) {
    std::lock_guard lock(m_mutex);
    for (auto& c : m_companies) {
        if (c.code != company) {
            continue;
        }
        for (auto& t : c.transports) {
            if (t.agenda == agenda) {
                t.status_code = code;
                t.status_text = text;
                return "";
            }
        }
        // Reached when the company matched but none of its transports did, so no other company is
        // searched.
        return "unknown transport";
    }
    return "unknown company";
}

// Looks only in the session's own company, so another customer's agenda number gets the same empty
// reply as one that does not exist or does not parse.
std::string BackOffice::detail(Call& call) {
    auto agenda = parse_int(trim(*call.request.param("Agenda")));
    ResultWriter w;
    w.ok();
    const Transport* t = agenda ? call.company.transport(static_cast<int>(*agenda)) : nullptr;
    if (t == nullptr) {
        return w.markup();  // no row: the transport is not this customer's
    }
    w.open("Row");
    write_transport(w, *t, call.language);
    w.element("Morada_Origem", t->origin.address)
        .element("Telefone_Origem", t->origin.phone)
        .element("Telemovel_Origem", t->origin.mobile)
        .element("Morada_Destino", t->destination.address)
        .element("Telefone_Destino", t->destination.phone)
        .element("Telemovel_Destino", t->destination.mobile)
        .element("Quantidade_Origem", t->origin_weight)
        .element("Quantidade_Destino", t->arrival_weight)
        .element("Guia_Remessa", t->completed ? t->cmr : "")
        .element("Documento_Cliente", std::to_string(t->invoice));
    w.close("Row");
    return w.markup();
}

// One row per attachment. A transport that is not found and one without files both give a
// successful reply with no rows.
std::string BackOffice::files(Call& call) {
    auto agenda = parse_int(trim(*call.request.param("Agenda")));
    ResultWriter w;
    w.ok();
    const Transport* t = agenda ? call.company.transport(static_cast<int>(*agenda)) : nullptr;
    if (t == nullptr) {
        return w.markup();
    }
    for (const auto& f : t->files) {
        w.open("Row")
            .element("Ficheiro", f.id + "_" + std::to_string(f.number))
            .element("Nome_Ficheiro", f.name)
            .element("URL", attachment_url(f))
            .close("Row");
    }
    return w.markup();
}

// Follows agenda to transport to ledger entry. The steps are chained so that a failed parse, an
// unknown transport, an invoice number of 0 and a cancelled entry all end in the same error.
std::string BackOffice::invoice(Call& call) {
    if (call.session.level != "7") {
        return error_result("Sem permissão para consultar faturas.");
    }
    auto agenda = parse_int(trim(*call.request.param("Agenda")));
    const Transport* t = agenda ? call.company.transport(static_cast<int>(*agenda)) : nullptr;
    const LedgerEntry* e = t && t->invoice > 0 ? call.company.entry(t->invoice) : nullptr;
    if (e == nullptr || e->cancelled) {
        return error_result("Fatura indisponível para este transporte.");
    }
    return print_values(call, *e);
}

// Lists the agreed prices. The number sent as Combinado is the one save_request() expects back.
std::string BackOffice::combined(Call& call) {
    ResultWriter w;
    w.ok();
    for (const auto& p : call.company.prices) {
        w.open("Row")
            .element("Combinado", std::to_string(p.number))
            .element("Cidade_Origem", p.origin.city)
            .element("Cidade_Destino", p.destination.city)
            .element("Tipo_Carga_Descricao", cargo_name(p.cargo, call.language))
            .element("Preco", money_text(p.price_cents))
            .element("Quantidade", p.quantity)
            .element("Nome_Origem", p.origin.name)
            .element("Nome_Destino", p.destination.name)
            .element("Pais_Origem", p.origin.country)
            .element("Pais_Destino", p.destination.country)
            .close("Row");
    }
    return w.markup();
}

std::string BackOffice::requests(Call& call) {
    ResultWriter w;
    w.ok();
    for (const auto& r : call.company.requests) {
        if (r.cancelled) {
            continue;
        }
        // Null when no price has this number any more; places, cargo and price are then sent empty
        // and the row is still listed.
        const CombinedPrice* p = call.company.price(r.combined);
        // The state is chosen in the order rejected, validated, draft, so a request that is both
        // validated and rejected shows as "Rejeitado". An unmarked request that already has an
        // agenda number is no draft and shows as "Requerido".
        bool draft = !r.marked && !r.validated && !r.rejected && r.agenda == 0;
        const char* state = r.rejected    ? "Rejeitado"
                            : r.validated ? "Registado"
                            : draft       ? "Rascunho"
                                          : "Requerido";
        // Ties the spelling of the flags to the request number: it varies between rows but stays
        // the same for one request. Number 7 gives style 1, so its flags read "True" or "False".
        int style = r.number % 3;
        w.open("Row")
            .element("Pedido", std::to_string(r.number))
            .element("Combinado", std::to_string(r.combined))
            .element("Estado_Descricao", state)
            .element("Data_Origem", r.loading_date)
            .element("Pais_Origem", p ? p->origin.country : "")
            .element("Cidade_Origem", p ? p->origin.city : "")
            .element("Nome_Origem", r.origin_name)
            .element("Telefone_Origem", r.origin_phone)
            .element("Pais_Destino", p ? p->destination.country : "")
            .element("Cidade_Destino", p ? p->destination.city : "")
            .element("Nome_Destino", r.destination_name)
            .element("Telefone_Destino", r.destination_phone)
            .element("Tipo_Carga_Descricao", p ? cargo_name(p->cargo, call.language) : "")
            .element("Quantidade", r.quantity)
            .element("Quantidade_Fretes", r.freights)
            .element("Guia_Transporte", r.guide)
            .element("Preco", p ? money_text(p->price_cents) : "")
            .element("Agenda", std::to_string(r.agenda))
            .element("Marcado", flag_text(r.marked, style))
            .element("Validado", flag_text(r.validated, style))
            .element("Rejeitado", flag_text(r.rejected, style))
            .close("Row");
    }
    return w.markup();
}

// Only a draft can be cancelled: once a request is marked, validated, rejected or linked to a
// transport it is refused. The error repeats the number as sent, since it may not have parsed.
std::string BackOffice::cancel(Call& call) {
    std::string number = trim(*call.request.param("Pedido"));
    auto n = parse_int(number);
    CustomerRequest* r = n ? call.company.request(static_cast<int>(*n)) : nullptr;
    if (r == nullptr || r->marked || r->validated || r->rejected || r->agenda != 0) {
        return error_result("O pedido " + number + " não pode ser cancelado.");
    }
    // The request stays in the list with this flag set; requests() and summary() pass over it.
    r->cancelled = true;
    ResultWriter w;
    w.ok().element("Pedido", std::to_string(r->number));
    return w.markup();
}

// Creates a request, or changes an existing one when update is true. All checks come before the
// first write, so a refused call changes nothing and uses up no request number.
std::string BackOffice::save_request(Call& call, bool update) {
    const SoapRequest& q = call.request;
    auto param = [&](const char* name) { return trim(*q.param(name)); };
    CustomerRequest* existing = nullptr;
    if (update) {
        auto n = parse_int(param("Pedido"));
        existing = n ? call.company.request(static_cast<int>(*n)) : nullptr;
        if (existing == nullptr || existing->marked || existing->validated || existing->rejected) {
            return error_result("O pedido " + param("Pedido") + " já não pode ser alterado.");
        }
    }
    auto combined = parse_int(param("Combinado"));
    if (!combined || call.company.price(static_cast<int>(*combined)) == nullptr) {
        return error_result("Preço combinado desconhecido.");
    }
    if (!positive_decimal(param("Quantidade"))) {
        return error_result("Quantidade inválida.");
    }
    auto freights = parse_int(param("Quantidade_Fretes"));
    if (!freights || *freights < 1 || *freights > 99) {
        return error_result("Número de fretes inválido.");
    }
    auto date = parse_iso_date(param("Data_Origem"));
    Date day = today();
    // Today is accepted and a past day is not. The upper limit is 5 * 366 = 1830 days ahead.
    if (!date || days_between(day, *date) < 0 || days_between(day, *date) > 5 * 366) {
        return error_result("Data de carga inválida.");
    }
    for (const char* name :
         {"Nome_Origem", "Nome_Destino", "Telefone_Origem", "Telefone_Destino"}) {
        if (text_length(param(name)) > 50) {
            return error_result(std::string("Texto demasiado longo: ") + name + ".");
        }
    }
    if (text_length(param("Guia_Transporte")) > 25) {
        return error_result("Texto demasiado longo: Guia_Transporte.");
    }
    std::string mark = param("Marcar");
    if (mark != "0" && mark != "1") {
        return error_result("Valor inválido em Marcar.");
    }
    CustomerRequest fresh;
    // Lets the assignments below serve both cases: r is the stored request on an update and the
    // local one otherwise.
    CustomerRequest& r = existing ? *existing : fresh;
    if (!existing) {
        r.number = call.company.next_request++;
    }
    r.combined = static_cast<int>(*combined);
    r.quantity = param("Quantidade");
    // Writes out the parsed number rather than the text received, so the stored form is uniform;
    // the loading date is treated likewise.
    r.freights = std::to_string(*freights);
    r.loading_date = iso_date(*date);
    r.origin_name = param("Nome_Origem");
    r.destination_name = param("Nome_Destino");
    r.origin_phone = param("Telefone_Origem");
    r.destination_phone = param("Telefone_Destino");
    r.guide = param("Guia_Transporte");
    r.marked = mark == "1";
    // Taken before the move below, after which r may refer to a moved-from object.
    int number = r.number;
    if (!existing) {
        call.company.requests.push_back(std::move(fresh));
    }
    ResultWriter w;
    w.ok().element("Pedido", std::to_string(number));
    return w.markup();
}

// Sends one row of totals followed by the chart rows, all worked out in passes over the company's
// transports, requests and ledger.
std::string BackOffice::summary(Call& call) {
    const Company& c = call.company;
    Date day = today();
    int recent = 0, upcoming = 0, done = 0, unbilled = 0;
    std::int64_t unbilled_cents = 0;
    // One slot for each cargo kind, indexed by the transport's cargo number, so that number must
    // lie below cargo_count().
    std::vector<double> all(static_cast<size_t>(cargo_count())), last30(all.size()),
        weight30(all.size());
    for (const auto& t : c.transports) {
        // Days since loading, negative for the future: 10 for a loading ten days ago and -5 for
        // one in five days. Today gives 0 and counts as recent, not as upcoming.
        int age = days_between(t.loading, day);
        all[static_cast<size_t>(t.cargo)] += 1;
        if (age >= 0 && age <= 30) {
            ++recent;
            last30[static_cast<size_t>(t.cargo)] += 1;
            weight30[static_cast<size_t>(t.cargo)] += t.weight_kg / 1000.0;  // tonnes
            done += t.completed ? 1 : 0;
        }
        if (age < 0 && age >= -30 && t.status_code != "A") {
            ++upcoming;
        }
        // Unlike the counts above, this covers completed transports of any age.
        if (t.completed && t.invoice == 0) {
            ++unbilled;
            unbilled_cents += t.price_cents;
        }
    }
    int drafts = 0, waiting = 0, accepted = 0;
    for (const auto& r : c.requests) {
        if (r.cancelled || r.rejected) {
            continue;
        }
        // Each condition adds 0 or 1. Rejected requests were skipped above, and an unmarked,
        // unvalidated request with an agenda number adds to none of the three.
        drafts += !r.marked && !r.validated && r.agenda == 0;
        waiting += r.marked && !r.validated;
        accepted += r.validated;
    }
    // What the documents owed add up to, to the ten-thousandth.
    std::int64_t owed = 0;
    for (const auto& e : c.ledger) {
        owed += e.owed_tt();
    }
    ResultWriter w;
    w.ok().open("Row");
    w.element("Resumo", c.code)
        .element("Transportes", std::to_string(recent))
        .element("Proximos", std::to_string(upcoming))
        .element("Rascunhos", std::to_string(drafts))
        .element("Pendentes", std::to_string(waiting))
        .element("Aceites", std::to_string(accepted))
        .element("Realizados", std::to_string(done))
        .element("NaoFacturados", std::to_string(unbilled));
    // Money totals go only to level "7"; other users get the row without these two elements rather
    // than with zeros.
    if (call.session.level == "7") {
        w.element("Divida", money_text4(owed)).element("PorFacturar", money_text(unbilled_cents));
    }
    w.element("Actualizado", iso_now()).close("Row");
    // Writes one row per cargo kind and leaves out kinds without a value, so an empty chart sends
    // no rows. With three decimals, 24500 kg was added up as 24.5 tonnes and is sent as "24.500".
    auto chart = [&](const char* name, const std::vector<double>& values, int decimals) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] <= 0) {
                continue;
            }
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, values[i]);
            w.open("Row")
                .element("Grafico", name)
                .element("Carga", cargo_name(static_cast<int>(i), call.language))
                .element("Valor", buffer)
                .close("Row");
        }
    };
    chart("Todos", all, 0);
    chart("Dias30", last30, 0);
    chart("Peso30", weight30, 3);
    return w.markup();
}

}  // namespace carvela::backoffice
