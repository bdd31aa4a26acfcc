#include "core/backoffice/soap_client.h"

#include "carvela/build_settings.h"
#include "core/platform/failure.h"
#include "core/settings/api_endpoint.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <QVarLengthArray>
#include <chrono>
#include <vector>

namespace carvela {

namespace {

CustomerSoap::Clock& clock() {
    static CustomerSoap::Clock instance;
    return instance;
}

qint64 now() {
    if (const auto& fixed = clock()) {
        return fixed();
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

QString serviceNamespace() {
    return QString::fromUtf8(build::serviceNamespace);
}

const QString& invalidAnswer() {
    static const QString text = QStringLiteral("O serviço não devolveu uma resposta válida.");
    return text;
}

bool mustEscapeControl(char16_t c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) ||
           (c >= 0x7F && c <= 0x84) || (c >= 0x86 && c <= 0x9F);
}

}  // namespace

// A whole number above 0, of any size; text that is not a number counts as 0.
bool isPositiveWholeNumber(const QString& text) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\+?0*[1-9][0-9]*")));
    return pattern.match(text).hasMatch();
}

std::optional<XmlDocument> CustomerSoap::parseAnswer(const QByteArray& contentType,
                                                     const QByteArray& body) {
    // UTF-8 answers that the reader takes as UTF-8 anyway skip the detour
    // through a text copy of the whole body.
    const auto encoding = QStringConverter::encodingForName(bodyCharset(contentType));
    if (encoding == QStringConverter::Utf8 && XmlDocument::readsAsUtf8(body)) {
        return XmlDocument::parseUtf8(body);
    }
    const auto text = decodeBody(contentType, body);
    return text ? XmlDocument::parse(*text) : std::nullopt;
}

CustomerSoap::CustomerSoap(std::shared_ptr<HttpClient> client) : m_client(std::move(client)) {}

QUrl CustomerSoap::endpoint() {
    return ApiEndpoint::current().value();
}

void CustomerSoap::setClock(Clock fixed) {
    clock() = std::move(fixed);
}

QString CustomerSoap::escape(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c == u'&') {
            out += QLatin1String("&amp;");
        } else if (c == u'<') {
            out += QLatin1String("&lt;");
        } else if (c == u'>' && i >= 2 && s[i - 1] == u']' && s[i - 2] == u']') {
            out += QLatin1String("&gt;");
        } else if (mustEscapeControl(c)) {
            out += QLatin1String("&#x") + QString::number(uint(c), 16).toUpper() + QLatin1Char(';');
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QByteArray CustomerSoap::envelope(const QString& action, const SoapParameters& parameters,
                                  const QString& session, qint64 timestamp) {
    QString elements;
    for (const auto& [name, value] : parameters) {
        elements += QLatin1Char('<') + name + QLatin1Char('>') + escape(value) +
                    QLatin1String("</") + name + QLatin1Char('>');
    }
    const QString lines[] = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"),
        QStringLiteral("<soap:Body><Mob xmlns=\"") + serviceNamespace() + QStringLiteral("\">"),
        QStringLiteral("<Session>") + escape(session) +
            QStringLiteral("</Session><job><xml xmlns=\"\" ComId=\"carvela-") +
            QString::number(timestamp) + QStringLiteral("\">"),
        QStringLiteral("<Action>") + escape(action) + QStringLiteral("</Action>") + elements +
            QStringLiteral("</xml></job>"),
        QStringLiteral("</Mob></soap:Body></soap:Envelope>"),
    };
    QString text;
    for (const auto& line : lines) {
        if (!text.isEmpty()) {
            text += QLatin1Char('\n');
        }
        text += line;
    }
    return text.toUtf8();
}

QCoro::Task<XmlDocument> CustomerSoap::call(QString action, SoapParameters parameters,
                                            QString session) const {
    // Everything is taken before the first suspension: the caller's
    // CustomerSoap may be a temporary.
    const std::shared_ptr<HttpClient> client = m_client ? m_client : HttpClient::standard();
    const QUrl url = endpoint();
    const QByteArray body = envelope(action, parameters, session, now());
    const HttpClient::Headers headers = {
        {QByteArrayLiteral("SOAPAction"), QByteArray(build::serviceNamespace) + "Mob"},
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/xml; charset=utf-8")},
    };

    HttpAnswer answer;
    try {
        answer = co_await client->post(url, headers, body);
    } catch (const AnswerTooLargeFailure&) {
        throw ServiceFailure(invalidAnswer());
    }

    const std::optional<XmlDocument> document = parseAnswer(answer.contentType, answer.body);
    if (!document) {
        throw ServiceFailure(invalidAnswer());
    }
    if (const QString fault = value(*document, u"faultstring"); !fault.isEmpty()) {
        throw ServiceFailure(fault);
    }
    if (answer.status != 200) {
        throw ServiceFailure(
            QStringLiteral("Não foi possível contactar o serviço (%1).").arg(answer.status));
    }
    for (const auto node : document->elements(u"Error")) {
        const QString text = document->trimmedText(node);
        if (text.isEmpty() || text == QLatin1String("0") || text == session) {
            continue;
        }
        if (text == QLatin1String("1")) {
            throw ServiceFailure(QStringLiteral("Utilizador ou senha inválidos."));
        }
        throw ServiceFailure(text);
    }
    co_return *std::move(document);
}

QString CustomerSoap::value(const XmlDocument& document, QStringView name) {
    const auto candidates = document.elements(name);
    if (candidates.isEmpty()) {
        return QString();
    }
    for (const auto node : candidates) {
        if (!document.hasChildElements(node)) {
            return document.trimmedText(node);
        }
    }
    return document.trimmedText(candidates.first());
}

// The row rule. With consumed, the nodes before each row start are let go
// once nothing after them needs them: the parents' ends are taken first, and
// each row reads only its start and the nodes after it.
QList<Row> CustomerSoap::readRows(const XmlDocument& document, QStringView rowStart,
                                  XmlDocument* consumed) {
    QList<Row> result;
    const auto starts = document.elements(rowStart);
    std::vector<XmlDocument::Node> parentEnds(size_t(starts.size()));
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const XmlDocument::Node parent = document.parent(starts[i]);
        parentEnds[size_t(i)] = parent < 0 ? document.nodeCount() : document.subtreeEnd(parent);
    }
    result.reserve(starts.size());
    // Keys are compared by the document's name numbers, not by text. Where a
    // name sits in the current row is kept per name number, stamped with the
    // row it belongs to, so a row of any width is read in linear time.
    const auto nameCount = size_t(document.nameCount());
    std::vector<qint32> position(nameCount, -1);
    std::vector<quint32> stamp(nameCount, 0);
    quint32 generation = 0;
    // The next element after node under a parent whose subtree ends at end, or -1.
    const auto nextElement = [&document](XmlDocument::Node node, XmlDocument::Node end) {
        XmlDocument::Node i = document.subtreeEnd(node);
        while (i < end && !document.isElement(i)) {
            ++i;
        }
        return i < end ? i : XmlDocument::Node(-1);
    };
    for (qsizetype i = 0; i < starts.size(); ++i) {
        const XmlDocument::Node start = starts[i];
        if (consumed) {
            consumed->releaseBefore(start);
        }
        if (document.hasChildElements(start)) {
            continue;
        }
        const qint32 startId = document.nameId(start);
        ++generation;
        stamp[size_t(startId)] = generation;
        position[size_t(startId)] = 0;
        QList<Row::Entry> entries;
        entries.reserve(32);
        entries.append({document.name(start), document.trimmedText(start)});
        const XmlDocument::Node end = parentEnds[size_t(i)];
        for (auto node = nextElement(start, end); node >= 0; node = nextElement(node, end)) {
            const qint32 key = document.nameId(node);
            if (key == startId) {
                break;
            }
            if (document.hasChildElements(node)) {
                continue;
            }
            // A later duplicate replaces the text and keeps the first position.
            if (stamp[size_t(key)] == generation) {
                entries[position[size_t(key)]].second = document.trimmedText(node);
            } else {
                stamp[size_t(key)] = generation;
                position[size_t(key)] = qint32(entries.size());
                entries.append({document.name(node), document.trimmedText(node)});
            }
        }
        entries.squeeze();
        result.append(Row(std::move(entries)));
    }
    return result;
}

