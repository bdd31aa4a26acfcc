#include "core/transports/calendar_texts.h"

namespace carvela {

QString CalendarTexts::saved(const QString& fileName) const {
    QString text = m_table.text(QStringLiteral("saved"));
    return text.replace(QStringLiteral("{file}"), fileName);
}

const TextTableData& CalendarTexts::data() {
    static const TextTableData table{
        {"calendar", "fileType", "saved", "failed"},
        {
            {"PT",
             {"Exportar para o calendário", "Calendário iCalendar", "Calendário guardado: {file}",
              "Não foi possível guardar o calendário."}},
            {"ES",
             {"Exportar al calendario", "Calendario iCalendar", "Calendario guardado: {file}",
              "No se ha podido guardar el calendario."}},
            {"GL",
             {"Exportar ao calendario", "Calendario iCalendar", "Calendario gardado: {file}",
              "Non foi posible gardar o calendario."}},
            {"EU",
             {"Esportatu egutegira", "iCalendar egutegia", "Egutegia gordeta: {file}",
              "Ezin izan da egutegia gorde."}},
            {"CA",
             {"Exporta al calendari", "Calendari iCalendar", "Calendari desat: {file}",
              "No s'ha pogut desar el calendari."}},
            {"GB",
             {"Export to calendar", "iCalendar calendar", "Calendar saved: {file}",
              "The calendar could not be saved."}},
            {"FR",
             {"Exporter vers le calendrier", "Calendrier iCalendar",
              "Calendrier enregistré : {file}", "Impossible d'enregistrer le calendrier."}},
            {"DE",
             {"In den Kalender exportieren", "iCalendar-Kalender", "Kalender gespeichert: {file}",
              "Der Kalender konnte nicht gespeichert werden."}},
            {"IT",
             {"Esporta nel calendario", "Calendario iCalendar", "Calendario salvato: {file}",
              "Impossibile salvare il calendario."}},
            {"NL",
             {"Naar agenda exporteren", "iCalendar-agenda", "Agenda opgeslagen: {file}",
              "De agenda kon niet worden opgeslagen."}},
            {"GA",
             {"Easpórtáil chuig an bhféilire", "Féilire iCalendar", "Féilire sábháilte: {file}",
              "Níorbh fhéidir an féilire a shábháil."}},
            {"SV",
             {"Exportera till kalendern", "iCalendar-kalender", "Kalendern sparad: {file}",
              "Kalendern kunde inte sparas."}},
            {"DA",
             {"Eksportér til kalender", "iCalendar-kalender", "Kalender gemt: {file}",
              "Kalenderen kunne ikke gemmes."}},
            {"FI",
             {"Vie kalenteriin", "iCalendar-kalenteri", "Kalenteri tallennettu: {file}",
              "Kalenteria ei voitu tallentaa."}},
            {"NB",
             {"Eksporter til kalender", "iCalendar-kalender", "Kalender lagret: {file}",
              "Kalenderen kunne ikke lagres."}},
        }};
    return table;
}

}  // namespace carvela
