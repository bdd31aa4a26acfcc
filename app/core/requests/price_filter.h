#pragma once

#include "core/backoffice/transport_service.h"
#include "core/i18n/search_index.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace carvela {

// The narrowing of the agreed-price list: free text and three exact choices
// (none means all).
struct PriceFilter {
    QString search{};  // as typed
    std::optional<QString> origin{};
    std::optional<QString> destination{};
    std::optional<QString> cargo{};

    // The choices back to all; the search text stays.
    void clearChoices() { origin.reset(), destination.reset(), cargo.reset(); }
    bool operator==(const PriceFilter&) const = default;
};

enum class PriceField { Origin, Destination, Cargo };

// One load of agreed prices with the folded text (foldForSearch) the free search looks
// in, made once per load rather than once per keystroke.
class PriceList {
public:
    PriceList() = default;
    explicit PriceList(QList<CombinedPrice> prices);

    const QList<CombinedPrice>& prices() const { return m_prices; }
    qsizetype size() const { return m_prices.size(); }

    // Positions of the prices that pass, in the answer's order. `within`,
    // when given, holds the result of a filter at most as narrow (the same
    // choices and a search text that this one's contains).
    QList<int> filter(const PriceFilter& filter, const QList<int>* within = nullptr) const;

    // The distinct non-empty values of a field among all loaded prices,
    // sorted by character codes.
    QStringList values(PriceField field) const;

private:
    QList<CombinedPrice> m_prices;
    SearchIndex m_search;  // the searched fields joined by blanks
};

// The search text as it is compared: trimmed, then folded (foldForSearch).
QString priceNeedle(const QString& search);

// True when every price that passes `narrower` also passes `wider`.
bool priceFilterNarrows(const PriceFilter& wider, const PriceFilter& narrower);

// The first price of a load with the given number (the same price in another
// language), or nullopt.
std::optional<CombinedPrice> priceNumbered(const QList<CombinedPrice>& prices,
                                           const QString& combined);

}  // namespace carvela
