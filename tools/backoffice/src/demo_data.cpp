/*
 * Builds the demo companies in memory: transports, combined prices, customer requests, a ledger
 * and a profile. One Random stream per company feeds the make_ functions in turn, so an added,
 * dropped or moved draw shifts the data generated after it. The order also carries data: requests
 * refer to prices and transports, and the ledger invoices completed transports and writes the
 * invoice number back into them. Dates are counted from the day passed in, which keeps the data
 * recent whenever it is built. The lookups on Company then search these vectors one by one.
 */
#include "demo_data.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace carvela::backoffice {

namespace {

// The order matters: make_prices takes indexes 0 to 3 as the Portuguese places and the rest as
// foreign destinations. A new Portuguese place further down would become a destination there, and
// any change of length alters the routes drawn.
const std::vector<Place>& places() {
    static const std::vector<Place> list = {
        {"Lisboa", "PT", "Armazém Central Lisboa", "Rua do Açúcar 88, 1950-010 Lisboa",
         "+351 218 123 456", "+351 912 345 678"},
        {"Maia", "PT", "Plataforma Logística Maia", "Zona Industrial da Maia, Lote 14",
         "+351 229 876 540", ""},
        {"Braga", "PT", "Têxteis Cávado, S.A.", "Av. da Liberdade 402, 4710-249 Braga", "",
         "+351 936 112 233"},
        {"Aveiro", "PT", "Cerâmica Ria de Aveiro", "Parque Industrial de Taboeira",
         "+351 234 300 100", ""},
        {"Madrid", "ES", "Distribuciones Castellana S.L.", "Calle de Alcalá 512, 28027 Madrid",
         "+34 913 456 789", "+34 612 345 678"},
        {"Vigo", "ES", "Conservas Ría de Vigo", "Avenida de Beiramar 33, 36202 Vigo", "", ""},
        {"Barcelona", "ES", "Port Logístic Barcelona", "Moll de Sant Bertran s/n",
         "+34 932 001 122", ""},
        {"Bordeaux", "FR", "Entrepôts Garonne SARL", "12 Quai de Bacalan, 33300 Bordeaux",
         "+33 5 56 11 22 33", ""},
        {"Lyon", "FR", "Plateforme Rhône-Alpes", "45 Rue de Gerland, 69007 Lyon", "",
         "+33 6 12 34 56 78"},
        {"Köln", "DE", "Rheinlager GmbH", "Industriestraße 7, 50735 Köln", "+49 221 555 0101", ""},
        {"Milano", "IT", "Magazzini Lombardi S.p.A.", "Via Mecenate 76, 20138 Milano",
         "+39 02 5555 1234", ""},
        {"Rotterdam", "NL", "Maasvlakte Cold Store B.V.", "Europaweg 900, 3199 LC Rotterdam",
         "+31 10 123 4567", ""},
    };
    return list;
}

// The row number in cargo_names() is the cargo value stored in transports and prices, so
// reordering the rows renames the cargo of both. cargo_name picks the column by language code.
struct CargoNames {
    const char* pt;
    const char* es;
    const char* en;
    const char* fr;
    const char* de;
    const char* it;
};

const std::vector<CargoNames>& cargo_names() {
    static const std::vector<CargoNames> list = {
        {"Paletes de bebidas", "Palés de bebidas", "Beverage pallets", "Palettes de boissons",
         "Getränkepaletten", "Pallet di bevande"},
        {"Carga refrigerada", "Carga refrigerada", "Refrigerated cargo", "Marchandise réfrigérée",
         "Kühlware", "Merce refrigerata"},
        {"Material de construção", "Material de construcción", "Building materials",
         "Matériaux de construction", "Baustoffe", "Materiali da costruzione"},
        {"Papel e cartão", "Papel y cartón", "Paper and cardboard", "Papier et carton",
         "Papier und Karton", "Carta e cartone"},
        {"Têxteis", "Textiles", "Textiles", "Textiles", "Textilien", "Tessili"},
        {"Produtos químicos (ADR)", "Productos químicos (ADR)", "Chemicals (ADR)",
         "Produits chimiques (ADR)", "Chemikalien (ADR)", "Prodotti chimici (ADR)"},
    };
    return list;
}

struct StatusChoice {
    const char* code;
    std::vector<const char*> texts;  // "" leaves only the raw code
};

// Status texts as the carrier's planners type them.
const StatusChoice kCompleted{"F",
                              {"Finalizado", "FINALIZADO", "finalizado", "Concluído", "CONCLUIDO",
                               "Completed", "Abgeschlossen", "Terminé", ""}};
const StatusChoice kInProgress{
    "T", {"Em curso", "EM EXECUÇÃO", "em execucao", "In progress", "En curso", "Em viagem", ""}};
const StatusChoice kPlanned{
    "P", {"Em planeamento", "Planeado", "PLANEAMENTO", "In planning", "En planificación", ""}};
const StatusChoice kConfirmed{"C", {"Confirmado", "CONFIRMADO", "Confirmed", "Bestätigt", ""}};
const StatusChoice kPending{"E", {"Pendente", "pendente", "Pending", "En attente", ""}};
const StatusChoice kCancelled{"A",
                              {"Anulado", "Cancelado", "Storniert", "Anul·lat", "CANCELLED", ""}};

// Takes one draw whatever the length of the list, which must not be empty.
const char* pick(Random& random, const std::vector<const char*>& list) {
    return list[random.below(static_cast<int>(list.size()))];
}

// Gives plates of the form "47-KX-19". The 21 passed to below is the number of characters in
// letters (I, O, Q, W and Y are left out), so both must change together.
std::string plate(Random& random) {
    char buffer[16];
    const char* letters = "ABCDEFGHJKLMNPRSTUVXZ";
    std::snprintf(buffer, sizeof buffer, "%02d-%c%c-%02d", random.between(10, 99),
                  letters[random.below(21)], letters[random.below(21)], random.between(10, 99));
    return buffer;
}

// Formats with fixed decimals: decimal(17.25, 3) gives "17.250". The buffer holds 31 characters
// and a longer result would be cut.
std::string decimal(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Draws one value per salt byte, 16 per user, from the company's own stream. Users are added
// before the transports, so one more user changes all the drawn data that follows. The salt must
// be filled before the hash is made from it.
void add_user(Company& company, std::string email, std::string code, std::string level,
              std::string language, std::string_view password, Random& random) {
    User user{std::move(email), std::move(code), std::move(level), std::move(language), {}, {}};
    for (auto& b : user.salt) {
        b = static_cast<unsigned char>(random.next() & 0xFF);
    }
    user.password_hash = hash_password(password, user.salt);
    company.users.push_back(std::move(user));
}

// Loading dates run from about 120 days before day to 28 days after it. With 16 transports the
// first lies at -120 and the last at -120 + 148 * 15 / 15 = 28, each moved by up to two days. A
// count of 1 would divide by zero and gets offset 0 instead. Agenda numbers rise by at least 1, so
// they are unique within the company.
void make_transports(Company& company, Random& random, int count, Date day) {
    const auto& list = places();
    int agenda = 41020;
    for (int i = 0; i < count; ++i) {
        Transport t;
        t.agenda = agenda;
        agenda += random.between(1, 7);
        // Spread over the last four months and the coming four weeks.
        int offset = count <= 1 ? 0 : -120 + (148 * i) / (count - 1) + random.between(-2, 2);
        t.loading = add_days(day, offset);
        t.unloading = add_days(t.loading, random.between(0, 3));
        int from = random.below(static_cast<int>(list.size()));
        // Adding 1 to a draw from 0 to size - 2 can't lead back to the origin, so the two places
        // differ. With 12 places, from = 10 and a draw of 4 give (10 + 1 + 4) % 12 = 3.
        int to = (from + 1 + random.below(static_cast<int>(list.size()) - 1)) %
                 static_cast<int>(list.size());
        t.origin = list[from];
        t.destination = list[to];
        t.cargo = random.below(cargo_count());
        t.weight_kg = 1000.0 * random.between(4, 24) + 10.0 * random.below(100);
        // The weight is in kilograms and the quantity in tonnes: 17250 kg becomes "17.250".
        t.quantity = decimal(t.weight_kg / 1000.0, 3);
        t.plate = plate(random);
        t.trailer = "L-" + std::to_string(random.between(100000, 999999));
        // The second number is drawn only when there is a second trailer, so the number of draws
        // differs between transports.
        t.trailer2 = random.chance(20) ? "L-" + std::to_string(random.between(100000, 999999))
                                       : std::string();
        t.guide = "GT" + std::to_string(static_cast<int>(t.loading.year())) + "/" +
                  std::to_string(t.agenda);
        t.cmr = "CMR-" + t.origin.country + "-" + std::to_string(100000 + t.agenda);
        t.price_cents = 40000 + random.below(180000);
        const StatusChoice* status = &kCompleted;
        // Cancellation is decided first and regardless of date, so past and coming transports can
        // both be cancelled. The others follow the loading day: an offset of -3 is completed, -2
        // to 1 in progress, 2 to 7 confirmed or planned, and from 8 on planned or pending.
        if (random.chance(6)) {
            status = &kCancelled;
        } else if (offset < -2) {
            status = &kCompleted;
        } else if (offset <= 1) {
            status = &kInProgress;
        } else if (offset <= 7) {
            status = random.chance(50) ? &kConfirmed : &kPlanned;
        } else {
            status = random.chance(60) ? &kPlanned : &kPending;
        }
        t.status_code = status->code;
        t.status_text = pick(random, status->texts);
        // Compares the address of the chosen status, not its text, because the text may be empty
        // or in one of several languages.
        t.completed = status == &kCompleted;
        if (t.completed) {
            t.origin_weight = decimal(t.weight_kg, 0);
            t.arrival_weight = decimal(t.weight_kg - random.below(40), 0);
            int files = random.below(3);
            // One id serves all files of a transport and n tells them apart, counted from 1. It is
            // drawn even when files is 0, so the number of files does not decide whether this draw
            // happens.
            std::string id = random.hex_id();
            for (int n = 1; n <= files; ++n) {
                std::string name = n == 1
                                       ? (random.chance(25) ? "" : "CMR " + t.cmr + ".pdf")
                                       : "Guia de transporte " + std::to_string(t.agenda) + ".pdf";
                t.files.push_back({id, n, name});
            }
        }
        company.transports.push_back(std::move(t));
    }
}

// Makes at least nine prices, even for a smaller count. Numbers go up in threes from 301, so the
// ninth is 325 and the long list continues with 328.
void make_prices(Company& company, Random& random, int count) {
    const auto& list = places();
    for (int i = 0; i < 9; ++i) {
        CombinedPrice p;
        p.number = 301 + i * 3;
        int from = i % 4;  // loading in Portugal, the customer's country
        // With 12 places this is 4 + (i * 5) % 8, which visits all eight foreign places before it
        // repeats: 4, 9, 6, 11, 8, 5, 10, 7, then 4 again.
        int to = 4 + (i * 5) % (static_cast<int>(list.size()) - 4);
        p.origin = list[from];
        p.destination = list[to];
        p.cargo = (i * 2) % cargo_count();
        p.price_cents = 65000 + random.below(120) * 1000 + (i % 3) * 50;
        p.quantity = std::to_string(random.between(1, 3) * 8);
        if (i == 7) {
            p.origin.name.clear();  // a price without named parties
            p.destination.name.clear();
        }
        company.prices.push_back(std::move(p));
    }
    // Beyond the first nine, a long list from a stream of its own, so that the
    // requests and the ledger drawn after it stay as they were.
    Random more(0xC0B1DEULL + static_cast<std::uint64_t>(count));
    const int size = static_cast<int>(list.size());
    // Runs only for a count above nine. The seed of this stream includes count, so a longer list
    // is not simply a shorter one with more prices at its end.
    for (int i = 9; i < count; ++i) {
        CombinedPrice p;
        p.number = 301 + i * 3;
        int from = more.below(size);
        int to = (from + 1 + more.below(size - 1)) % size;
        p.origin = list[from];
        p.destination = list[to];
        p.cargo = more.below(cargo_count());
        p.price_cents = 40000 + more.below(400) * 500 + more.below(4) * 25;
        p.quantity = std::to_string(more.between(1, 4) * 6);
        if (more.chance(10)) {
            p.origin.name.clear();
            p.destination.name.clear();
        }
        company.prices.push_back(std::move(p));
    }
}

// Needs the prices and transports in place: each request copies its quantity, names and origin
// phone from a price, and a registered one points to a transport. Prices must not be empty, since
// one is picked by index.
void make_requests(Company& company, Random& random, Date day) {
    int number = 5101;
    auto add = [&](int state, int days_ahead) {
        const CombinedPrice& price =
            company.prices[random.below(static_cast<int>(company.prices.size()))];
        CustomerRequest r;
        r.number = number;
        number += random.between(1, 4);
        r.combined = price.number;
        r.quantity = price.quantity;
        r.freights = std::to_string(random.between(1, 4));
        r.loading_date = iso_date(add_days(day, days_ahead));
        r.origin_name = price.origin.name;
        r.destination_name = price.destination.name;
        r.origin_phone = price.origin.phone;
        r.destination_phone = random.chance(50) ? price.destination.phone : "";
        // Only drafts make this draw, because && stops at the state test. About half of them are
        // left without a guide.
        r.guide = state == 0 && random.chance(50) ? "" : "GT-R" + std::to_string(r.number);
        // The three flags together encode the state. State 3 is both marked and rejected while
        // state 4 is rejected only, which is how a refused request differs from a refused draft. A
        // plain draft has none of them set.
        r.marked = state >= 1 && state != 4;
        r.validated = state == 2;
        r.rejected = state == 3 || state == 4;
        if (state == 2) {
            // Registered: scheduled by the carrier as one of the coming transports.
            std::vector<int> coming;
            for (const auto& t : company.transports) {
                // Coming means loading after day, so a transport that loads today does not
                // qualify. Several requests may draw the same one.
                if (!t.completed && t.status_code != "A" && days_between(day, t.loading) > 0) {
                    coming.push_back(t.agenda);
                }
            }
            // Without a coming transport the last one made stands in, which has the highest agenda
            // number. With no transports at all the agenda keeps its default.
            if (!coming.empty()) {
                r.agenda =
                    coming[static_cast<size_t>(random.below(static_cast<int>(coming.size())))];
            } else if (!company.transports.empty()) {
                r.agenda = company.transports.back().agenda;
            }
        }
        company.requests.push_back(std::move(r));
    };
    // 0 draft, 1 required, 2 registered, 3 rejected after confirmation, 4 rejected draft.
    // The drafts load three days ago, today and next week (the draw stays, so
    // that the rest of the data does not move).
    const int draft_days[] = {-3, 0, 7};
    int drafts = 0;
    // The zeros must not outnumber the entries of draft_days, as each one takes the next entry; a
    // fourth would read past the end of the array.
    for (int state : {0, 0, 0, 1, 1, 2, 2, 2, 3, 4}) {
        int ahead = state == 0 ? random.between(-3, 12) : random.between(1, 20);
        add(state, state == 0 ? draft_days[drafts++] : ahead);
    }
    // By now number is already past the last one used, so new requests can't collide with these.
    company.next_request = number + 3;
}

// Splits an amount in hundredths of a cent into whole cents and the rest. 801 km at 1237 give
// 990837, stored as 9908 cents and 37, which is 99.0837 EUR.
void set_tt(std::int64_t tt, std::int64_t& cents, int& sub) {
    cents = tt / 100;
    sub = static_cast<int>(tt % 100);
}

// The two years before the transports: each month an invoice of that month's
// transports and a fuel surcharge worked out per kilometre (below the cent),
// paid a month later, with one invoice cancelled by a credit note and a few
// old documents still owed.
void make_ledger_history(Company& company, Random& random, Date day) {
    // These ranges stay apart from those of make_ledger (year * 10000 + 101, 7001 and credit note
    // 9001), because Company::entry looks a document up by number alone and returns the first
    // match.
    long long invoice = 100001;
    long long receipt = 6001;
    std::vector<LedgerEntry> history;
    history.reserve(200);
    // Months 24 to 5 with two invoices each give 40 documents, 100001 to 100040. The last is dated
    // 144 days before day, ahead of the earliest transport.
    for (int month = 24; month >= 5; --month) {
        Date date = add_days(day, -30 * month - 3);
        for (int k = 0; k < 2; ++k) {
            LedgerEntry e;
            e.date = add_days(date, k * 9);
            e.due = add_days(e.date, 30);
            e.type = "FT";
            e.document = invoice++;
            std::int64_t tt = 0;
            // The transport invoice is a whole number of cents, hence the factor 100; only the
            // surcharge leaves a part below the cent.
            if (k == 0) {
                tt = static_cast<std::int64_t>(random.between(45000, 260000)) * 100;
                e.description = "Fatura FT " + std::to_string(e.document) + " — transportes de " +
                                iso_date(date).substr(0, 7);
            } else {
                int km = random.between(800, 9800);
                tt = static_cast<std::int64_t>(km) * 1237;  // 0.1237 EUR per km
                e.description = "Sobretaxa de combustível FT " + std::to_string(e.document) +
                                " — " + std::to_string(km) + " km × 0,1237 €";
            }
            // The debit and the owed amount start equal. Payments and the credit note later clear
            // only the owed side, so the debit keeps the amount invoiced.
            set_tt(tt, e.debit_cents, e.debit_sub);
            set_tt(tt, e.owed_cents, e.owed_sub);
            e.address =
                company.addresses[random.below(static_cast<int>(company.addresses.size()))].code;
            history.push_back(std::move(e));
        }
    }
    // One invoice issued twice by mistake: cancelled, and a credit note for it.
    LedgerEntry& wrong = history[history.size() / 3];
    // Index 40 / 3 = 13 is document 100014, a fuel surcharge, so the credit note has to carry the
    // part below the cent as well.
    wrong.cancelled = true;
    LedgerEntry credit;
    credit.date = add_days(wrong.date, 2);
    credit.due = credit.date;
    credit.type = "NC";
    credit.document = 9002;
    credit.description = "Nota de crédito NC 9002 — anula FT " + std::to_string(wrong.document);
    credit.credit_cents = wrong.debit_cents;
    credit.credit_sub = wrong.debit_sub;
    credit.address = wrong.address;
    // Has to happen before the receipts are worked out, or the cancelled invoice would be paid as
    // well as credited.
    wrong.owed_cents = 0;
    wrong.owed_sub = 0;
    // Every month pays what fell due, except every seventh document, still owed.
    std::vector<LedgerEntry> receipts;
    for (int month = 23; month >= 4; --month) {
        Date pay_day = add_days(day, -30 * month + 4);
        std::int64_t paid = 0;
        for (auto& e : history) {
            // Leaves 100005, 100012 and so on up to 100040 owed. An invoice is paid on the first
            // pay day on or after its due date: 100002 falls due 684 days before day, just after
            // the pay day at -686, and waits for the next one at -656.
            if (e.owed_tt() > 0 && days_between(e.due, pay_day) >= 0 && e.document % 7 != 3) {
                paid += e.owed_tt();
                e.owed_cents = 0;
                e.owed_sub = 0;
            }
        }
        // A month in which nothing was paid gets no receipt and uses up no receipt number.
        if (paid > 0) {
            LedgerEntry r;
            r.date = pay_day;
            r.due = pay_day;
            r.type = "RC";
            r.document = receipt++;
            r.description = "Recebimento RC " + std::to_string(r.document) + " — transferência";
            set_tt(paid, r.credit_cents, r.credit_sub);
            r.address = "001";
            receipts.push_back(std::move(r));
        }
    }
    // Appended by kind, not by date; make_ledger sorts the whole ledger afterwards.
    company.ledger.insert(company.ledger.end(), history.begin(), history.end());
    company.ledger.push_back(std::move(credit));
    company.ledger.insert(company.ledger.end(), receipts.begin(), receipts.end());
}

// Works in a fixed order: addresses first, since entries draw from them, then invoices, the credit
// note, receipts, the older history and last the sort by date. It also sets the invoice number on
// each transport it bills.
void make_ledger(Company& company, Random& random, Date day) {
    company.addresses = {{"001", "Sede — Rua do Açúcar 88, 1950-010 Lisboa"},
                         {"002", "Armazém — Zona Industrial da Maia, Lote 14"},
                         {"003", "Delegación Madrid — Calle de Alcalá 512"}};
    long long invoice = static_cast<int>(day.year()) * 10000LL + 101;
    long long receipt = 7001;
    for (auto& t : company.transports) {
        if (!t.completed || days_between(t.unloading, day) < 3) {
            continue;  // recent work is not invoiced yet
        }
        t.invoice = invoice++;
        LedgerEntry e;
        e.date = add_days(t.unloading, 2);
        e.due = add_days(e.date, 30);
        e.type = "FT";
        e.document = t.invoice;
        e.description =
            "Fatura FT " + std::to_string(t.invoice) + " — transporte #" + std::to_string(t.agenda);
        e.debit_cents = t.price_cents;
        e.owed_cents = t.price_cents;
        // The 3 is the number of addresses set above.
        e.address = company.addresses[random.below(3)].code;
        company.ledger.push_back(std::move(e));
    }
    // One invoice issued by mistake and cancelled by a credit note.
    if (company.ledger.size() > 4) {
        // A reference into the ledger, so it must not be used once the credit note is pushed: the
        // vector may move its elements. All that the note needs is copied before that.
        LedgerEntry& wrong = company.ledger[company.ledger.size() / 2];
        wrong.cancelled = true;
        // Clearing the cents is enough here, because invoices of single transports have no part
        // below the cent.
        wrong.owed_cents = 0;
        LedgerEntry credit;
        credit.date = add_days(wrong.date, 1);
        credit.due = credit.date;
        credit.type = "NC";
        credit.document = 9001;
        credit.description = "Nota de crédito NC 9001 — anula FT " + std::to_string(wrong.document);
        credit.credit_cents = wrong.debit_cents;
        credit.address = wrong.address;
        company.ledger.push_back(std::move(credit));
    }
    // Receipts: every month the customer pays what fell due, one invoice partly.
    std::vector<LedgerEntry> receipts;
    // Pay days lie 115, 85, 55 and 25 days before day. An invoice falling due after the last of
    // them stays owed in full.
    for (int back = 4; back >= 1; --back) {
        Date pay_day = add_days(day, -30 * back + 5);
        std::int64_t paid = 0;
        for (auto& e : company.ledger) {
            if (e.type == "FT" && e.owed_cents > 0 && days_between(e.due, pay_day) >= 0) {
                // A part payment halves what is owed and rounds down: of 90001 cents, 45000 are
                // paid and 45001 stay. The rest is still due, so the next pay day takes it up
                // again, possibly by half once more.
                std::int64_t part = random.chance(15) ? e.owed_cents / 2 : e.owed_cents;
                e.owed_cents -= part;
                paid += part;
            }
        }
        if (paid > 0) {
            LedgerEntry r;
            r.date = pay_day;
            r.due = pay_day;
            r.type = "RC";
            r.document = receipt++;
            r.description = "Recebimento RC " + std::to_string(r.document) + " — transferência";
            r.credit_cents = paid;
            r.address = "001";
            receipts.push_back(std::move(r));
        }
    }
    company.ledger.insert(company.ledger.end(), receipts.begin(), receipts.end());
    // Must come after the loop above, which pays any due "FT" entry with owed cents. Added
    // earlier, the old invoices meant to stay owed would be settled there.
    make_ledger_history(company, random, day);
    // Stable, so that entries of the same day keep the order in which they were added.
    std::stable_sort(company.ledger.begin(), company.ledger.end(),
                     [](const LedgerEntry& a, const LedgerEntry& b) {
                         return std::chrono::sys_days{a.date} < std::chrono::sys_days{b.date};
                     });
}

// Takes no Random, so calling it does not move the drawn data. Each address and contact has an id
// and a version number, which a profile proposal refers to.
void make_profile(Company& company) {
    Profile& p = company.profile;
    p.addresses = {
        {"A-100", 3, true, {"Rua do Açúcar", "88", "Piso 2", "Lisboa", "1950-010", "Lisboa"}},
        {"A-101", 1, true, {"Zona Industrial da Maia", "Lote 14", "", "Maia", "4470-122", "Maia"}},
        {"A-102", 2, false, {"Calle de Alcalá", "512", "Nave 3", "Madrid", "28027", "Madrid"}},
    };
    p.contacts = {
        {"C-200",
         2,
         "Ana Silva",
         true,
         {{"Tel", "phone", 1, "+351 218 123 456", "214"},
          {"Movel", "phone", 1, "+351 912 345 678", ""},
          {"E_Mail", "email", 1, "ana.silva@cliente.example", ""}}},
        {"C-201",
         1,
         "Contabilidade",
         true,
         {{"Tel", "phone", 2, "+351 218 123 400", "300"},
          {"E_Mail", "email", 1, "contabilidade@cliente.example", ""}}},
        {"C-202",
         4,
         "Grupo Atlântico — Compras",
         false,
         {{"E_Mail", "email", 1, "compras@grupo-atlantico.example", ""}}},
    };
}

}  // namespace

// The pointer leads into the vector and holds only until transports are added or removed. An
// unknown agenda gives nullptr, as do unknown numbers in the lookups below.
const Transport* Company::transport(int agenda) const {
    for (const auto& t : transports) {
        if (t.agenda == agenda) {
            return &t;
        }
    }
    return nullptr;
}

const CombinedPrice* Company::price(int number) const {
    for (const auto& p : prices) {
        if (p.number == number) {
            return &p;
        }
    }
    return nullptr;
}

// A cancelled request is skipped and so looks like an unknown number. The result is not const, so
// the caller can change the request in place.
CustomerRequest* Company::request(int number) {
    for (auto& r : requests) {
        if (r.number == number && !r.cancelled) {
            return &r;
        }
    }
    return nullptr;
}

// Compares the number only, not the type, so invoices, receipts and credit notes share one number
// space.
const LedgerEntry* Company::entry(long long document) const {
    for (const auto& e : ledger) {
        if (e.document == document) {
            return &e;
        }
    }
    return nullptr;
}

int cargo_count() {
    return static_cast<int>(cargo_names().size());
}

// Codes must be in upper case. Galician, Catalan and Basque get the Spanish name, and a code not
// listed here, an empty one included, gets the Portuguese. at() throws std::out_of_range for a bad
// cargo number; a negative one turns into a huge index and throws too.
std::string cargo_name(int cargo, std::string_view code) {
    const auto& n = cargo_names().at(static_cast<size_t>(cargo));
    if (code == "ES" || code == "GL" || code == "CA" || code == "EU") {
        return n.es;
    }
    if (code == "FR") {
        return n.fr;
    }
    if (code == "DE") {
        return n.de;
    }
    if (code == "IT") {
        return n.it;
    }
    if (code == "GB" || code == "US" || code == "NL" || code == "GA" || code == "SV" ||
        code == "DA" || code == "FI" || code == "NB") {
        return n.en;
    }
    return n.pt;
}

// PBKDF2 with HMAC-SHA256 and 4096 rounds. The same password and salt give the same 32 bytes, so a
// password is checked by hashing it again with the user's salt. A failure throws, so an all-zero
// result can't pass for a hash.
std::array<unsigned char, 32> hash_password(std::string_view password,
                                            const std::array<unsigned char, 16>& salt) {
    std::array<unsigned char, 32> out{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), 4096, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return out;
}

// The calls that take random share one stream, so their order is part of the data: swapping two of
// them changes what both produce.
Company make_demo_company(std::uint64_t seed, int transports, int prices, Date day,
                          std::string_view password) {
    Random random(seed);
    Company c;
    c.entity = 10234;
    c.code = "ATL01";
    c.name = "Mercearias Atlântico, Lda.";
    c.server = "BO-LIS-01";
    c.country = "PT";
    c.vat_number = "PT509876543";
    add_user(c, "ana.silva@cliente.example", "1042", "7", "pt-PT", password, random);
    add_user(c, "rui.costa@cliente.example", "1043", "3", "en-GB", password, random);
    make_transports(c, random, transports, day);
    make_prices(c, random, prices);
    make_requests(c, random, day);
    make_ledger(c, random, day);
    make_profile(c);
    return c;
}

Company make_test_company(std::uint64_t seed, Date day) {
    // The constant gives this company a stream different from the demo company's for the same
    // seed.
    Random random(seed ^ 0x7E57C0DEULL);
    Company c;
    c.entity = 1;
    c.code = "x";
    c.name = "Entidade de Testes";
    c.server = "BO-TEST";
    c.country = "PT";
    c.vat_number = "PT999999990";
    make_transports(c, random, 16, day);
    make_prices(c, random, 9);
    make_requests(c, random, day);
    make_ledger(c, random, day);
    make_profile(c);
    // Relies on make_profile having put at least one contact in the profile.
    c.profile.contacts[0].name = "Utilizador de Testes";
    return c;
}

// Sets its own profile instead of calling make_profile, because the proposal has to match the
// addresses in it.
Company make_pending_company(std::uint64_t seed, Date day, std::string_view password) {
    Random random(seed ^ 0x9E4D1E6ULL);
    Company c;
    c.entity = 10377;
    c.code = "ITS02";
    c.name = "Kontserbak Itsasoa, S.L.";
    c.server = "BO-LIS-01";
    c.country = "ES";
    c.vat_number = "ESB95123456";
    add_user(c, "miren.etxeberria@itsasoa.example", "2051", "7", "es-ES", password, random);
    make_transports(c, random, 12, day);
    make_prices(c, random, 9);
    make_requests(c, random, day);
    make_ledger(c, random, day);
    Profile& p = c.profile;
    p.addresses = {
        {"B-300", 5, true, {"Kale Nagusia", "14", "", "Bermeo", "48370", "Bermeo"}},
        {"B-301",
         2,
         false,
         {"Polígono Landabaso", "Pabellón 6", "", "Gernika", "48300", "Gernika"}},
    };
    p.contacts = {
        {"D-400",
         3,
         "Miren Etxeberria",
         true,
         {{"Tel", "phone", 2, "+34 946 880 120", "12"},
          {"E_Mail", "email", 1, "miren.etxeberria@itsasoa.example", ""}}},
        {"D-401", 1, "Björn Ó Súilleabháin", true, {{"Movel", "phone", 1, "+34 688 120 044", ""}}},
    };
    p.pending = true;
    // Names address B-300 with the version it has above, 5, and differs from it only in the house
    // number, 16 instead of 14. The id, version and unchanged fields must be kept in step with the
    // address when either is edited.
    p.proposal =
        "<Profile><Addresses><Address><Id>B-300</Id><Version>5</Version>"
        "<Morada1>Kale Nagusia</Morada1><Numero>16</Numero><Morada2></Morada2>"
        "<Localidade>Bermeo</Localidade><Codigo_Postal>48370</Codigo_Postal>"
        "<Descricao_Postal>Bermeo</Descricao_Postal></Address></Addresses>"
        "<Contacts></Contacts></Profile>";
    return c;
}

}  // namespace carvela::backoffice
