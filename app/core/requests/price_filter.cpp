/*
 * Narrows a loaded list of agreed prices by exact choices and a free-text search, answering with
 * positions rather than copies. The constructor prepares one folded search text per price, and
 * filter() looks in it for the needle, folded the same way. When priceFilterNarrows() confirms
 * that a new filter only tightens an earlier one, the earlier result can be handed to filter() so
 * that just those positions are checked again.
 */
#include "core/requests/price_filter.h"

#include "core/i18n/search_fold.h"

#include <algorithm>

namespace carvela {

namespace {

const QString& field(const CombinedPrice& price, PriceField which) {
    switch (which) {
        case PriceField::Origin:
            return price.Cidade_Origem;
        case PriceField::Destination:
            return price.Cidade_Destino;
        case PriceField::Cargo:
            break;
    }
    return price.Tipo_Carga_Descricao;
}

bool chosen(const std::optional<QString>& choice, const QString& value) {
    return !choice || *choice == value;
}

}  // namespace

PriceList::PriceList(QList<CombinedPrice> prices) : m_prices(std::move(prices)) {
    m_haystacks.reserve(m_prices.size());
    const QChar blank(QLatin1Char(' '));
    // One haystack per price, in the same order, so that index i means the same price in both
    // lists; filter() relies on it.
    for (const CombinedPrice& p : m_prices) {
        m_haystacks.append(foldForSearch(p.Combinado + blank + p.Cidade_Origem + blank +
                                         p.Nome_Origem + blank + p.Cidade_Destino + blank +
                                         p.Nome_Destino + blank + p.Tipo_Carga_Descricao));
    }
}

QString priceNeedle(const QString& search) {
    return foldForSearch(search.trimmed());
}

QList<int> PriceList::filter(const PriceFilter& filter, const QList<int>* within) const {
    const QString needle = priceNeedle(filter.search);
    QList<int> shown;
    const auto consider = [&](int i) {
        const CombinedPrice& p = m_prices.at(i);
        if (chosen(filter.origin, p.Cidade_Origem) &&
            chosen(filter.destination, p.Cidade_Destino) &&
            chosen(filter.cargo, p.Tipo_Carga_Descricao) &&
            (needle.isEmpty() || m_haystacks.at(i).contains(needle))) {
            shown.append(i);
        }
    };
    if (within) {
        shown.reserve(within->size());
        // Walking the earlier result in its own order keeps the answer's order. Its positions must
        // belong to this load, since at() needs a valid index.
        for (int i : *within) {
            consider(i);
        }
    } else {
        shown.reserve(m_prices.size());
        for (int i = 0; i < m_prices.size(); ++i) {
            consider(i);
        }
    }
    return shown;
}

QStringList PriceList::values(PriceField which) const {
    QStringList values;
    for (const CombinedPrice& p : m_prices) {
        if (!field(p, which).isEmpty()) {
            values.append(field(p, which));
        }
    }
    // Character codes, not the locale's collation.
    std::sort(values.begin(), values.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    // unique() drops only neighbouring duplicates, so the sort has to come first.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

bool priceFilterNarrows(const PriceFilter& wider, const PriceFilter& narrower) {
    // Going from "por" to "porto" narrows, and an empty wider search is contained in every text. A
    // changed choice, even from none to a city, counts as not narrowing.
    return wider.origin == narrower.origin && wider.destination == narrower.destination &&
           wider.cargo == narrower.cargo &&
           priceNeedle(narrower.search).contains(priceNeedle(wider.search));
}

std::optional<CombinedPrice> priceNumbered(const QList<CombinedPrice>& prices,
                                           const QString& combined) {
    for (const CombinedPrice& p : prices) {
        if (p.Combinado == combined) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace carvela