QList<Row> CustomerSoap::rows(const XmlDocument& document, QStringView rowStart) {
    return readRows(document, rowStart, nullptr);
}

QList<Row> CustomerSoap::rows(XmlDocument&& document, QStringView rowStart) {
    XmlDocument consumed = std::move(document);
    return readRows(consumed, rowStart, &consumed);
}

bool isGuid(const QString& text) {
    // Anchored in full: "$" alone would also take a key ending in a line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[0-9a-fA-F]{8}(-[0-9a-fA-F]{4}){3}-[0-9a-fA-F]{12}")));
    return pattern.match(text).hasMatch();
}

QCoro::Task<Session> CustomerSoap::login(QString email, QString password) const {
    const CustomerSoap self = *this;
    SoapParameters parameters{
        {QStringLiteral("Services"), QStringLiteral("CarvelaApp")},
        {QStringLiteral("Email"), email},
        {QStringLiteral("Password"), password},
        {QStringLiteral("CelularId"), QStringLiteral("Mobile")},
    };
    const XmlDocument answer =
        co_await self.call(QStringLiteral("Entity.User.Login"), std::move(parameters));
    const QString session = value(answer, u"Session");
    const QString entity = value(answer, u"Entity");
    const QString enterprise = value(answer, u"Enterprise");
    if (!isGuid(session) || session == QLatin1String(nilGuid) || !isPositiveWholeNumber(entity) ||
        enterprise.isEmpty() || enterprise == QLatin1String("?")) {
        throw FormatFailure(QStringLiteral("O login não devolveu uma sessão válida da entidade."));
    }
    // Built apart: g++ 12 cannot take a braced list in co_return.
    QList<Session::Entry> entries{
        {QStringLiteral("Sessao"), session},
        {QStringLiteral("Entity"), entity},
        {QStringLiteral("User"), value(answer, u"user")},
        {QStringLiteral("Email"), email.trimmed()},
        {QStringLiteral("Empresa"), enterprise},
        {QStringLiteral("Server"), value(answer, u"Server")},
        {QStringLiteral("Name"), value(answer, u"Name")},
        {QStringLiteral("Level"), value(answer, u"level")},
        {QStringLiteral("Country"), value(answer, u"Country")},
        {QStringLiteral("VatNumber"), value(answer, u"VatNumber")},
        {QStringLiteral("Lingua"), languageCode(value(answer, u"Langue"))},
    };
    co_return Session(std::move(entries));
}

}  // namespace carvela
