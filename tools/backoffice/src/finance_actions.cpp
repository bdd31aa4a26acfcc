// The current account: statement, documents owed, addresses and printable copies.
#include "back_office.h"

namespace carvela::backoffice {

namespace {

constexpr char kFinanceDenied[] = "Sem permissão para consultar a conta corrente.";
constexpr auto kPrintGrantLifetime = std::chrono::minutes(15);

// Chooses the report name that goes both into the print grant and into the answer; types other
// than RC and NC count as invoices.
std::string report_of(const std::string& type) {
    if (type == "RC") {
        return "RC_CLIENTE";
    }
    if (type == "NC") {
        return "NC_CLIENTE";
    }
    return "FT_CLIENTE";
}

}  // namespace

// Answers one of two views over the same selection of ledger entries: movements with debit and
// credit when debt is false, documents still owed when it is true. Either way an opening row sums
// what came before the period, rows follow in ledger order, and a closing row ends the list. The
// request must carry Data_Inicio, Data_Fim and Morada.
std::string BackOffice::statement(Call& call, bool debt) {
    if (call.session.level != "7") {
        return error_result(kFinanceDenied);
    }
    auto start = parse_iso_date(*call.request.param("Data_Inicio"));
    auto end = parse_iso_date(*call.request.param("Data_Fim"));
    if (!start || !end) {
        return error_result("Data inválida.");
    }
    std::string address = trim(*call.request.param("Morada"));
    // A % stands for all addresses; another value must match a code of this company exactly, or
    // the request is refused rather than answered with an empty list.
    bool known_address = address == "%";
    for (const auto& a : call.company.addresses) {
        known_address = known_address || a.code == address;
    }
    if (!known_address) {
        return error_result("Morada desconhecida.");
    }
    const std::string& code = call.company.code;
    // Pointers into the company's ledger, valid only while that vector is left unchanged.
    std::vector<const LedgerEntry*> before, within;
    for (const auto& e : call.company.ledger) {
        if (address != "%" && e.address != address) {
            continue;
        }
        // Both ends of the period count as inside: an entry on the start day gives 0 here, so it
        // is not before, and one on the end day gives 0 in the second test. Later entries go into
        // neither list.
        if (days_between(*start, e.date) < 0) {
            before.push_back(&e);
        } else if (days_between(e.date, *end) >= 0) {
            within.push_back(&e);
        }
    }
    ResultWriter w;
    w.ok();
    if (!debt) {
        // Sums run in whole ten-thousandths of a euro, so surcharges below a cent are not lost to
        // rounding.
        std::int64_t opening = 0, closing = 0;
        for (const auto* e : before) {
            opening += e->debit_tt() - e->credit_tt();
        }
        closing = opening;
        // The opening balance has an amount on one side at most, written without a sign: debits of
        // 1234500 and credits of 2000000 give -765500, so debit is 0 and credit is 76.55 euros.
        w.open("Row")
            .element("Empresa", code)
            .element("Data_Movimento", iso_date(*start))
            .element("Descricao", "Saldo anterior")
            .element("Documento", "-1")
            .element("Valor_Debito", money_text4(opening > 0 ? opening : 0))
            .element("Valor_Credito", money_text4(opening < 0 ? -opening : 0))
            .element("Sistema", "1")
            .element("Anulado", "0")
            .close("Row");
        for (const auto* e : within) {
            closing += e->debit_tt() - e->credit_tt();
            // A side with no amount is left empty in these rows, not written as zero.
            w.open("Row")
                .element("Empresa", code)
                .element("Data_Movimento", iso_date(e->date) + "T00:00:00")
                .element("Descricao", e->description)
                .element("Documento", std::to_string(e->document))
                .element("Valor_Debito", e->debit_tt() ? money_text4(e->debit_tt()) : "")
                .element("Valor_Credito", e->credit_tt() ? money_text4(e->credit_tt()) : "")
                .element("Sistema", "0")
                .element("Anulado", e->cancelled ? "1" : "0")
                .element("Tipo_Documento", e->type)
                .close("Row");
        }
        w.open("Row")
            .element("Empresa", code)
            .element("Data_Movimento", iso_date(*end))
            .element("Descricao", "Saldo final")
            .element("Documento", "0")
            .element("Valor_Debito", "0.0000")
            .element("Valor_Credito", "0.0000")
            .element("Sistema", "true")
            .element("Anulado", "0")
            .close("Row");
        return w.markup();
    }
    std::int64_t opening = 0;
    for (const auto* e : before) {
        opening += e->owed_tt();
    }
    // Starts from the older debt so that the last row covers it too. With 500000 carried over and
    // entries owing 0 and 250075, the first is skipped and total ends at 750075, or 75.0075 euros.
    std::int64_t total = opening;
    w.open("Row")
        .element("Empresa", code)
        .element("Data_Documento", iso_date(*start))
        .element("Data_Vencimento", "")
        .element("Descricao", "Saldo anterior")
        .element("Documento", "-1")
        .element("Valor_Total", money_text4(opening))
        .element("Valor_Divida", money_text4(opening))
        .element("Sistema", "1")
        .element("Anulado", "0")
        .close("Row");
    for (const auto* e : within) {
        if (e->owed_tt() <= 0) {
            continue;
        }
        total += e->owed_tt();
        w.open("Row")
            .element("Empresa", code)
            .element("Data_Documento", iso_date(e->date))
            .element("Data_Vencimento", iso_date(e->due))
            .element("Descricao", e->description)
            .element("Documento", std::to_string(e->document))
            .element("Valor_Total", money_text4(e->debit_tt()))
            .element("Valor_Divida", money_text4(e->owed_tt()))
            .element("Sistema", "0")
            .element("Anulado", "0")
            .element("Tipo_Documento", e->type)
            .close("Row");
    }
    w.open("Row")
        .element("Empresa", code)
        .element("Data_Documento", iso_date(*end))
        .element("Data_Vencimento", "")
        .element("Descricao", "Saldo em dívida")
        .element("Documento", "0")
        .element("Valor_Total", money_text4(total))
        .element("Valor_Divida", money_text4(total))
        .element("Sistema", "true")
        .element("Anulado", "0")
        .close("Row");
    return w.markup();
}

// The codes listed here are the ones statement accepts as Morada, besides %.
std::string BackOffice::addresses(Call& call) {
    if (call.session.level != "7") {
        return error_result(kFinanceDenied);
    }
    ResultWriter w;
    w.ok();
    for (const auto& a : call.company.addresses) {
        w.open("Row").element("Codigo_Morada", a.code).element("Morada", a.label).close("Row");
    }
    return w.markup();
}

std::string BackOffice::print(Call& call) {
    if (call.session.level != "7") {
        return error_result(kFinanceDenied);
    }
    auto document = parse_int(trim(*call.request.param("Documento")));
    // The number must be positive, which also rules out the -1 and 0 that statement puts on its
    // opening and closing rows. Unknown and cancelled documents get the same refusal.
    const LedgerEntry* e = document && *document > 0 ? call.company.entry(*document) : nullptr;
    if (e == nullptr || e->cancelled) {
        return error_result("Documento indisponível para impressão.");
    }
    return print_values(call, *e);
}

// The print answer; its Sessao is a short-lived key for this one document, so that
// the address opened in the browser never carries the user's session.
std::string BackOffice::print_values(Call& call, const LedgerEntry& entry) {
    // Expired grants are cleared on each new print, with erase handing back the next iterator so
    // that the walk stays valid. The steady clock keeps the 15 minutes unaffected by changes to
    // the system time.
    auto now = std::chrono::steady_clock::now();
    for (auto it = m_print_grants.begin(); it != m_print_grants.end();) {
        it = it->second.expires < now ? m_print_grants.erase(it) : std::next(it);
    }
    // Holds the table to 10000 grants: a full one drops the first in iteration order, which has
    // not expired yet, before the new one goes in.
    if (m_print_grants.size() >= 10000) {
        m_print_grants.erase(m_print_grants.begin());
    }
    std::string key = new_guid();
    m_print_grants[key] = PrintGrant{call.session.company, entry.document, entry.type,
                                     report_of(entry.type), now + kPrintGrantLifetime};
    ResultWriter w;
    w.ok()
        .element("Servidor", m_public_base + "/print")
        .element("Relatorio", report_of(entry.type))
        .element("Empresa", call.company.code)
        .element("Documento", std::to_string(entry.document))
        .element("Tipo_Documento", entry.type)
        .element("Pais", call.company.country)
        .element("Sessao", key);
    return w.markup();
}

}  // namespace carvela::backoffice
