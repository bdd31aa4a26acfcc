#include "core/backoffice/soap_client.h"

#include "core/backoffice/soap_verdict.h"

#include "carvela/build_settings.h"
#include "core/backoffice/streamed_reading.h"
#include "core/platform/failure.h"
#include "core/platform/freed_memory.h"
#include "core/platform/off_thread.h"
#include "core/settings/api_endpoint.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <algorithm>
#include <chrono>
#include <vector>

namespace carvela {

// Each request is logged at debug level, off unless asked for
// (QT_LOGGING_RULES="carvela.core.backoffice.debug=true").
Q_LOGGING_CATEGORY(lcBackoffice, "carvela.core.backoffice", QtInfoMsg)

namespace {

// Answers up to this size are read in place: a worker thread would cost more
// than it spares, and the reading takes a few milliseconds at most.
constexpr qsizetype kReadInPlaceBytes = 256 * 1024;
// Documents of more nodes than this have their rows made on a worker thread
// (a 13 MB history, some 600,000 nodes, takes some 35 ms).
constexpr qsizetype kRowsInPlaceNodes = 20000;

QString serviceNamespace() {
    return QString::fromUtf8(build::serviceNamespace);
}

const QString& invalidAnswer() {
    static const QString text = QStringLiteral("O serviço não devolveu uma resposta válida.");
    return text;
}

// Tab, line feed, carriage return and 0x85 are left out of the ranges and go out as they are.
bool mustEscapeControl(char16_t c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) ||
           (c >= 0x7F && c <= 0x84) || (c >= 0x86 && c <= 0x9F);
}

}  // namespace

// A whole number above 0, of any size; text that is not a number counts as 0.
bool isPositiveWholeNumber(const QString& text) {
    // Works on the digits as text, so no number is too large for it. "+007" matches through its 7;
    // "000", "-3" and "" do not.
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

CustomerSoap::CustomerSoap(BackofficeContext context) : m_context(std::move(context)) {}

CustomerSoap::CustomerSoap(std::shared_ptr<HttpClient> client) {
    m_context.client = std::move(client);
}

QUrl CustomerSoap::endpoint() {
    return ApiEndpoint::current().value();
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

QByteArray CustomerSoap::envelope(const SoapJob& job) {
    const QLatin1Char feed('\n');
    const bool lines = job.layout != EnvelopeLayout::Compact;
    QString element =
        QStringLiteral("<xml xmlns=\"\" ComId=\"") + job.comId + QStringLiteral("\">");
    if (job.layout == EnvelopeLayout::Lines) {
        element += feed;
    }
    element += QStringLiteral("<Action>") + escape(job.action) + QStringLiteral("</Action>");
    for (const auto& [name, value] : job.parameters) {
        element += QLatin1Char('<') + name + QLatin1Char('>') + escape(value) +
                   QLatin1String("</") + name + QLatin1Char('>');
    }
    element += job.elements + QStringLiteral("</xml>");
    if (job.asciiOnly) {
        element = decimalReferences(element);
    }

    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + feed +
        QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">");
    if (lines) {
        text += feed;
    }
    text += QStringLiteral("<soap:Body><Mob xmlns=\"") + serviceNamespace() + QStringLiteral("\">");
    if (lines) {
        text += feed;
    }
    text += QStringLiteral("<Session>") + escape(job.session) + QStringLiteral("</Session><job>") +
            element + QStringLiteral("</job>");
    if (lines) {
        text += feed;
    }
    text += QStringLiteral("</Mob></soap:Body></soap:Envelope>");
    return text.toUtf8();
}

SoapJob CustomerSoap::actionJob(const QString& action, const SoapParameters& parameters,
                                const QString& session, qint64 timestamp) {
    SoapJob job;
    job.action = action;
    job.session = session;
    job.comId = QStringLiteral("carvela-") + QString::number(timestamp);
    job.parameters = parameters;
    return job;
}

QString decimalReferences(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() <= 0x7F) {
            out += c;
            continue;
        }
        char32_t point = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        out += QLatin1String("&#") + QString::number(quint32(point)) + QLatin1Char(';');
    }
    return out;
}

// Does not look at the status itself: an ordinary answer without a fault would give Unknown too,
// so ask only once the status is known to be an error.
Outcome CustomerSoap::statusOutcome(const HttpAnswer& answer) {
    const std::optional<XmlDocument> document = parseAnswer(answer.contentType, answer.body);
    return document && !value(*document, u"faultstring").isEmpty() ? Outcome::Known
                                                                   : Outcome::Unknown;
}

QCoro::Task<HttpAnswer> CustomerSoap::post(SoapJob job, HttpClient::Pieces pieces) const {
    // Everything is taken before the first suspension: the caller's
    // CustomerSoap may be a temporary.
    const std::shared_ptr<HttpClient> client = m_context.httpClient();
    const QUrl url = job.endpoint.isEmpty() ? m_context.url() : job.endpoint;
    const QByteArray body = envelope(job);
    const QByteArray action = QByteArray(build::serviceNamespace) + "Mob";
    const QByteArray type = QByteArrayLiteral("text/xml; charset=utf-8");
    HttpClient::Headers headers = {{QByteArrayLiteral("SOAPAction"), action},
                                   {QByteArrayLiteral("Content-Type"), type}};
    if (job.contentTypeFirst) {
        std::swap(headers[0], headers[1]);
    }
    // The action and the address, never the body or the session key.
    qCDebug(lcBackoffice).noquote() << "posting" << job.action << "to"
                                    << url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    try {
        auto posting = client->post(url, headers, body, std::move(pieces));
        HttpAnswer answer = co_await std::move(posting);
        qCDebug(lcBackoffice).noquote() << job.action << "answered with status" << answer.status;
        co_return answer;
    } catch (const Failure& failure) {
        // Never the body: it may carry a password.
        if (failure.outcomeUnknown()) {
            qCWarning(lcBackoffice).noquote()
                << job.action
                << "may have reached the back office; its answer is missing:" << failure.message();
        } else {
            qCInfo(lcBackoffice).noquote()
                << job.action << "did not reach the back office:" << failure.message();
        }
        throw;
    }
}

