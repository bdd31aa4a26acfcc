/*
 * Turns a proxy failure into a sentence the user can act on, and holds all the proxy wording in
 * fifteen languages. Control runs in two steps: proxyProblemOf reduces an exception to an optional
 * problem, then the causeOf overload for a problem picks the key, and the key picks the text in
 * the language of the NetworkTexts object. The other causeOf and causeOr wrap those steps and
 * differ in what they give when no proxy problem is present. The steps are separate so that a
 * caller can keep the problem after the exception is gone and word it later.
 */
#include "core/i18n/network_texts.h"

namespace carvela {

// Tells whether a failure came from the proxy and, if so, which kind. It needs no language, so
// code that holds no texts can call it where the exception is caught and pass on the small value.
// Catch the exception by reference before calling: a copy made as std::exception has lost its real
// type and would give an empty result. Only the object itself is examined, so a ProxyFailure
// nested inside another exception is not found.
std::optional<ProxyFailure::Problem> proxyProblemOf(const std::exception& failure) {
    // The pointer form of dynamic_cast gives null when the type does not match, which makes an
    // ordinary failure a normal outcome here; the reference form would throw std::bad_cast
    // instead. A class derived from ProxyFailure matches too.
    if (const auto* proxy = dynamic_cast<const ProxyFailure*>(&failure)) {
        // The problem is returned by value inside the optional, so the result does not refer to
        // the exception and stays usable after the catch block ends.
        return proxy->problem();
    }
    // An empty result means "not a proxy failure". It is not an error and is distinct from all
    // four problems, so callers can go on to their own handling of other failures.
    return std::nullopt;
}

// The short way from a caught exception to its text. For a ProxyFailure whose problem is Refused,
// proxyProblemOf yields Refused and the result is the "proxyRefused" sentence; for a plain
// std::runtime_error the result is an empty string. Test for that empty string before showing it,
// or use causeOr, which takes a replacement text.
QString NetworkTexts::causeOf(const std::exception& failure) const {
    // Kept in a variable because it is needed twice, once for the test and once for the value, and
    // the cast then runs only once.
    const auto problem = proxyProblemOf(failure);
    // The dereferenced value is a Problem, so this calls the overload with the switch and not this
    // method again. The test has to come first, since dereferencing an empty optional is undefined
    // behaviour. QString() is spelled out because both branches of the conditional need a common
    // type, which a bare pair of braces cannot supply.
    return problem ? causeOf(*problem) : QString();
}

// Words a problem that was extracted earlier, and falls back to the caller's own text when there
// was none. With Login it returns the "proxyLogin" sentence and ignores the second argument; with
// an empty optional it returns that argument unchanged, even if it is an empty string. The
// fallback must already be in the user's language, as it is not looked up here. Because the
// problem is an optional value, it can be stored with a screen's state and worded again if the
// language changes.
QString NetworkTexts::causeOr(const std::optional<ProxyFailure::Problem>& problem,
                              const QString& otherwise) const {
    // The choice depends on whether a problem is present, not on whether its text is empty. The
    // result is a separate QString in both cases, so it does not depend on the lifetime of the
    // argument; QString shares its data, so copying the fallback is cheap.
    return problem ? causeOf(*problem) : otherwise;
}

// The one place where a problem is tied to a text key; both other methods end here. A new kind of
// problem needs a case here, a key in the class and a text at the matching position in all fifteen
// lists. The lookup goes through (*this) because the text is read with the object's own index
// operator, and so in the language this object was made for.
QString NetworkTexts::causeOf(ProxyFailure::Problem problem) const {
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when one is added. With a default, the new problem would quietly take that branch. Each
    // case returns, so none falls through into the next.
    switch (problem) {
        // The proxy answered by turning the connection down, so the text sends the user to the
        // proxy settings or the network administrator.
        case ProxyFailure::Problem::Refused:
            return (*this)["proxyRefused"];
        // The proxy could not be contacted at all. The advice is the same as for Refused, but the
        // separate first sentence tells an administrator whether the proxy's address or its rules
        // are the likelier cause.
        case ProxyFailure::Problem::Unreachable:
            return (*this)["proxyUnreachable"];
        // This text is for a user name and password that were asked for and not given, and it
        // tells the user to sign in again to enter them. The sentence for details that were given
        // and not accepted is a different entry in the lists, the seventh, and no case here
        // returns it.
        case ProxyFailure::Problem::Login:
            return (*this)["proxyLogin"];
        // The proxy was reached but could not get through to the service behind it. The text
        // therefore suggests trying later and, unlike the first two, does not ask the user to
        // check the proxy settings.
        case ProxyFailure::Problem::BadGateway:
            return (*this)["proxyBadGateway"];
    }
    // Reached only when the value is none of the four enumerators, for instance one made by a
    // cast. The result is then an empty string, the same as causeOf gives for a failure that has
    // nothing to do with the proxy. Without this line such a value would run off the end of a
    // function that must return something, which is undefined behaviour.
    return {};
}

// Each list holds 21 texts, tied to their keys by position. The first four are the causes, in the
// order of the switch above; then come the sign-in dialog's texts, the labels of the proxy
// settings, the hint for a wrong host or port and the notice that the password was not stored. In
// the "GB" list, for example, index 3 is the "could not reach the service" sentence and index 4 is
// "Proxy sign-in". Some neighbours look alike, such as "User name" and "User name (optional)", so
// a shift by one is easy to overlook.
const TextLists& NetworkTexts::lists() {
    // The sixth text carries %1, the marker that QString::arg replaces, and each translation must
    // keep it exactly once. Its place varies: Basque begins the sentence with it, while English
    // has it after "The proxy server", so the value must be put in by replacement and not by
    // appending. The port limits 1 and 65535 are written into the twentieth text of each list.
    // Nothing here checks a port, so if the accepted range changes, all fifteen sentences have to
    // be edited by hand.
    static const TextLists lists{
        {"PT",
         {"O servidor proxy recusou a ligação. Verifique o proxy nas Definições ou contacte o "
          "administrador da rede.",
          "Não foi possível contactar o servidor proxy. Verifique o proxy nas Definições ou "
          "contacte o administrador da rede.",
          "O servidor proxy pede um utilizador e uma senha, que não foram indicados. Entre "
          "novamente para os indicar.",
          "O servidor proxy não conseguiu chegar ao serviço. Tente mais tarde ou contacte o "
          "administrador da rede.",
          "Autenticação no proxy",
          "O servidor proxy %1 pede um utilizador e uma senha.",
          "O servidor proxy não aceitou o utilizador e a senha. Tente novamente.",
          "Utilizador",
          "Senha",
          "Guardar a senha neste computador",
          "Entrar",
          "Cancelar",
          "Servidor proxy",
          "Usar a definição do sistema",
          "Sem proxy",
          "Manual",
          "Servidor",
          "Porta",
          "Utilizador (opcional)",
          "Indique o nome do servidor proxy e uma porta de 1 a 65535.",
          "A senha do servidor proxy não ficou guardada no cofre de senhas do sistema: da "
          "próxima vez, será pedida de novo."}},
        {"ES",
         {"El servidor proxy rechazó la conexión. Compruebe el proxy en Ajustes o consulte "
          "al administrador de la red.",
          "No se pudo contactar con el servidor proxy. Compruebe el proxy en Ajustes o "
          "consulte al administrador de la red.",
          "El servidor proxy pide un usuario y una contraseña que no se indicaron. Vuelva a "
          "iniciar sesión para indicarlos.",
          "El servidor proxy no pudo llegar al servicio. Inténtelo más tarde o consulte al "
          "administrador de la red.",
          "Autenticación en el proxy",
          "El servidor proxy %1 pide un usuario y una contraseña.",
          "El servidor proxy no aceptó el usuario y la contraseña. Inténtelo de nuevo.",
          "Usuario",
          "Contraseña",
          "Guardar la contraseña en este equipo",
          "Entrar",
          "Cancelar",
          "Servidor proxy",
          "Usar la configuración del sistema",
          "Sin proxy",
          "Manual",
          "Servidor",
          "Puerto",
          "Usuario (opcional)",
          "Indique el nombre del servidor proxy y un puerto de 1 a 65535.",
          "La contraseña del servidor proxy no se guardó en el almacén de contraseñas del "
          "sistema: la próxima vez se le pedirá de nuevo."}},
        {"GL",
         {"O servidor proxy rexeitou a conexión. Comprobe o proxy en Axustes ou consulte o "
          "administrador da rede.",
          "Non se puido contactar co servidor proxy. Comprobe o proxy en Axustes ou consulte "
          "o administrador da rede.",
          "O servidor proxy pide un usuario e un contrasinal que non se indicaron. Volva "
          "iniciar sesión para indicalos.",
          "O servidor proxy non puido chegar ao servizo. Ténteo máis tarde ou consulte o "
          "administrador da rede.",
          "Autenticación no proxy",
          "O servidor proxy %1 pide un usuario e un contrasinal.",
          "O servidor proxy non aceptou o usuario e o contrasinal. Ténteo de novo.",
          "Usuario",
          "Contrasinal",
          "Gardar o contrasinal neste computador",
          "Entrar",
          "Cancelar",
          "Servidor proxy",
          "Usar a configuración do sistema",
          "Sen proxy",
          "Manual",
          "Servidor",
          "Porto",
          "Usuario (opcional)",
          "Indique o nome do servidor proxy e un porto de 1 a 65535.",
          "O contrasinal do servidor proxy non quedou gardado no almacén de contrasinais do "
          "sistema: a próxima vez pedirase de novo."}},
        {"CA",
         {"El servidor intermediari ha rebutjat la connexió. Comproveu-lo a la Configuració "
          "o consulteu l’administrador de la xarxa.",
          "No s’ha pogut contactar amb el servidor intermediari. Comproveu-lo a la "
          "Configuració o consulteu l’administrador de la xarxa.",
          "El servidor intermediari demana un usuari i una contrasenya que no s’han indicat. "
          "Torneu a iniciar sessió per indicar-los.",
          "El servidor intermediari no ha pogut arribar al servei. Torneu-ho a provar més "
          "tard o consulteu l’administrador de la xarxa.",
          "Autenticació al servidor intermediari",
          "El servidor intermediari %1 demana un usuari i una contrasenya.",
          "El servidor intermediari no ha acceptat l’usuari i la contrasenya. Torneu-ho a "
          "provar.",
          "Usuari",
          "Contrasenya",
          "Desa la contrasenya en aquest ordinador",
          "Entra",
          "Cancel·la",
          "Servidor intermediari",
          "Utilitza la configuració del sistema",
          "Sense servidor intermediari",
          "Manual",
          "Servidor",
          "Port",
          "Usuari (opcional)",
          "Indiqueu el nom del servidor intermediari i un port de l’1 al 65535.",
          "La contrasenya del servidor intermediari no s’ha desat al magatzem de contrasenyes "
          "del sistema: la propera vegada es tornarà a demanar."}},
        {"EU",
         {"Proxy zerbitzariak konexioa ukatu du. Egiaztatu proxya Ezarpenetan edo galdetu "
          "sareko administratzaileari.",
          "Ezin izan da proxy zerbitzariarekin konektatu. Egiaztatu proxya Ezarpenetan edo "
          "galdetu sareko administratzaileari.",
          "Proxy zerbitzariak erabiltzaile bat eta pasahitz bat eskatzen ditu, eta ez dira "
          "eman. Hasi saioa berriro haiek emateko.",
          "Proxy zerbitzaria ezin izan da zerbitzura iritsi. Saiatu geroago edo galdetu "
          "sareko administratzaileari.",
          "Proxyko autentifikazioa",
          "%1 proxy zerbitzariak erabiltzaile bat eta pasahitz bat eskatzen ditu.",
          "Proxy zerbitzariak ez ditu onartu erabiltzailea eta pasahitza. Saiatu berriro.",
          "Erabiltzailea",
          "Pasahitza",
          "Gorde pasahitza ordenagailu honetan",
          "Sartu",
          "Utzi",
          "Proxy zerbitzaria",
          "Erabili sistemaren ezarpena",
          "Proxyrik ez",
          "Eskuzkoa",
          "Zerbitzaria",
          "Ataka",
          "Erabiltzailea (aukerakoa)",
          "Idatzi proxy zerbitzariaren izena eta 1 eta 65535 arteko ataka bat.",
          "Proxy zerbitzariaren pasahitza ez da sistemaren pasahitz-biltegian gorde: "
          "hurrengoan, berriro eskatuko da."}},
        {"GB",
         {"The proxy server refused the connection. Check the proxy in Settings or ask your "
          "network administrator.",
          "The proxy server could not be reached. Check the proxy in Settings or ask your "
          "network administrator.",
          "The proxy server asks for a user name and password, which were not given. Sign in "
          "again to enter them.",
          "The proxy server could not reach the service. Try again later or ask your network "
          "administrator.",
          "Proxy sign-in",
          "The proxy server %1 asks for a user name and password.",
          "The proxy server did not accept the user name and password. Try again.",
          "User name",
          "Password",
          "Keep the password on this computer",
          "Sign in",
          "Cancel",
          "Proxy server",
          "Use the system setting",
          "No proxy",
          "Manual",
          "Host",
          "Port",
          "User name (optional)",
          "Enter the proxy's host name and a port from 1 to 65535.",
          "The proxy server’s password was not kept in the system’s password store: it will be "
          "asked for again next time."}},
        {"FR",
         {"Le serveur proxy a refusé la connexion. Vérifiez le proxy dans les Réglages ou "
          "contactez votre administrateur réseau.",
          "Le serveur proxy est injoignable. Vérifiez le proxy dans les Réglages ou contactez "
          "votre administrateur réseau.",
          "Le serveur proxy demande un utilisateur et un mot de passe, qui n’ont pas été "
          "saisis. Reconnectez-vous pour les saisir.",
          "Le serveur proxy n’a pas pu joindre le service. Réessayez plus tard ou contactez "
          "votre administrateur réseau.",
          "Authentification au proxy",
          "Le serveur proxy %1 demande un utilisateur et un mot de passe.",
          "Le serveur proxy n’a pas accepté l’utilisateur et le mot de passe. Réessayez.",
          "Utilisateur",
          "Mot de passe",
          "Garder le mot de passe sur cet ordinateur",
          "Se connecter",
          "Annuler",
          "Serveur proxy",
          "Utiliser le réglage du système",
          "Aucun proxy",
          "Manuel",
          "Serveur",
          "Port",
          "Utilisateur (facultatif)",
          "Saisissez le nom du serveur proxy et un port de 1 à 65535.",
          "Le mot de passe du serveur proxy n’a pas été enregistré dans le trousseau du "
          "système : il sera demandé de nouveau la prochaine fois."}},
        {"DE",
         {"Der Proxyserver hat die Verbindung abgelehnt. Prüfen Sie den Proxy in den "
          "Einstellungen oder wenden Sie sich an Ihre Netzwerkverwaltung.",
          "Der Proxyserver ist nicht erreichbar. Prüfen Sie den Proxy in den Einstellungen "
          "oder wenden Sie sich an Ihre Netzwerkverwaltung.",
          "Der Proxyserver verlangt einen Benutzernamen und ein Passwort, die nicht angegeben "
          "wurden. Melden Sie sich erneut an, um sie einzugeben.",
          "Der Proxyserver konnte den Dienst nicht erreichen. Versuchen Sie es später erneut "
          "oder wenden Sie sich an Ihre Netzwerkverwaltung.",
          "Anmeldung am Proxy",
          "Der Proxyserver %1 verlangt einen Benutzernamen und ein Passwort.",
          "Der Proxyserver hat Benutzername und Passwort nicht angenommen. Versuchen Sie es "
          "erneut.",
          "Benutzername",
          "Passwort",
          "Passwort auf diesem Computer speichern",
          "Anmelden",
          "Abbrechen",
          "Proxyserver",
          "Systemeinstellung verwenden",
          "Kein Proxy",
          "Manuell",
          "Server",
          "Port",
          "Benutzername (optional)",
          "Geben Sie den Namen des Proxyservers und einen Port von 1 bis 65535 ein.",
          "Das Passwort des Proxyservers wurde nicht im Passwortspeicher des Systems "
          "gespeichert: Es wird beim nächsten Mal erneut abgefragt."}},
        {"IT",
         {"Il server proxy ha rifiutato la connessione. Controllare il proxy nelle "
          "Impostazioni o rivolgersi all’amministratore di rete.",
          "Impossibile contattare il server proxy. Controllare il proxy nelle Impostazioni o "
          "rivolgersi all’amministratore di rete.",
          "Il server proxy chiede un nome utente e una password, che non sono stati "
          "indicati. Accedere di nuovo per inserirli.",
          "Il server proxy non è riuscito a raggiungere il servizio. Riprovare più tardi o "
          "rivolgersi all’amministratore di rete.",
          "Accesso al proxy",
          "Il server proxy %1 chiede un nome utente e una password.",
          "Il server proxy non ha accettato il nome utente e la password. Riprovare.",
          "Nome utente",
          "Password",
          "Conserva la password su questo computer",
          "Accedi",
          "Annulla",
          "Server proxy",
          "Usa l’impostazione di sistema",
          "Nessun proxy",
          "Manuale",
          "Server",
          "Porta",
          "Nome utente (facoltativo)",
          "Inserire il nome del server proxy e una porta da 1 a 65535.",
          "La password del server proxy non è stata salvata nell’archivio delle password del "
          "sistema: la prossima volta verrà chiesta di nuovo."}},
        {"NL",
         {"De proxyserver heeft de verbinding geweigerd. Controleer de proxy bij Instellingen "
          "of vraag het uw netwerkbeheerder.",
          "De proxyserver is niet bereikbaar. Controleer de proxy bij Instellingen of vraag "
          "het uw netwerkbeheerder.",
          "De proxyserver vraagt om een gebruikersnaam en wachtwoord, die niet zijn "
          "opgegeven. Meld u opnieuw aan om ze in te voeren.",
          "De proxyserver kon de dienst niet bereiken. Probeer het later opnieuw of vraag het "
          "uw netwerkbeheerder.",
          "Aanmelden bij de proxy",
          "De proxyserver %1 vraagt om een gebruikersnaam en wachtwoord.",
          "De proxyserver heeft de gebruikersnaam en het wachtwoord niet geaccepteerd. Probeer "
          "het opnieuw.",
          "Gebruikersnaam",
          "Wachtwoord",
          "Wachtwoord op deze computer bewaren",
          "Aanmelden",
          "Annuleren",
          "Proxyserver",
          "Systeeminstelling gebruiken",
          "Geen proxy",
          "Handmatig",
          "Server",
          "Poort",
          "Gebruikersnaam (optioneel)",
          "Voer de naam van de proxyserver en een poort van 1 tot 65535 in.",
          "Het wachtwoord van de proxyserver is niet bewaard in de wachtwoordopslag van het "
          "systeem: de volgende keer wordt er opnieuw om gevraagd."}},
        {"GA",
         {"Dhiúltaigh an seachfhreastalaí don cheangal. Seiceáil an seachfhreastalaí sna "
          "Socruithe nó téigh i dteagmháil le riarthóir an líonra.",
          "Níorbh fhéidir teacht ar an seachfhreastalaí. Seiceáil an seachfhreastalaí sna "
          "Socruithe nó téigh i dteagmháil le riarthóir an líonra.",
          "Iarrann an seachfhreastalaí ainm úsáideora agus pasfhocal nár tugadh. Logáil "
          "isteach arís chun iad a thabhairt.",
          "Níorbh fhéidir leis an seachfhreastalaí teacht ar an tseirbhís. Bain triail eile "
          "as ar ball nó téigh i dteagmháil le riarthóir an líonra.",
          "Logáil isteach sa seachfhreastalaí",
          "Iarrann an seachfhreastalaí %1 ainm úsáideora agus pasfhocal.",
          "Níor ghlac an seachfhreastalaí leis an ainm úsáideora agus leis an bpasfhocal. "
          "Bain triail eile as.",
          "Ainm úsáideora",
          "Pasfhocal",
          "Coinnigh an pasfhocal ar an ríomhaire seo",
          "Logáil isteach",
          "Cealaigh",
          "Seachfhreastalaí",
          "Úsáid socrú an chórais",
          "Gan seachfhreastalaí",
          "De láimh",
          "Óstach",
          "Port",
          "Ainm úsáideora (roghnach)",
          "Cuir isteach ainm an tseachfhreastalaí agus port ó 1 go 65535.",
          "Níor coinníodh pasfhocal an tseachfhreastalaí i stór pasfhocal an chórais: iarrfar "
          "arís é an chéad uair eile."}},
        {"SV",
         {"Proxyservern nekade anslutningen. Kontrollera proxyn i Inställningar eller fråga "
          "din nätverksadministratör.",
          "Det gick inte att nå proxyservern. Kontrollera proxyn i Inställningar eller fråga "
          "din nätverksadministratör.",
          "Proxyservern begär ett användarnamn och lösenord som inte angavs. Logga in igen "
          "för att ange dem.",
          "Proxyservern kunde inte nå tjänsten. Försök igen senare eller fråga din "
          "nätverksadministratör.",
          "Inloggning på proxyn",
          "Proxyservern %1 begär ett användarnamn och lösenord.",
          "Proxyservern godtog inte användarnamnet och lösenordet. Försök igen.",
          "Användarnamn",
          "Lösenord",
          "Spara lösenordet på den här datorn",
          "Logga in",
          "Avbryt",
          "Proxyserver",
          "Använd systemets inställning",
          "Ingen proxy",
          "Manuell",
          "Värd",
          "Port",
          "Användarnamn (valfritt)",
          "Ange proxyserverns namn och en port från 1 till 65535.",
          "Proxyserverns lösenord sparades inte i systemets lösenordsförvaring: det "
          "efterfrågas igen nästa gång."}},
        {"DA",
         {"Proxyserveren afviste forbindelsen. Kontrollér proxyen under Indstillinger, eller "
          "spørg din netværksadministrator.",
          "Proxyserveren kunne ikke nås. Kontrollér proxyen under Indstillinger, eller spørg "
          "din netværksadministrator.",
          "Proxyserveren beder om et brugernavn og en adgangskode, som ikke blev angivet. Log "
          "ind igen for at angive dem.",
          "Proxyserveren kunne ikke nå tjenesten. Prøv igen senere, eller spørg din "
          "netværksadministrator.",
          "Login på proxyen",
          "Proxyserveren %1 beder om et brugernavn og en adgangskode.",
          "Proxyserveren accepterede ikke brugernavnet og adgangskoden. Prøv igen.",
          "Brugernavn",
          "Adgangskode",
          "Gem adgangskoden på denne computer",
          "Log ind",
          "Annuller",
          "Proxyserver",
          "Brug systemets indstilling",
          "Ingen proxy",
          "Manuel",
          "Vært",
          "Port",
          "Brugernavn (valgfrit)",
          "Angiv proxyserverens navn og en port fra 1 til 65535.",
          "Proxyserverens adgangskode blev ikke gemt i systemets adgangskodelager: den bliver "
          "bedt om igen næste gang."}},
        {"FI",
         {"Välityspalvelin hylkäsi yhteyden. Tarkista välityspalvelin Asetuksista tai kysy "
          "verkon ylläpitäjältä.",
          "Välityspalvelimeen ei saatu yhteyttä. Tarkista välityspalvelin Asetuksista tai "
          "kysy verkon ylläpitäjältä.",
          "Välityspalvelin pyytää käyttäjätunnusta ja salasanaa, joita ei annettu. Kirjaudu "
          "uudelleen antaaksesi ne.",
          "Välityspalvelin ei saanut yhteyttä palveluun. Yritä myöhemmin uudelleen tai kysy "
          "verkon ylläpitäjältä.",
          "Kirjautuminen välityspalvelimelle",
          "Välityspalvelin %1 pyytää käyttäjätunnusta ja salasanaa.",
          "Välityspalvelin ei hyväksynyt käyttäjätunnusta ja salasanaa. Yritä uudelleen.",
          "Käyttäjätunnus",
          "Salasana",
          "Tallenna salasana tälle tietokoneelle",
          "Kirjaudu",
          "Peruuta",
          "Välityspalvelin",
          "Käytä järjestelmän asetusta",
          "Ei välityspalvelinta",
          "Käsin",
          "Palvelin",
          "Portti",
          "Käyttäjätunnus (valinnainen)",
          "Anna välityspalvelimen nimi ja portti väliltä 1–65535.",
          "Välityspalvelimen salasanaa ei tallennettu järjestelmän salasanasäilöön: se "
          "kysytään ensi kerralla uudelleen."}},
        {"NB",
         {"Proxyserveren avviste tilkoblingen. Kontroller proxyen under Innstillinger, eller "
          "spør nettverksadministratoren.",
          "Finner ikke proxyserveren. Kontroller proxyen under Innstillinger, eller spør "
          "nettverksadministratoren.",
          "Proxyserveren ber om et brukernavn og et passord som ikke ble oppgitt. Logg inn "
          "på nytt for å oppgi dem.",
          "Proxyserveren nådde ikke tjenesten. Prøv igjen senere, eller spør "
          "nettverksadministratoren.",
          "Pålogging på proxyen",
          "Proxyserveren %1 ber om et brukernavn og et passord.",
          "Proxyserveren godtok ikke brukernavnet og passordet. Prøv igjen.",
          "Brukernavn",
          "Passord",
          "Lagre passordet på denne datamaskinen",
          "Logg inn",
          "Avbryt",
          "Proxyserver",
          "Bruk systemets innstilling",
          "Ingen proxy",
          "Manuell",
          "Vert",
          "Port",
          "Brukernavn (valgfritt)",
          "Oppgi navnet på proxyserveren og en port fra 1 til 65535.",
          "Proxyserverens passord ble ikke lagret i systemets passordlager: det blir spurt om "
          "igjen neste gang."}},
    };
    // One table serves all NetworkTexts objects, whatever their language; an object chooses its
    // list at lookup, so creating one for another language builds no new texts. The reference
    // stays good until the program's static objects are destroyed, and it is const because
    // changing a list would change the wording for all readers at once.
    return lists;
}

}  // namespace carvela
