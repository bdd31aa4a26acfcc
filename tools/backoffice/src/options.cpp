/*
 * Turns the program's argument list into a ParsedOptions, reading left to right and stopping at
 * the first argument it cannot accept. Two local helpers fetch and range-check values; on failure
 * they write the error text and the calling branch returns at once. Options set before that point
 * stay set, so a caller has to look at the error before relying on them. When an option is
 * repeated, the last one wins. The help text is a separate literal, so its stated ranges have to
 * be changed together with the checks.
 */
#include "options.h"

#include "text_util.h"

namespace carvela::backoffice {

namespace {

// Accepts 1 to 253 characters from a fixed set. A scheme or port is refused because ':' and '/'
// are outside it: "localhost:8080" fails at the colon.
bool valid_host_name(const std::string& name) {
    if (name.empty() || name.size() > 253) {
        return false;
    }
    for (char c : name) {
        // Explicit ASCII ranges keep the result independent of the locale, and bytes of non-ASCII
        // characters are refused.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '.';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Bound before the helpers advance i, so error messages still name the option and not its
        // value.
        const std::string& arg = arguments[i];
        // Takes the next argument whatever it looks like, so "--data-dir --http" makes "--http"
        // the folder. Advancing i here keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                parsed.error = arg + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        // Both bounds are inclusive, and out is written only on success. "--port 70000" yields
        // "--port expects a whole number from 0 to 65535".
        auto number = [&](long long low, long long high, long long& out) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            auto n = parse_int(text);
            if (!n || *n < low || *n > high) {
                parsed.error = arg + " expects a whole number from " + std::to_string(low) +
                               " to " + std::to_string(high);
                return false;
            }
            out = *n;
            return true;
        };
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            // Parsing continues after this, so "--help --bogus" returns with both the help flag
            // and an error set.
            parsed.help = true;
        } else if (arg == "--http") {
            o.http = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--port") {
            if (!number(0, 65535, n)) {
                return parsed;
            }
            // The range check has already limited n, so the narrowing cast cannot change it.
            o.port = static_cast<int>(n);
        } else if (arg == "--transports") {
            if (!number(0, 1000000, n)) {
                return parsed;
            }
            o.transports = static_cast<int>(n);
        } else if (arg == "--prices") {
            if (!number(9, 1000000, n)) {
                return parsed;
            }
            o.prices = static_cast<int>(n);
        } else if (arg == "--seed") {
            // Eighteen nines fit in a signed 64-bit integer, and the lower bound of 0 keeps the
            // unsigned cast exact.
            if (!number(0, 999999999999999999LL, n)) {
                return parsed;
            }
            o.seed = static_cast<std::uint64_t>(n);
        } else if (arg == "--data-dir") {
            if (!value(o.data_dir)) {
                return parsed;
            }
        } else if (arg == "--namespace") {
            if (!value(o.service_namespace)) {
                return parsed;
            }
            // The empty test must come first, since back() on an empty string is undefined.
            if (o.service_namespace.empty() || o.service_namespace.back() != '/') {
                parsed.error = "--namespace must end with /";
                return parsed;
            }
        } else if (arg == "--public-host") {
            if (!value(o.public_host)) {
                return parsed;
            }
            if (!valid_host_name(o.public_host)) {
                parsed.error = "--public-host must be a plain host name";
                return parsed;
            }
        } else if (arg == "--demo-password") {
            if (!value(o.demo_password)) {
                return parsed;
            }
            if (o.demo_password.empty()) {
                parsed.error = "--demo-password must not be empty";
                return parsed;
            }
        } else if (arg == "--compression") {
            std::string text;
            if (!value(text)) {
                return parsed;
            }
            // Parsed into a local first, so a refused value leaves the earlier compression setting
            // in place.
            const auto compression = parse_compression(text);
            if (!compression) {
                parsed.error = "--compression expects br:0 to br:11, gzip:1 to gzip:9 or none";
                return parsed;
            }
            o.compression = *compression;
        } else {
            // Names are matched whole, so "--port=80" and bare words end up here too.
            parsed.error = "unknown argument: " + arg;
            return parsed;
        }
    }
    return parsed;
}

std::string usage_text() {
    return "Usage: carvela-backoffice [options]\n"
           "Stand-in for the carrier's back office, assistant, print and file servers.\n\n"
           "  --port N            port on 127.0.0.1 (default 47443; 0 picks a free port)\n"
           "  --http              serve plain HTTP instead of HTTPS\n"
           "  --data-dir DIR      folder for the CA and certificates (default ./backoffice-data)\n"
           "  --transports N      number of demo transports (default 60)\n"
           "  --prices N          agreed prices of the first customer (default 360, at least 9)\n"
           "  --seed N            seed of the demo data (default 2026)\n"
           "  --namespace URI     service namespace, ending with / (default\n"
           "                      https://ws.carvela-freight.example/)\n"
           "  --public-host NAME  host name used in file and print addresses (default localhost)\n"
           "  --demo-password PW  password of the demo users (default: see README)\n"
           "  --compression C     SOAP answers' coding for a client that takes it: br:Q\n"
           "                      (quality 0-11), gzip:L (level 1-9) or none (default br:4)\n"
           "  --verbose           log one line per request on standard error\n"
           "  --help              show this text\n";
}

}  // namespace carvela::backoffice
