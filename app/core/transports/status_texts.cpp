/*
 * Turns a freely typed status into a label of the user's language by reducing it to a key first.
 * label() normalises the text, looks for a transport key in the aliases and then among the
 * translated labels, and after that tries the request aliases. A recognised key becomes text again
 * through the table of the chosen language, while an unrecognised text passes through. The lookup
 * tables are function statics, filled at first use and only read afterwards.
 */
#include "core/transports/status_texts.h"

#include "core/i18n/client_texts.h"
#include "core/i18n/languages.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace carvela {

namespace {

// The words on the left must be written as normalized() leaves them, in lower case and with
// accents folded, or they can never match: " Em Execução " becomes "em execucao" and finds
// "inProgress".
const QHash<QString, QString>& transportAliases() {
    static const QHash<QString, QString> aliases = {
        {"confirmado", "confirmed"},   {"confirmed", "confirmed"},    {"em planeamento", "planned"},
        {"planeado", "planned"},       {"planeamento", "planned"},    {"in planning", "planned"},
        {"pendente", "pending"},       {"pending", "pending"},        {"em curso", "inProgress"},
        {"em execucao", "inProgress"}, {"in progress", "inProgress"}, {"finalizado", "completed"},
        {"concluido", "completed"},    {"completed", "completed"},    {"anulado", "cancelled"},
        {"cancelado", "cancelled"},    {"cancelled", "cancelled"},
    };
    return aliases;
}

// Normalised label of every language to its key; built at first use.
const QHash<QString, QString>& _translatedKeys() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> built;
        // In the fixed order of the languages, so that the index is the same every run.
        const QStringList keys = StatusLabelTexts::keyNames();
        // A later insert replaces an earlier one, so a label that two languages used for different
        // states would go to the later language. "Confirmado", shared by PT, ES and GL, gives
        // "confirmed" each time.
        for (const Language& language : interfaceLanguages()) {
            const QStringList labels = StatusLabelTexts::lists().value(language.code);
            for (qsizetype i = 0; i < labels.size(); ++i) {
                // Label and key are paired by position, so no language may list more labels than
                // there are keys. The label is folded just as the typed text is, which lets
                // letters outside the fold table, such as "ä", match too.
                built.insert(StatusTexts::normalized(labels[i]), keys[i]);
            }
        }
        return built;
    }();
    return index;
}

// Request status keys, which are also keys of the client text table.
const QHash<QString, ClientTexts::Key>& requestAliases() {
    using Key = ClientTexts::Key;
    // The values are keys of ClientTexts, not of StatusLabelTexts, so label() has to fetch these
    // captions from the other table.
    static const QHash<QString, Key> aliases = {
        {"rascunho", Key("draft")},        {"draft", Key("draft")},
        {"requerido", Key("required")},    {"solicitado", Key("required")},
        {"requested", Key("required")},    {"registado", Key("registered")},
        {"registrado", Key("registered")}, {"registered", Key("registered")},
        {"rejeitado", Key("rejected")},    {"recusado", Key("rejected")},
        {"rejected", Key("rejected")},
    };
    return aliases;
}

}  // namespace

