/*
 * Collects helpers for text, dates, money and identifiers, plus a seeded number generator. The
 * parsers report bad input through an empty optional, while new_guid throws when OpenSSL yields no
 * random bytes. Dates go through sys_days for arithmetic, and the current date and time are local.
 * Random repeats its sequence for the same seed, so its hex_id is reproducible where new_guid is
 * not.
 */
#include "text_util.h"

#include <openssl/rand.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace carvela::backoffice {

bool valid_utf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those from 0xF5 up would
        // pass U+10FFFF, so the ranges below leave them out.
        unsigned c = *p;
        int extra = 0;
        unsigned code = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The remaining length includes the lead byte: two bytes left with extra 2 is a cut-off
        // sequence, caught before p[2] is read.
        if (end - p <= extra) {
            return false;
        }
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the
            // euro sign.
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        p += extra + 1;
    }
    return true;
}

std::string xml_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters in the test below.
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                if (c < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
                    break;  // not representable in XML 1.0
                }
                out += ch;
        }
    }
    return out;
}

std::string trim(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::optional<long long> parse_int(std::string_view text) {
    // Eighteen characters hold at most eighteen digits, which fit in a long long, so the loop
    // cannot overflow.
    if (text.empty() || text.size() > 18) {
        return std::nullopt;
    }
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    // A lone sign has no digits and would otherwise read as 0.
    if (i == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string new_guid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes");
    }
    // Sets the version and variant bits and leaves the rest random: a byte of 0xFF becomes 0x4F
    // here and 0xBF on the next line.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string out;
    char buffer[3];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // These are byte positions, two digits each, so the first dash follows eight digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
        out += buffer;
    }
    return out;
}

Date today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{std::chrono::year{local.tm_year + 1900},
                std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

Date add_days(Date date, int days) {
    // year_month_day has no day arithmetic; counting in sys_days crosses month ends correctly, so
    // 2024-02-28 plus 2 days is 2024-03-01.
    return Date{std::chrono::sys_days{date} + std::chrono::days{days}};
}

int days_between(Date from, Date to) {
    // Negative when to lies before from.
    return static_cast<int>((std::chrono::sys_days{to} - std::chrono::sys_days{from}).count());
}

std::string iso_date(Date date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::optional<Date> parse_iso_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    auto year = parse_int(text.substr(0, 4));
    auto month = parse_int(text.substr(5, 2));
    auto day = parse_int(text.substr(8, 2));
    // parse_int accepts a sign, so a month of "-1" gets that far and is turned away here, before
    // the casts to unsigned.
    if (!year || !month || !day || *year < 0 || *month < 0 || *day < 0) {
        return std::nullopt;
    }
    Date date{std::chrono::year{static_cast<int>(*year)},
              std::chrono::month{static_cast<unsigned>(*month)},
              std::chrono::day{static_cast<unsigned>(*day)}};
    // Catches what the digits alone allow, such as month 13, day 0 or 30 February.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

std::string iso_now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    return buffer;
}

std::string money_text(std::int64_t cents) {
    char buffer[32];
    // The sign is written separately because -5 / 100 is 0 and would lose it; -5 cents gives
    // "-0.05".
    std::int64_t magnitude = cents < 0 ? -cents : cents;
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", cents < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return buffer;
}

std::string money_text4(std::int64_t ten_thousandths) {
    char buffer[40];
    std::int64_t magnitude = ten_thousandths < 0 ? -ten_thousandths : ten_thousandths;
    std::snprintf(buffer, sizeof buffer, "%s%lld.%04lld", ten_thousandths < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 10000),
                  static_cast<long long>(magnitude % 10000));
    return buffer;
}

std::uint64_t Random::next() {
    // The state only steps by an odd constant, so it passes through every 64-bit value before
    // repeating; the mixing works on the copy z.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::string Random::hex_id() {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i) {
        // These count digits, not bytes as in new_guid. Each digit takes one draw, so a call
        // advances the generator by 32 steps and shifts whatever is drawn afterwards.
        if (i == 8 || i == 12 || i == 16 || i == 20) {
            out += '-';
        }
        out += digits[next() & 0xF];
    }
    return out;
}

}  // namespace carvela::backoffice
