/*
 * Holds the spoken names for a total, a calendar and the calendar's buttons in fifteen languages,
 * one row per language tag. A row carries no key names, so a string belongs to a key purely by its
 * position in `keys`.
 */
#include "core/i18n/access_texts.h"

namespace carvela {

// The six strings follow `keys`: total, calendar, pickDate, close, previousMonth, nextMonth. In
// the GB row the fourth string, "Close", therefore answers "close". Swapping two strings still
// compiles and gives wrong names in that one language.
const TextLists& AccessTexts::lists() {
    // Built on the first call and kept until the program ends. If several threads arrive first
    // together, one builds it and the others wait.
    static const TextLists lists{
        {"PT", {"Total", "Calendário", "Escolher data", "Fechar", "Mês anterior", "Mês seguinte"}},
        {"GB", {"Total", "Calendar", "Choose a date", "Close", "Previous month", "Next month"}},
        {"ES", {"Total", "Calendario", "Elegir fecha", "Cerrar", "Mes anterior", "Mes siguiente"}},
        {"GL", {"Total", "Calendario", "Escoller data", "Pechar", "Mes anterior", "Mes seguinte"}},
        {"CA", {"Total", "Calendari", "Tria una data", "Tanca", "Mes anterior", "Mes següent"}},
        {"EU",
         {"Guztira", "Egutegia", "Aukeratu data", "Itxi", "Aurreko hilabetea",
          "Hurrengo hilabetea"}},
        {"FR",
         {"Total", "Calendrier", "Choisir une date", "Fermer", "Mois précédent", "Mois suivant"}},
        {"DE",
         {"Gesamt", "Kalender", "Datum wählen", "Schließen", "Vorheriger Monat", "Nächster Monat"}},
        {"IT",
         {"Totale", "Calendario", "Scegli una data", "Chiudi", "Mese precedente",
          "Mese successivo"}},
        {"NL", {"Totaal", "Kalender", "Datum kiezen", "Sluiten", "Vorige maand", "Volgende maand"}},
        {"GA",
         {"Iomlán", "Féilire", "Roghnaigh dáta", "Dún", "An mhí roimhe", "An chéad mhí eile"}},
        {"SV", {"Totalt", "Kalender", "Välj datum", "Stäng", "Föregående månad", "Nästa månad"}},
        {"DA", {"I alt", "Kalender", "Vælg dato", "Luk", "Forrige måned", "Næste måned"}},
        {"FI",
         {"Yhteensä", "Kalenteri", "Valitse päivämäärä", "Sulje", "Edellinen kuukausi",
          "Seuraava kuukausi"}},
        {"NB", {"Totalt", "Kalender", "Velg dato", "Lukk", "Forrige måned", "Neste måned"}},
    };
    return lists;
}

}  // namespace carvela
