/*
 * Holds the caption of the privacy link in fifteen languages, one row per language tag with a
 * single string for the single key.
 */
#include "core/i18n/footer_texts.h"

namespace carvela {

const TextLists& FooterTexts::lists() {
    // The inner braces stay even around one string: they are the row's list of texts, and a second
    // footer key would add a second string inside them. The table is built on the first call and
    // then reused.
    static const TextLists lists{
        {"PT", {"Proteção de Dados e Privacidade"}},
        {"ES", {"Protección de datos y privacidad"}},
        {"GL", {"Protección de datos e privacidade"}},
        {"CA", {"Protecció de dades i privacitat"}},
        {"EU", {"Datuen babesa eta pribatutasuna"}},
        {"GB", {"Data protection and privacy"}},
        {"FR", {"Protection des données et confidentialité"}},
        {"DE", {"Datenschutz und Privatsphäre"}},
        {"IT", {"Protezione dei dati e privacy"}},
        {"NL", {"Gegevensbescherming en privacy"}},
        {"GA", {"Cosaint sonraí agus príobháideacht"}},
        {"SV", {"Dataskydd och integritet"}},
        {"DA", {"Databeskyttelse og privatliv"}},
        {"FI", {"Tietosuoja ja yksityisyys"}},
        {"NB", {"Dataproteksjon og personvern"}},
    };
    return lists;
}

}  // namespace carvela
