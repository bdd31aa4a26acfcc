#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace carvela {

// A text table: the names of its texts, in order, and for each language code
// the texts in that order. The Portuguese list is complete and is the fallback.
struct TextTableData {
    QStringList keys;
    QHash<QString, QStringList> texts;  // by language code
};

enum class CodeSubstitution {
    UsAndBr,  // "US" reads the "GB" list and "BR" the "PT" list (the common rule)
    None,     // "US" and "BR" fall back to Portuguese
};

// The common lookup rule, by position.
QString tableText(const TextTableData& table, const QString& language, qsizetype position,
                  CodeSubstitution substitution = CodeSubstitution::UsAndBr);

// The common lookup rule, by key; asking for a key outside the key list is a
// programming error.
QString tableText(const TextTableData& table, const QString& language, const QString& key,
                  CodeSubstitution substitution = CodeSubstitution::UsAndBr);

// The list of texts a language reads (after substitution and fallback).
const QStringList& tableList(const TextTableData& table, const QString& language,
                             CodeSubstitution substitution = CodeSubstitution::UsAndBr);

// A single-text table: a code maps straight to one text, with no substitution
// and no Portuguese fallback; a missing code gives the fixed English text.
QString singleText(const QHash<QString, QString>& byCode, const QString& language,
                   const QString& english);

// A table object holds one language and answers texts in it.
class TextTable {
public:
    TextTable(const TextTableData& data, QString language,
              CodeSubstitution substitution = CodeSubstitution::UsAndBr)
        : m_data(&data), m_language(std::move(language)), m_substitution(substitution) {}

    QString text(const QString& key) const {
        return tableText(*m_data, m_language, key, m_substitution);
    }
    QString at(qsizetype position) const {
        return tableText(*m_data, m_language, position, m_substitution);
    }
    const QString& language() const { return m_language; }

private:
    const TextTableData* m_data;
    QString m_language;
    CodeSubstitution m_substitution;
};

}  // namespace carvela