const TextLists& StatusLabelTexts::lists() {
    // The order within each list is that of the keys array: confirmed, planned, pending,
    // inProgress, completed, cancelled. Swapping two labels would show the wrong text and also
    // make typed statuses resolve to the wrong key.
    static const TextLists lists{
        {"PT", {"Confirmado", "Em planeamento", "Pendente", "Em curso", "Finalizado", "Anulado"}},
        {"ES",
         {"Confirmado", "En planificación", "Pendiente", "En curso", "Finalizado", "Anulado"}},
        {"GL", {"Confirmado", "En planificación", "Pendente", "En curso", "Finalizado", "Anulado"}},
        {"EU", {"Baieztatuta", "Plangintzan", "Zain", "Abian", "Amaituta", "Ezeztatuta"}},
        {"CA", {"Confirmat", "En planificació", "Pendent", "En curs", "Finalitzat", "Anul·lat"}},
        {"GB", {"Confirmed", "In planning", "Pending", "In progress", "Completed", "Cancelled"}},
        {"FR", {"Confirmé", "En planification", "En attente", "En cours", "Terminé", "Annulé"}},
        {"DE",
         {"Bestätigt", "In Planung", "Ausstehend", "In Bearbeitung", "Abgeschlossen", "Storniert"}},
        {"IT",
         {"Confermato", "In pianificazione", "In attesa", "In corso", "Completato", "Annullato"}},
        {"NL",
         {"Bevestigd", "In planning", "In afwachting", "In uitvoering", "Voltooid", "Geannuleerd"}},
        {"GA",
         {"Deimhnithe", "Á phleanáil", "Ar feitheamh", "Ar siúl", "Críochnaithe", "Cealaithe"}},
        {"SV", {"Bekräftad", "Under planering", "Väntande", "Pågående", "Slutförd", "Annullerad"}},
        {"DA", {"Bekræftet", "Under planlægning", "Afventer", "I gang", "Afsluttet", "Annulleret"}},
        {"FI", {"Vahvistettu", "Suunnittelussa", "Odottaa", "Käynnissä", "Valmis", "Peruttu"}},
        {"NB", {"Bekreftet", "Under planlegging", "Venter", "Pågår", "Fullført", "Kansellert"}},
    };
    return lists;
}

StatusTexts::StatusTexts(QString language) : m_language(std::move(language)) {}

QString StatusTexts::normalized(const QString& text) {
    // Plain substring replacements, in the table's order; nothing else folds.
    static const std::array<std::pair<QString, QString>, 12> folds = {{
        {"á", "a"},
        {"à", "a"},
        {"ã", "a"},
        {"â", "a"},
        {"é", "e"},
        {"ê", "e"},
        {"í", "i"},
        {"ó", "o"},
        {"õ", "o"},
        {"ô", "o"},
        {"ú", "u"},
        {"ç", "c"},
    }};
    // Lower-casing comes before folding because the table holds lower-case letters only: "Á
    // phleanáil" becomes "á phleanáil" and then "a phleanail".
    QString result = text.trimmed().toLower();
    for (const auto& [from, to] : folds) {
        result.replace(from, to);
    }
    return result;
}

// Expects text that normalized() has already treated; it does no folding itself, so "Confirmed"
// with a capital would find nothing.
QString StatusTexts::transportKey(const QString& normalizedText) {
    if (auto it = transportAliases().constFind(normalizedText); it != transportAliases().cend()) {
        return *it;
    }
    // For an unknown text value() returns an empty string, which is the answer for "none".
    return _translatedKeys().value(normalizedText);
}

QString StatusTexts::operator[](StatusLabelTexts::Key key) const {
    return StatusLabelTexts(m_language)[key];
}

// Tries the transport states, then the request states, then the text as typed, and last the code.
// A missing description is handled like an empty one.
QString StatusTexts::label(const std::optional<QString>& description,
                           const std::optional<QString>& code) const {
    const QString text = description.value_or(QString());
    const QString folded = normalized(text);
    if (const auto shown = StatusLabelTexts(m_language).find(transportKey(folded))) {
        return *shown;
    }
    if (auto it = requestAliases().constFind(folded); it != requestAliases().cend()) {
        return ClientTexts(m_language)[*it];
    }
    // The original text is returned, not the folded one, so case and accents stay as they were
    // typed.
    if (!text.isEmpty()) {
        return text;
    }
    // The code is shown as it stands, without translation, and only when there is no description;
    // with neither, the label is empty.
    return code.value_or(QString());
}

QString StatusTexts::label(const Row& row) const {
    return label(row.find(QStringLiteral("Estado_Descricao")), row.find(QStringLiteral("Estado")));
}

}  // namespace carvela
