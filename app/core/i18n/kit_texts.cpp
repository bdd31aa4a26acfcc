/*
 * Holds the built-in wording of KitTexts in fifteen languages and hands it out as one shared
 * table. The table pairs a language code with a list of texts, and a text has no name here: its
 * place in the list ties it to the key at the same place in KitTexts::keys. A lookup therefore
 * needs both sides in step, the code to choose the list and the key's position to choose the text.
 * Nothing here changes after the first call, so the KitTexts objects that read it share no mutable
 * state.
 */
#include "core/i18n/kit_texts.h"

namespace carvela {

// Each list holds nine texts in the order of KitTexts::keys. For example, "retry" is at index 2,
// so under "GB" it gives "Try again", and "stay" at index 7 gives "Stay". To add or move a key,
// change the array in the header and the same position in all fifteen lists together; otherwise a
// control shows the words of its neighbour. "US" and "BR" have no list of their own, so a reader
// of this table has to arrive with another code for them, such as "GB" and "PT".
const TextLists& KitTexts::lists() {
    // The table is built on the first call and kept, so later calls cost no allocation, and the
    // language makes that first construction safe when several threads call at once. Long texts
    // are split into adjacent literals, which the compiler joins; only a comma starts the next
    // text. Without the comma between "Stay" and "Discard", the GB list would hold "StayDiscard"
    // at index 7 and nothing at index 8. A split also needs its space inside the quotes, as after
    // "will not see it:".
    static const TextLists lists{
        {"PT",
         {"Voltar aos preços combinados", "Atualizar", "Tentar novamente", "Entrar novamente",
          "Sair sem enviar?", "O que escreveu nesta página ainda não foi enviado e será perdido.",
          "Ainda se aguarda a resposta ao que enviou. Se sair, não a verá: confirme o "
          "resultado antes de repetir.",
          "Ficar", "Descartar"}},
        {"ES",
         {"Volver a los precios acordados", "Actualizar", "Reintentar", "Volver a entrar",
          "¿Salir sin enviar?",
          "Lo que ha escrito en esta página aún no se ha enviado y se perderá.",
          "Todavía no ha llegado la respuesta a lo que envió. Si sale, no la verá: compruebe "
          "el resultado antes de repetir.",
          "Quedarse", "Descartar"}},
        {"GL",
         {"Volver aos prezos acordados", "Actualizar", "Tentar de novo", "Entrar de novo",
          "Saír sen enviar?", "O que escribiu nesta páxina aínda non se enviou e perderase.",
          "Aínda non chegou a resposta ao que enviou. Se sae, non a verá: comprobe o resultado "
          "antes de repetir.",
          "Quedar", "Descartar"}},
        {"CA",
         {"Torna als preus acordats", "Actualitza", "Torna-ho a provar", "Torna a entrar",
          "Voleu sortir sense enviar?",
          "El que heu escrit en aquesta pàgina encara no s’ha enviat i es perdrà.",
          "Encara no ha arribat la resposta al que heu enviat. Si sortiu, no la veureu: "
          "comproveu el resultat abans de tornar-ho a provar.",
          "Quedar-se", "Descarta"}},
        {"EU",
         {"Itzuli adostutako prezioetara", "Eguneratu", "Saiatu berriro", "Sartu berriro",
          "Bidali gabe irten?",
          "Orri honetan idatzitakoa ez da oraindik bidali eta galdu egingo da.",
          "Bidalitakoaren erantzuna ez da oraindik iritsi. Irteten bazara, ez duzu ikusiko: "
          "egiaztatu emaitza berriro saiatu aurretik.",
          "Geratu", "Baztertu"}},
        {"GB",
         {"Back to agreed prices", "Refresh", "Try again", "Sign in again",
          "Leave without sending?",
          "What you typed on this page has not been sent and will be lost.",
          "The answer to what you sent has not arrived yet. If you leave, you will not see it: "
          "check the result before trying again.",
          "Stay", "Discard"}},
        {"FR",
         {"Retour aux prix convenus", "Actualiser", "Réessayer", "Se reconnecter",
          "Quitter sans envoyer ?",
          "Ce que vous avez saisi sur cette page n’a pas été envoyé et sera perdu.",
          "La réponse à votre envoi n’est pas encore arrivée. Si vous quittez, vous ne la "
          "verrez pas : vérifiez le résultat avant de réessayer.",
          "Rester", "Abandonner"}},
        {"DE",
         {"Zurück zu den vereinbarten Preisen", "Aktualisieren", "Erneut versuchen",
          "Erneut anmelden", "Ohne Senden verlassen?",
          "Ihre Eingaben auf dieser Seite wurden nicht gesendet und gehen verloren.",
          "Die Antwort auf Ihre Sendung steht noch aus. Wenn Sie die Seite verlassen, sehen "
          "Sie sie nicht: Prüfen Sie das Ergebnis, bevor Sie es erneut versuchen.",
          "Bleiben", "Verwerfen"}},
        {"IT",
         {"Torna ai prezzi concordati", "Aggiorna", "Riprova", "Accedi di nuovo",
          "Uscire senza inviare?",
          "Ciò che ha scritto in questa pagina non è stato inviato e andrà perso.",
          "La risposta a quanto inviato non è ancora arrivata. Se esce, non la vedrà: "
          "verifichi il risultato prima di riprovare.",
          "Resta", "Scarta"}},
        {"NL",
         {"Terug naar de afgesproken prijzen", "Vernieuwen", "Opnieuw proberen",
          "Opnieuw aanmelden", "Verlaten zonder te verzenden?",
          "Wat u op deze pagina hebt getypt, is niet verzonden en gaat verloren.",
          "Het antwoord op wat u verzond, is nog niet binnen. Als u de pagina verlaat, ziet u "
          "het niet: controleer het resultaat voordat u het opnieuw probeert.",
          "Blijven", "Verwerpen"}},
        {"GA",
         {"Ar ais chuig na praghsanna comhaontaithe", "Athnuaigh", "Bain triail eile as",
          "Sínigh isteach arís", "Imeacht gan seoladh?",
          "Níor seoladh a chlóscríobh tú ar an leathanach seo agus caillfear é.",
          "Níor tháinig an freagra ar a sheol tú fós. Má imíonn tú, ní fheicfidh tú é: "
          "seiceáil an toradh sula ndéanfaidh tú iarracht arís.",
          "Fan", "Caith uait"}},
        {"SV",
         {"Tillbaka till avtalade priser", "Uppdatera", "Försök igen", "Logga in igen",
          "Lämna utan att skicka?",
          "Det du skrivit på den här sidan har inte skickats och går förlorat.",
          "Svaret på det du skickade har inte kommit än. Om du lämnar sidan ser du det inte: "
          "kontrollera resultatet innan du försöker igen.",
          "Stanna", "Förkasta"}},
        {"DA",
         {"Tilbage til aftalte priser", "Opdatér", "Prøv igen", "Log ind igen",
          "Forlad uden at sende?",
          "Det, du har skrevet på denne side, er ikke sendt og vil gå tabt.",
          "Svaret på det, du sendte, er ikke kommet endnu. Hvis du forlader siden, ser du det "
          "ikke: tjek resultatet, før du prøver igen.",
          "Bliv", "Kassér"}},
        {"FI",
         {"Takaisin sovittuihin hintoihin", "Päivitä", "Yritä uudelleen", "Kirjaudu uudelleen",
          "Poistutaanko lähettämättä?",
          "Tälle sivulle kirjoittamaasi ei ole lähetetty, ja se menetetään.",
          "Vastausta lähettämääsi ei ole vielä tullut. Jos poistut, et näe sitä: tarkista "
          "tulos ennen kuin yrität uudelleen.",
          "Pysy", "Hylkää"}},
        {"NB",
         {"Tilbake til avtalte priser", "Oppdater", "Prøv igjen", "Logg inn igjen",
          "Forlate uten å sende?",
          "Det du har skrevet på denne siden, er ikke sendt og vil gå tapt.",
          "Svaret på det du sendte, har ikke kommet ennå. Hvis du forlater siden, ser du det "
          "ikke: sjekk resultatet før du prøver igjen.",
          "Bli", "Forkast"}},
    };
    // The reference stays valid until static objects are destroyed at program exit, so callers may
    // hold it while the program runs. It is const because all readers see the same object. Texts 5
    // and 6 in a list are not interchangeable: the first says that typed input will be lost, the
    // second that something was already sent and its result should be checked before repeating it.
    return lists;
}

}  // namespace carvela
