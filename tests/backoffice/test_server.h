// A stand-in server started once per test program, on a free port, over HTTPS.
#pragma once

#include "server.h"
#include "text_util.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace carvela::backoffice::testing {

inline const std::string kNamespace = "https://ws.carvela-freight.example/";
inline const std::string kNil = "00000000-0000-0000-0000-000000000000";
inline const std::string kPassword = "Carvela#2026";
inline const std::string kAna = "ana.silva@cliente.example";
inline const std::string kRui = "rui.costa@cliente.example";

using Params = std::vector<std::pair<std::string, std::string>>;
using Row = std::map<std::string, std::string>;

struct Answer {
    int status = 0;  // 0: no answer at all
    std::string body;
    std::string content_type;
    std::shared_ptr<pugi::xml_document> doc;  // null when the body is not XML
};

// The request envelope exactly as the app writes it.
std::string envelope(const std::string& session, const std::string& action, const Params& params);

// Starts the server before the first test and stops it after the last.
class ServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    static inline std::unique_ptr<Server> server;
    static inline std::thread thread;
    static inline int port = 0;
    static inline std::filesystem::path dir;
};

std::unique_ptr<httplib::Client> BackOfficeTest_client();

class BackOfficeTest : public ::testing::Test {
protected:
    void SetUp() override;  // clears faults and restores the demo data

    static int port() { return ServerEnvironment::port; }
    static std::filesystem::path data_dir() { return ServerEnvironment::dir; }
    static std::unique_ptr<httplib::Client> client();

    static Answer post_raw(const std::string& path, const std::string& body,
                           const httplib::Headers& headers, const std::string& content_type);
    static Answer soap(const std::string& action, const Params& params,
                       const std::string& session = kNil,
                       const std::string& path = "/service.asmx");
    static std::string login(const std::string& email = kAna,
                             const std::string& password = kPassword);
    static std::string test_login();
    static void arm(const std::string& json);

    // The value and row rules by which the app reads answers.
    static std::string value(const Answer& answer, const std::string& name);
    static std::vector<Row> rows(const Answer& answer, const std::string& start);
};

}  // namespace carvela::backoffice::testing
