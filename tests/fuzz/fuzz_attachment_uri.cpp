// The address of a freight attachment from an answer: accepted only as an
// https address of a PDF under /File/ on the carrier's file server.
#include "carvela/build_settings.h"
#include "core/backoffice/client_service.h"
#include "core/platform/failure.h"
#include "fuzz_support.h"

#include <QRegularExpression>

using namespace carvela;
using namespace carvela::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(bytes(data, size));
    QUrl url;
    try {
        url = attachmentUri(text);
    } catch (const FormatFailure&) {
        return 0;
    }
    static const QRegularExpression path(
        QRegularExpression::anchoredPattern(QStringLiteral("/File/[0-9a-fA-F-]+_[0-9]+\\.pdf")));
    const QString host = QString::fromUtf8(build::fileServerHost);
    check(url.scheme() == QLatin1String("https"), "https");
    check(url.host() == host, "the file server");
    check(url.userInfo().isEmpty() && !url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@')),
          "no user");
    check(!url.hasQuery() && !url.hasFragment(), "no query or fragment");
    check(path.match(url.path()).hasMatch(), "a PDF under /File/");
    // The address the desktop opens is the one checked.
    const QUrl opened(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    check(opened == url, "the address survives its own text");
    return 0;
}