QCoro::Task<XmlDocument> CustomerSoap::call(QString action, SoapParameters parameters,
                                            QString session) const {
    const CustomerSoap self = *this;  // this may be a temporary
    SoapJob job = actionJob(action, parameters, session, m_context.now());

    // A large answer is read on a worker thread while it still arrives, so
    // that the window keeps drawing meanwhile (a 13 MB history takes the
    // reader some 180 ms) and little is left once its last byte is in.
    auto streamed = std::make_shared<StreamedReading>(kReadInPlaceBytes);
    HttpAnswer answer;
    try {
        auto posting = self.post(std::move(job), [streamed](int attempt, const QByteArray& type,
                                                            const QByteArray& piece) {
            streamed->take(attempt, type, piece);
        });
        answer = co_await std::move(posting);
    } catch (const AnswerTooLargeFailure&) {
        streamed->abandon();
        throw ServiceFailure(invalidAnswer(), Outcome::Unknown);
    } catch (...) {
        streamed->abandon();
        throw;
    }

    // An answer that cannot be read, or an error status without a fault,
    // does not say whether the back office acted: its outcome is unknown.
    // What was not read along the way (or failed to read) is read whole, on
    // a worker thread when large, which also decides how it failed.
    std::optional<XmlDocument> document;
    if (streamed->started()) {
        document = co_await streamed->finish();
    }
    if (document) {
        answer.body = QByteArray();  // read already: not held while the rows are made
        freed_memory::releaseSoon();
    } else if (answer.body.size() > kReadInPlaceBytes) {
        auto reading = offThread([contentType = answer.contentType, body = std::move(answer.body)] {
            return parseAnswer(contentType, body);
        });
        document = co_await std::move(reading);
        // What the worker allocated stays with its arena of the C library
        // once freed: hand it back when the rows it replaced have gone too.
        freed_memory::releaseSoon();
    } else {
        document = parseAnswer(answer.contentType, answer.body);
    }
    SoapReading reading;
    reading.sessionKey = session;
    SoapVerdict verdict = soapVerdict(answer.status, std::move(document), reading);
    switch (verdict.kind) {
        case SoapVerdict::Kind::Accepted:
            break;
        case SoapVerdict::Kind::Unreadable:
            qCWarning(lcBackoffice).noquote() << action << "was answered with an unreadable answer";
            throw ServiceFailure(invalidAnswer(), Outcome::Unknown);
        case SoapVerdict::Kind::Fault:
            throw ServiceFailure(verdict.text);
        case SoapVerdict::Kind::Status:
            qCWarning(lcBackoffice).noquote()
                << action << "was answered with HTTP status" << verdict.status;
            throw ServiceFailure(
                QStringLiteral("Não foi possível contactar o serviço (%1).").arg(verdict.status),
                Outcome::Unknown);
        case SoapVerdict::Kind::Refused:
            throw ServiceFailure(verdict.text == QLatin1String("1")
                                     ? QStringLiteral("Utilizador ou senha inválidos.")
                                     : verdict.text);
    }
    co_return *std::move(verdict.document);
}

QString CustomerSoap::value(const XmlDocument& document, QStringView name) {
    const auto candidates = document.elements(name);
    if (candidates.isEmpty()) {
        return QString();
    }
    // Leaves go first so that a wrapper does not hide the value inside it: for a Session element
    // holding a leaf Session with "abc", the result is "abc".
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
                                  XmlDocument* consumed, qsizetype spare) {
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
    qsizetype width = 32;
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
        // Rows of one answer are nearly always as wide as the one before:
        // room for that many, so that most rows are allocated once, exactly.
        entries.reserve(width + spare);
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
        if (entries.capacity() > entries.size() + spare) {
            entries.squeeze();
            entries.reserve(entries.size() + spare);
        }
        width = std::max<qsizetype>(entries.size(), 1);
        result.append(Row(std::move(entries)));
    }
    return result;
}

QList<Row> CustomerSoap::rows(const XmlDocument& document, QStringView rowStart) {
    return readRows(document, rowStart, nullptr, 0);
}

QList<Row> CustomerSoap::rows(XmlDocument&& document, QStringView rowStart, qsizetype spare) {
    XmlDocument consumed = std::move(document);
    return readRows(consumed, rowStart, &consumed, spare);
}

QCoro::Task<QList<Row>> CustomerSoap::rowsAside(XmlDocument document, QString rowStart,
                                                qsizetype spare) {
    if (document.nodeCount() <= kRowsInPlaceNodes) {
        co_return rows(std::move(document), rowStart, spare);
    }
    auto reading = offThread([document = std::move(document), rowStart, spare]() mutable {
        return rows(std::move(document), rowStart, spare);
    });
    co_return co_await std::move(reading);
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
        {session_key::session, session},
        {session_key::entity, entity},
        {session_key::user, value(answer, u"user")},
        {session_key::email, email.trimmed()},
        {session_key::company, enterprise},
        {session_key::server, value(answer, u"Server")},
        {session_key::name, value(answer, u"Name")},
        {session_key::level, value(answer, u"level")},
        {session_key::country, value(answer, u"Country")},
        {session_key::vatNumber, value(answer, u"VatNumber")},
        {session_key::language, languageCode(value(answer, u"Langue"))},
    };
    co_return Session(std::move(entries));
}

}  // namespace carvela
