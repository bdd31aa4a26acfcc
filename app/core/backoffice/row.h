#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace carvela {

// One record of an answer: element name to trimmed text, in the order the
// elements came. A later duplicate key replaces the text in place, so a row
// joined in order reads like the answer did. Rows are few keys wide and
// answers hold tens of thousands of them: a flat list beats a hash here.
class Row {
public:
    using Entry = QPair<QString, QString>;

    Row() = default;
    Row(std::initializer_list<Entry> entries) {
        m_entries.reserve(qsizetype(entries.size()));
        for (const auto& entry : entries) {
            set(entry.first, entry.second);
        }
    }

    // "" when the key is absent.
    QString value(const QString& key) const {
        const Entry* entry = lookup(key);
        return entry ? entry->second : QString();
    }
    std::optional<QString> find(const QString& key) const {
        const Entry* entry = lookup(key);
        return entry ? std::optional<QString>(entry->second) : std::nullopt;
    }
    bool contains(const QString& key) const { return lookup(key) != nullptr; }

    void set(const QString& key, const QString& value) {
        for (auto& entry : m_entries) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        m_entries.append({key, value});
    }

    const QList<Entry>& entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void reserve(qsizetype size) { m_entries.reserve(size); }

    bool operator==(const Row& other) const = default;

private:
    friend class CustomerSoap;  // the row rule builds rows whose keys it knows to be distinct
    explicit Row(QList<Entry> distinctEntries) : m_entries(std::move(distinctEntries)) {}

    const Entry* lookup(const QString& key) const {
        for (const auto& entry : m_entries) {
            if (entry.first == key) {
                return &entry;
            }
        }
        return nullptr;
    }

    QList<Entry> m_entries;
};

}  // namespace carvela
