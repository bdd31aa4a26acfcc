// The back office's business logic: the Mob actions over the demo companies.
#pragma once

#include "demo_data.h"
#include "options.h"
#include "session_store.h"
#include "soap_envelope.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace carvela::backoffice {

// A document that the print server may render, reached through a print key.
struct PrintGrant {
    int company = 0;
    long long document = 0;
    std::string type;
    std::string report;
    std::chrono::steady_clock::time_point expires;
};

struct Rating {
    std::string company;
    std::string question;
    std::string answer;
    std::string ideal;
    std::string module;
    std::string like;
    std::string user;
};

class BackOffice {
public:
    explicit BackOffice(const Options& options);

    // Scheme, host and port of this server as peers reach it ("https://localhost:47443").
    void set_public_base(std::string base);
    std::string public_base() const;

    // Answers one request; the result is the markup inside MobResult.
    std::string handle(const SoapRequest& request, Endpoint endpoint);

    // Restores the demo data and drops every session and print key.
    void reset();

    SessionStore& sessions() { return m_sessions; }

    // Runs f with the company under the data lock.
    void with_company(int index, const std::function<void(const Company&)>& f) const;
    // The print grant of a key, when it is known and not expired.
    std::optional<PrintGrant> print_grant(const std::string& key) const;
    // Finds an attachment by its file name parts; fills company and agenda.
    bool find_attachment(const std::string& id, int number, int& company, int& agenda) const;
    std::string attachment_url(const Attachment& file) const;
    size_t rating_count() const;
    // Finance actions received since the start or the last data reset, by
    // action name, whether or not they were allowed (tests check refusals).
    std::map<std::string, long> finance_action_counts() const;

    // The company record's proposal as the carrier sees it (for tests).
    struct ProposalState {
        bool pending = false;
        std::string proposal;  // Profile markup of the pending proposal, "" when none
        int saves = 0;         // Trans.Profile.Save requests received
    };
    std::optional<ProposalState> proposal_state(const std::string& company) const;
    // Approves (applies it to the record, each changed item a version further)
    // or rejects the pending proposal; an error text, or "" when done.
    std::string decide_proposal(const std::string& company, bool approve);

    // The carrier's planning moves a transport to another status (for tests of
    // what the app notices); an error text, or "" when done.
    std::string set_transport_status(const std::string& company, int agenda,
                                     const std::string& code, const std::string& text);

private:
    using Params = std::vector<std::string>;
    struct Call {
        const SoapRequest& request;
        Endpoint endpoint;
        SessionInfo session;
        Company& company;
        std::string language;  // back-office language code
    };

    std::string login(const SoapRequest& request, Endpoint endpoint);
    std::string test_login(const SoapRequest& request, Endpoint endpoint);
    std::string rating(const SoapRequest& request);

    std::string history(Call& call);
    std::string requests(Call& call);
    std::string summary(Call& call);
    std::string files(Call& call);
    std::string detail(Call& call);
    std::string cancel(Call& call);
    std::string invoice(Call& call);
    std::string combined(Call& call);
    std::string save_request(Call& call, bool update);
    std::string statement(Call& call, bool debt);
    std::string addresses(Call& call);
    std::string print(Call& call);
    std::string profile_read(Call& call);
    std::string profile_save(Call& call);

    std::string print_values(Call& call, const LedgerEntry& entry);
    void build_indexes();

    Options m_options;
    mutable std::mutex m_mutex;  // guards everything below but the sessions
    // 0: the demo customer, 1: the test entity, 2: a customer with a pending proposal
    std::vector<Company> m_companies;
    std::map<std::string, std::pair<int, int>> m_attachments;  // "id_n" -> company, agenda
    std::map<std::string, PrintGrant> m_print_grants;
    std::deque<Rating> m_ratings;
    mutable std::mutex m_count_mutex;
    std::map<std::string, long> m_finance_counts;
    std::string m_public_base;
    SessionStore m_sessions;
};

// Back-office language code of a Language parameter (upper case, "PT" when empty).
std::string language_code(std::string_view value);

}  // namespace carvela::backoffice
