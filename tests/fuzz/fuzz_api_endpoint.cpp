// ApiEndpoint::parse: any typed server gives an http(s) address of the
// service without user, query or fragment, or FormatFailure. First byte:
// the https switch; the rest: the text as typed (UTF-8).
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"
#include "fuzz_support.h"

using namespace carvela;
using namespace carvela::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool https = data[0] & 1;
    const QString text = QString::fromUtf8(bytes(data + 1, size - 1));
    QUrl url;
    try {
        url = ApiEndpoint::parse(text, https);
    } catch (const FormatFailure&) {
        return 0;
    }
    const QString scheme = url.scheme();
    check(url.isValid(), "the address is valid");
    check(scheme == QLatin1String("http") || scheme == QLatin1String("https"), "http or https");
    check(!url.host().isEmpty(), "a host");
    check(url.userInfo().isEmpty() && !url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')),
          "no user");
    check(!url.hasQuery() && !url.hasFragment(), "no query or fragment");
    check(url.path().endsWith(QLatin1String(".asmx"), Qt::CaseInsensitive), "the service path");
    // What is stored and read again is the same address.
    const QUrl again = QUrl(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    check(again == url, "the address survives its own text");
    // What the settings store keeps is the encoded form; it must load again.
    check(ApiEndpoint::parse(url.toString(QUrl::FullyEncoded), https) == url,
          "normalising twice changes nothing");
    return 0;
}
