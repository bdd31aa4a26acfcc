#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace carvela {

// One document an answer points to.
struct TesselDocument {
    QString label;
    QString url;

    bool operator==(const TesselDocument&) const = default;
};

// One answer of the assistant, read from one answer line.
struct TesselAnswer {
    QString text;
    std::optional<QString> requestId;
    std::optional<QString> kind;
    QList<TesselDocument> documents;  // in order, no two with the same url

    // The label of a document without one of its own; pages show their own caption for it.
    static QString defaultDocumentLabel();

    static TesselAnswer fromJson(const QJsonObject& line);

    bool operator==(const TesselAnswer&) const = default;
};

// The text form of a JSON value: a string as it is, a whole number without
// a fraction, true/false, and arrays and objects as compact JSON; null and
// an absent value give the empty text.
QString jsonText(const QJsonValue& value);

}  // namespace carvela
