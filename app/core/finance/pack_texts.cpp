/*
 * Supplies the captions of the month-end pack in fifteen languages and fills in their named slots.
 * The constructor hands the table from data() to m_table together with the language, and lookups
 * go through that member. Texts without slots can be read directly with operator[], while those
 * holding "{done}", "{total}", "{folder}" or "{failed}" need with() to put the values in. The
 * table is shared by all PackTexts objects and is not changed after it is built.
 */
#include "core/finance/pack_texts.h"

namespace carvela {

// Scans the caption from left to right and builds a new string, copying ordinary characters and
// swapping known slots for their values. The English "progress" text with done = 3 and total = 12
// becomes "Fetching copies: 3 of 12". Names are given without braces. The values are plain
// strings, so a number has to be formatted by the caller, and nothing here escapes or shortens
// them.
QString PackTexts::with(const QString& key, const QList<QPair<QString, QString>>& values) const {
    // The template is chosen by language before any slot is filled, so the sentence decides where
    // a value goes. Callers pass the same names for each language and need not know the word
    // order: English writes "{done} of {total}" where Basque writes "{done}/{total}".
    QString text = m_table.text(key);
    // One pass, so that a value holding "{x}" is never replaced itself.
    QString result;
    // Position in the template, not in the result. The two drift apart as soon as a value is
    // longer or shorter than its slot.
    qsizetype i = 0;
    // Each turn consumes either a whole slot or one character, so the loop always ends. An empty
    // template gives an empty result.
    while (i < text.size()) {
        bool replaced = false;
        // Only an opening brace can start a slot, so the list of values is not searched for the
        // other characters.
        if (text[i] == QLatin1Char('{')) {
            // The pairs are tried in the order given and the first match wins; a second pair with
            // the same name is never reached. The order of different names does not matter, and a
            // slot that occurs twice in a text is filled both times.
            for (const auto& [name, value] : values) {
                // Both braces belong to the slot, so a name must match in full and in the same
                // case: "done" fills "{done}" but leaves "{done2}" and "{Done}" alone.
                const QString slot = QLatin1Char('{') + name + QLatin1Char('}');
                // The view looks at the rest of the template without copying it, and startsWith
                // ties the match to position i, so a slot further on is left for its own turn.
                if (QStringView(text).mid(i).startsWith(slot)) {
                    result += value;
                    // Moves past the slot in the template and never looks back at the value just
                    // added. A folder named "{failed}" therefore appears under that name in the
                    // "partial" text instead of turning into the count.
                    i += slot.size();
                    replaced = true;
                    break;
                }
            }
        }
        // Reached for ordinary characters and for a brace that starts no known slot. Such a brace
        // is copied as it is and the scan goes on with the next character, so a slot whose value
        // was not passed stays readable in the caption instead of vanishing.
        if (!replaced) {
            result += text[i++];
        }
    }
    return result;
}

// The constructor calls this while initialising m_table, so the table has to be ready on first
// use, whichever object asks first. A static local gives that: it is built during the first call,
// once even when several threads arrive together, and later calls return the same object.
const TextTableData& PackTexts::data() {
    // The key list comes first, then one row of texts per language code, matched to the keys by
    // position: the fourth text is always "cancel". A new key therefore needs a text at the same
    // place in each language. Neighbouring literals without a comma between them form one text, as
    // in the long "partial" sentences, so a lost comma joins two captions and shifts those after
    // it. Key names and slot names are separate: the key "failed" is the message for a pack that
    // could not be written, while the slot "{failed}" is a number inside "partial".
    static const TextTableData table{
        {"pack", "choose", "progress", "cancel", "done", "partial", "cancelled", "failed",
         "company", "period", "generated", "index", "statementFile", "copy", "copyFailed",
         "copyCancelled", "noCopy"},
        {
            {"PT",
             {"Pacote de fim de mês", "Escolha a pasta do pacote de fim de mês",
              "A obter as segundas vias: {done} de {total}", "Cancelar",
              "Pacote de fim de mês guardado em {folder}",
              "Pacote de fim de mês guardado em {folder}; {failed} documentos por obter (ver o "
              "índice)",
              "Pacote de fim de mês interrompido; o índice indica o que ficou por obter.",
              "Não foi possível escrever o pacote de fim de mês.", "Cliente", "Período",
              "Emitido em", "Índice do pacote de fim de mês", "Extrato", "Segunda via", "Falhou",
              "Não obtido: cancelado", "Sem segunda via (documento anulado)"}},
            {"ES",
             {"Paquete de fin de mes", "Elija la carpeta del paquete de fin de mes",
              "Obteniendo las copias: {done} de {total}", "Cancelar",
              "Paquete de fin de mes guardado en {folder}",
              "Paquete de fin de mes guardado en {folder}; {failed} documentos sin obtener (ver "
              "el índice)",
              "Paquete de fin de mes interrumpido; el índice indica lo que falta.",
              "No se ha podido escribir el paquete de fin de mes.", "Cliente", "Período",
              "Emitido el", "Índice del paquete de fin de mes", "Extracto", "Copia", "Error",
              "No obtenido: cancelado", "Sin copia (documento anulado)"}},
            {"GL",
             {"Paquete de fin de mes", "Escolla o cartafol do paquete de fin de mes",
              "A obter as copias: {done} de {total}", "Cancelar",
              "Paquete de fin de mes gardado en {folder}",
              "Paquete de fin de mes gardado en {folder}; {failed} documentos sen obter (ver o "
              "índice)",
              "Paquete de fin de mes interrompido; o índice indica o que falta.",
              "Non foi posible escribir o paquete de fin de mes.", "Cliente", "Período",
              "Emitido o", "Índice do paquete de fin de mes", "Extracto", "Copia", "Erro",
              "Non obtido: cancelado", "Sen copia (documento anulado)"}},
            {"EU",
             {"Hilabete amaierako paketea", "Aukeratu hilabete amaierako paketearen karpeta",
              "Kopiak eskuratzen: {done}/{total}", "Utzi",
              "Hilabete amaierako paketea gordeta: {folder}",
              "Hilabete amaierako paketea gordeta: {folder}; {failed} agiri eskuratu gabe "
              "(ikus aurkibidea)",
              "Hilabete amaierako paketea etenda; aurkibideak dio zer falta den.",
              "Ezin izan da hilabete amaierako paketea idatzi.", "Bezeroa", "Aldia", "Jaulkita",
              "Hilabete amaierako paketearen aurkibidea", "Kontu-laburpena", "Kopia",
              "Huts egin du", "Eskuratu gabe: bertan behera utzita",
              "Kopiarik ez (agiri baliogabetua)"}},
            {"CA",
             {"Paquet de final de mes", "Trieu la carpeta del paquet de final de mes",
              "S'estan obtenint les còpies: {done} de {total}", "Cancel·la",
              "Paquet de final de mes desat a {folder}",
              "Paquet de final de mes desat a {folder}; {failed} documents sense obtenir "
              "(vegeu l'índex)",
              "Paquet de final de mes interromput; l'índex indica el que falta.",
              "No s'ha pogut escriure el paquet de final de mes.", "Client", "Període", "Emès el",
              "Índex del paquet de final de mes", "Extracte", "Còpia", "Error",
              "No obtingut: cancel·lat", "Sense còpia (document anul·lat)"}},
            {"GB",
             {"Month-end pack", "Choose the folder of the month-end pack",
              "Fetching copies: {done} of {total}", "Cancel", "Month-end pack saved in {folder}",
              "Month-end pack saved in {folder}; {failed} documents not fetched (see the index)",
              "Month-end pack stopped; the index lists what was not fetched.",
              "The month-end pack could not be written.", "Customer", "Period", "Issued on",
              "Month-end pack index", "Statement", "Copy", "Failed", "Not fetched: cancelled",
              "No copy (cancelled document)"}},
            {"FR",
             {"Dossier de fin de mois", "Choisissez le dossier de fin de mois",
              "Récupération des copies : {done} sur {total}", "Annuler",
              "Dossier de fin de mois enregistré dans {folder}",
              "Dossier de fin de mois enregistré dans {folder} ; {failed} documents non "
              "récupérés (voir l'index)",
              "Dossier de fin de mois interrompu ; l'index indique ce qui manque.",
              "Impossible d'écrire le dossier de fin de mois.", "Client", "Période", "Émis le",
              "Index du dossier de fin de mois", "Relevé", "Copie", "Échec",
              "Non récupéré : annulé", "Pas de copie (document annulé)"}},
            {"DE",
             {"Monatsabschluss-Paket", "Ordner für das Monatsabschluss-Paket wählen",
              "Kopien werden abgerufen: {done} von {total}", "Abbrechen",
              "Monatsabschluss-Paket gespeichert in {folder}",
              "Monatsabschluss-Paket gespeichert in {folder}; {failed} Dokumente nicht "
              "abgerufen (siehe Index)",
              "Monatsabschluss-Paket abgebrochen; der Index nennt, was fehlt.",
              "Das Monatsabschluss-Paket konnte nicht geschrieben werden.", "Kunde", "Zeitraum",
              "Erstellt am", "Index des Monatsabschluss-Pakets", "Kontoauszug", "Kopie",
              "Fehlgeschlagen", "Nicht abgerufen: abgebrochen",
              "Keine Kopie (storniertes Dokument)"}},
            {"IT",
             {"Pacchetto di fine mese", "Scegli la cartella del pacchetto di fine mese",
              "Recupero delle copie: {done} di {total}", "Annulla",
              "Pacchetto di fine mese salvato in {folder}",
              "Pacchetto di fine mese salvato in {folder}; {failed} documenti non recuperati "
              "(vedi l'indice)",
              "Pacchetto di fine mese interrotto; l'indice indica cosa manca.",
              "Impossibile scrivere il pacchetto di fine mese.", "Cliente", "Periodo", "Emesso il",
              "Indice del pacchetto di fine mese", "Estratto conto", "Copia", "Non riuscito",
              "Non recuperato: annullato", "Nessuna copia (documento annullato)"}},
            {"NL",
             {"Maandafsluitingspakket", "Kies de map voor het maandafsluitingspakket",
              "Kopieën ophalen: {done} van {total}", "Annuleren",
              "Maandafsluitingspakket opgeslagen in {folder}",
              "Maandafsluitingspakket opgeslagen in {folder}; {failed} documenten niet "
              "opgehaald (zie de index)",
              "Maandafsluitingspakket gestopt; de index toont wat ontbreekt.",
              "Het maandafsluitingspakket kon niet worden geschreven.", "Klant", "Periode",
              "Uitgegeven op", "Index van het maandafsluitingspakket", "Rekeningoverzicht", "Kopie",
              "Mislukt", "Niet opgehaald: geannuleerd", "Geen kopie (geannuleerd document)"}},
            {"GA",
             {"Pacáiste deireadh míosa", "Roghnaigh fillteán an phacáiste deireadh míosa",
              "Cóipeanna á bhfáil: {done} as {total}", "Cealaigh",
              "Pacáiste deireadh míosa sábháilte i {folder}",
              "Pacáiste deireadh míosa sábháilte i {folder}; {failed} doiciméad nach bhfuarthas "
              "(féach an t-innéacs)",
              "Stopadh an pacáiste deireadh míosa; liostaíonn an t-innéacs a bhfuil in easnamh.",
              "Níorbh fhéidir an pacáiste deireadh míosa a scríobh.", "Custaiméir", "Tréimhse",
              "Eisithe ar", "Innéacs an phacáiste deireadh míosa", "Ráiteas", "Cóip", "Theip",
              "Ní bhfuarthas: cealaithe", "Gan chóip (doiciméad cealaithe)"}},
            {"SV",
             {"Månadsbokslutspaket", "Välj mapp för månadsbokslutspaketet",
              "Hämtar kopior: {done} av {total}", "Avbryt",
              "Månadsbokslutspaketet sparat i {folder}",
              "Månadsbokslutspaketet sparat i {folder}; {failed} dokument hämtades inte (se "
              "indexet)",
              "Månadsbokslutspaketet avbröts; indexet visar vad som saknas.",
              "Månadsbokslutspaketet kunde inte skrivas.", "Kund", "Period", "Utfärdat",
              "Index för månadsbokslutspaketet", "Kontoutdrag", "Kopia", "Misslyckades",
              "Inte hämtat: avbrutet", "Ingen kopia (makulerat dokument)"}},
            {"DA",
             {"Månedsafslutningspakke", "Vælg mappen til månedsafslutningspakken",
              "Henter kopier: {done} af {total}", "Annullér",
              "Månedsafslutningspakken er gemt i {folder}",
              "Månedsafslutningspakken er gemt i {folder}; {failed} dokumenter blev ikke hentet "
              "(se indekset)",
              "Månedsafslutningspakken blev afbrudt; indekset viser, hvad der mangler.",
              "Månedsafslutningspakken kunne ikke skrives.", "Kunde", "Periode", "Udstedt",
              "Indeks for månedsafslutningspakken", "Kontoudtog", "Kopi", "Mislykkedes",
              "Ikke hentet: annulleret", "Ingen kopi (annulleret dokument)"}},
            {"FI",
             {"Kuukauden lopun paketti", "Valitse kuukauden lopun paketin kansio",
              "Haetaan kopioita: {done}/{total}", "Peruuta",
              "Kuukauden lopun paketti tallennettu kansioon {folder}",
              "Kuukauden lopun paketti tallennettu kansioon {folder}; {failed} asiakirjaa jäi "
              "hakematta (katso hakemisto)",
              "Kuukauden lopun paketti keskeytettiin; hakemisto kertoo, mitä puuttuu.",
              "Kuukauden lopun pakettia ei voitu kirjoittaa.", "Asiakas", "Jakso", "Laadittu",
              "Kuukauden lopun paketin hakemisto", "Tiliote", "Kopio", "Epäonnistui",
              "Ei haettu: peruutettu", "Ei kopiota (mitätöity asiakirja)"}},
            {"NB",
             {"Månedsavslutningspakke", "Velg mappen for månedsavslutningspakken",
              "Henter kopier: {done} av {total}", "Avbryt",
              "Månedsavslutningspakken er lagret i {folder}",
              "Månedsavslutningspakken er lagret i {folder}; {failed} dokumenter ble ikke hentet "
              "(se indeksen)",
              "Månedsavslutningspakken ble avbrutt; indeksen viser hva som mangler.",
              "Månedsavslutningspakken kunne ikke skrives.", "Kunde", "Periode", "Utstedt",
              "Indeks for månedsavslutningspakken", "Kontoutskrift", "Kopi", "Mislyktes",
              "Ikke hentet: avbrutt", "Ingen kopi (annullert dokument)"}},
        }};
    // Returning a reference is sound because the table lives until the program ends. It avoids
    // copying all the languages for each PackTexts made.
    return table;
}

}  // namespace carvela
