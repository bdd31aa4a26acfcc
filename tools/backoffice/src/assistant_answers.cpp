/*
 * Works out the assistant's reply to a question as a list of progress lines and one final line,
 * both JSON. plan_answer picks the texts for the caller's language, lowers the question and tries
 * groups of keywords in a fixed order: documents, upcoming transports, debt, recent totals, and a
 * help text if none fits. The first group that matches answers and returns, so moving a group or
 * adding a broad word changes which questions the later ones get. The figures come from the
 * company passed in the context.
 */
#include "assistant_answers.h"

#include <map>

namespace carvela::backoffice {

namespace {

// The table below fills this by position, so a new field has to go into the entry of each language
// at the same place. Names in braces are filled in by replace_all and must be kept in a
// translation.
struct Texts {
    const char* analysing;
    const char* reading;
    const char* writing;
    const char* cleared;
    const char* documents;
    const char* no_documents;
    const char* upcoming;
    const char* no_upcoming;
    const char* debt;  // {amount} {count}
    const char* debt_denied;
    const char* recent;  // {count} {done}
    const char* help;
    const char* headers[5];  // transport, date, origin, destination, cargo
    const char* cargo_code;  // language code for cargo names
};

const Texts& texts_for(const std::string& locale) {
    // Built on the first call and kept for the life of the program, which makes the returned
    // reference valid for callers to hold.
    static const std::map<std::string, Texts> table = {
        {"pt",
         {"A analisar a pergunta…",
          "A consultar os seus transportes…",
          "A preparar a resposta…",
          "O histórico da conversa foi limpo.",
          "Encontrei estes documentos dos seus transportes mais recentes:",
          "Não encontrei documentos nos seus transportes recentes.",
          "Estes são os seus próximos transportes:",
          "Não tem transportes agendados para as próximas semanas.",
          "O valor em dívida é de {amount} EUR, em {count} documentos.",
          "O seu perfil não tem acesso à informação financeira.",
          "Nos últimos 30 dias teve {count} transportes, {done} deles já concluídos.",
          "Posso ajudar com os seus transportes, próximos carregamentos, documentos (CMR, "
          "guias) e conta corrente. Experimente perguntar «Quais são os próximos transportes?»",
          {"Transporte", "Data", "Origem", "Destino", "Carga"},
          "PT"}},
        {"en",
         {"Analysing the question…",
          "Looking up your transports…",
          "Preparing the answer…",
          "The conversation history was cleared.",
          "I found these documents of your most recent transports:",
          "I found no documents for your recent transports.",
          "These are your next transports:",
          "You have no transports planned for the coming weeks.",
          "The amount owed is {amount} EUR, in {count} documents.",
          "Your profile has no access to financial information.",
          "In the last 30 days you had {count} transports, {done} of them completed.",
          "I can help with your transports, upcoming loadings, documents (CMR, consignment "
          "notes) and current account. Try asking \"What are my next transports?\"",
          {"Transport", "Date", "Origin", "Destination", "Cargo"},
          "GB"}},
        {"es",
         {"Analizando la pregunta…",
          "Consultando sus transportes…",
          "Preparando la respuesta…",
          "Se ha borrado el historial de la conversación.",
          "He encontrado estos documentos de sus transportes más recientes:",
          "No he encontrado documentos en sus transportes recientes.",
          "Estos son sus próximos transportes:",
          "No tiene transportes programados para las próximas semanas.",
          "El importe pendiente es de {amount} EUR, en {count} documentos.",
          "Su perfil no tiene acceso a la información financiera.",
          "En los últimos 30 días tuvo {count} transportes, {done} de ellos finalizados.",
          "Puedo ayudarle con sus transportes, próximas cargas, documentos (CMR, guías) y cuenta "
          "corriente. Pruebe a preguntar «¿Cuáles son mis próximos transportes?»",
          {"Transporte", "Fecha", "Origen", "Destino", "Carga"},
          "ES"}},
        {"fr",
         {"Analyse de la question…",
          "Consultation de vos transports…",
          "Préparation de la réponse…",
          "L'historique de la conversation a été effacé.",
          "J'ai trouvé ces documents de vos transports les plus récents :",
          "Je n'ai trouvé aucun document pour vos transports récents.",
          "Voici vos prochains transports :",
          "Vous n'avez aucun transport prévu dans les semaines à venir.",
          "Le montant dû est de {amount} EUR, sur {count} documents.",
          "Votre profil n'a pas accès aux informations financières.",
          "Au cours des 30 derniers jours, vous avez eu {count} transports, dont {done} terminés.",
          "Je peux vous aider pour vos transports, vos prochains chargements, vos documents (CMR, "
          "lettres de voiture) et votre compte. Demandez par exemple « Quels sont mes prochains "
          "transports ? »",
          {"Transport", "Date", "Origine", "Destination", "Marchandise"},
          "FR"}},
        {"de",
         {"Frage wird analysiert…",
          "Ihre Transporte werden abgefragt…",
          "Antwort wird vorbereitet…",
          "Der Gesprächsverlauf wurde gelöscht.",
          "Ich habe diese Dokumente Ihrer letzten Transporte gefunden:",
          "Zu Ihren letzten Transporten habe ich keine Dokumente gefunden.",
          "Das sind Ihre nächsten Transporte:",
          "Für die kommenden Wochen sind keine Transporte geplant.",
          "Der offene Betrag beträgt {amount} EUR in {count} Belegen.",
          "Ihr Profil hat keinen Zugriff auf Finanzdaten.",
          "In den letzten 30 Tagen hatten Sie {count} Transporte, davon {done} abgeschlossen.",
          "Ich helfe Ihnen bei Transporten, anstehenden Ladungen, Dokumenten (CMR, Frachtbriefe) "
          "und Ihrem Kontokorrent. Fragen Sie zum Beispiel „Was sind meine nächsten Transporte?“",
          {"Transport", "Datum", "Ladeort", "Entladeort", "Ware"},
          "DE"}},
        {"it",
         {"Analisi della domanda…",
          "Consultazione dei suoi trasporti…",
          "Preparazione della risposta…",
          "La cronologia della conversazione è stata cancellata.",
          "Ho trovato questi documenti dei suoi trasporti più recenti:",
          "Non ho trovato documenti per i suoi trasporti recenti.",
          "Questi sono i suoi prossimi trasporti:",
          "Non ha trasporti pianificati per le prossime settimane.",
          "L'importo dovuto è di {amount} EUR, in {count} documenti.",
          "Il suo profilo non ha accesso alle informazioni finanziarie.",
          "Negli ultimi 30 giorni ha avuto {count} trasporti, {done} dei quali completati.",
          "Posso aiutarla con trasporti, prossimi carichi, documenti (CMR, lettere di vettura) e "
          "conto corrente. Provi a chiedere «Quali sono i miei prossimi trasporti?»",
          {"Trasporto", "Data", "Origine", "Destinazione", "Merce"},
          "IT"}},
    };
    // Two letters decide, so pt-BR finds pt. Keys are lower case and the comparison is exact.
    std::string language = locale.substr(0, 2);
    if (language == "gl" || language == "ca" || language == "eu") {
        language = "es";
    }
    auto it = table.find(language);
    if (it == table.end()) {
        // An empty locale gets Portuguese and an unlisted language, such as nl, English. Both
        // entries must stay in the table, since the result is dereferenced without another check.
        it = table.find(language.empty() || language == "pt" ? "pt" : "en");
    }
    return it->second;
}

std::string replace_all(std::string text, const std::string& key, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the key is not
    // replaced again. The key must not be empty: it would match at every position and the loop
    // would not end.
    for (auto at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
    return text;
}

// Looks for parts of words, so document also finds documentos. The words must be in lower case
// because the question has been lowered.
bool mentions(const std::string& question, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (question.find(w) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Works on one character at a time, so the ampersand of an inserted entity is not escaped again.
// Bytes of multi-byte UTF-8 characters fall to the default case unchanged. The single quote is
// kept, so the result suits text and attributes in double quotes.
std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

AnswerPlan plan_answer(const std::string& question, const AnswerContext& context) {
    const Texts& t = texts_for(context.locale);
    const Company& company = context.company;
    std::string q = lower_ascii(trim(question));
    AnswerPlan plan;
    nlohmann::json& final_line = plan.final_line;
    final_line = {{"fim", 1}, {"request_id", new_guid()}, {"tipo", "resposta"}};

    // Returns before progress is set, so this reply is a single line; Assistant::handle allows for
    // the empty list.
    if (q == "command clear history") {
        final_line["tipo"] = "history_cleared";
        final_line["resposta"] = t.cleared;
        return plan;
    }
    plan.progress = {{{"fim", 0}, {"resposta", t.analysing}},
                     {{"fim", 0}, {"resposta", t.reading}},
                     {{"fim", 0}, {"resposta", t.writing}}};
    Date day = today();

    if (mentions(q, {"cmr", "document", "anexo", "guia", "fatura", "factura", "invoice", "facture",
                     "rechnung", "pdf", "attachment"})) {
        // Starts as an array because a plain json value is null, and the field would go out as
        // null when no document is found.
        nlohmann::json attachments = nlohmann::json::array();
        std::string extra;
        // Runs from the back, which gives the newest first as long as the company's transports are
        // kept in order of loading.
        for (auto it = company.transports.rbegin(); it != company.transports.rend(); ++it) {
            // Transports without files and those loading after today are passed over; loading
            // today counts.
            if (it->files.empty() || days_between(it->loading, day) < 0) {
                continue;
            }
            // Three entries at most are collected in this loop, and the next transport with a file
            // supplies extra. If A has two files and B, C and D one each, the list gets A's two
            // and B's, C becomes document_url and D is left out.
            if (attachments.size() < 3) {
                const Attachment& f = it->files.front();
                attachments.push_back({{"url", context.file_url(f)},
                                       {"label", (f.name.empty() ? "CMR" : f.name) + " · #" +
                                                     std::to_string(it->agenda)}});
                // The size is 1 only right after the first entry, so a second file is taken from
                // the first transport found and from no other.
                if (it->files.size() > 1 && attachments.size() == 1) {
                    attachments.push_back({{"url", context.file_url(it->files[1])}});  // no label
                }
            } else if (extra.empty()) {
                extra = context.file_url(it->files.front());
            }
        }
        if (!attachments.empty()) {
            // The same document twice, once with blanks around its address:
            // the app shows it once.
            attachments.push_back({{"url", " " + attachments[0]["url"].get<std::string>() + " "},
                                   {"label", "CMR (cópia)"}});
        }
        final_line["resposta"] = attachments.empty() ? t.no_documents : t.documents;
        final_line["attachments"] = attachments;
        if (!extra.empty()) {
            final_line["document_url"] = extra;
        }
        return plan;
    }

    if (mentions(q, {"próxim", "proxim", "agenda", "next", "upcoming", "prochain", "nächste",
                     "prossim", "semana", "week", "planead", "planned"})) {
        std::string rows;
        int shown = 0;
        for (const auto& tr : company.transports) {
            // Days count from today, so loading today is kept. Past transports and those with
            // status A are skipped, and after five rows the loop runs on without adding.
            if (days_between(day, tr.loading) < 0 || tr.status_code == "A" || shown == 5) {
                continue;
            }
            ++shown;
            // City and cargo names come from data and are escaped; the number and the ISO date
            // hold no markup characters.
            rows += "<tr><td>#" + std::to_string(tr.agenda) + "</td><td>" + iso_date(tr.loading) +
                    "</td><td>" + html_escape(tr.origin.city) + "</td><td>" +
                    html_escape(tr.destination.city) + "</td><td>" +
                    html_escape(cargo_name(tr.cargo, t.cargo_code)) + "</td></tr>";
        }
        if (shown == 0) {
            final_line["resposta"] = t.no_upcoming;
            return plan;
        }
        std::string head = "<tr>";
        // The headings must stay in the order of the cells above. They go in unescaped, as does
        // the introduction, so these texts must not hold markup characters.
        for (const char* h : t.headers) {
            head += std::string("<th>") + h + "</th>";
        }
        final_line["resposta"] =
            std::string("<p>") + t.upcoming + "</p><table>" + head + "</tr>" + rows + "</table>";
        return plan;
    }

    if (mentions(q, {"dívida", "divida", "saldo", "debt", "owe", "balance", "deuda", "pagar",
                     "conta corrente", "dette", "offen", "debito"})) {
        // The level is compared as text. Other levels get the refusal before the ledger is read.
        if (context.level != "7") {
            final_line["resposta"] = t.debt_denied;
            return plan;
        }
        std::int64_t owed = 0;
        int count = 0;
        // The sum stays in whole cents, free of rounding. Entries of 12000, 0 and 3000 give 15000
        // owed in 2 documents, as the comparison adds 1 just for a positive amount.
        for (const auto& e : company.ledger) {
            owed += e.owed_cents;
            count += e.owed_cents > 0;
        }
        final_line["resposta"] = replace_all(replace_all(t.debt, "{amount}", money_text(owed)),
                                             "{count}", std::to_string(count));
        return plan;
    }

    // A broad group, as transport alone is enough. It has to stay behind the others, or it would
    // take questions such as those about the next transports.
    if (mentions(q, {"quantos", "how many", "cuántos", "cuantos", "combien", "wie viele", "quanti",
                     "transport", "trasport", "últim", "ultim", "last"})) {
        int count = 0, done = 0;
        for (const auto& tr : company.transports) {
            int age = days_between(tr.loading, day);
            // Age 0 is loading today and 30 still counts; a transport yet to load has a negative
            // age and is left out.
            if (age >= 0 && age <= 30) {
                ++count;
                done += tr.completed;
            }
        }
        final_line["resposta"] =
            replace_all(replace_all(t.recent, "{count}", std::to_string(count)), "{done}",
                        std::to_string(done));
        return plan;
    }

    final_line["resposta"] = t.help;
    return plan;
}

}  // namespace carvela::backoffice
