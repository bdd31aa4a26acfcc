#pragma once

#include "core/i18n/text_table.h"

#include <QString>

namespace carvela {

// Captions of the statement and documents-owed pages. Holds the Session's raw
// Lingua ("PT" when absent); the lookups read its language code.
class FinanceTexts {
public:
    explicit FinanceTexts(QString language) : m_table(data(), std::move(language)) {}

    QString operator[](const QString& key) const { return m_table.text(key); }
    const QString& language() const { return m_table.language(); }

    // "1 movimento", "3 asiakirjaa", "Idirbhearta: 3": n records of a list.
    QString recordCount(bool debt, qsizetype n) const;
    // The plural word of a list's records ("movimentos", "documentos").
    QString records(bool debt) const;
    // The caption of the running-total column of the documents owed.
    QString running() const;
    // The date picker's locale ("pt-PT", "en-GB", ...).
    QString locale() const;
    // The label of a balance line: the closing balance, or the previous one.
    QString balance(bool closing) const { return balance(language(), closing); }
    static QString balance(const QString& language, bool closing);

    static const TextTableData& data();

private:
    TextTable m_table;
};

}  // namespace carvela
