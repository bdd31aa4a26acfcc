/*
 * Holds the calendar export's captions in fifteen languages and fills a value into the two
 * messages that take one. A text carries no name of its own in the table: its position in the
 * language's list ties it to a key of the class. saved() and failed() look up their text by key in
 * the language the object was made for, then put the value in place of %1.
 */
#include "core/transports/calendar_texts.h"

namespace carvela {

// A single arg call does not look again at what it inserted, so a file name that itself contains
// "%1" comes out unchanged. In GB, "may.ics" gives "Calendar saved: may.ics".
QString CalendarTexts::saved(const QString& fileName) const {
    return (*this)["saved"].arg(fileName);
}

QString CalendarTexts::failed(const QString& reason) const {
    return (*this)["failed"].arg(reason);
}

// The table is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const TextLists& CalendarTexts::lists() {
    // Each list keeps the order calendar, fileType, saved, failed. The last two texts need their
    // %1, or arg has no place to put the value.
    static const TextLists lists{
        {"PT",
         {"Exportar para o calendário", "Calendário iCalendar", "Calendário guardado: %1",
          "Não foi possível guardar o calendário: %1"}},
        {"ES",
         {"Exportar al calendario", "Calendario iCalendar", "Calendario guardado: %1",
          "No se ha podido guardar el calendario: %1"}},
        {"GL",
         {"Exportar ao calendario", "Calendario iCalendar", "Calendario gardado: %1",
          "Non foi posible gardar o calendario: %1"}},
        {"EU",
         {"Esportatu egutegira", "iCalendar egutegia", "Egutegia gordeta: %1",
          "Ezin izan da egutegia gorde: %1"}},
        {"CA",
         {"Exporta al calendari", "Calendari iCalendar", "Calendari desat: %1",
          "No s'ha pogut desar el calendari: %1"}},
        {"GB",
         {"Export to calendar", "iCalendar calendar", "Calendar saved: %1",
          "The calendar could not be saved: %1"}},
        {"FR",
         {"Exporter vers le calendrier", "Calendrier iCalendar", "Calendrier enregistré : %1",
          "Impossible d'enregistrer le calendrier : %1"}},
        {"DE",
         {"In den Kalender exportieren", "iCalendar-Kalender", "Kalender gespeichert: %1",
          "Der Kalender konnte nicht gespeichert werden: %1"}},
        {"IT",
         {"Esporta nel calendario", "Calendario iCalendar", "Calendario salvato: %1",
          "Impossibile salvare il calendario: %1"}},
        {"NL",
         {"Naar agenda exporteren", "iCalendar-agenda", "Agenda opgeslagen: %1",
          "De agenda kon niet worden opgeslagen: %1"}},
        {"GA",
         {"Easpórtáil chuig an bhféilire", "Féilire iCalendar", "Féilire sábháilte: %1",
          "Níorbh fhéidir an féilire a shábháil: %1"}},
        {"SV",
         {"Exportera till kalendern", "iCalendar-kalender", "Kalendern sparad: %1",
          "Kalendern kunde inte sparas: %1"}},
        {"DA",
         {"Eksportér til kalender", "iCalendar-kalender", "Kalender gemt: %1",
          "Kalenderen kunne ikke gemmes: %1"}},
        {"FI",
         {"Vie kalenteriin", "iCalendar-kalenteri", "Kalenteri tallennettu: %1",
          "Kalenteria ei voitu tallentaa: %1"}},
        {"NB",
         {"Eksporter til kalender", "iCalendar-kalender", "Kalender lagret: %1",
          "Kalenderen kunne ikke lagres: %1"}},
    };
    return lists;
}

}  // namespace carvela
