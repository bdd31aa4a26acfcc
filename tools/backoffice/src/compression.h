// How the stand-in compresses its answers. The HTTP library would use Brotli
// at its best quality, which takes some 20 s for a 13 MB history: no real
// server spends that on an answer made on the fly, so the stand-in
// compresses itself at a level a server would use.
#pragma once

#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace carvela::backoffice {

struct Compression {
    enum class Kind { None, Brotli, Gzip };
    Kind kind = Kind::Brotli;
    int level = 4;  // Brotli quality 0..11, gzip level 1..9
};

// "br:Q" (Q from 0 to 11), "gzip:L" (L from 1 to 9) or "none".
std::optional<Compression> parse_compression(const std::string& text);
std::string compression_name(const Compression& compression);

// The bytes compressed as asked; nullopt when the coder fails.
std::optional<std::string> compress(const std::string& bytes, const Compression& compression);

// Answers with body, compressed when the client accepts the configured
// coding and the content type is text, else as it is; either way with a
// Content-Length and never coded again by the library.
void send_answer(const httplib::Request& request, httplib::Response& response, std::string body,
                 const std::string& content_type, const Compression& compression);

}  // namespace carvela::backoffice
