/*
 * Parses the configured coding, compresses answer bytes with it and hands them to the HTTP
 * library. A setting such as "br:4" passes through parse_compression into a Compression value,
 * which compression_name turns back into text. send_answer is where it all meets: it compresses
 * only when a coding is configured, the content type is text and the client's Accept-Encoding
 * allows it, and falls back to the plain body when the coder fails. No state is kept between
 * calls.
 */
#include "compression.h"

#include "text_util.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <httplib.h>

#include <cstdlib>
#include <memory>

namespace carvela::backoffice {

namespace {

// Names are compared exactly, so "*" does not count as accepting a coding. For "br", the header
// "gzip, br;q=0" gives false: the first name differs and the second is refused.
bool accepts(const httplib::Request& request, const char* coding) {
    // Token by token, so that "br" is not found inside another coding's name.
    const std::string header = request.get_header_value("Accept-Encoding");
    size_t start = 0;
    // The <= lets an empty header make one pass with an empty token, which matches nothing. After
    // the last token start becomes size() + 1, which ends the loop.
    while (start <= header.size()) {
        size_t end = header.find(',', start);
        if (end == std::string::npos) {
            end = header.size();
        }
        const std::string token = trim(header.substr(start, end - start));
        const size_t parameters = token.find(';');
        // Without a ';' parameters is npos, and substr then takes the whole token.
        const std::string name = trim(token.substr(0, parameters));
        // "q=0" (or 0.0, 0.000) refuses the coding.
        bool refused = false;
        if (parameters != std::string::npos) {
            const size_t q = token.find("q=", parameters);
            // strtod gives 0 when no number follows "q=", so an unreadable weight refuses the
            // coding too.
            refused = q != std::string::npos && std::strtod(token.c_str() + q + 2, nullptr) <= 0;
        }
        if (name == coding && !refused) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::optional<std::string> brotli(const std::string& bytes, int quality) {
    std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
    // In and out value: the room in the buffer before the call, the bytes written after it.
    size_t size = out.size();
    // The size bound is 0 when it would overflow size_t; an empty input still gets a bound above
    // 0.
    if (out.empty() ||
        BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, bytes.size(),
                              reinterpret_cast<const uint8_t*>(bytes.data()), &size,
                              reinterpret_cast<uint8_t*>(out.data())) != BROTLI_TRUE) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::optional<std::string> gzip(const std::string& bytes, int level) {
    z_stream stream{};
    // 16 + 15: a gzip wrapper around the largest window.
    if (deflateInit2(&stream, level, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return std::nullopt;
    }
    std::string out(deflateBound(&stream, uLong(bytes.size())), '\0');
    // next_in may be declared without const, but deflate only reads from it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // The buffer has the size deflateBound gave, so one call with Z_FINISH can take the whole
    // input. Any result but Z_STREAM_END means an incomplete stream.
    const int result = deflate(&stream, Z_FINISH);
    const size_t size = stream.total_out;
    // Called before the result is checked, so that zlib's state is freed on failure as well.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

}  // namespace

// "br:11" gives Brotli at 11; "br" without a level, "br:12" and "gzip:0" give nullopt.
std::optional<Compression> parse_compression(const std::string& text) {
    if (text == "none") {
        return Compression{Compression::Kind::None, 0};
    }
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string kind = text.substr(0, colon);
    const auto level = parse_int(text.substr(colon + 1));
    if (kind == "br" && level && *level >= 0 && *level <= 11) {
        return Compression{Compression::Kind::Brotli, int(*level)};
    }
    if (kind == "gzip" && level && *level >= 1 && *level <= 9) {
        return Compression{Compression::Kind::Gzip, int(*level)};
    }
    return std::nullopt;
}

std::string compression_name(const Compression& compression) {
    switch (compression.kind) {
        case Compression::Kind::None:
            return "none";
        case Compression::Kind::Brotli:
            return "br:" + std::to_string(compression.level);
        case Compression::Kind::Gzip:
            return "gzip:" + std::to_string(compression.level);
    }
    return "none";
}

std::optional<std::string> compress(const std::string& bytes, const Compression& compression) {
    switch (compression.kind) {
        case Compression::Kind::None:
            return bytes;
        case Compression::Kind::Brotli:
            return brotli(bytes, compression.level);
        case Compression::Kind::Gzip:
            return gzip(bytes, compression.level);
    }
    return std::nullopt;
}

void send_answer(const httplib::Request& request, httplib::Response& response, std::string body,
                 const std::string& content_type, const Compression& compression) {
    const char* coding = compression.kind == Compression::Kind::Brotli ? "br"
                         : compression.kind == Compression::Kind::Gzip ? "gzip"
                                                                       : nullptr;
    if (coding && content_type.rfind("text/", 0) == 0 && accepts(request, coding)) {
        // The header is set only together with the coded bytes. If the coder fails, body is still
        // the plain text and goes out unlabelled.
        if (auto coded = compress(body, compression)) {
            body = std::move(*coded);
            response.set_header("Content-Encoding", coding);
        }
    }
    response.body.clear();
    if (body.empty()) {
        response.set_content(std::string(), content_type);  // nothing for the library to code
        return;
    }
    // A content provider of known length is sent as it is: the library codes
    // only a body or a chunked provider.
    auto bytes = std::make_shared<std::string>(std::move(body));
    // The provider runs after this function has returned, so the lambda shares ownership of the
    // bytes.
    response.set_content_provider(bytes->size(), content_type,
                                  [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                      // Clips to what is left: for 10 bytes, offset 8 and length
                                      // 16 write 2.
                                      const size_t size = std::min(length, bytes->size() - offset);
                                      return sink.write(bytes->data() + offset, size);
                                  });
}

}  // namespace carvela::backoffice
