/*
 * Supplies the captions and messages for exporting the agenda to a calendar file, in several
 * languages. data() holds one table, built on its first call and shared afterwards. saved() and
 * failed() take their sentence from m_table by key and put the file name or the reason in place of
 * the token in braces.
 */
#include "core/transports/calendar_texts.h"

namespace carvela {

QString CalendarTexts::saved(const QString& fileName) const {
    QString text = m_table.text(QStringLiteral("saved"));
    // replace() changes the local string, so the table keeps its "{file}" for the next call. A
    // file name that itself contains "{file}" is put in as it is and not searched again.
    return text.replace(QStringLiteral("{file}"), fileName);
}

QString CalendarTexts::failed(const QString& reason) const {
    QString text = m_table.text(QStringLiteral("failed"));
    // The token must match the table's text letter for letter; otherwise nothing is replaced and
    // the message goes out without the reason.
    return text.replace(QStringLiteral("{reason}"), reason);
}

const TextTableData& CalendarTexts::data() {
    // The first list names the keys, and each language row gives its texts in that same order, so
    // a new key needs a text at the same position in every row. The third text has to keep
    // "{file}" and the fourth "{reason}", wherever the language's word order puts them.
    static const TextTableData table{
        {"calendar", "fileType", "saved", "failed"},
        {
            {"PT",
             {"Exportar para o calendário", "Calendário iCalendar", "Calendário guardado: {file}",
              "Não foi possível guardar o calendário: {reason}"}},
            {"ES",
             {"Exportar al calendario", "Calendario iCalendar", "Calendario guardado: {file}",
              "No se ha podido guardar el calendario: {reason}"}},
            {"GL",
             {"Exportar ao calendario", "Calendario iCalendar", "Calendario gardado: {file}",
              "Non foi posible gardar o calendario: {reason}"}},
            {"EU",
             {"Esportatu egutegira", "iCalendar egutegia", "Egutegia gordeta: {file}",
              "Ezin izan da egutegia gorde: {reason}"}},
            {"CA",
             {"Exporta al calendari", "Calendari iCalendar", "Calendari desat: {file}",
              "No s'ha pogut desar el calendari: {reason}"}},
            {"GB",
             {"Export to calendar", "iCalendar calendar", "Calendar saved: {file}",
              "The calendar could not be saved: {reason}"}},
            {"FR",
             {"Exporter vers le calendrier", "Calendrier iCalendar",
              "Calendrier enregistré : {file}",
              "Impossible d'enregistrer le calendrier : {reason}"}},
            {"DE",
             {"In den Kalender exportieren", "iCalendar-Kalender", "Kalender gespeichert: {file}",
              "Der Kalender konnte nicht gespeichert werden: {reason}"}},
            {"IT",
             {"Esporta nel calendario", "Calendario iCalendar", "Calendario salvato: {file}",
              "Impossibile salvare il calendario: {reason}"}},
            {"NL",
             {"Naar agenda exporteren", "iCalendar-agenda", "Agenda opgeslagen: {file}",
              "De agenda kon niet worden opgeslagen: {reason}"}},
            {"GA",
             {"Easpórtáil chuig an bhféilire", "Féilire iCalendar", "Féilire sábháilte: {file}",
              "Níorbh fhéidir an féilire a shábháil: {reason}"}},
            {"SV",
             {"Exportera till kalendern", "iCalendar-kalender", "Kalendern sparad: {file}",
              "Kalendern kunde inte sparas: {reason}"}},
            {"DA",
             {"Eksportér til kalender", "iCalendar-kalender", "Kalender gemt: {file}",
              "Kalenderen kunne ikke gemmes: {reason}"}},
            {"FI",
             {"Vie kalenteriin", "iCalendar-kalenteri", "Kalenteri tallennettu: {file}",
              "Kalenteria ei voitu tallentaa: {reason}"}},
            {"NB",
             {"Eksporter til kalender", "iCalendar-kalender", "Kalender lagret: {file}",
              "Kalenderen kunne ikke lagres: {reason}"}},
        }};
    return table;
}

}  // namespace carvela
