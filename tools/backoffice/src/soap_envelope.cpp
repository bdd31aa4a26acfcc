/*
 * Turns a request body into a SoapRequest by walking down Envelope, Body, Mob and job with a check
 * at each level, and builds answer and fault envelopes as plain strings. Reading gives either the
 * request or a sentence saying what is wrong, so the caller must test which one the variant holds.
 * Elements are matched by local name, while the namespace is compared separately for Envelope,
 * Body and Mob. ResultWriter collects the markup that write_answer then places inside MobResult
 * without escaping it.
 */
#include "soap_envelope.h"

#include "text_util.h"

#include <cstring>

namespace carvela::backoffice {

namespace {

// "soap:Body" gives "Body". The view points into the given string, so it must not outlive the
// document that owns the name.
std::string_view local_name(const char* name) {
    std::string_view n(name);
    auto colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

std::string_view prefix_of(const char* name) {
    std::string_view n(name);
    auto colon = n.find(':');
    return colon == std::string_view::npos ? std::string_view{} : n.substr(0, colon);
}

// The namespace URI of an element, resolved through the xmlns attributes in scope.
std::string namespace_of(pugi::xml_node node) {
    std::string_view prefix = prefix_of(node.name());
    std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // The nearest declaration wins, so the walk starts at the element itself and goes outward. An
    // undeclared prefix ends in an empty string.
    for (auto n = node; n; n = n.parent()) {
        if (auto a = n.attribute(attribute.c_str())) {
            return a.value();
        }
    }
    return {};
}

// Returns the first match, or a null node. pugixml lets a null node be queried like an empty one,
// which is why callers can test the result late.
pugi::xml_node child_named(pugi::xml_node parent, std::string_view name) {
    for (auto child : parent.children()) {
        if (child.type() == pugi::node_element && local_name(child.name()) == name) {
            return child;
        }
    }
    return {};
}

bool has_element_children(pugi::xml_node node) {
    for (auto child : node.children()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

// Text of an element that must hold text only.
std::string text_of(pugi::xml_node node) {
    std::string out;
    // Text and CDATA arrive as separate nodes, so the pieces are joined: text "ab" followed by a
    // CDATA section "c" gives "abc".
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        }
    }
    return out;
}

}  // namespace

const std::string* SoapRequest::param(std::string_view name) const {
    // With duplicate names the first one wins. The pointer refers into params and is valid only
    // while that vector is unchanged.
    for (const auto& [key, value] : params) {
        if (key == name) {
            return &value;
        }
    }
    return nullptr;
}

pugi::xml_node SoapRequest::structured_param(std::string_view name) const {
    for (auto node : structured) {
        if (node.name() == name) {
            return node;
        }
    }
    return {};
}

std::variant<SoapRequest, std::string> read_envelope(std::string_view body,
                                                     std::string_view service_namespace) {
    // pugixml does not validate the encoding, so bad bytes are refused before they can reach the
    // parsed strings.
    if (!valid_utf8(body)) {
        return std::string("The request is not valid UTF-8.");
    }
    auto document = std::make_shared<pugi::xml_document>();
    auto parsed =
        document->load_buffer(body.data(), body.size(),
                              pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        return std::string("The request is not well-formed XML: ") + parsed.description() + ".";
    }
    auto envelope = document->document_element();
    if (local_name(envelope.name()) != "Envelope" ||
        namespace_of(envelope) != kSoapEnvelopeNamespace) {
        return std::string("The request is not a SOAP 1.1 envelope.");
    }
    auto soap_body = child_named(envelope, "Body");
    if (!soap_body || namespace_of(soap_body) != kSoapEnvelopeNamespace) {
        return std::string("The envelope has no SOAP Body.");
    }
    auto mob = child_named(soap_body, "Mob");
    if (!mob || namespace_of(mob) != service_namespace) {
        return std::string("The Body holds no Mob operation of namespace ") +
               std::string(service_namespace) + ".";
    }
    auto session = child_named(mob, "Session");
    auto job = child_named(mob, "job");
    auto xml = job ? child_named(job, "xml") : pugi::xml_node{};
    // A Session may be empty here, but it must not contain elements; job needs no test of its own
    // because xml stays null without it.
    if (!session || has_element_children(session) || !xml) {
        return std::string("The Mob operation needs a Session and a job with an xml element.");
    }
    SoapRequest request;
    // The nodes kept in structured are only handles into this document; sharing its ownership
    // keeps them valid after this function returns.
    request.document = document;
    request.session = text_of(session);
    request.com_id = xml.attribute("ComId").value();
    if (request.com_id.empty()) {
        return std::string("The job has no ComId.");
    }
    bool first = true;
    for (auto child : xml.children()) {
        if (child.type() == pugi::node_pcdata && trim(child.value()).empty()) {
            continue;
        }
        if (child.type() != pugi::node_element) {
            return std::string("The job holds text outside its parameter elements.");
        }
        std::string name(local_name(child.name()));
        // Action counts only as the first element; a later one of the same name is stored as an
        // ordinary parameter.
        if (first) {
            if (name != "Action" || has_element_children(child)) {
                return std::string("The job must begin with its Action element.");
            }
            request.action = text_of(child);
            first = false;
            continue;
        }
        // The shape of the element decides where it goes: one with child elements stays a node,
        // while an empty one becomes a parameter with empty text.
        if (has_element_children(child)) {
            request.structured.push_back(child);
        } else {
            request.params.emplace_back(name, text_of(child));
        }
    }
    if (request.action.empty()) {
        return std::string("The job names no action.");
    }
    return request;
}

bool acceptable_content_type(std::string_view value) {
    std::string v = lower_ascii(value);
    // Without a semicolon find gives npos, and substr then takes the whole value.
    std::string type = trim(v.substr(0, v.find(';')));
    if (type != "text/xml") {
        return false;
    }
    auto semicolon = v.find(';');
    if (semicolon == std::string::npos) {
        return true;
    }
    // Everything after the first semicolon is read as one parameter. For text/xml; charset="UTF-8"
    // the lowered charset loses its quotes and matches utf-8; a second parameter would stay in the
    // charset value and fail the comparison.
    std::string parameter = trim(v.substr(semicolon + 1));
    auto equals = parameter.find('=');
    if (equals == std::string::npos || trim(parameter.substr(0, equals)) != "charset") {
        return false;
    }
    std::string charset = trim(parameter.substr(equals + 1));
    if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"') {
        charset = charset.substr(1, charset.size() - 2);
    }
    return charset == "utf-8";
}

std::string write_answer(std::string_view service_namespace, std::string_view result_markup) {
    std::string out;
    // The extra 400 bytes are room for the fixed envelope text, to avoid regrowth; a longer answer
    // still works.
    out.reserve(result_markup.size() + 400);
    out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    out +=
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><soap:Body><MobResponse xmlns=\"";
    out += xml_escape(service_namespace);
    out += "\"><MobResult>";
    out += result_markup;
    out += "</MobResult></MobResponse></soap:Body></soap:Envelope>";
    return out;
}

std::string write_fault(std::string_view code, std::string_view message) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    out +=
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><soap:Fault><faultcode>soap:";
    // The code is a local name such as Client, since the soap prefix is already written before it.
    out += xml_escape(code);
    out += "</faultcode><faultstring>";
    out += xml_escape(message);
    out += "</faultstring><detail /></soap:Fault></soap:Body></soap:Envelope>";
    return out;
}

// Only the text is escaped. The name goes in twice as it is, so it must already be a valid XML
// name.
ResultWriter& ResultWriter::element(std::string_view name, std::string_view text) {
    m_out += '<';
    m_out += name;
    m_out += '>';
    m_out += xml_escape(text);
    m_out += "</";
    m_out += name;
    m_out += '>';
    return *this;
}

// Nesting is not tracked: each open needs a close with the same name, in reverse order, or the
// answer is not well-formed.
ResultWriter& ResultWriter::open(std::string_view name) {
    m_out += '<';
    m_out += name;
    m_out += '>';
    return *this;
}

ResultWriter& ResultWriter::close(std::string_view name) {
    m_out += "</";
    m_out += name;
    m_out += '>';
    return *this;
}

ResultWriter& ResultWriter::raw(std::string_view markup) {
    m_out += markup;
    return *this;
}

std::string error_result(std::string_view text) {
    ResultWriter writer;
    writer.element("Error", text);
    return writer.markup();
}

}  // namespace carvela::backoffice
