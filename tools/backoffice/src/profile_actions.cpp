// The company record and change proposals, and the assistant's ratings.
#include "back_office.h"

#include <pugixml.hpp>

#include <sstream>

namespace carvela::backoffice {

namespace {

// Back-office codes of a refused proposal.
constexpr char kReadOnly[] = "2";
constexpr char kConflict[] = "3";
constexpr char kInvalid[] = "4";
constexpr char kShared[] = "5";
constexpr char kPending[] = "7";

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx). "São" takes
// 4 bytes but counts as 3, so accents do not use up a field's limit.
size_t text_length(const std::string& text) {
    size_t n = 0;
    for (char c : text) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

// A missing child reads as "", because pugixml lets calls go through on null nodes. Callers that
// must tell missing from empty test the node itself.
std::string child_text(pugi::xml_node node, const char* name) {
    return node.child(name).text().get();
}

// The spelling depends on the position in the list: entry 0 says "1" or "0", entry 1 says "true"
// or "False". A reader of the document therefore has to accept both forms.
std::string flag(bool value, size_t index) {
    return index % 2 ? (value ? "true" : "False") : (value ? "1" : "0");
}

// The Id and Version values written here are what a client has to send back: check_proposal finds
// entries by Id, or by Type for numbers, and compares the versions.
std::string profile_document(const Company& company) {
    const Profile& p = company.profile;
    ResultWriter w;
    w.open("Entidade")
        .element("RequestOnly", p.request_only ? "1" : "0")
        .element("Pending", p.pending ? "1" : "0")
        .open("Addresses");
    for (size_t i = 0; i < p.addresses.size(); ++i) {
        const auto& a = p.addresses[i];
        w.open("Address")
            .element("Id", a.id)
            .element("Version", std::to_string(a.version))
            .element("Editable", flag(a.editable, i));
        // Names and values are paired by index. check_proposal and decide_proposal walk the same
        // array, so a reordering must also cover the limits and the stored values.
        for (size_t f = 0; f < kAddressFields.size(); ++f) {
            w.element(kAddressFields[f], a.values[f]);
        }
        w.close("Address");
    }
    w.close("Addresses").open("Contacts");
    for (size_t i = 0; i < p.contacts.size(); ++i) {
        const auto& c = p.contacts[i];
        w.open("Contact")
            .element("Id", c.id)
            .element("Version", std::to_string(c.version))
            .element("Name", c.name)
            .element("Editable", flag(c.editable, i))
            .open("Numbers");
        for (const auto& n : c.numbers) {
            w.open("Number")
                .element("Type", n.type)
                .element("Kind", n.kind)
                .element("Version", std::to_string(n.version))
                .element("Value", n.value)
                .element("Extension", n.extension)
                .close("Number");
        }
        w.close("Numbers").close("Contact");
    }
    w.close("Contacts").close("Entidade");
    return w.markup();
}

// The code that refuses a proposal, or "" when it can be accepted.
std::string check_proposal(const Profile& profile, pugi::xml_node proposal) {
    // The first failing test picks the code, and for each entry the order is known, editable,
    // version, content. A shared address with an outdated version therefore answers 5, not 3.
    auto addresses = proposal.child("Addresses");
    auto contacts = proposal.child("Contacts");
    // A null proposal node ends here too, since it has no children. A proposal may list just the
    // entries it changes, but needs at least one.
    if (!addresses.child("Address") && !contacts.child("Contact")) {
        return kInvalid;
    }
    for (auto a : addresses.children("Address")) {
        std::string id = child_text(a, "Id");
        const ProfileAddress* known = nullptr;
        for (const auto& candidate : profile.addresses) {
            known = candidate.id == id ? &candidate : known;
        }
        if (known == nullptr) {
            return kInvalid;
        }
        if (!known->editable) {
            return kShared;
        }
        // Guards against overwriting a change made since the client read the record. The
        // comparison is on text, so "03" conflicts with version 3.
        if (child_text(a, "Version") != std::to_string(known->version)) {
            return kConflict;
        }
        for (size_t f = 0; f < kAddressFields.size(); ++f) {
            std::string name(kAddressFields[f]);
            auto field = a.child(name.c_str());
            std::string value = trim(field.text().get());
            // Every address field must be present, even when blank, because decide_proposal copies
            // them all and would turn a missing one into "". The first field must also have
            // content.
            if (!field || text_length(value) > kAddressFieldLimits[f] ||
                (f == 0 && value.empty())) {
                return kInvalid;
            }
        }
    }
    for (auto c : contacts.children("Contact")) {
        std::string id = child_text(c, "Id");
        const ProfileContact* known = nullptr;
        for (const auto& candidate : profile.contacts) {
            known = candidate.id == id ? &candidate : known;
        }
        if (known == nullptr) {
            return kInvalid;
        }
        if (!known->editable) {
            return kShared;
        }
        if (child_text(c, "Version") != std::to_string(known->version)) {
            return kConflict;
        }
        std::string name = trim(child_text(c, "Name"));
        // The Numbers element is required but may be empty; numbers that are not listed keep their
        // stored values on approval.
        if (name.empty() || text_length(name) > 50 || !c.child("Numbers")) {
            return kInvalid;
        }
        for (auto n : c.child("Numbers").children("Number")) {
            const ProfileNumber* number = nullptr;
            for (const auto& candidate : known->numbers) {
                // Numbers are matched by Type within this contact. An unknown type is refused, so
                // a proposal can change numbers but not add them.
                number = candidate.type == child_text(n, "Type") ? &candidate : number;
            }
            if (number == nullptr) {
                return kInvalid;
            }
            // A number has its own version besides the contact's, and both must be current.
            if (child_text(n, "Version") != std::to_string(number->version)) {
                return kConflict;
            }
            std::string value = trim(child_text(n, "Value"));
            std::string extension = trim(child_text(n, "Extension"));
            // The kind comes from the stored record, not from the proposal. A blank e-mail value
            // passes without "@", which lets a client clear it.
            if (text_length(value) > 50 || text_length(extension) > 50 ||
                (number->kind == "email" && !value.empty() &&
                 value.find('@') == std::string::npos)) {
                return kInvalid;
            }
        }
    }
    return {};
}

}  // namespace

// CanEdit uses the same level test as profile_save, so a client can tell beforehand whether a save
// would be refused as read-only.
std::string BackOffice::profile_read(Call& call) {
    ResultWriter w;
    w.ok()
        .element("Name", call.company.name)
        .element("CanEdit", call.session.level == "7" ? "1" : "0")
        .element("Profile", profile_document(call.company));
    return w.markup();
}

std::string BackOffice::profile_save(Call& call) {
    Profile& profile = call.company.profile;
    // Counted before any check, so refused attempts show up in the saves figure of proposal_state.
    ++profile.saves;
    if (call.session.level != "7") {
        return error_result(kReadOnly);
    }
    // One proposal at a time: until decide_proposal clears the flag, further saves answer 7 and
    // the stored proposal stays untouched.
    if (profile.pending) {
        return error_result(kPending);
    }
    auto proposal = call.request.structured_param("Profile");
    if (auto code = check_proposal(profile, proposal); !code.empty()) {
        return error_result(code);
    }
    profile.pending = true;  // the carrier reviews it; the record itself stays as it is
    std::ostringstream markup;
    // Kept as text without added indentation, independent of the request's XML tree;
    // decide_proposal parses it again on approval.
    proposal.print(markup, "", pugi::format_raw);
    profile.proposal = markup.str();
    ResultWriter w;
    w.ok();
    return w.markup();
}

std::optional<BackOffice::ProposalState> BackOffice::proposal_state(
    const std::string& company) const {
    std::lock_guard lock(m_mutex);
    for (const auto& c : m_companies) {
        if (c.code == company) {
            // Copies the values while the lock is held, so the caller can read them afterwards
            // without it.
            return ProposalState{c.profile.pending, c.profile.proposal, c.profile.saves};
        }
    }
    return std::nullopt;
}

// Returns "" on success and otherwise the reason. Approval copies the proposed values into the
// record; rejection just drops the proposal.
std::string BackOffice::decide_proposal(const std::string& company, bool approve) {
    std::lock_guard lock(m_mutex);
    Company* found = nullptr;
    for (auto& c : m_companies) {
        found = c.code == company ? &c : found;
    }
    if (found == nullptr) {
        return "unknown company";
    }
    Profile& profile = found->profile;
    // Also stops a second decision on the same proposal, which would raise the versions again.
    if (!profile.pending) {
        return "no proposal is pending";
    }
    if (approve) {
        pugi::xml_document document;
        // This return comes before the flag is cleared, so the proposal stays pending and can
        // still be rejected.
        if (!document.load_string(profile.proposal.c_str())) {
            return "the stored proposal is not XML";
        }
        auto proposal = document.child("Profile");
        // Content was checked in profile_save and is not checked again here. Entries without a
        // match in the record are passed over.
        for (auto a : proposal.child("Addresses").children("Address")) {
            for (auto& known : profile.addresses) {
                if (known.id != child_text(a, "Id")) {
                    continue;
                }
                for (size_t f = 0; f < kAddressFields.size(); ++f) {
                    known.values[f] = child_text(a, std::string(kAddressFields[f]).c_str());
                }
                // Makes older copies stale: a client that read version 1 before the approval now
                // meets version 2 and gets a conflict.
                ++known.version;
            }
        }
        for (auto c : proposal.child("Contacts").children("Contact")) {
            for (auto& known : profile.contacts) {
                if (known.id != child_text(c, "Id")) {
                    continue;
                }
                known.name = child_text(c, "Name");
                // Goes up even if just a number was changed, so a stale copy of the contact is
                // refused as a whole.
                ++known.version;
                for (auto n : c.child("Numbers").children("Number")) {
                    for (auto& number : known.numbers) {
                        if (number.type == child_text(n, "Type")) {
                            number.value = child_text(n, "Value");
                            number.extension = child_text(n, "Extension");
                            ++number.version;
                        }
                    }
                }
            }
        }
    }
    // Both decisions end here, and the company can submit a new proposal.
    profile.pending = false;
    profile.proposal.clear();
    return {};
}

std::string BackOffice::rating(const SoapRequest& request) {
    auto p = [&](const char* name) { return *request.param(name); };
    std::string company = trim(p("Empresa"));
    {
        // The lock covers the company lookup and the list of ratings; the answer is built after it
        // is released.
        std::lock_guard lock(m_mutex);
        bool known = false;
        for (const auto& c : m_companies) {
            known = known || c.code == company;
        }
        if (!known) {
            return error_result("Empresa desconhecida.");
        }
        if (p("Like") != "0" && p("Like") != "1") {
            return error_result("Valor inválido em Like.");
        }
        if (trim(p("Pergunta")).empty()) {
            return error_result("Pergunta em falta.");
        }
        // At 1000 ratings the oldest makes room for the new one, which bounds the memory used.
        if (m_ratings.size() >= 1000) {
            m_ratings.pop_front();
        }
        m_ratings.push_back(Rating{company, p("Pergunta"), p("Resposta"), p("Ideal"), p("Modulo"),
                                   p("Like"), p("Utilizador")});
    }
    ResultWriter inner;
    inner.open("Result").ok().element("Id", new_guid()).close("Result");
    return xml_escape(inner.markup());  // the job's own answer travels as escaped text
}

}  // namespace carvela::backoffice
