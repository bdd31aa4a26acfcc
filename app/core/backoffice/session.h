#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace carvela {

// The signed-in session: text keys to text values in the order a sign-in
// made them. Immutable: `with` returns a changed copy.
class Session {
public:
    using Entry = QPair<QString, QString>;

    Session() = default;
    explicit Session(QList<Entry> entries);

    // Absent keys read as absent, never as an empty text.
    std::optional<QString> value(const QString& key) const;
    QString valueOr(const QString& key, const QString& fallback) const;
    bool contains(const QString& key) const { return value(key).has_value(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // A copy in which key holds value (at its old position, or appended).
    Session with(const QString& key, const QString& value) const;

    const QList<Entry>& entries() const { return m_entries; }
    QStringList keys() const;

    bool operator==(const Session& other) const = default;

private:
    QList<Entry> m_entries;
};

// The Session's keys as sign-in writes them; nobody else spells them.
namespace session_key {
inline const QString session = QStringLiteral("Sessao");
inline const QString entity = QStringLiteral("Entity");
inline const QString user = QStringLiteral("User");
inline const QString name = QStringLiteral("Name");
inline const QString email = QStringLiteral("Email");
inline const QString company = QStringLiteral("Empresa");
inline const QString server = QStringLiteral("Server");
inline const QString level = QStringLiteral("Level");
inline const QString country = QStringLiteral("Country");
inline const QString vatNumber = QStringLiteral("VatNumber");
inline const QString language = QStringLiteral("Lingua");
inline const QString test = QStringLiteral("Test");  // present in the test session only
inline const QString partner = QStringLiteral("Partner");
}  // namespace session_key

}  // namespace carvela
