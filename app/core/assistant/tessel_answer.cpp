/*
 * Turns one JSON object from the assistant into a TesselAnswer without rejecting odd field types.
 * fromJson() passes the fields through jsonText(), so a number or a nested object where text was
 * expected still gives readable text. Documents come from the attachments array first and then
 * from the single document_url, with one set of seen addresses shared by both.
 */
#include "core/assistant/tessel_answer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

namespace carvela {

namespace {

namespace key {
constexpr QLatin1StringView attachments("attachments");
constexpr QLatin1StringView url("url");
constexpr QLatin1StringView label("label");
constexpr QLatin1StringView documentUrl("document_url");
constexpr QLatin1StringView text("resposta");
constexpr QLatin1StringView requestId("request_id");
constexpr QLatin1StringView kind("tipo");
}  // namespace key

// Keeps absence apart from emptiness: a missing or null field gives nullopt, while "" gives a
// present, empty text. jsonText() alone would give an empty text for both.
std::optional<QString> optionalText(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return jsonText(value);
}

}  // namespace

QString jsonText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // Whole numbers as the assistant wrote them, without ".0".
            if (std::floor(number) == number && std::fabs(number) < 9.0e15) {
                return QString::number(qint64(number));
            }
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(
                QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QString();
}

QString TesselAnswer::defaultDocumentLabel() {
    return QStringLiteral("Abrir documento");
}

TesselAnswer TesselAnswer::fromJson(const QJsonObject& line) {
    TesselAnswer answer;
    QSet<QString> taken;
    const QJsonValue attachments = line.value(key::attachments);
    if (attachments.isArray()) {
        for (const QJsonValue& element : attachments.toArray()) {
            if (!element.isObject()) {
                continue;
            }
            const QJsonObject document = element.toObject();
            const QString url = jsonText(document.value(key::url)).trimmed();
            // The address is compared after trimming, so " a" and "a" count as one document. The
            // first one wins and its label stays.
            if (url.isEmpty() || taken.contains(url)) {
                continue;
            }
            taken.insert(url);
            // A label that is absent, null or blank would leave a button
            // without a caption.
            const QString label = jsonText(document.value(key::label));
            answer.documents.append(
                {label.trimmed().isEmpty() ? defaultDocumentLabel() : label, url});
        }
    }
    const QString extra = jsonText(line.value(key::documentUrl)).trimmed();
    // Comes after the attachments, so an address listed there keeps its own label and is not
    // repeated under the default one.
    if (!extra.isEmpty() && !taken.contains(extra)) {
        answer.documents.append({defaultDocumentLabel(), extra});
    }
    answer.text = jsonText(line.value(key::text));
    answer.requestId = optionalText(line.value(key::requestId));
    answer.kind = optionalText(line.value(key::kind));
    return answer;
}

}  // namespace carvela
