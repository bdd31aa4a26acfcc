/*
 * Supplies the sign-in wording from two separate tables that follow different rules for a language
 * code. The larger one holds the labels, hints and notices of the screen; the small one holds the
 * failure message and the test button, and has an extra English list for codes it does not name.
 * LoginTexts joins them: its failed() and test() build a LoginFixedTexts from the same language
 * and read the second table, so a caller needs only one object. Both tables are built on first use
 * and are read-only afterwards.
 */
#include "core/i18n/login_texts.h"

namespace carvela {

// Each list has eleven texts in the order of LoginTexts::keys, and position is the only link
// between a key and its text. "biometricReason" is at index 7, which under "GB" is "Identify
// yourself to sign in to Transports"; "missing" at index 9 is "Enter the user and the password."
// Insert a new text at the same index in all fifteen lists and in the key array, or the texts
// after it shift to the wrong key.
const TextLists& LoginTexts::lists() {
    // The last text of each list, for "passwordNotKept", spans several literals without commas
    // between them and still counts as one entry. It is worded for a sign-in that succeeded while
    // saving the password did not, so it must not read as a failed sign-in; that message is
    // "failed" in the other table. Texts 3 and 4 are the two states of one control, show and hide,
    // and their order decides which is which.
    static const TextLists lists{
        {"PT",
         {"Entre com os seus dados de acesso", "Utilizador", "Senha", "Mostrar senha",
          "Ocultar senha", "Entrar", "Entrar com biometria",
          "Identifique-se para entrar nos Transportes", "Não foi possível usar a biometria.",
          "Indique o utilizador e a senha.",
          "Entrou, mas a senha não ficou guardada no cofre de senhas do sistema: da próxima "
          "vez, escreva-a de novo."}},
        {"ES",
         {"Inicie sesión con sus datos de acceso", "Usuario", "Contraseña", "Mostrar contraseña",
          "Ocultar contraseña", "Entrar", "Entrar con biometría",
          "Identifíquese para entrar en Transportes", "No se pudo usar la biometría.",
          "Indique el usuario y la contraseña.",
          "Ha entrado, pero la contraseña no se guardó en el almacén de contraseñas del "
          "sistema: la próxima vez, escríbala de nuevo."}},
        {"GL",
         {"Inicie sesión cos seus datos de acceso", "Usuario", "Contrasinal", "Amosar contrasinal",
          "Ocultar contrasinal", "Entrar", "Entrar con biometría",
          "Identifíquese para entrar en Transportes", "Non foi posible usar a biometría.",
          "Indique o usuario e o contrasinal.",
          "Entrou, pero o contrasinal non quedou gardado no almacén de contrasinais do "
          "sistema: a próxima vez, escríbao de novo."}},
        {"CA",
         {"Inicieu la sessió amb les vostres dades d’accés", "Usuari", "Contrasenya",
          "Mostra la contrasenya", "Amaga la contrasenya", "Entra", "Entra amb biometria",
          "Identifiqueu-vos per entrar a Transports", "No s’ha pogut utilitzar la biometria.",
          "Indiqueu l’usuari i la contrasenya.",
          "Heu entrat, però la contrasenya no s’ha desat al magatzem de contrasenyes del "
          "sistema: la propera vegada, torneu-la a escriure."}},
        {"EU",
         {"Hasi saioa zure sarbide-datuekin", "Erabiltzailea", "Pasahitza", "Erakutsi pasahitza",
          "Ezkutatu pasahitza", "Sartu", "Sartu biometriarekin",
          "Identifikatu Garraioak atalean sartzeko", "Ezin izan da biometria erabili.",
          "Idatzi erabiltzailea eta pasahitza.",
          "Sartu zara, baina pasahitza ez da sistemaren pasahitz-biltegian gorde: hurrengoan, "
          "idatzi berriro."}},
        {"GB",
         {"Sign in with your access details", "User", "Password", "Show password", "Hide password",
          "Sign in", "Sign in with biometrics", "Identify yourself to sign in to Transports",
          "Biometrics could not be used.", "Enter the user and the password.",
          "Signed in, but the password was not kept in the system’s password store: type it "
          "again next time."}},
        {"FR",
         {"Connectez-vous avec vos identifiants", "Utilisateur", "Mot de passe",
          "Afficher le mot de passe", "Masquer le mot de passe", "Se connecter",
          "Connexion biométrique", "Identifiez-vous pour accéder à Transports",
          "Impossible d’utiliser la biométrie.", "Indiquez l’utilisateur et le mot de passe.",
          "Vous êtes connecté, mais le mot de passe n’a pas été enregistré dans le trousseau "
          "du système : saisissez-le de nouveau la prochaine fois."}},
        {"DE",
         {"Melden Sie sich mit Ihren Zugangsdaten an", "Benutzer", "Passwort", "Passwort anzeigen",
          "Passwort verbergen", "Anmelden", "Mit Biometrie anmelden",
          "Identifizieren Sie sich, um Transporte zu öffnen",
          "Biometrie konnte nicht verwendet werden.", "Geben Sie Benutzer und Passwort ein.",
          "Angemeldet, aber das Passwort wurde nicht im Passwortspeicher des Systems "
          "gespeichert: Geben Sie es beim nächsten Mal erneut ein."}},
        {"IT",
         {"Accedi con i tuoi dati di accesso", "Utente", "Password", "Mostra password",
          "Nascondi password", "Accedi", "Accedi con biometria",
          "Identificati per accedere a Trasporti", "Impossibile usare la biometria.",
          "Indicare utente e password.",
          "Accesso eseguito, ma la password non è stata salvata nell’archivio delle password "
          "del sistema: la prossima volta, digitala di nuovo."}},
        {"NL",
         {"Meld u aan met uw inloggegevens", "Gebruiker", "Wachtwoord", "Wachtwoord tonen",
          "Wachtwoord verbergen", "Aanmelden", "Aanmelden met biometrie",
          "Identificeer u om Transporten te openen", "Biometrie kon niet worden gebruikt.",
          "Voer de gebruiker en het wachtwoord in.",
          "Aangemeld, maar het wachtwoord is niet bewaard in de wachtwoordopslag van het "
          "systeem: typ het de volgende keer opnieuw."}},
        {"GA",
         {"Logáil isteach le do shonraí rochtana", "Úsáideoir", "Pasfhocal",
          "Taispeáin an pasfhocal", "Folaigh an pasfhocal", "Logáil isteach",
          "Logáil isteach le bithmhéadracht", "Aithin thú féin chun logáil isteach in Iompair",
          "Níorbh fhéidir an bhithmhéadracht a úsáid.",
          "Cuir isteach an t-úsáideoir agus an pasfhocal.",
          "Tá tú logáilte isteach, ach níor coinníodh an pasfhocal i stór pasfhocal an "
          "chórais: clóscríobh arís é an chéad uair eile."}},
        {"SV",
         {"Logga in med dina inloggningsuppgifter", "Användare", "Lösenord", "Visa lösenord",
          "Dölj lösenord", "Logga in", "Logga in med biometri",
          "Identifiera dig för att logga in i Transporter", "Biometrin kunde inte användas.",
          "Ange användare och lösenord.",
          "Du är inloggad, men lösenordet sparades inte i systemets lösenordsförvaring: skriv "
          "det igen nästa gång."}},
        {"DA",
         {"Log ind med dine loginoplysninger", "Bruger", "Adgangskode", "Vis adgangskode",
          "Skjul adgangskode", "Log ind", "Log ind med biometri",
          "Identificér dig for at logge ind i Transporter", "Biometri kunne ikke bruges.",
          "Angiv bruger og adgangskode.",
          "Du er logget ind, men adgangskoden blev ikke gemt i systemets adgangskodelager: "
          "skriv den igen næste gang."}},
        {"FI",
         {"Kirjaudu sisään tunnuksillasi", "Käyttäjä", "Salasana", "Näytä salasana",
          "Piilota salasana", "Kirjaudu", "Kirjaudu biometriikalla",
          "Tunnistaudu kirjautuaksesi Kuljetuksiin", "Biometriikkaa ei voitu käyttää.",
          "Anna käyttäjä ja salasana.",
          "Kirjauduit sisään, mutta salasanaa ei tallennettu järjestelmän salasanasäilöön: "
          "kirjoita se ensi kerralla uudelleen."}},
        {"NB",
         {"Logg inn med påloggingsinformasjonen din", "Bruker", "Passord", "Vis passord",
          "Skjul passord", "Logg inn", "Logg inn med biometri",
          "Identifiser deg for å logge inn i Transporter", "Kunne ikke bruke biometri.",
          "Angi bruker og passord.",
          "Du er logget inn, men passordet ble ikke lagret i systemets passordlager: skriv det "
          "inn igjen neste gang."}},
    };
    // Callers get the one shared table by reference, without copying the lists. If building it
    // throws, for instance for lack of memory, it does not count as initialised and the next call
    // builds it again.
    return lists;
}

// Here the code must match exactly, as TextRule::Exact in the class asks, so this table needs an
// entry for the codes it does not name. A table made for "US" reads the otherCodes list and gives
// "Unable to sign in.", not the longer "GB" sentence about credentials and the API address; "BR"
// gives the same English text, not the Portuguese one. Adding a list for either code would change
// what those users see. The screen's remaining labels still follow the substitution rule of
// LoginTexts.
const TextLists& LoginFixedTexts::lists() {
    // Two texts per list: index 0 is "failed", index 1 is "test". The lists stand in another order
    // than in LoginTexts, with "GB" second here and sixth there, so match them by code and not by
    // row when editing both. A language added to one table has to be added to the other as well,
    // or its users would see translated labels next to the English failure message.
    static const TextLists lists{
        {"PT", {"Não foi possível entrar. Verifique os dados de acesso e a API.", "Teste"}},
        {"GB", {"Unable to sign in. Check your credentials and API address.", "Test"}},
        {"ES", {"No se pudo iniciar sesión. Compruebe los datos de acceso y la API.", "Prueba"}},
        {"GL", {"Non se puido iniciar sesión. Comprobe os datos de acceso e a API.", "Proba"}},
        {"CA", {"No s’ha pogut iniciar sessió. Comproveu les dades d’accés i l’API.", "Prova"}},
        {"EU", {"Ezin izan da saioa hasi. Egiaztatu sarbide-datuak eta APIa.", "Proba"}},
        {"FR", {"Connexion impossible. Vérifiez vos identifiants et l’adresse de l’API.", "Test"}},
        {"DE",
         {"Anmeldung nicht möglich. Prüfen Sie Ihre Zugangsdaten und die API-Adresse.", "Test"}},
        {"IT", {"Accesso non riuscito. Verificare le credenziali e l’indirizzo API.", "Prova"}},
        {"NL", {"Aanmelden is niet gelukt. Controleer uw inloggegevens en het API-adres.", "Test"}},
        {"GA",
         {"Níorbh fhéidir logáil isteach. Seiceáil do shonraí rochtana agus seoladh an API.",
          "Tástáil"}},
        {"SV",
         {"Det gick inte att logga in. Kontrollera inloggningsuppgifterna och API-adressen.",
          "Test"}},
        {"DA", {"Kunne ikke logge ind. Kontrollér loginoplysningerne og API-adressen.", "Test"}},
        {"FI", {"Kirjautuminen epäonnistui. Tarkista tunnukset ja API-osoite.", "Testi"}},
        {"NB",
         {"Kunne ikke logge inn. Kontroller påloggingsinformasjonen og API-adressen.", "Test"}},
        // Any other code, "US" and "BR" included.
        {otherCodes, {"Unable to sign in.", "Test"}},
    };
    // The otherCodes list has to keep both texts like the others, since it is what an unnamed code
    // reads for the failure and for the button alike.
    return lists;
}

}  // namespace carvela
