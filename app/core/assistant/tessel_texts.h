#pragma once

#include "core/i18n/text_table.h"

#include <QHash>
#include <QString>

namespace carvela {

// The captions of the assistant page, in the Session's language.
class TesselTexts {
public:
    // The Session's raw Lingua ("PT" when absent).
    explicit TesselTexts(QString language) : m_table(data(), std::move(language)) {}

    // A caption by key (the keys of data()), or the transport caption for "transport".
    QString operator()(const QString& key) const;

    static const TextTableData& data();
    // The product caption after "Nortiva · ", by language code.
    static const QHash<QString, QString>& transportTexts();

private:
    TextTable m_table;
};

}  // namespace carvela
