#pragma once

#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace carvela {

// For each language code, a table's texts in the order of its keys.
using TextLists = QHash<QString, QStringList>;

// How a table reads a language code (see textList).
enum class TextRule {
    Common,          // "US" reads "GB", "BR" reads "PT"; a code without a list reads "PT"
    NoSubstitution,  // "US" and "BR" read "PT", like any code without a list of its own
    Exact,           // a code reads its own list; any other code reads the list of otherCodes
};

// The code under which an Exact table keeps the texts of any other code.
inline constexpr QLatin1String otherCodes("*");

// The code whose list a language reads in a table of that rule.
QString readCode(const TextLists& lists, TextRule rule, const QString& language);
// That list.
const QStringList& textList(const TextLists& lists, TextRule rule, const QString& language);

// A key of the table T, found in T::keys when the program is compiled: a name
// that is not one of its keys does not compile.
template <class T>
class TextKey {
public:
    template <std::size_t N>
    consteval TextKey(const char (&name)[N]) : m_position(positionOf({name, N - 1})) {}

    // A name that comes from outside (a failure code); empty when T has no such key.
    static std::optional<TextKey> find(QStringView name) {
        for (std::size_t i = 0; i < T::keys.size(); ++i) {
            const std::string_view key = T::keys[i];
            if (name == QLatin1String(key.data(), qsizetype(key.size()))) {
                return TextKey(qsizetype(i));
            }
        }
        return std::nullopt;
    }

    constexpr qsizetype position() const { return m_position; }
    constexpr bool operator==(const TextKey&) const = default;

private:
    constexpr explicit TextKey(qsizetype position) : m_position(position) {}

    static consteval qsizetype positionOf(std::string_view name) {
        for (std::size_t i = 0; i < T::keys.size(); ++i) {
            if (T::keys[i] == name) {
                return qsizetype(i);
            }
        }
        throw "not a key of this text table";  // stops the build at the caller
    }

    qsizetype m_position;
};

// The base of every text table T: T names its keys once, in order
// (static constexpr std::array<std::string_view, N> keys), keeps its texts in
// static const TextLists& lists(), and may set static constexpr TextRule rule.
// A table object holds one language (a tag or a code) and answers in it.
template <class T>
class TextTable {
public:
    using Key = TextKey<T>;
    static constexpr TextRule rule = TextRule::Common;

    explicit TextTable(QString language) : m_language(std::move(language)) {}

    QString operator[](Key key) const {
        return textList(T::lists(), T::rule, m_language).value(key.position());
    }
    // The text of a key that comes from outside (a failure code); empty when
    // the table has no such key.
    std::optional<QString> find(QStringView name) const {
        const std::optional<Key> key = Key::find(name);
        return key ? std::optional<QString>((*this)[*key]) : std::nullopt;
    }

    const QString& language() const { return m_language; }

    // The key names as texts, for the tests that walk every table.
    static QStringList keyNames() {
        QStringList names;
        for (const std::string_view key : T::keys) {
            names.append(QString::fromLatin1(key.data(), qsizetype(key.size())));
        }
        return names;
    }

private:
    QString m_language;
};

}  // namespace carvela
