/*
 * Narrows a load of agreed prices, handing out positions in the loaded list rather than copies.
 * The constructor builds one search text per price; filter asks that index first, then drops
 * positions whose fields miss a choice. priceNeedle prepares the search text both for filter and
 * for priceFilterNarrows, so the two compare the same form.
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
    const QChar blank(QLatin1Char(' '));
    for (const CombinedPrice& p : m_prices) {
        // One text goes in per price, so a position in m_search is also the position in m_prices,
        // which filter relies on. The blanks keep one field's end from running into the next
        // field's start.
        m_search.append(p.Combinado + blank + p.Cidade_Origem + blank + p.Nome_Origem + blank +
                        p.Cidade_Destino + blank + p.Nome_Destino + blank + p.Tipo_Carga_Descricao);
    }
    m_search.squeeze();
}

QString priceNeedle(const QString& search) {
    return foldForSearch(search.trimmed());
}

QList<int> PriceList::filter(const PriceFilter& filter, const QList<int>* within) const {
    // The text over the whole list at once, then the choices over what it kept.
    QList<int> shown = m_search.matching(SearchIndex::needle(priceNeedle(filter.search)), within);
    shown.removeIf([&](int i) {
        const CombinedPrice& p = m_prices.at(i);
        return !chosen(filter.origin, p.Cidade_Origem) ||
               !chosen(filter.destination, p.Cidade_Destino) ||
               !chosen(filter.cargo, p.Tipo_Carga_Descricao);
    });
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
    // unique drops equal neighbours only, so it needs the sort above: B, A, B is first A, B, B and
    // then A, B.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// With equal choices, "lis" to "lisb" narrows, since a text holding "lisb" also holds "lis".
// Adding a choice where there was none gives false although it narrows too, so false proves
// nothing about the results.
bool priceFilterNarrows(const PriceFilter& wider, const PriceFilter& narrower) {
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
