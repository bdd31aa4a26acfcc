// Command line of carvela-backoffice.
#pragma once

#include "compression.h"

#include <cstdint>
#include <string>
#include <vector>

namespace carvela::backoffice {

struct Options {
    int port = 47443;
    bool http = false;
    std::string data_dir = "./backoffice-data";
    int transports = 60;
    // Agreed prices of the first demo customer (load tests ask for thousands).
    int prices = 360;
    std::uint64_t seed = 2026;
    std::string service_namespace = "https://ws.carvela-freight.example/";
    std::string public_host = "localhost";
    // Password of the demo users; a setting so that no password is built into the code path.
    std::string demo_password = "Carvela#2026";
    bool verbose = false;
    // How text answers are compressed for a client that accepts it.
    Compression compression;
};

struct ParsedOptions {
    Options options;
    bool help = false;
    std::string error;  // empty when the command line was understood
};

ParsedOptions parse_options(const std::vector<std::string>& arguments);
std::string usage_text();

}  // namespace carvela::backoffice
