/*
 * Turns a server as typed into the URL of a SOAP service and keeps the endpoint in use for the
 * whole process. parse() does the first and throws FormatFailure for input it refuses; current()
 * hands out one shared EndpointHolder, which emits changed() when its text differs. The default
 * and test endpoints come from the build settings unless overrideFixedEndpoints() has set others,
 * and that call has to come before the first current() to affect the holder's starting value.
 */
#include "core/settings/api_endpoint.h"

#include "carvela/build_settings.h"
#include "core/platform/failure.h"

namespace carvela {

EndpointHolder::EndpointHolder(QUrl initial) : m_value(std::move(initial)) {}

void EndpointHolder::set(const QUrl& value) {
    if (value.toString() == m_value.toString()) {
        return;
    }
    // Stored before the signal goes out, so a slot that reads value() or text() already gets the
    // new endpoint.
    m_value = value;
    emit changed(m_value);
}

namespace {
[[noreturn]] void reject() {
    throw FormatFailure(QStringLiteral("API"));
}
}  // namespace

QUrl ApiEndpoint::parse(const QString& input, bool https) {
    QString text = input.trimmed();
    if (text.isEmpty()) {
        reject();
    }
    // A scheme in the text wins; the https flag decides only for a text without one.
    if (!text.contains(QLatin1String("://"))) {
        text.prepend(https ? QLatin1String("https://") : QLatin1String("http://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        reject();
    }
    const QString scheme = url.scheme();  // QUrl lower-cases the scheme
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        reject();
    }
    if (url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        reject();
    }
    // QUrl keeps "@" with empty user info out of userInfo(); look at the authority too.
    if (url.authority(QUrl::FullyEncoded).contains(QLatin1Char('@'))) {
        reject();
    }
    QString path = url.path(QUrl::FullyEncoded);
    const auto segments = path.split(QLatin1Char('/'));
    if (segments.contains(QLatin1String(".."))) {
        reject();
    }
    // An empty path or "/" ends as "/service.asmx", "/app/" as "/app/service.asmx"; a path that
    // already ends in ".asmx" stays.
    while (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    if (!path.endsWith(QLatin1String(".asmx"), Qt::CaseInsensitive)) {
        path += QLatin1String("/service.asmx");
    }
    QUrl result = url;
    // The path is still percent-encoded here; StrictMode takes it as such, where the default mode
    // would encode each "%" again.
    result.setPath(path, QUrl::StrictMode);
    return result;
}

EndpointHolder& ApiEndpoint::current() {
    static EndpointHolder holder(defaultEndpoint());
    return holder;
}

namespace {
QUrl g_defaultOverride;
QUrl g_testOverride;
}  // namespace

QUrl ApiEndpoint::defaultEndpoint() {
    return g_defaultOverride.isEmpty() ? QUrl(QString::fromUtf8(build::defaultEndpoint))
                                       : g_defaultOverride;
}

QUrl ApiEndpoint::testEndpoint() {
    return g_testOverride.isEmpty() ? QUrl(QString::fromUtf8(build::testEndpoint)) : g_testOverride;
}

void ApiEndpoint::overrideFixedEndpoints(const QUrl& defaultEndpoint, const QUrl& testEndpoint) {
    g_defaultOverride = defaultEndpoint;
    g_testOverride = testEndpoint;
}

}  // namespace carvela
