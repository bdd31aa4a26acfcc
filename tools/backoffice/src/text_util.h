// Small text, date and identifier helpers shared by the whole server.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace carvela::backoffice {

using Date = std::chrono::year_month_day;

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool valid_utf8(std::string_view text);

// Escapes text for XML content: &, <, > and the characters XML 1.0 cannot carry
// (other control characters are dropped).
std::string xml_escape(std::string_view text);

std::string trim(std::string_view text);
std::string lower_ascii(std::string_view text);

// Reads a whole decimal integer; nothing else may surround it.
std::optional<long long> parse_int(std::string_view text);

// A random version-4 identifier in lower case (from the OpenSSL generator).
std::string new_guid();

// Today's date in the local time zone.
Date today();
Date add_days(Date date, int days);
int days_between(Date from, Date to);
std::string iso_date(Date date);
std::optional<Date> parse_iso_date(std::string_view text);
// The current local time as yyyy-mm-ddThh:mm:ss.
std::string iso_now();

// Amount in cents written with a point and two decimals ("-12.50").
std::string money_text(std::int64_t cents);
// Ten-thousandths of a euro with four decimals: "1234.5678", "-0.0050".
std::string money_text4(std::int64_t ten_thousandths);

// Deterministic pseudo-random numbers (SplitMix64), the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // A number from 0 to bound - 1.
    int below(int bound) { return bound <= 0 ? 0 : static_cast<int>(next() % bound); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    std::string hex_id();  // 8-4-4-4-12 hexadecimal digits

private:
    std::uint64_t m_state;
};

}  // namespace carvela::backoffice
