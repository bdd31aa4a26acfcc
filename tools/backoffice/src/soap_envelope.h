// Reading the Mob request envelope and writing answers and faults.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace carvela::backoffice {

inline constexpr char kSoapEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";

struct SoapRequest {
    std::string session;
    std::string com_id;
    std::string action;
    // Parameter elements after Action that hold text only, in document order.
    std::vector<std::pair<std::string, std::string>> params;
    // Parameter elements that have child elements (the profile proposal).
    std::vector<pugi::xml_node> structured;
    std::shared_ptr<pugi::xml_document> document;

    const std::string* param(std::string_view name) const;
    pugi::xml_node structured_param(std::string_view name) const;
};

// Parses and checks a request body. On failure the text says what is wrong.
std::variant<SoapRequest, std::string> read_envelope(std::string_view body,
                                                     std::string_view service_namespace);

// True when the header value names text/xml with no charset or charset utf-8.
bool acceptable_content_type(std::string_view value);

// The answer envelope around result markup (already escaped XML).
std::string write_answer(std::string_view service_namespace, std::string_view result_markup);
std::string write_fault(std::string_view code, std::string_view message);

// Builds the markup inside MobResult.
class ResultWriter {
public:
    ResultWriter& element(std::string_view name, std::string_view text);
    ResultWriter& open(std::string_view name);
    ResultWriter& close(std::string_view name);
    ResultWriter& raw(std::string_view markup);
    ResultWriter& ok() { return element("Error", "0"); }
    const std::string& markup() const { return m_out; }

private:
    std::string m_out;
};

std::string error_result(std::string_view text);

}  // namespace carvela::backoffice
