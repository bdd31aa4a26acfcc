// The demo customer companies: generated from a seed, relative to a given day.
#pragma once

#include "text_util.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace carvela::backoffice {

struct Place {
    std::string city;
    std::string country;
    std::string name;
    std::string address;
    std::string phone;
    std::string mobile;
};

struct Attachment {
    std::string id;  // hexadecimal digits and dashes
    int number = 1;
    std::string name;  // may be empty
};

struct Transport {
    int agenda = 0;
    std::string status_code;
    std::string status_text;
    std::string guide;
    std::string cmr;
    Place origin;
    Place destination;
    Date loading;
    Date unloading;
    int cargo = 0;
    std::string quantity;
    std::string origin_weight;
    std::string arrival_weight;
    double weight_kg = 0;
    std::string plate;
    std::string trailer;
    std::string trailer2;
    long long invoice = 0;  // customer document, 0 when not invoiced yet
    std::int64_t price_cents = 0;
    bool completed = false;
    std::vector<Attachment> files;
};

struct CombinedPrice {
    int number = 0;
    Place origin;
    Place destination;
    int cargo = 0;
    std::int64_t price_cents = 0;
    std::string quantity;
};

struct CustomerRequest {
    int number = 0;
    int combined = 0;
    std::string quantity;
    std::string freights;
    std::string loading_date;
    std::string origin_name;
    std::string destination_name;
    std::string origin_phone;
    std::string destination_phone;
    std::string guide;
    bool marked = false;
    bool validated = false;
    bool rejected = false;
    bool cancelled = false;
    int agenda = 0;
};

// One line of the current account: an invoice, a receipt or a credit note.
struct LedgerEntry {
    Date date;
    Date due;
    std::string type;  // FT invoice, RC receipt, NC credit note
    long long document = 0;
    std::string description;
    std::int64_t debit_cents = 0;
    std::int64_t credit_cents = 0;
    std::int64_t owed_cents = 0;  // still to pay (invoices only)
    bool cancelled = false;
    std::string address;
    // Ten-thousandths below the cent (0-99): surcharges worked out per kilometre.
    int debit_sub = 0;
    int credit_sub = 0;
    int owed_sub = 0;

    // The amounts in ten-thousandths of a euro, as the current account writes them.
    std::int64_t debit_tt() const { return debit_cents * 100 + debit_sub; }
    std::int64_t credit_tt() const { return credit_cents * 100 + credit_sub; }
    std::int64_t owed_tt() const { return owed_cents * 100 + owed_sub; }
};

struct Address {
    std::string code;
    std::string label;
};

inline constexpr std::array<std::string_view, 6> kAddressFields = {
    "Morada1", "Numero", "Morada2", "Localidade", "Codigo_Postal", "Descricao_Postal"};
inline constexpr std::array<size_t, 6> kAddressFieldLimits = {80, 50, 80, 60, 10, 60};

struct ProfileAddress {
    std::string id;
    int version = 1;
    bool editable = true;
    std::array<std::string, 6> values;
};

struct ProfileNumber {
    std::string type;  // Tel, Movel, E_Mail
    std::string kind;  // phone, email
    int version = 1;
    std::string value;
    std::string extension;
};

struct ProfileContact {
    std::string id;
    int version = 1;
    std::string name;
    bool editable = true;
    std::vector<ProfileNumber> numbers;
};

struct Profile {
    bool request_only = true;
    bool pending = false;
    std::string proposal;  // the pending proposal's Profile markup, as received
    int saves = 0;         // Trans.Profile.Save requests received
    std::vector<ProfileAddress> addresses;
    std::vector<ProfileContact> contacts;
};

struct User {
    std::string email;
    std::string code;
    std::string level;
    std::string language;  // language tag answered at sign-in
    std::array<unsigned char, 16> salt{};
    std::array<unsigned char, 32> password_hash{};
};

struct Company {
    int entity = 0;
    std::string code;
    std::string name;
    std::string server;
    std::string country;
    std::string vat_number;
    std::vector<User> users;
    std::vector<Transport> transports;
    std::vector<CombinedPrice> prices;
    std::vector<CustomerRequest> requests;
    std::vector<LedgerEntry> ledger;
    std::vector<Address> addresses;
    Profile profile;
    int next_request = 0;

    const Transport* transport(int agenda) const;
    const CombinedPrice* price(int number) const;
    CustomerRequest* request(int number);
    const LedgerEntry* entry(long long document) const;
};

// Cargo type names in the language of a back-office language code.
int cargo_count();
std::string cargo_name(int cargo, std::string_view language_code);

// Hashes a password with the user's salt (PBKDF2-HMAC-SHA256).
std::array<unsigned char, 32> hash_password(std::string_view password,
                                            const std::array<unsigned char, 16>& salt);

Company make_demo_company(std::uint64_t seed, int transports, int prices, Date day,
                          std::string_view password);
Company make_test_company(std::uint64_t seed, Date day);
// A second customer whose company record already has a proposal awaiting approval.
Company make_pending_company(std::uint64_t seed, Date day, std::string_view password);

}  // namespace carvela::backoffice
