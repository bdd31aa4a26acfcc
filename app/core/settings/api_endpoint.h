#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace carvela {

// Holds the current service endpoint; every SOAP request reads it.
// Setting an equal value (same text) notifies nobody.
class EndpointHolder : public QObject {
    Q_OBJECT
public:
    explicit EndpointHolder(QUrl initial);
    const QUrl& value() const { return m_value; }
    QString text() const { return m_value.toString(); }
    void set(const QUrl& value);

signals:
    void changed(const QUrl& value);

private:
    QUrl m_value;
};

class ApiEndpoint {
public:
    // Normalises a server as typed into the address of the SOAP service.
    // Throws FormatFailure("API") for anything that is not a plain http(s) address.
    static QUrl parse(const QString& text, bool https = true);

    // The process-wide holder; starts at the default service endpoint.
    static EndpointHolder& current();

    static QUrl defaultEndpoint();
    // The test service endpoint, which is also the legacy endpoint.
    static QUrl testEndpoint();

    // Points the two fixed endpoints elsewhere (integration tests against a
    // server on this machine); empty URLs restore the build's own.
    static void overrideFixedEndpoints(const QUrl& defaultEndpoint, const QUrl& testEndpoint);
};

}  // namespace carvela
