/*
 * Supplies the text of a step-by-step user guide and of a keyboard shortcut list in fifteen
 * languages. The words sit in three tables with one row per language tag: the guide's labels and
 * step texts, a longer note for each step, and the shortcut descriptions. A guide page is put
 * together on request from one step text and the note with the same number, both looked up in the
 * language the HelpTexts object holds. Each table is built when first asked for and shared from
 * then on. Nothing in a row names its key, so position in the row decides what a text is used for.
 */
#include "core/i18n/help_texts.h"

namespace carvela {

// Resolves the held language against the guide table alone, with the rows and the rule taken from
// the same class. The answer fits the notes and the shortcut list too only while all three tables
// carry the same tags, as they do now with fifteen each. A language added to one table should be
// added to all three, or the parts of the help could end up in different languages.
QString HelpTexts::code() const {
    return readCode(HelpGuideTexts::lists(), HelpGuideTexts::rule, m_language);
}

// Builds one page: the step's guide text, a blank line, then the note for that step. Steps count
// from 0. The text is put together anew on each call, so it follows the language held at that
// moment.
QString HelpTexts::body(int step) const {
    // Turns the step number into a key, so that body() needs no key made from a number at run
    // time. Being constexpr, the names become Key values during compilation. A stepCount below
    // five does not compile; a sixth step needs a higher stepCount, a name here and in `notes`,
    // and a new string in each of the fifteen rows of both tables.
    static constexpr std::array<HelpGuideTexts::Key, stepCount> bodies = {"body0", "body1", "body2",
                                                                          "body3", "body4"};
    // Runs parallel to `bodies`: the same index must mean the same topic in both. Index 2, for
    // example, pairs the text about drafts and confirming with the note that explains the request
    // statuses. Reordering one array alone would put a note under the wrong step.
    static constexpr std::array<HelpNoteTexts::Key, stepCount> notes = {"note0", "note1", "note2",
                                                                        "note3", "note4"};
    // Stops a debug build on a step out of range. Where Qt's asserts are switched off this line
    // vanishes, and the clamp that follows is what keeps the array index valid.
    Q_ASSERT(step >= 0 && step < stepCount);
    // Moves an out-of-range step to the nearest end: -1 becomes 0 and shows the first page, and
    // stepCount becomes stepCount - 1 and shows the last. The clamp has to run on the signed
    // value; casting first would turn -1 into a huge index.
    const auto i = std::size_t(qBound(0, step, stepCount - 1));
    // The texts neither begin nor end with a line break, so the two breaks here leave exactly one
    // blank line between them. For step 0 in GB the page runs "... Open a freight to see its
    // details.", a blank line, then "Before you start" on a line of its own. The note table object
    // is a temporary that lives until the whole expression is done, long enough for its text to be
    // joined.
    return guide()[bodies[i]] + QStringLiteral("\n\n") + HelpNoteTexts(m_language)[notes[i]];
}

// A row holds nine strings in a fixed order: the title, the captions for next, previous and
// finish, then the five step texts from "body0" to "body4". The step texts cover, in turn, the
// home page and agenda, a new request, drafts and history, the account and open documents, and the
// assistant and settings. The short labels look alike in several languages, so check a swapped
// "next" and "previous" by position: "Next" is second and "Previous" third.
const TextLists& HelpGuideTexts::lists() {
    static const TextLists lists{
        {"PT",
         {
             "Como utilizar",
             "Seguinte",
             "Anterior",
             "Concluir",
             "Início: resumo dos últimos 30 dias, gráficos por carga e indicadores financeiros "
             "quando autorizados.\n\nAgenda: pesquise por estado, datas ou texto. Abra um "
             "frete para consultar os seus detalhes.",
             "Pesquise os preços combinados por origem, destino, carga ou número e selecione "
             "uma linha.\n\nIndique quantidade, número de fretes, guia, contactos e data. A "
             "data sugerida é o próximo dia útil, sem sábado ou domingo.\n\nPedidos fora do "
             "combinado devem ser tratados com o transportador.",
             "Pesquisa de rascunhos: continue, altere ou cancele um pedido ainda não "
             "confirmado.\n\nConfirmar envia o pedido como Requerido e impede novas "
             "alterações. Registado significa que o transportador o copiou para a "
             "agenda.\n\nNo histórico, consulte o frete e os documentos relacionados. A "
             "factura aparece quando existe e o acesso é de nível 7.",
             "Conta Corrente: escolha as datas para consultar movimentos, saldo anterior e "
             "saldo final em EUR.\n\nDocumentos em Dívida: consulte os documentos pendentes e "
             "o saldo acumulado. O ícone do documento abre a segunda via.\n\nOs dados "
             "pertencem ao cliente e à empresa do login.",
             "Inteligência Artificial: envie perguntas na língua escolhida e consulte as "
             "respostas e perguntas anteriores.\n\nDefinições: escolha a língua, o acesso "
             "biométrico e os avisos de atualização. A mudança de língua aplica-se "
             "imediatamente.\n\nUse a seta de voltar para regressar sem perder a navegação.",
         }},
        {"GB",
         {
             "How to use",
             "Next",
             "Previous",
             "Finish",
             "Home: summary of the last 30 days, charts by cargo and financial indicators when "
             "authorised.\n\nAgenda: search by status, dates or text. Open a freight to see "
             "its details.",
             "Search the agreed prices by origin, destination, cargo or number and select a "
             "row.\n\nEnter the quantity, number of freights, transport document, contacts and "
             "date. The suggested date is the next working day, never a Saturday or "
             "Sunday.\n\nRequests outside the agreed prices must be arranged with the carrier.",
             "Draft search: continue, change or cancel a request that has not been confirmed "
             "yet.\n\nConfirm sends the request as Requested and prevents further changes. "
             "Registered means that the carrier has copied it to the agenda.\n\nIn the "
             "history, look up the freight and its related documents. The invoice appears when "
             "it exists and the access is level 7.",
             "Current account: choose the dates to see the movements, the opening balance and "
             "the closing balance in EUR.\n\nOutstanding documents: see the pending documents "
             "and the running balance. The document icon opens a copy.\n\nThe data belong to "
             "the customer and the company of the login.",
             "Artificial Intelligence: send questions in the chosen language and look up the "
             "answers and earlier questions.\n\nSettings: choose the language, biometric "
             "access and update notices. A change of language applies immediately.\n\nUse the "
             "back arrow to return without losing your place.",
         }},
        {"ES",
         {
             "Cómo usar",
             "Siguiente",
             "Anterior",
             "Finalizar",
             "Inicio: resumen de los últimos 30 días, gráficos por carga e indicadores "
             "financieros cuando están autorizados.\n\nAgenda: busque por estado, fechas o "
             "texto. Abra un porte para consultar sus detalles.",
             "Busque los precios acordados por origen, destino, carga o número y seleccione "
             "una fila.\n\nIndique cantidad, número de portes, guía, contactos y fecha. La "
             "fecha sugerida es el siguiente día laborable, nunca sábado ni domingo.\n\nLas "
             "solicitudes fuera de lo acordado deben tratarse con el transportista.",
             "Búsqueda de borradores: continúe, modifique o cancele una solicitud aún no "
             "confirmada.\n\nConfirmar envía la solicitud como Solicitado e impide nuevos "
             "cambios. Registrado significa que el transportista la ha copiado a la "
             "agenda.\n\nEn el historial, consulte el porte y los documentos relacionados. La "
             "factura aparece cuando existe y el acceso es de nivel 7.",
             "Cuenta corriente: elija las fechas para consultar movimientos, saldo anterior y "
             "saldo final en EUR.\n\nDocumentos pendientes de pago: consulte los documentos "
             "pendientes y el saldo acumulado. El icono del documento abre la copia.\n\nLos "
             "datos pertenecen al cliente y a la empresa del inicio de sesión.",
             "Inteligencia Artificial: envíe preguntas en el idioma elegido y consulte las "
             "respuestas y las preguntas anteriores.\n\nAjustes: elija el idioma, el acceso "
             "biométrico y los avisos de actualización. El cambio de idioma se aplica de "
             "inmediato.\n\nUse la flecha de volver para regresar sin perder la navegación.",
         }},
        {"GL",
         {
             "Como usar",
             "Seguinte",
             "Anterior",
             "Rematar",
             "Inicio: resumo dos últimos 30 días, gráficos por carga e indicadores financeiros "
             "cando están autorizados.\n\nAxenda: busque por estado, datas ou texto. Abra un "
             "porte para consultar os seus detalles.",
             "Busque os prezos acordados por orixe, destino, carga ou número e seleccione unha "
             "liña.\n\nIndique cantidade, número de portes, guía, contactos e data. A data "
             "suxerida é o seguinte día laborable, nunca sábado nin domingo.\n\nAs solicitudes "
             "fóra do acordado deben tratarse co transportista.",
             "Busca de borradores: continúe, modifique ou cancele unha solicitude aínda non "
             "confirmada.\n\nConfirmar envía a solicitude como Solicitado e impide novos "
             "cambios. Rexistrado significa que o transportista a copiou á axenda.\n\nNo "
             "historial, consulte o porte e os documentos relacionados. A factura aparece "
             "cando existe e o acceso é de nivel 7.",
             "Conta corrente: escolla as datas para consultar movementos, saldo anterior e "
             "saldo final en EUR.\n\nDocumentos pendentes de pagamento: consulte os documentos "
             "pendentes e o saldo acumulado. A icona do documento abre a copia.\n\nOs datos "
             "pertencen ao cliente e á empresa do inicio de sesión.",
             "Intelixencia Artificial: envíe preguntas na lingua escollida e consulte as "
             "respostas e as preguntas anteriores.\n\nAxustes: escolla a lingua, o acceso "
             "biométrico e os avisos de actualización. O cambio de lingua aplícase de "
             "inmediato.\n\nUse a frecha de volver para regresar sen perder a navegación.",
         }},
        {"CA",
         {
             "Com s’utilitza",
             "Següent",
             "Anterior",
             "Finalitza",
             "Inici: resum dels últims 30 dies, gràfics per càrrega i indicadors financers "
             "quan estan autoritzats.\n\nAgenda: cerqueu per estat, dates o text. Obriu un "
             "port per consultar-ne els detalls.",
             "Cerqueu els preus acordats per origen, destinació, càrrega o número i "
             "seleccioneu una fila.\n\nIndiqueu la quantitat, el nombre de ports, la guia, els "
             "contactes i la data. La data suggerida és el dia laborable següent, mai dissabte "
             "ni diumenge.\n\nLes sol·licituds fora del que s’ha acordat s’han de tractar amb "
             "el transportista.",
             "Cerca d’esborranys: continueu, modifiqueu o cancel·leu una sol·licitud encara no "
             "confirmada.\n\nConfirmar envia la sol·licitud com a Sol·licitat i impedeix "
             "canvis nous. Registrat vol dir que el transportista l’ha copiada a "
             "l’agenda.\n\nA l’historial, consulteu el port i els documents relacionats. La "
             "factura apareix quan existeix i l’accés és de nivell 7.",
             "Compte corrent: trieu les dates per consultar moviments, saldo anterior i saldo "
             "final en EUR.\n\nDocuments pendents de pagament: consulteu els documents "
             "pendents i el saldo acumulat. La icona del document n’obre la còpia.\n\nLes "
             "dades pertanyen al client i a l’empresa de l’inici de sessió.",
             "Intel·ligència Artificial: envieu preguntes en l’idioma triat i consulteu les "
             "respostes i les preguntes anteriors.\n\nParàmetres: trieu l’idioma, l’accés "
             "biomètric i els avisos d’actualització. El canvi d’idioma s’aplica "
             "immediatament.\n\nUtilitzeu la fletxa de tornar per tornar enrere sense perdre "
             "la navegació.",
         }},
        {"EU",
         {
             "Nola erabili",
             "Hurrengoa",
             "Aurrekoa",
             "Amaitu",
             "Hasiera: azken 30 egunetako laburpena, karga moten grafikoak eta "
             "finantza-adierazleak, baimena dagoenean.\n\nAgenda: bilatu egoeraren, daten edo "
             "testuaren arabera. Ireki garraio bat haren xehetasunak ikusteko.",
             "Bilatu adostutako prezioak jatorriaren, helmugaren, kargaren edo zenbakiaren "
             "arabera eta hautatu lerro bat.\n\nIdatzi kantitatea, garraio kopurua, gida, "
             "kontaktuak eta data. Iradokitako data hurrengo laneguna da, inoiz ez larunbata "
             "edo igandea.\n\nAdostutakoaz kanpoko eskaerak garraiolariarekin landu behar "
             "dira.",
             "Zirriborroen bilaketa: jarraitu, aldatu edo utzi bertan behera oraindik berretsi "
             "gabeko eskaera bat.\n\nBerretsi sakatzean, eskaera Eskatua egoeran bidaltzen da "
             "eta ezin da gehiago aldatu. Erregistratua esan nahi du garraiolariak agendara "
             "kopiatu duela.\n\nHistorian, kontsultatu garraioa eta hari lotutako dokumentuak. "
             "Faktura badagoenean eta sarbidea 7. mailakoa denean agertzen da.",
             "Kontu korrontea: aukeratu datak mugimenduak, aurreko saldoa eta azken saldoa "
             "EURetan kontsultatzeko.\n\nOrdaintzeko dauden agiriak: kontsultatu ordaintzeke "
             "dauden dokumentuak eta saldo metatua. Dokumentuaren ikonoak kopia irekitzen "
             "du.\n\nDatuak saioa hasi duen bezeroari eta enpresari dagozkie.",
             "Adimen Artifiziala: bidali galderak aukeratutako hizkuntzan eta kontsultatu "
             "erantzunak eta aurreko galderak.\n\nEzarpenak: aukeratu hizkuntza, sarbide "
             "biometrikoa eta eguneratze-abisuak. Hizkuntza-aldaketa berehala aplikatzen "
             "da.\n\nErabili atzera egiteko gezia nabigazioa galdu gabe itzultzeko.",
         }},
        {"FR",
         {
             "Mode d’emploi",
             "Suivant",
             "Précédent",
             "Terminer",
             "Accueil\u00a0: résumé des 30 derniers jours, graphiques par marchandise et "
             "indicateurs financiers lorsqu’ils sont autorisés.\n\nAgenda\u00a0: recherchez "
             "par statut, dates ou texte. Ouvrez un fret pour consulter ses détails.",
             "Recherchez les prix convenus par origine, destination, marchandise ou numéro et "
             "sélectionnez une ligne.\n\nIndiquez la quantité, le nombre de frets, la lettre "
             "de voiture, les contacts et la date. La date proposée est le jour ouvré suivant, "
             "jamais un samedi ni un dimanche.\n\nLes demandes hors prix convenus doivent être "
             "traitées avec le transporteur.",
             "Recherche de brouillons\u00a0: poursuivez, modifiez ou annulez une demande qui "
             "n’est pas encore confirmée.\n\nConfirmer envoie la demande au statut Demandé et "
             "empêche toute nouvelle modification. Enregistré signifie que le transporteur l’a "
             "reportée dans l’agenda.\n\nDans l’historique, consultez le fret et les documents "
             "associés. La facture apparaît lorsqu’elle existe et que l’accès est de niveau 7.",
             "Compte courant\u00a0: choisissez les dates pour consulter les mouvements, le "
             "solde antérieur et le solde final en EUR.\n\nDocuments impayés\u00a0: consultez "
             "les documents en attente et le solde cumulé. L’icône du document ouvre son "
             "duplicata.\n\nLes données appartiennent au client et à l’entreprise de la "
             "connexion.",
             "Intelligence artificielle\u00a0: posez vos questions dans la langue choisie et "
             "consultez les réponses et les questions précédentes.\n\nParamètres\u00a0: "
             "choisissez la langue, l’accès biométrique et les avis de mise à jour. Le "
             "changement de langue s’applique immédiatement.\n\nUtilisez la flèche de retour "
             "pour revenir sans perdre la navigation.",
         }},
        {"DE",
         {
             "Anleitung",
             "Weiter",
             "Zurück",
             "Fertig",
             "Startseite: Zusammenfassung der letzten 30 Tage, Diagramme nach Ladung und "
             "Finanzkennzahlen, sofern freigegeben.\n\nTermine: Suchen Sie nach Status, "
             "Datum oder Text. Öffnen Sie eine Fracht, um ihre Details anzuzeigen.",
             "Suchen Sie die vereinbarten Preise nach Abgangsort, Zielort, Ladung oder Nummer "
             "und wählen Sie eine Zeile aus.\n\nGeben Sie Menge, Anzahl der Frachten, "
             "Frachtbrief, Kontakte und Datum an. Vorgeschlagen wird der nächste Werktag, nie "
             "Samstag oder Sonntag.\n\nAnfragen außerhalb der vereinbarten Preise sind mit dem "
             "Frachtführer zu klären.",
             "Entwürfe suchen: Setzen Sie eine noch nicht bestätigte Anfrage fort, ändern oder "
             "stornieren Sie sie.\n\nBestätigen sendet die Anfrage als Angefordert und "
             "verhindert weitere Änderungen. Erfasst bedeutet, dass der Frachtführer sie in "
             "die Termine übernommen hat.\n\nIm Verlauf sehen Sie die Fracht und die "
             "zugehörigen Dokumente. Die Rechnung erscheint, wenn sie vorhanden ist und der "
             "Zugang Stufe 7 hat.",
             "Kontokorrent: Wählen Sie die Daten, um Buchungen sowie Anfangs- und Endsaldo in "
             "EUR anzuzeigen.\n\nOffene Posten: Sehen Sie die offenen Posten und den "
             "kumulierten Saldo. Das Belegsymbol öffnet eine Zweitschrift.\n\nDie Daten "
             "gehören dem Kunden und dem Unternehmen der Anmeldung.",
             "Künstliche Intelligenz: Stellen Sie Fragen in der gewählten Sprache und sehen "
             "Sie die Antworten und früheren Fragen ein.\n\nEinstellungen: Wählen Sie Sprache, "
             "biometrischen Zugang und Update-Hinweise. Ein Sprachwechsel gilt sofort.\n\nMit "
             "dem Zurück-Pfeil kehren Sie zurück, ohne die Navigation zu verlieren.",
         }},
        {"IT",
         {
             "Come si usa",
             "Avanti",
             "Indietro",
             "Fine",
             "Home: riepilogo degli ultimi 30 giorni, grafici per carico e indicatori "
             "finanziari quando autorizzati.\n\nAgenda: cerca per stato, date o testo. Apri un "
             "trasporto per consultarne i dettagli.",
             "Cerca i prezzi concordati per origine, destinazione, carico o numero e seleziona "
             "una riga.\n\nIndica quantità, numero di trasporti, documento di trasporto, "
             "contatti e data. La data proposta è il giorno lavorativo successivo, mai sabato "
             "o domenica.\n\nLe richieste al di fuori dei prezzi concordati vanno gestite con "
             "il trasportatore.",
             "Ricerca bozze: continua, modifica o annulla una richiesta non ancora "
             "confermata.\n\nConferma invia la richiesta come Richiesto e impedisce ulteriori "
             "modifiche. Registrato significa che il trasportatore l’ha riportata in "
             "agenda.\n\nNello storico, consulta il trasporto e i documenti collegati. La "
             "fattura compare quando esiste e l’accesso è di livello 7.",
             "Conto corrente: scegli le date per consultare movimenti, saldo iniziale e saldo "
             "finale in EUR.\n\nDocumenti insoluti: consulta i documenti in sospeso e il saldo "
             "progressivo. L’icona del documento apre il duplicato.\n\nI dati appartengono al "
             "cliente e all’azienda dell’accesso.",
             "Intelligenza Artificiale: invia domande nella lingua scelta e consulta le "
             "risposte e le domande precedenti.\n\nImpostazioni: scegli la lingua, l’accesso "
             "biometrico e gli avvisi di aggiornamento. Il cambio di lingua si applica "
             "subito.\n\nUsa la freccia indietro per tornare senza perdere la navigazione.",
         }},
        {"NL",
         {
             "Zo werkt het",
             "Volgende",
             "Vorige",
             "Voltooien",
             "Start: overzicht van de laatste 30 dagen, grafieken per lading en financiële "
             "indicatoren als u daartoe bevoegd bent.\n\nAgenda: zoek op status, datum of "
             "tekst. Open een vracht om de details te bekijken.",
             "Zoek de afgesproken prijzen op vertrekpunt, bestemming, lading of nummer en "
             "selecteer een regel.\n\nVul hoeveelheid, aantal vrachten, vrachtbrief, "
             "contactpersonen en datum in. De voorgestelde datum is de volgende werkdag, nooit "
             "zaterdag of zondag.\n\nAanvragen buiten de afgesproken prijzen regelt u met de "
             "vervoerder.",
             "Concepten zoeken: ga verder met een nog niet bevestigde aanvraag, wijzig of "
             "annuleer deze.\n\nBevestigen verstuurt de aanvraag als Aangevraagd en voorkomt "
             "verdere wijzigingen. Geregistreerd betekent dat de vervoerder haar in de agenda "
             "heeft overgenomen.\n\nBekijk in de geschiedenis de vracht en de bijbehorende "
             "documenten. De factuur verschijnt als die bestaat en de toegang niveau 7 heeft.",
             "Rekening-courant: kies de data om boekingen, beginsaldo en eindsaldo in EUR te "
             "bekijken.\n\nOpenstaande documenten: bekijk de openstaande documenten en het "
             "cumulatieve saldo. Het documentpictogram opent een duplicaat.\n\nDe gegevens "
             "horen bij de klant en het bedrijf van de aanmelding.",
             "Kunstmatige intelligentie: stel vragen in de gekozen taal en bekijk de "
             "antwoorden en eerdere vragen.\n\nInstellingen: kies de taal, biometrische "
             "toegang en updatemeldingen. Een taalwijziging geldt meteen.\n\nGebruik de "
             "terugpijl om terug te gaan zonder uw plaats kwijt te raken.",
         }},
        {"GA",
         {
             "Conas é a úsáid",
             "Ar aghaidh",
             "Siar",
             "Críochnaigh",
             "Baile: achoimre ar na 30 lá seo caite, cairteacha de réir lasta agus táscairí "
             "airgeadais nuair atá siad údaraithe.\n\nClár oibre: cuardaigh de réir stádais, "
             "dátaí nó téacs. Oscail lasta chun a shonraí a fheiceáil.",
             "Cuardaigh na praghsanna comhaontaithe de réir bunáite, ceann scríbe, lasta nó "
             "uimhreach agus roghnaigh líne.\n\nCuir isteach an chainníocht, líon na lastaí, "
             "an doiciméad iompair, na teagmhálaithe agus an dáta. Is é an chéad lá oibre eile "
             "an dáta a mholtar, riamh Satharn ná Domhnach.\n\nNí mór iarratais lasmuigh de na "
             "praghsanna comhaontaithe a phlé leis an iompróir.",
             "Cuardach dréachtaí: lean ar aghaidh le hiarratas nach bhfuil deimhnithe fós, "
             "athraigh é nó cealaigh é.\n\nSeolann Deimhnigh an t-iarratas mar Iarrtha agus ní "
             "féidir é a athrú ina dhiaidh sin. Ciallaíonn Cláraithe gur chóipeáil an "
             "t-iompróir isteach sa chlár oibre é.\n\nSa stair, féach ar an lasta agus ar na "
             "doiciméid ghaolmhara. Taispeántar an sonrasc nuair atá sé ann agus nuair is "
             "rochtain leibhéal 7 atá agat.",
             "Cuntas reatha: roghnaigh na dátaí chun na gluaiseachtaí, an t-iarmhéid tosaigh "
             "agus an t-iarmhéid deiridh in EUR a fheiceáil.\n\nDoiciméid gan íoc: féach ar na "
             "doiciméid atá ar feitheamh agus ar an iarmhéid carnach. Osclaíonn deilbhín an "
             "doiciméid cóip de.\n\nIs leis an gcustaiméir agus le comhlacht an logála isteach "
             "na sonraí.",
             "Intleacht Shaorga: seol ceisteanna sa teanga a roghnaíodh agus féach ar na "
             "freagraí agus ar na ceisteanna roimhe seo.\n\nSocruithe: roghnaigh an teanga, an "
             "rochtain bhithmhéadrach agus fógraí nuashonraithe. Cuirtear athrú teanga i "
             "bhfeidhm láithreach.\n\nÚsáid an tsaighead siar chun filleadh gan do "
             "nascleanúint a chailleadh.",
         }},
        {"SV",
         {
             "Så fungerar det",
             "Nästa",
             "Föregående",
             "Slutför",
             "Start: sammanfattning av de senaste 30 dagarna, diagram per gods och finansiella "
             "nyckeltal när du har behörighet.\n\nAgenda: sök på status, datum eller text. "
             "Öppna en frakt för att se detaljerna.",
             "Sök bland de avtalade priserna på avgångsort, destination, gods eller nummer och "
             "välj en rad.\n\nAnge kvantitet, antal frakter, fraktsedel, kontakter och datum. "
             "Det föreslagna datumet är nästa arbetsdag, aldrig lördag eller "
             "söndag.\n\nFörfrågningar utanför de avtalade priserna hanteras med "
             "transportören.",
             "Sök utkast: fortsätt, ändra eller avbryt en förfrågan som ännu inte är "
             "bekräftad.\n\nBekräfta skickar förfrågan som Begärd och förhindrar fler "
             "ändringar. Registrerad betyder att transportören har fört in den i agendan.\n\nI "
             "historiken ser du frakten och de tillhörande dokumenten. Fakturan visas när den "
             "finns och behörigheten är nivå 7.",
             "Kontoutdrag: välj datum för att se transaktioner, ingående saldo och utgående "
             "saldo i EUR.\n\nObetalda dokument: se de utestående dokumenten och det "
             "ackumulerade saldot. Dokumentikonen öppnar en kopia.\n\nUppgifterna tillhör "
             "kunden och företaget i inloggningen.",
             "Artificiell intelligens: ställ frågor på det valda språket och se svaren och "
             "tidigare frågor.\n\nInställningar: välj språk, biometrisk åtkomst och "
             "uppdateringsmeddelanden. Ett byte av språk gäller direkt.\n\nAnvänd bakåtpilen "
             "för att gå tillbaka utan att tappa bort dig.",
         }},
        {"DA",
         {
             "Vejledning",
             "Næste",
             "Forrige",
             "Afslut",
             "Start: oversigt over de seneste 30 dage, diagrammer pr. gods og økonomiske "
             "nøgletal, når du har adgang til dem.\n\nAgenda: søg efter status, datoer eller "
             "tekst. Åbn en fragt for at se detaljerne.",
             "Søg i de aftalte priser efter afgangssted, destination, gods eller nummer, og "
             "vælg en række.\n\nAngiv mængde, antal fragter, fragtbrev, kontakter og dato. Den "
             "foreslåede dato er næste hverdag, aldrig lørdag eller søndag.\n\nAnmodninger "
             "uden for de aftalte priser skal aftales med transportøren.",
             "Søg i kladder: fortsæt, ret eller annullér en anmodning, der endnu ikke er "
             "bekræftet.\n\nBekræft sender anmodningen som Anmodet og forhindrer flere "
             "ændringer. Registreret betyder, at transportøren har overført den til "
             "agendaen.\n\nI historikken kan du se fragten og de tilhørende dokumenter. "
             "Fakturaen vises, når den findes, og adgangen er niveau 7.",
             "Kontoudtog: vælg datoer for at se posteringer, primosaldo og ultimosaldo i "
             "EUR.\n\nUbetalte dokumenter: se de udestående dokumenter og den akkumulerede "
             "saldo. Dokumentikonet åbner en kopi.\n\nOplysningerne tilhører kunden og "
             "virksomheden i dit login.",
             "Kunstig intelligens: stil spørgsmål på det valgte sprog, og se svarene og "
             "tidligere spørgsmål.\n\nIndstillinger: vælg sprog, biometrisk adgang og "
             "opdateringsbeskeder. Et sprogskift gælder med det samme.\n\nBrug tilbagepilen "
             "for at gå tilbage uden at miste din plads.",
         }},
        {"FI",
         {
             "Käyttöohje",
             "Seuraava",
             "Edellinen",
             "Valmis",
             "Etusivu: yhteenveto viimeiseltä 30 päivältä, kaaviot kuormatyypeittäin ja "
             "taloudelliset tunnusluvut, kun sinulla on niihin oikeus.\n\nAikataulu: hae "
             "tilan, päivämäärien tai tekstin perusteella. Avaa rahti nähdäksesi sen tiedot.",
             "Hae sovittuja hintoja lähtöpaikan, määränpään, kuorman tai numeron perusteella "
             "ja valitse rivi.\n\nAnna määrä, rahtien määrä, rahtikirja, yhteystiedot ja "
             "päivämäärä. Ehdotettu päivä on seuraava arkipäivä, ei koskaan lauantai tai "
             "sunnuntai.\n\nSovittujen hintojen ulkopuolisista pyynnöistä on sovittava "
             "kuljetusliikkeen kanssa.",
             "Luonnosten haku: jatka, muuta tai peruuta pyyntö, jota ei ole vielä "
             "vahvistettu.\n\nVahvista lähettää pyynnön tilaan Pyydetty, eikä sitä voi enää "
             "muuttaa. Kirjattu tarkoittaa, että kuljetusliike on siirtänyt sen "
             "aikatauluun.\n\nHistoriasta näet rahdin ja siihen liittyvät asiakirjat. Lasku "
             "näkyy, kun se on olemassa ja käyttöoikeus on tasoa 7.",
             "Tiliote: valitse päivämäärät nähdäksesi tapahtumat, alkusaldon ja loppusaldon "
             "euroina.\n\nAvoimet asiakirjat: näet avoimet asiakirjat ja kertyneen "
             "saldon. Asiakirjan kuvake avaa kopion.\n\nTiedot kuuluvat kirjautuneelle "
             "asiakkaalle ja yritykselle.",
             "Tekoäly: esitä kysymyksiä valitsemallasi kielellä ja katso vastaukset ja aiemmat "
             "kysymykset.\n\nAsetukset: valitse kieli, biometrinen kirjautuminen ja "
             "päivitysilmoitukset. Kielen vaihto tulee voimaan heti.\n\nPalaa paluunuolella, "
             "niin et menetä kohtaa, jossa olit.",
         }},
        {"NB",
         {
             "Brukerveiledning",
             "Neste",
             "Forrige",
             "Fullfør",
             "Hjem: sammendrag av de siste 30 dagene, diagrammer per gods og økonomiske "
             "nøkkeltall når du har tilgang.\n\nAgenda: søk etter status, datoer eller tekst. "
             "Åpne en frakt for å se detaljene.",
             "Søk i de avtalte prisene etter avgangssted, destinasjon, gods eller nummer, og "
             "velg en rad.\n\nAngi mengde, antall frakter, fraktbrev, kontakter og dato. Den "
             "foreslåtte datoen er neste virkedag, aldri lørdag eller søndag.\n\nForespørsler "
             "utenfor de avtalte prisene må avtales med transportøren.",
             "Søk i utkast: fortsett, endre eller avbryt en forespørsel som ennå ikke er "
             "bekreftet.\n\nBekreft sender forespørselen som Forespurt og hindrer flere "
             "endringer. Registrert betyr at transportøren har ført den inn i agendaen.\n\nI "
             "historikken ser du frakten og de tilhørende dokumentene. Fakturaen vises når den "
             "finnes og tilgangen er nivå 7.",
             "Kontoutskrift: velg datoer for å se bevegelser, inngående saldo og utgående "
             "saldo i EUR.\n\nUbetalte dokumenter: se de utestående dokumentene og den "
             "akkumulerte saldoen. Dokumentikonet åpner en kopi.\n\nOpplysningene tilhører "
             "kunden og firmaet i påloggingen.",
             "Kunstig intelligens: still spørsmål på det valgte språket og se svarene og "
             "tidligere spørsmål.\n\nInnstillinger: velg språk, biometrisk tilgang og "
             "oppdateringsvarsler. Et språkbytte gjelder umiddelbart.\n\nBruk tilbakepilen for "
             "å gå tilbake uten å miste plassen din.",
         }},
    };
    // Hands out the one shared table by const reference, so a caller gets no copy of these long
    // texts and cannot change them for others.
    return lists;
}

// A row holds five strings, "note0" to "note4": before starting, before sending, request statuses,
// access and checking, and use of the assistant and support. Each starts with a short heading
// ended by a single "\n", followed by paragraphs set apart by "\n\n". The heading is plain text
// inside the string, so dropping that first break would run it into the opening sentence.
const TextLists& HelpNoteTexts::lists() {
    // These notes are read directly below the guide texts and repeat some of their words and
    // facts, so the two tables have to be edited together. The status names are one case:
    // "Requested" and "Registered" stand in the GB row of both. The level 7 needed for financial
    // information and the suggested date that skips weekends are others. A change to such a rule
    // means a change in fifteen rows of each table. In the French row the no-break space also
    // stands before semicolons.
    static const TextLists lists{
        {"PT",
         {
             "Antes de começar\nConfirme a entidade e a língua do login. O modo Test é uma "
             "demonstração: não envia pedidos reais.\n\nNa Agenda, os fretes registados não "
             "são os rascunhos nem os pedidos ainda à espera de validação. Ajuste o período e "
             "os filtros antes de concluir que não existem dados.",
             "Antes de enviar\nEscolha o combinado correto: origem, destino, tipo de carga e "
             "preço. Quantidade e número de fretes são campos diferentes. Reveja as datas e os "
             "contactos. A sugestão exclui fins de semana, não verifica feriados.\n\nGuardar "
             "rascunho permite continuar mais tarde. Confirmar envia o pedido para análise; "
             "não confirma por si só um frete na agenda.",
             "Estados do pedido\nRascunho: ainda editável. Requerido: enviado e à espera de "
             "análise. Registado: aceite e associado à agenda. Recusado: não aceite. Estes "
             "estados não significam que o transporte foi concluído.\n\nDepois de enviar, não "
             "altere nem envie novamente o mesmo pedido. Se houver erro, atualize a pesquisa e "
             "procure-o primeiro para evitar duplicados. Um pedido registado fica bloqueado.",
             "Acesso e conferência\nAs opções financeiras são exclusivas do nível 7. Consulte "
             "apenas os documentos da entidade do login. O saldo acumulado é a soma "
             "progressiva das linhas apresentadas, não o valor isolado da linha.\n\nSe um "
             "documento não abrir, confirme se existe, se tem permissão e se a ligação está "
             "disponível. Não considere uma página vazia como prova de ausência de dívida.",
             "Utilização segura\nA IA ajuda a consultar informação; uma resposta não substitui "
             "a confirmação de um pedido nem a validação dos documentos. Verifique valores e "
             "datas antes de agir.\n\nNa app, a biometria depende do dispositivo e os avisos "
             "dependem das permissões. Na web, use as definições disponíveis. Se precisar de "
             "apoio, indique a opção, o número do pedido ou documento e a mensagem de erro; "
             "nunca envie a senha.",
         }},
        {"GB",
         {
             "Before you start\nCheck the entity and the language of the login. Test mode is a "
             "demonstration: it sends no real requests.\n\nIn the Agenda, registered freights "
             "are neither drafts nor requests still awaiting validation. Adjust the period and "
             "the filters before concluding that there is no data.",
             "Before you send\nChoose the right agreed price: origin, destination, cargo type "
             "and price. Quantity and number of freights are different fields. Check the dates "
             "and the contacts. The suggestion skips weekends but does not check public "
             "holidays.\n\nSave draft lets you continue later. Confirm sends the request for "
             "review; on its own it does not confirm a freight in the agenda.",
             "Request statuses\nDraft: still editable. Requested: sent and awaiting review. "
             "Registered: accepted and linked to the agenda. Rejected: not accepted. These "
             "statuses do not mean that the transport has been completed.\n\nAfter sending, do "
             "not change or resend the same request. If there is an error, refresh the search "
             "and look for it first to avoid duplicates. A registered request is locked.",
             "Access and checking\nThe financial options are reserved for level 7. Only look "
             "at the documents of the login's entity. The running balance is the cumulative "
             "sum of the rows shown, not the amount of a single row.\n\nIf a document does not "
             "open, check that it exists, that you have permission and that the connection is "
             "available. Do not take an empty page as proof that nothing is owed.",
             "Safe use\nThe AI helps you look up information; an answer does not replace the "
             "confirmation of a request or the validation of documents. Check amounts and "
             "dates before acting.\n\nIn the app, biometrics depend on the device and notices "
             "depend on permissions. On the web, use the settings available there. If you need "
             "support, state the option, the request or document number and the error message; "
             "never send your password.",
         }},
        {"ES",
         {
             "Antes de empezar\nCompruebe la entidad y el idioma del inicio de sesión. El modo "
             "Test es una demostración: no envía solicitudes reales.\n\nEn la Agenda, los "
             "portes registrados no son los borradores ni las solicitudes que aún esperan "
             "validación. Ajuste el periodo y los filtros antes de concluir que no hay datos.",
             "Antes de enviar\nElija el precio acordado correcto: origen, destino, tipo de "
             "carga y precio. Cantidad y número de portes son campos distintos. Revise las "
             "fechas y los contactos. La sugerencia excluye los fines de semana, pero no "
             "comprueba los festivos.\n\nGuardar borrador permite continuar más tarde. "
             "Confirmar envía la solicitud para su análisis; por sí solo no confirma un porte "
             "en la agenda.",
             "Estados de la solicitud\nBorrador: aún editable. Solicitado: enviado y a la "
             "espera de análisis. Registrado: aceptado y asociado a la agenda. Rechazado: no "
             "aceptado. Estos estados no significan que el transporte se haya "
             "completado.\n\nDespués de enviar, no modifique ni vuelva a enviar la misma "
             "solicitud. Si hay un error, actualice la búsqueda y búsquela primero para evitar "
             "duplicados. Una solicitud registrada queda bloqueada.",
             "Acceso y comprobación\nLas opciones financieras son exclusivas del nivel 7. "
             "Consulte solo los documentos de la entidad del inicio de sesión. El saldo "
             "acumulado es la suma progresiva de las líneas mostradas, no el importe aislado "
             "de la línea.\n\nSi un documento no se abre, compruebe que existe, que tiene "
             "permiso y que la conexión está disponible. No considere una página vacía como "
             "prueba de que no hay deuda.",
             "Uso seguro\nLa IA ayuda a consultar información; una respuesta no sustituye la "
             "confirmación de una solicitud ni la validación de los documentos. Verifique "
             "importes y fechas antes de actuar.\n\nEn la app, la biometría depende del "
             "dispositivo y los avisos dependen de los permisos. En la web, use los ajustes "
             "disponibles. Si necesita ayuda, indique la opción, el número de la solicitud o "
             "del documento y el mensaje de error; nunca envíe la contraseña.",
         }},
        {"GL",
         {
             "Antes de comezar\nComprobe a entidade e a lingua do inicio de sesión. O modo "
             "Test é unha demostración: non envía solicitudes reais.\n\nNa Axenda, os portes "
             "rexistrados non son os borradores nin as solicitudes que aínda agardan "
             "validación. Axuste o período e os filtros antes de concluír que non hai datos.",
             "Antes de enviar\nEscolla o prezo acordado correcto: orixe, destino, tipo de "
             "carga e prezo. Cantidade e número de portes son campos distintos. Revise as "
             "datas e os contactos. A suxestión exclúe as fins de semana, pero non comproba os "
             "festivos.\n\nGardar borrador permite continuar máis tarde. Confirmar envía a "
             "solicitude para a súa análise; por si só non confirma un porte na axenda.",
             "Estados da solicitude\nBorrador: aínda editable. Solicitado: enviado e á espera "
             "de análise. Rexistrado: aceptado e asociado á axenda. Rexeitado: non aceptado. "
             "Estes estados non significan que o transporte estea concluído.\n\nDespois de "
             "enviar, non modifique nin envíe de novo a mesma solicitude. Se hai un erro, "
             "actualice a busca e procúrea primeiro para evitar duplicados. Unha solicitude "
             "rexistrada queda bloqueada.",
             "Acceso e comprobación\nAs opcións financeiras son exclusivas do nivel 7. "
             "Consulte só os documentos da entidade do inicio de sesión. O saldo acumulado é a "
             "suma progresiva das liñas mostradas, non o importe illado da liña.\n\nSe un "
             "documento non se abre, comprobe que existe, que ten permiso e que a conexión "
             "está dispoñible. Non considere unha páxina baleira como proba de que non hai "
             "débeda.",
             "Uso seguro\nA IA axuda a consultar información; unha resposta non substitúe a "
             "confirmación dunha solicitude nin a validación dos documentos. Verifique "
             "importes e datas antes de actuar.\n\nNa app, a biometría depende do dispositivo "
             "e os avisos dependen dos permisos. Na web, use os axustes dispoñibles. Se "
             "precisa axuda, indique a opción, o número da solicitude ou do documento e a "
             "mensaxe de erro; nunca envíe o contrasinal.",
         }},
        {"CA",
         {
             "Abans de començar\nComproveu l’entitat i l’idioma de l’inici de sessió. El mode "
             "Test és una demostració: no envia sol·licituds reals.\n\nA l’Agenda, els ports "
             "registrats no són els esborranys ni les sol·licituds que encara esperen "
             "validació. Ajusteu el període i els filtres abans de concloure que no hi ha "
             "dades.",
             "Abans d’enviar\nTrieu el preu acordat correcte: origen, destinació, tipus de "
             "càrrega i preu. La quantitat i el nombre de ports són camps diferents. Reviseu "
             "les dates i els contactes. El suggeriment exclou els caps de setmana, però no "
             "comprova els festius.\n\nDesa l’esborrany permet continuar més tard. Confirmar "
             "envia la sol·licitud perquè s’analitzi; per si sol no confirma cap port a "
             "l’agenda.",
             "Estats de la sol·licitud\nEsborrany: encara editable. Sol·licitat: enviat i "
             "pendent d’anàlisi. Registrat: acceptat i associat a l’agenda. Rebutjat: no "
             "acceptat. Aquests estats no volen dir que el transport s’hagi "
             "completat.\n\nDesprés d’enviar-la, no modifiqueu ni torneu a enviar la mateixa "
             "sol·licitud. Si hi ha un error, actualitzeu la cerca i busqueu-la primer per "
             "evitar duplicats. Una sol·licitud registrada queda bloquejada.",
             "Accés i comprovació\nLes opcions financeres són exclusives del nivell 7. "
             "Consulteu només els documents de l’entitat de l’inici de sessió. El saldo "
             "acumulat és la suma progressiva de les línies mostrades, no l’import aïllat de "
             "la línia.\n\nSi un document no s’obre, comproveu que existeix, que teniu permís "
             "i que la connexió està disponible. No considereu una pàgina buida com a prova "
             "que no hi ha deute.",
             "Ús segur\nLa IA ajuda a consultar informació; una resposta no substitueix la "
             "confirmació d’una sol·licitud ni la validació dels documents. Verifiqueu imports "
             "i dates abans d’actuar.\n\nA l’app, la biometria depèn del dispositiu i els "
             "avisos depenen dels permisos. Al web, utilitzeu els paràmetres disponibles. Si "
             "necessiteu ajuda, indiqueu l’opció, el número de la sol·licitud o del document i "
             "el missatge d’error; no envieu mai la contrasenya.",
         }},
        {"EU",
         {
             "Hasi aurretik\nEgiaztatu saioaren erakundea eta hizkuntza. Test modua "
             "erakustaldi bat da: ez du benetako eskaerarik bidaltzen.\n\nAgendan, "
             "erregistratutako garraioak ez dira zirriborroak, ezta balioztatzeko zain dauden "
             "eskaerak ere. Doitu epea eta iragazkiak daturik ez dagoela ondorioztatu "
             "aurretik.",
             "Bidali aurretik\nAukeratu adostutako prezio zuzena: jatorria, helmuga, karga "
             "mota eta prezioa. Kantitatea eta garraio kopurua eremu desberdinak dira. "
             "Berrikusi datak eta kontaktuak. Iradokizunak asteburuak baztertzen ditu, baina "
             "ez ditu jaiegunak egiaztatzen.\n\nGorde zirriborroa aukerarekin geroago jarraitu "
             "dezakezu. Berretsi aukerak eskaera aztertzera bidaltzen du; berez ez du "
             "garraiorik berresten agendan.",
             "Eskaeraren egoerak\nZirriborroa: oraindik editagarria. Eskatua: bidalia eta "
             "azterketaren zain. Erregistratua: onartua eta agendari lotua. Baztertua: onartu "
             "gabea. Egoera hauek ez dute esan nahi garraioa amaitu denik.\n\nBidali ondoren, "
             "ez aldatu eskaera bera eta ez bidali berriro. Erroreren bat badago, eguneratu "
             "bilaketa eta bilatu eskaera lehenik bikoiztuak saihesteko. Erregistratutako "
             "eskaera blokeatuta geratzen da.",
             "Sarbidea eta egiaztapena\nFinantza-aukerak 7. mailarentzat soilik dira. "
             "Kontsultatu saioaren erakundearen dokumentuak soilik. Saldo metatua erakutsitako "
             "lerroen batura progresiboa da, ez lerro bakarraren zenbatekoa.\n\nDokumentu bat "
             "irekitzen ez bada, egiaztatu badagoela, baimena duzula eta konexioa erabilgarri "
             "dagoela. Ez hartu orri huts bat zorrik ez dagoenaren froga gisa.",
             "Erabilera segurua\nAdimen artifizialak informazioa kontsultatzen laguntzen du; "
             "erantzun batek ez du ordezten eskaera baten berrespena ezta dokumentuen "
             "balioztatzea ere. Egiaztatu zenbatekoak eta datak ezer egin "
             "aurretik.\n\nAplikazioan, biometria gailuaren araberakoa da eta abisuak baimenen "
             "araberakoak. Webean, erabili dauden ezarpenak. Laguntza behar baduzu, adierazi "
             "aukera, eskaeraren edo dokumentuaren zenbakia eta errore-mezua; ez bidali inoiz "
             "pasahitza.",
         }},
        {"FR",
         {
             "Avant de commencer\nVérifiez l’entité et la langue de la connexion. Le mode Test "
             "est une démonstration\u00a0: il n’envoie aucune demande réelle.\n\nDans "
             "l’Agenda, les frets enregistrés ne sont ni les brouillons ni les demandes en "
             "attente de validation. Ajustez la période et les filtres avant de conclure qu’il "
             "n’y a pas de données.",
             "Avant d’envoyer\nChoisissez le bon prix convenu\u00a0: origine, destination, "
             "type de marchandise et prix. La quantité et le nombre de frets sont des champs "
             "différents. Vérifiez les dates et les contacts. La suggestion exclut les "
             "week-ends mais ne tient pas compte des jours fériés.\n\nEnregistrer le brouillon "
             "permet de continuer plus tard. Confirmer envoie la demande pour examen\u00a0; "
             "cela ne confirme pas à soi seul un fret dans l’agenda.",
             "Statuts de la demande\nBrouillon\u00a0: encore modifiable. Demandé\u00a0: envoyé "
             "et en attente d’examen. Enregistré\u00a0: accepté et associé à l’agenda. "
             "Refusé\u00a0: non accepté. Ces statuts ne signifient pas que le transport est "
             "terminé.\n\nAprès l’envoi, ne modifiez pas et ne renvoyez pas la même demande. "
             "En cas d’erreur, actualisez la recherche et cherchez-la d’abord pour éviter les "
             "doublons. Une demande enregistrée est verrouillée.",
             "Accès et vérification\nLes options financières sont réservées au niveau 7. "
             "Consultez uniquement les documents de l’entité de la connexion. Le solde cumulé "
             "est la somme progressive des lignes affichées, et non le montant isolé d’une "
             "ligne.\n\nSi un document ne s’ouvre pas, vérifiez qu’il existe, que vous avez "
             "l’autorisation et que la connexion est disponible. Ne considérez pas une page "
             "vide comme la preuve d’une absence de dette.",
             "Utilisation en toute sécurité\nL’IA aide à consulter l’information\u00a0; une "
             "réponse ne remplace ni la confirmation d’une demande ni la validation des "
             "documents. Vérifiez les montants et les dates avant d’agir.\n\nDans l’app, la "
             "biométrie dépend de l’appareil et les avis dépendent des autorisations. Sur le "
             "web, utilisez les paramètres disponibles. Si vous avez besoin d’aide, indiquez "
             "l’option, le numéro de la demande ou du document et le message d’erreur\u00a0; "
             "n’envoyez jamais votre mot de passe.",
         }},
        {"DE",
         {
             "Bevor Sie beginnen\nPrüfen Sie die Entität und die Sprache der Anmeldung. Der "
             "Testmodus ist eine Demonstration: Er sendet keine echten Anfragen.\n\nIn "
             "den Terminen sind erfasste Frachten weder Entwürfe noch Anfragen, die noch auf "
             "Prüfung warten. Passen Sie Zeitraum und Filter an, bevor Sie schließen, dass "
             "keine Daten vorliegen.",
             "Vor dem Senden\nWählen Sie den richtigen vereinbarten Preis: Abgangsort, "
             "Zielort, Ladungsart und Preis. Menge und Anzahl der Frachten sind verschiedene "
             "Felder. Prüfen Sie Daten und Kontakte. Der Vorschlag schließt Wochenenden aus, "
             "berücksichtigt aber keine Feiertage.\n\nMit Entwurf speichern können Sie später "
             "fortfahren. Bestätigen sendet die Anfrage zur Prüfung; allein dadurch wird keine "
             "Fracht in den Terminen bestätigt.",
             "Status einer Anfrage\nEntwurf: noch bearbeitbar. Angefordert: gesendet und "
             "wartet auf Prüfung. Erfasst: angenommen und den Terminen zugeordnet. "
             "Abgelehnt: nicht angenommen. Diese Status bedeuten nicht, dass der Transport "
             "abgeschlossen ist.\n\nÄndern Sie dieselbe Anfrage nach dem Senden nicht und "
             "senden Sie sie nicht erneut. Bei einem Fehler aktualisieren Sie die Suche und "
             "suchen die Anfrage zuerst, um Duplikate zu vermeiden. Eine erfasste Anfrage ist "
             "gesperrt.",
             "Zugang und Kontrolle\nDie Finanzfunktionen sind Stufe 7 vorbehalten. Sehen Sie "
             "nur die Belege der angemeldeten Entität ein. Der kumulierte Saldo ist die "
             "fortlaufende Summe der angezeigten Zeilen, nicht der Betrag einer einzelnen "
             "Zeile.\n\nWenn sich ein Beleg nicht öffnet, prüfen Sie, ob er existiert, ob Sie "
             "berechtigt sind und ob die Verbindung verfügbar ist. Eine leere Seite ist kein "
             "Beweis dafür, dass nichts offen ist.",
             "Sichere Nutzung\nDie KI hilft beim Abrufen von Informationen; eine Antwort "
             "ersetzt weder die Bestätigung einer Anfrage noch die Prüfung der Belege. Prüfen "
             "Sie Beträge und Daten, bevor Sie handeln.\n\nIn der App hängt die Biometrie vom "
             "Gerät ab und die Hinweise von den Berechtigungen. Im Web nutzen Sie die dort "
             "verfügbaren Einstellungen. Wenn Sie Hilfe brauchen, nennen Sie die Funktion, die "
             "Nummer der Anfrage oder des Belegs und die Fehlermeldung; senden Sie niemals Ihr "
             "Passwort.",
         }},
        {"IT",
         {
             "Prima di iniziare\nVerifica l’entità e la lingua dell’accesso. La modalità Test "
             "è una dimostrazione: non invia richieste reali.\n\nIn Agenda, i trasporti "
             "registrati non sono le bozze né le richieste ancora in attesa di convalida. "
             "Regola il periodo e i filtri prima di concludere che non ci sono dati.",
             "Prima di inviare\nScegli il prezzo concordato corretto: origine, destinazione, "
             "tipo di carico e prezzo. Quantità e numero di trasporti sono campi diversi. "
             "Controlla date e contatti. Il suggerimento esclude i fine settimana, ma non "
             "verifica i festivi.\n\nSalva bozza permette di continuare più tardi. Conferma "
             "invia la richiesta per l’esame; da sola non conferma un trasporto in agenda.",
             "Stati della richiesta\nBozza: ancora modificabile. Richiesto: inviato e in "
             "attesa di esame. Registrato: accettato e associato all’agenda. Rifiutato: non "
             "accettato. Questi stati non significano che il trasporto sia stato "
             "completato.\n\nDopo l’invio, non modificare né inviare di nuovo la stessa "
             "richiesta. In caso di errore, aggiorna la ricerca e cercala prima per evitare "
             "duplicati. Una richiesta registrata è bloccata.",
             "Accesso e verifica\nLe funzioni finanziarie sono riservate al livello 7. "
             "Consulta solo i documenti dell’entità dell’accesso. Il saldo progressivo è la "
             "somma cumulativa delle righe mostrate, non l’importo della singola riga.\n\nSe "
             "un documento non si apre, verifica che esista, di averne l’autorizzazione e che "
             "la connessione sia disponibile. Non considerare una pagina vuota come prova "
             "dell’assenza di debiti.",
             "Uso sicuro\nL’IA aiuta a consultare le informazioni; una risposta non "
             "sostituisce la conferma di una richiesta né la verifica dei documenti. Controlla "
             "importi e date prima di agire.\n\nNell’app, la biometria dipende dal dispositivo "
             "e gli avvisi dai permessi. Sul web, usa le impostazioni disponibili. Se hai "
             "bisogno di assistenza, indica l’opzione, il numero della richiesta o del "
             "documento e il messaggio di errore; non inviare mai la password.",
         }},
        {"NL",
         {
             "Voordat u begint\nControleer de entiteit en de taal van de aanmelding. De "
             "testmodus is een demonstratie: er worden geen echte aanvragen verstuurd.\n\nIn "
             "de Agenda zijn geregistreerde vrachten geen concepten en ook geen aanvragen die "
             "nog op validatie wachten. Pas de periode en de filters aan voordat u concludeert "
             "dat er geen gegevens zijn.",
             "Voordat u verstuurt\nKies de juiste afgesproken prijs: vertrekpunt, bestemming, "
             "ladingtype en prijs. Hoeveelheid en aantal vrachten zijn verschillende velden. "
             "Controleer de data en de contactpersonen. Het voorstel slaat weekends over, maar "
             "houdt geen rekening met feestdagen.\n\nMet Concept opslaan kunt u later "
             "verdergaan. Bevestigen stuurt de aanvraag ter beoordeling; dat bevestigt op "
             "zichzelf nog geen vracht in de agenda.",
             "Status van een aanvraag\nConcept: nog te bewerken. Aangevraagd: verstuurd en "
             "wacht op beoordeling. Geregistreerd: geaccepteerd en gekoppeld aan de agenda. "
             "Afgewezen: niet geaccepteerd. Deze statussen betekenen niet dat het transport "
             "voltooid is.\n\nWijzig of verstuur dezelfde aanvraag na het versturen niet "
             "opnieuw. Bij een fout vernieuwt u de zoekopdracht en zoekt u de aanvraag eerst "
             "op om dubbele aanvragen te voorkomen. Een geregistreerde aanvraag is "
             "vergrendeld.",
             "Toegang en controle\nDe financiële opties zijn voorbehouden aan niveau 7. Bekijk "
             "alleen de documenten van de aangemelde entiteit. Het cumulatieve saldo is de "
             "doorlopende som van de getoonde regels, niet het bedrag van één regel.\n\nAls "
             "een document niet opent, controleer dan of het bestaat, of u toestemming hebt en "
             "of de verbinding beschikbaar is. Zie een lege pagina niet als bewijs dat er "
             "niets openstaat.",
             "Veilig gebruik\nDe AI helpt informatie op te zoeken; een antwoord vervangt niet "
             "de bevestiging van een aanvraag of de controle van documenten. Controleer "
             "bedragen en data voordat u iets doet.\n\nIn de app hangt biometrie af van het "
             "apparaat en meldingen van de machtigingen. Gebruik op het web de beschikbare "
             "instellingen. Hebt u hulp nodig, vermeld dan de optie, het nummer van de "
             "aanvraag of het document en de foutmelding; stuur nooit uw wachtwoord.",
         }},
        {"GA",
         {
             "Sula dtosaíonn tú\nDeimhnigh eintiteas agus teanga an logála isteach. Léiriú is "
             "ea an mód Test: ní sheolann sé iarratais fhíora.\n\nSa Chlár oibre, ní hionann "
             "na lastaí cláraithe agus na dréachtaí ná na hiarratais atá fós ag fanacht le "
             "bailíochtú. Coigeartaigh an tréimhse agus na scagairí sula gcinnfidh tú nach "
             "bhfuil sonraí ann.",
             "Sula seolann tú\nRoghnaigh an praghas comhaontaithe ceart: bunáit, ceann scríbe, "
             "cineál lasta agus praghas. Is réimsí éagsúla iad cainníocht agus líon na lastaí. "
             "Seiceáil na dátaí agus na teagmhálaithe. Fágann an moladh an deireadh seachtaine "
             "as, ach ní sheiceálann sé laethanta saoire poiblí.\n\nLigeann Sábháil dréacht "
             "duit leanúint ar aghaidh níos déanaí. Seolann Deimhnigh an t-iarratas le "
             "haghaidh athbhreithnithe; ní dheimhníonn sé sin leis féin lasta sa chlár oibre.",
             "Stádais an iarratais\nDréacht: is féidir é a chur in eagar fós. Iarrtha: seolta "
             "agus ag fanacht le hathbhreithniú. Cláraithe: glactha agus nasctha leis an gclár "
             "oibre. Diúltaithe: níor glacadh leis. Ní chiallaíonn na stádais seo go bhfuil an "
             "t-iompar críochnaithe.\n\nTar éis duit é a sheoladh, ná hathraigh agus ná seol "
             "an t-iarratas céanna arís. Má tharlaíonn earráid, athnuaigh an cuardach agus "
             "lorg an t-iarratas ar dtús chun dúbailt a sheachaint. Bíonn iarratas cláraithe "
             "faoi ghlas.",
             "Rochtain agus seiceáil\nIs do leibhéal 7 amháin na roghanna airgeadais. Ná féach "
             "ach ar dhoiciméid eintiteas an logála isteach. Is é an t-iarmhéid carnach suim "
             "fhorchéimnitheach na línte a thaispeántar, ní méid líne aonair.\n\nMura "
             "n-osclaíonn doiciméad, seiceáil go bhfuil sé ann, go bhfuil cead agat agus go "
             "bhfuil an nasc ar fáil. Ná glac le leathanach folamh mar chruthúnas nach bhfuil "
             "fiach ann.",
             "Úsáid shábháilte\nCabhraíonn an IS leat faisnéis a cheadú; ní ionann freagra "
             "agus iarratas a dheimhniú ná doiciméid a bhailíochtú. Seiceáil méideanna agus "
             "dátaí sula ndéanann tú aon rud.\n\nSan aip, braitheann an bhithmhéadracht ar an "
             "ngléas agus braitheann na fógraí ar na ceadanna. Ar an ngréasán, úsáid na "
             "socruithe atá ar fáil. Má tá tacaíocht uait, luaigh an rogha, uimhir an "
             "iarratais nó an doiciméid agus an teachtaireacht earráide; ná seol do phasfhocal "
             "riamh.",
         }},
        {"SV",
         {
             "Innan du börjar\nKontrollera enheten och språket i inloggningen. Testläget är en "
             "demonstration: det skickar inga riktiga förfrågningar.\n\nI Agenda är "
             "registrerade frakter varken utkast eller förfrågningar som fortfarande väntar på "
             "validering. Justera perioden och filtren innan du drar slutsatsen att det inte "
             "finns några data.",
             "Innan du skickar\nVälj rätt avtalat pris: avgångsort, destination, godstyp och "
             "pris. Kvantitet och antal frakter är olika fält. Kontrollera datum och "
             "kontakter. Förslaget hoppar över helger men tar inte hänsyn till "
             "helgdagar.\n\nMed Spara utkast kan du fortsätta senare. Bekräfta skickar "
             "förfrågan för granskning; det bekräftar inte i sig en frakt i agendan.",
             "Förfrågans status\nUtkast: kan fortfarande redigeras. Begärd: skickad och väntar "
             "på granskning. Registrerad: accepterad och kopplad till agendan. Avvisad: inte "
             "accepterad. Dessa status betyder inte att transporten är slutförd.\n\nÄndra "
             "eller skicka inte samma förfrågan igen efter att du har skickat den. Om något "
             "går fel, uppdatera sökningen och leta först upp förfrågan för att undvika "
             "dubbletter. En registrerad förfrågan är låst.",
             "Åtkomst och kontroll\nDe finansiella funktionerna är förbehållna nivå 7. Titta "
             "bara på dokumenten för den inloggade enheten. Det ackumulerade saldot är den "
             "löpande summan av de visade raderna, inte beloppet på en enskild rad.\n\nOm ett "
             "dokument inte öppnas, kontrollera att det finns, att du har behörighet och att "
             "anslutningen fungerar. Se inte en tom sida som bevis på att ingenting är "
             "obetalt.",
             "Säker användning\nAI:n hjälper dig att hitta information; ett svar ersätter inte "
             "bekräftelsen av en förfrågan eller granskningen av dokument. Kontrollera belopp "
             "och datum innan du agerar.\n\nI appen beror biometrin på enheten och "
             "meddelandena på behörigheterna. På webben använder du de inställningar som "
             "finns. Om du behöver hjälp, ange funktionen, numret på förfrågan eller "
             "dokumentet och felmeddelandet; skicka aldrig ditt lösenord.",
         }},
        {"DA",
         {
             "Før du begynder\nKontrollér enheden og sproget i dit login. Testtilstand er en "
             "demonstration: den sender ingen rigtige anmodninger.\n\nI Agenda er registrerede "
             "fragter hverken kladder eller anmodninger, der stadig afventer validering. "
             "Justér perioden og filtrene, før du konkluderer, at der ingen data er.",
             "Før du sender\nVælg den rigtige aftalte pris: afgangssted, destination, godstype "
             "og pris. Mængde og antal fragter er forskellige felter. Gennemgå datoer og "
             "kontakter. Forslaget springer weekender over, men tjekker ikke "
             "helligdage.\n\nMed Gem kladde kan du fortsætte senere. Bekræft sender "
             "anmodningen til vurdering; det bekræfter ikke i sig selv en fragt i agendaen.",
             "Anmodningens status\nKladde: kan stadig redigeres. Anmodet: sendt og afventer "
             "vurdering. Registreret: accepteret og knyttet til agendaen. Afvist: ikke "
             "accepteret. Disse status betyder ikke, at transporten er afsluttet.\n\nNår du "
             "har sendt en anmodning, må du ikke ændre den eller sende den igen. Hvis der "
             "opstår en fejl, så opdatér søgningen og find anmodningen først for at undgå "
             "dubletter. En registreret anmodning er låst.",
             "Adgang og kontrol\nDe økonomiske funktioner er forbeholdt niveau 7. Se kun "
             "dokumenterne for den enhed, du er logget ind som. Den akkumulerede saldo er den "
             "løbende sum af de viste rækker, ikke beløbet på en enkelt række.\n\nHvis et "
             "dokument ikke åbner, så kontrollér, at det findes, at du har tilladelse, og at "
             "forbindelsen er tilgængelig. Betragt ikke en tom side som bevis på, at der ingen "
             "gæld er.",
             "Sikker brug\nAI hjælper dig med at finde oplysninger; et svar erstatter ikke "
             "bekræftelsen af en anmodning eller kontrollen af dokumenter. Kontrollér beløb og "
             "datoer, før du handler.\n\nI appen afhænger biometri af enheden, og beskeder "
             "afhænger af tilladelserne. På nettet bruger du de tilgængelige indstillinger. "
             "Hvis du har brug for hjælp, så oplys funktionen, nummeret på anmodningen eller "
             "dokumentet og fejlmeddelelsen; send aldrig din adgangskode.",
         }},
        {"FI",
         {
             "Ennen kuin aloitat\nTarkista kirjautumisen yhteisö ja kieli. Testitila on "
             "esittely: se ei lähetä oikeita pyyntöjä.\n\nAikataulussa kirjatut rahdit eivät "
             "ole luonnoksia eivätkä vahvistusta odottavia pyyntöjä. Säädä ajanjaksoa ja "
             "suodattimia ennen kuin päättelet, ettei tietoja ole.",
             "Ennen lähettämistä\nValitse oikea sovittu hinta: lähtöpaikka, määränpää, "
             "kuormatyyppi ja hinta. Määrä ja rahtien määrä ovat eri kenttiä. Tarkista "
             "päivämäärät ja yhteystiedot. Ehdotus ohittaa viikonloput, mutta ei tarkista "
             "arkipyhiä.\n\nTallenna luonnos -toiminnolla voit jatkaa myöhemmin. Vahvista "
             "lähettää pyynnön käsiteltäväksi; se ei yksin vahvista rahtia aikatauluun.",
             "Pyynnön tilat\nLuonnos: vielä muokattavissa. Pyydetty: lähetetty ja odottaa "
             "käsittelyä. Kirjattu: hyväksytty ja liitetty aikatauluun. Hylätty: ei "
             "hyväksytty. Nämä tilat eivät tarkoita, että kuljetus olisi valmis.\n\nÄlä muuta "
             "tai lähetä samaa pyyntöä uudelleen lähettämisen jälkeen. Jos tapahtuu virhe, "
             "päivitä haku ja etsi pyyntö ensin, jotta vältät kaksoiskappaleet. Kirjattu "
             "pyyntö on lukittu.",
             "Käyttöoikeus ja tarkistus\nTaloustoiminnot on varattu tasolle 7. Katso vain "
             "kirjautuneen yhteisön asiakirjoja. Kertynyt saldo on näytettyjen rivien juokseva "
             "summa, ei yksittäisen rivin summa.\n\nJos asiakirja ei aukea, tarkista, että se "
             "on olemassa, että sinulla on oikeus siihen ja että yhteys toimii. Tyhjä sivu ei "
             "todista, ettei velkaa ole.",
             "Turvallinen käyttö\nTekoäly auttaa tiedon hakemisessa; vastaus ei korvaa pyynnön "
             "vahvistamista eikä asiakirjojen tarkistamista. Tarkista summat ja päivämäärät "
             "ennen kuin toimit.\n\nSovelluksessa biometria riippuu laitteesta ja ilmoitukset "
             "käyttöoikeuksista. Verkossa käytä siellä olevia asetuksia. Jos tarvitset tukea, "
             "kerro toiminto, pyynnön tai asiakirjan numero ja virheilmoitus; älä koskaan "
             "lähetä salasanaasi.",
         }},
        {"NB",
         {
             "Før du begynner\nKontroller enheten og språket i påloggingen. Testmodus er en "
             "demonstrasjon: den sender ingen ekte forespørsler.\n\nI Agenda er registrerte "
             "frakter verken utkast eller forespørsler som fortsatt venter på validering. "
             "Juster perioden og filtrene før du konkluderer med at det ikke finnes data.",
             "Før du sender\nVelg riktig avtalt pris: avgangssted, destinasjon, godstype og "
             "pris. Mengde og antall frakter er forskjellige felt. Se over datoer og "
             "kontakter. Forslaget hopper over helger, men sjekker ikke helligdager.\n\nMed "
             "Lagre utkast kan du fortsette senere. Bekreft sender forespørselen til "
             "vurdering; det bekrefter ikke i seg selv en frakt i agendaen.",
             "Forespørselens status\nUtkast: kan fortsatt redigeres. Forespurt: sendt og "
             "venter på vurdering. Registrert: godtatt og knyttet til agendaen. Avvist: ikke "
             "godtatt. Disse statusene betyr ikke at transporten er fullført.\n\nEtter at du "
             "har sendt, må du ikke endre eller sende den samme forespørselen på nytt. Hvis "
             "noe går galt, oppdater søket og finn forespørselen først for å unngå duplikater. "
             "En registrert forespørsel er låst.",
             "Tilgang og kontroll\nDe økonomiske funksjonene er forbeholdt nivå 7. Se bare på "
             "dokumentene for enheten i påloggingen. Den akkumulerte saldoen er den løpende "
             "summen av radene som vises, ikke beløpet på én enkelt rad.\n\nHvis et dokument "
             "ikke åpnes, kontroller at det finnes, at du har tillatelse og at forbindelsen er "
             "tilgjengelig. Ikke se på en tom side som bevis på at det ikke finnes gjeld.",
             "Sikker bruk\nKI hjelper deg å finne informasjon; et svar erstatter ikke "
             "bekreftelsen av en forespørsel eller kontrollen av dokumenter. Kontroller beløp "
             "og datoer før du handler.\n\nI appen avhenger biometri av enheten, og varsler "
             "avhenger av tillatelsene. På nettet bruker du innstillingene som er "
             "tilgjengelige. Hvis du trenger hjelp, oppgi funksjonen, nummeret på "
             "forespørselen eller dokumentet og feilmeldingen; send aldri passordet ditt.",
         }},
    };
    // Stays valid until the program's static objects are destroyed, so a caller may keep the
    // reference between calls.
    return lists;
}

// A row holds ten strings: the heading, then nine descriptions in the order search, reload, menu
// sections, settings, export, back or close, this guide, next or previous control, and press the
// selected item. The rows describe what a shortcut does and never name the keys, so a different
// key combination needs no change here. A new shortcut needs a description at the same place in
// all fifteen rows.
const TextLists& HelpKeyTexts::lists() {
    // Each description here fits on one line, so every literal is a whole text and the line number
    // within a row is also its position. Two descriptions cover a pair of actions, "Go back or
    // close the page" and "Move to the next or previous control"; splitting one of them would move
    // the strings after it and needs the keys changed to match.
    static const TextLists lists{
        {"PT",
         {
             "Atalhos de teclado",
             "Procurar na página",
             "Atualizar a página",
             "Abrir as secções do menu, pela ordem do menu",
             "Abrir as definições",
             "Exportar a lista apresentada",
             "Voltar atrás ou fechar a página",
             "Abrir este guia",
             "Passar ao controlo seguinte ou anterior",
             "Ativar o botão ou a opção selecionada",
         }},
        {"GB",
         {
             "Keyboard shortcuts",
             "Search the page",
             "Reload the page",
             "Open the menu’s sections, in the menu’s order",
             "Open the settings",
             "Export the list shown",
             "Go back or close the page",
             "Open this guide",
             "Move to the next or previous control",
             "Press the selected button or option",
         }},
        {"ES",
         {
             "Atajos de teclado",
             "Buscar en la página",
             "Actualizar la página",
             "Abrir las secciones del menú, en el orden del menú",
             "Abrir los ajustes",
             "Exportar la lista mostrada",
             "Volver atrás o cerrar la página",
             "Abrir esta guía",
             "Pasar al control siguiente o anterior",
             "Activar el botón o la opción seleccionados",
         }},
        {"GL",
         {
             "Atallos de teclado",
             "Buscar na páxina",
             "Actualizar a páxina",
             "Abrir as seccións do menú, na orde do menú",
             "Abrir a configuración",
             "Exportar a lista amosada",
             "Volver atrás ou pechar a páxina",
             "Abrir esta guía",
             "Pasar ao control seguinte ou anterior",
             "Activar o botón ou a opción seleccionados",
         }},
        {"CA",
         {
             "Dreceres de teclat",
             "Cerca a la pàgina",
             "Actualitza la pàgina",
             "Obre les seccions del menú, en l’ordre del menú",
             "Obre la configuració",
             "Exporta la llista mostrada",
             "Torna enrere o tanca la pàgina",
             "Obre aquesta guia",
             "Passa al control següent o anterior",
             "Activa el botó o l’opció seleccionats",
         }},
        {"EU",
         {
             "Laster-teklak",
             "Bilatu orrian",
             "Freskatu orria",
             "Ireki menuko atalak, menuko ordenan",
             "Ireki ezarpenak",
             "Esportatu erakutsitako zerrenda",
             "Itzuli atzera edo itxi orria",
             "Ireki gida hau",
             "Joan hurrengo edo aurreko kontrolera",
             "Aktibatu hautatutako botoia edo aukera",
         }},
        {"FR",
         {
             "Raccourcis clavier",
             "Rechercher dans la page",
             "Actualiser la page",
             "Ouvrir les sections du menu, dans l’ordre du menu",
             "Ouvrir les paramètres",
             "Exporter la liste affichée",
             "Revenir en arrière ou fermer la page",
             "Ouvrir ce guide",
             "Passer au contrôle suivant ou précédent",
             "Activer le bouton ou l’option sélectionnés",
         }},
        {"DE",
         {
             "Tastenkürzel",
             "Auf der Seite suchen",
             "Seite neu laden",
             "Die Bereiche des Menüs in seiner Reihenfolge öffnen",
             "Einstellungen öffnen",
             "Angezeigte Liste exportieren",
             "Zurück oder Seite schließen",
             "Diese Anleitung öffnen",
             "Zum nächsten oder vorherigen Element wechseln",
             "Ausgewählte Schaltfläche oder Option betätigen",
         }},
        {"IT",
         {
             "Scorciatoie da tastiera",
             "Cerca nella pagina",
             "Aggiorna la pagina",
             "Apri le sezioni del menu, nell’ordine del menu",
             "Apri le impostazioni",
             "Esporta l’elenco mostrato",
             "Torna indietro o chiudi la pagina",
             "Apri questa guida",
             "Passa al controllo successivo o precedente",
             "Attiva il pulsante o l’opzione selezionati",
         }},
        {"NL",
         {
             "Sneltoetsen",
             "Zoeken op de pagina",
             "Pagina vernieuwen",
             "De onderdelen van het menu openen, in de volgorde van het menu",
             "Instellingen openen",
             "Getoonde lijst exporteren",
             "Teruggaan of de pagina sluiten",
             "Deze handleiding openen",
             "Naar het volgende of vorige element gaan",
             "De geselecteerde knop of optie activeren",
         }},
        {"GA",
         {
             "Aicearraí méarchláir",
             "Cuardaigh ar an leathanach",
             "Athnuaigh an leathanach",
             "Oscail codanna an roghchláir, in ord an roghchláir",
             "Oscail na socruithe",
             "Easpórtáil an liosta a thaispeántar",
             "Téigh siar nó dún an leathanach",
             "Oscail an treoir seo",
             "Téigh go dtí an chéad rialtán eile nó go dtí an ceann roimhe",
             "Brúigh an cnaipe nó an rogha roghnaithe",
         }},
        {"SV",
         {
             "Kortkommandon",
             "Sök på sidan",
             "Läs in sidan igen",
             "Öppna menyns avsnitt i menyns ordning",
             "Öppna inställningarna",
             "Exportera listan som visas",
             "Gå tillbaka eller stäng sidan",
             "Öppna den här guiden",
             "Gå till nästa eller föregående kontroll",
             "Aktivera den markerade knappen eller alternativet",
         }},
        {"DA",
         {
             "Tastaturgenveje",
             "Søg på siden",
             "Genindlæs siden",
             "Åbn menuens afsnit i menuens rækkefølge",
             "Åbn indstillingerne",
             "Eksportér den viste liste",
             "Gå tilbage eller luk siden",
             "Åbn denne vejledning",
             "Gå til næste eller forrige kontrol",
             "Aktivér den valgte knap eller indstilling",
         }},
        {"FI",
         {
             "Pikanäppäimet",
             "Hae sivulta",
             "Lataa sivu uudelleen",
             "Avaa valikon osiot valikon järjestyksessä",
             "Avaa asetukset",
             "Vie näytetty luettelo",
             "Palaa takaisin tai sulje sivu",
             "Avaa tämä opas",
             "Siirry seuraavaan tai edelliseen säätimeen",
             "Aktivoi valittu painike tai vaihtoehto",
         }},
        {"NB",
         {
             "Hurtigtaster",
             "Søk på siden",
             "Last inn siden på nytt",
             "Åpne menyens deler i menyens rekkefølge",
             "Åpne innstillingene",
             "Eksporter listen som vises",
             "Gå tilbake eller lukk siden",
             "Åpne denne veiledningen",
             "Gå til neste eller forrige kontroll",
             "Aktiver den valgte knappen eller valget",
         }},
    };
    // Separate from the guide and note tables, so asking for the shortcut list does not build the
    // much longer guide texts, and the reverse holds too.
    return lists;
}

}  // namespace carvela
