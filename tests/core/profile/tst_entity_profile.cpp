/*
 * Pins down the profile service from both ends: the exact bytes of the request it builds and the
 * EntityProfile it reads out of an answer. An answer is XML whose Profile element holds a second
 * document as escaped text, so readAnswer wraps an inner record, parsed turns the result into an
 * XmlDocument, and readProfile has to parse once more inside. Table slots cover the flag
 * spellings, the error codes and the editable and pending rules; the others trace a fixture of
 * their own. The slots share just the helpers and the constant record, so they do not depend on
 * their order.
 */
#include "carvela/build_settings.h"
#include "core/backoffice/xml_document.h"
#include "core/i18n/languages.h"
#include "core/profile/entity_profile.h"
#include "core/profile/entity_profile_service.h"
#include "core/profile/entity_profile_texts.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_entity_profile {

using namespace carvela;

namespace {

// Throws a plain runtime_error for a broken fixture, so a typo in the outer test XML cannot pass
// for the FormatFailure that nestedDocumentFailures expects from the inner document.
XmlDocument parsed(const QString& text) {
    auto document = XmlDocument::parse(text);
    if (!document) {
        throw std::runtime_error("test document is not XML");
    }
    return *document;
}

// A read answer whose Profile holds inner as escaped text.
QString readAnswer(const QString& inner, const QString& canEdit = QStringLiteral("1"),
                   const QString& error = QStringLiteral("0")) {
    // The ampersand has to go first: done second, it would escape the "&" of each fresh "&lt;" and
    // give "&amp;lt;". The ">" may stay as it is in XML text.
    QString escaped = inner;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return QStringLiteral(
               "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<soap:Body><MobResponse><MobResult><Error>") +
           error + QStringLiteral("</Error><Name> Mercearias &amp; Cª </Name><CanEdit>") + canEdit +
           QStringLiteral("</CanEdit><Profile>") + escaped +
           QStringLiteral("</Profile></MobResult></MobResponse></soap:Body></soap:Envelope>");
}

// Text in here is escaped twice once readAnswer has wrapped it: "&lt;" travels as "&amp;lt;", the
// outer parse gives back "&lt;" and the inner parse "<". The gaps are deliberate test cases: A-1
// has no Morada2, the email number no Extension and C-2 no Numbers.
const QString kRecord = QStringLiteral(
    "<?xml version=\"1.0\"?><Entidade><RequestOnly>1</RequestOnly><Pending>0</Pending>"
    "<Addresses>"
    "<Address><Id>A-1</Id><Version>3</Version><Editable>true</Editable>"
    "<Morada1> Rua do Açúcar </Morada1><Numero>88</Numero><Localidade>Lisboa</Localidade>"
    "<Codigo_Postal>1950-010</Codigo_Postal><Descricao_Postal>Lisboa</Descricao_Postal></Address>"
    "<Address><Id>A-2</Id><Version>1</Version><Editable>False</Editable><Morada1>x</Morada1></"
    "Address>"
    "</Addresses><Contacts>"
    "<Contact><Id>C-1</Id><Version>2</Version><Name>Ana &lt;&amp;&gt; "
    "😀</Name><Editable>1</Editable>"
    "<Numbers><Number><Type>Tel</Type><Kind>phone</Kind><Version>1</Version>"
    "<Value>+351 21</Value><Extension>214</Extension></Number>"
    "<Number><Type>E_Mail</Type><Kind>email</Kind><Version>4</Version><Value>a@b.pt</Value>"
    "</Number></Numbers></Contact>"
    "<Contact><Id>C-2</Id><Version>1</Version><Name>Compras</Name><Editable>0</Editable></Contact>"
    "</Contacts></Entidade>");

}  // namespace

// Qt Test calls the private slots by itself and runs a slot once per row of the slot with the same
// name plus _data. The class has no fields, so nothing carries over from one slot to the next.
class TestEntityProfile : public QObject {
    Q_OBJECT
private slots:
    // Only 1 and the word true in these three casings count as set. Blanks are not trimmed, so "
    // 1" and "true " are false, like any other text here.
    void flags_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("blank around one") << " 1" << false;
        QTest::newRow("blank around true") << "true " << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("false") << "False" << false;
    }
    void flags() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(profileFlag(text), expected);
    }

    // Exact bytes of a proposal with letters of several languages, an emoji and markup.
    void envelopeVariantByteForByte() {
        // Holds both kinds of empty element: Addresses and Numbers are parents without children,
        // Extension is a value with empty text. They are written differently, as <Addresses/> and
        // <Extension></Extension>.
        ProfileElement proposal = ProfileElement::parent(
            QStringLiteral("Profile"),
            {ProfileElement::parent(QStringLiteral("Addresses")),
             ProfileElement::parent(
                 QStringLiteral("Contacts"),
                 {ProfileElement::parent(
                     QStringLiteral("Contact"),
                     {profileElement(QStringLiteral("Id"), QStringLiteral("C-1")),
                      profileElement(QStringLiteral("Name"),
                                     QStringLiteral("Gonçalo Ó Súilleabháin <&> Åsa 😀]]>")),
                      profileElement(QStringLiteral("Extension"), QString()),
                      ProfileElement::parent(QStringLiteral("Numbers"))})})});
        // The session key has its own escaping: its é goes out as the raw UTF-8 bytes C3 A9, while
        // the same kind of letter in the proposal becomes a decimal reference. The number ends up
        // in ComId after "profile-".
        const QByteArray body =
            EntityProfileService::envelope(QStringLiteral("Trans.Profile.Save"), proposal,
                                           QStringLiteral("k&ey<é"), 1710000000123456);
        // In the proposal text ">" stays bare after "&amp;" but is escaped in "]]>", which XML
        // does not allow in text. The emoji is two UTF-16 units in a QString and must still give
        // one reference, &#128512;, not one per surrogate.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<soap:Body><Mob xmlns=\"" +
            QByteArray(build::serviceNamespace) +
            "\"><Session>k&amp;ey&lt;\xC3\xA9</Session><job>"
            "<xml xmlns=\"\" ComId=\"profile-1710000000123456\">"
            "<Action>Trans.Profile.Save</Action><Profile><Addresses/><Contacts><Contact>"
            "<Id>C-1</Id><Name>Gon&#231;alo &#211; S&#250;illeabh&#225;in &lt;&amp;> &#197;sa "
            "&#128512;]]&gt;</Name><Extension></Extension><Numbers/></Contact></Contacts></Profile>"
            "</xml></job></Mob></soap:Body></soap:Envelope>";
        QCOMPARE(body, expected);
    }

    void readEnvelopeHasTheActionOnly() {
        // Without a proposal the Profile element is left out altogether, and an empty session
        // still gets its element.
        const QByteArray body = EntityProfileService::envelope(QStringLiteral("Trans.Profile.Read"),
                                                               std::nullopt, QString(), 42);
        QVERIFY(
            body.endsWith("<Session></Session><job><xml xmlns=\"\" ComId=\"profile-42\">"
                          "<Action>Trans.Profile.Read</Action></xml></job></Mob></soap:Body>"
                          "</soap:Envelope>"));
        // The one line break is the one after the XML declaration; everything from the Envelope on
        // is a single line.
        QCOMPARE(body.count('\n'), 1);
        // Plain ASCII goes as it is; the control characters of the wire rule first.
        QCOMPARE(decimalReferences(QStringLiteral("abc\u0085d")), QStringLiteral("abc&#133;d"));
    }

    // The rows fix how several Error elements combine. Blanks around a code are dropped, a zero
    // does not end the search (0 then 2 is readOnly), and an element equal to the session is
    // passed over. With no usable Error left the answer counts as failed, never as success. Codes
    // without a name of their own fall back to loadError for a read and saveError for a save.
    void errorCodes_data() {
        QTest::addColumn<QString>("errors");  // Error elements of a 200 answer
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");  // "" for success
        const QString read = QStringLiteral("Trans.Profile.Read");
        const QString save = QStringLiteral("Trans.Profile.Save");
        QTest::newRow("zero") << "<Error>0</Error>" << save << "";
        QTest::newRow("zero with blanks") << "<Error> 0 </Error>" << save << "";
        QTest::newRow("no Error read") << "" << read << "loadError";
        QTest::newRow("no Error save") << "" << save << "saveError";
        QTest::newRow("only blank") << "<Error> </Error>" << save << "saveError";
        QTest::newRow("2") << "<Error>0</Error><Error>2</Error>" << save << "readOnly";
        QTest::newRow("3") << "<Error>3</Error>" << save << "conflict";
        QTest::newRow("4") << "<Error> 4 </Error>" << save << "invalid";
        QTest::newRow("5") << "<Error>5</Error>" << save << "shared";
        QTest::newRow("7") << "<Error>7</Error>" << save << "pending";
        QTest::newRow("7 on a read") << "<Error>7</Error>" << read << "pending";
        QTest::newRow("other code read")
            << "<Error>9</Error><Error>0</Error>" << read << "loadError";
        QTest::newRow("text save") << "<Error>Boom</Error>" << save << "saveError";
        // The session passed by errorCodes is S-1, so the first Error is skipped and the 0 after
        // it makes this a success; in the next row the 3 decides.
        QTest::newRow("session ignored") << "<Error>S-1</Error><Error>0</Error>" << save << "";
        QTest::newRow("session then code")
            << "<Error>S-1</Error><Error>3</Error>" << save << "conflict";
        // A faultstring with text fails the answer although Error is 0, and gives saveError even
        // for a read. An empty one is ignored.
        QTest::newRow("fault") << "<Error>0</Error><faultstring>x</faultstring>" << read
                               << "saveError";
        QTest::newRow("empty fault") << "<Error>0</Error><faultstring></faultstring>" << read << "";
    }
    void errorCodes() {
        // QFETCH looks a column up by the variable's name, so these names and types must match the
        // addColumn calls above.
        QFETCH(QString, errors);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        const XmlDocument answer = parsed(QStringLiteral("<r>") + errors + QStringLiteral("</r>"));
        const auto code =
            EntityProfileService::answerFailure(answer, action, QStringLiteral("S-1"));
        // No failure comes as an empty optional, which value_or turns into a null QString; that
        // compares equal to the "" of the success rows.
        QCOMPARE(code.value_or(QString()), expected);
    }

    void nestedDocumentIsRead() {
        // Two parses happen here: parsed reads the envelope, readProfile then takes the text of
        // Profile and parses it as a document.
        const EntityProfile p = EntityProfileService::readProfile(parsed(readAnswer(kRecord)));
        QCOMPARE(p.name, QStringLiteral(" Mercearias & Cª "));  // untrimmed
        // Needs both CanEdit 1 from the envelope and RequestOnly 1 from the record.
        QVERIFY(p.editable);
        QVERIFY(!p.pending);
        QCOMPARE(p.addresses.size(), 2);
        const EntityAddress& a = p.addresses[0];
        QCOMPARE(a.id, QStringLiteral("A-1"));
        QCOMPARE(a.version, QStringLiteral("3"));
        QVERIFY(a.editable);
        // The record gives five value elements for A-1; the sixth entry is the absent Morada2 with
        // empty text. Entries keep their place whichever elements are missing, so an index always
        // means the same field.
        QCOMPARE(a.values.size(), 6);
        QCOMPARE(a.values[0],
                 qMakePair(QStringLiteral("Morada1"), QStringLiteral(" Rua do Açúcar ")));
        QCOMPARE(a.values[2], qMakePair(QStringLiteral("Morada2"), QString()));  // missing element
        QCOMPARE(a.values[5].first, QStringLiteral("Descricao_Postal"));
        QVERIFY(!p.addresses[1].editable);
        QCOMPARE(p.contacts.size(), 2);
        const EntityContact& c = p.contacts[0];
        // The characters < & > come out bare after both rounds of unescaping, and the emoji
        // survives them.
        QCOMPARE(c.name, QStringLiteral("Ana <&> 😀"));
        QVERIFY(c.editable);
        QCOMPARE(c.numbers.size(), 2);
        QCOMPARE(c.numbers[0].extension, QStringLiteral("214"));
        QCOMPARE(c.numbers[1].kind, QStringLiteral("email"));
        QCOMPARE(c.numbers[1].version, QStringLiteral("4"));
        QCOMPARE(c.numbers[1].extension, QString());
        QVERIFY(p.contacts[1].numbers.isEmpty());  // no Numbers element
    }

    // Ids are compared within one list only: the third address is dropped for repeating A-1, yet
    // the contact A-1 stays although an address has that Id. Numbers within a contact are told
    // apart by Type, so Tel, Movel, Tel leaves Tel with value 1 and Movel.
    void aRepeatedIdKeepsTheFirstItem() {
        const QString record = QStringLiteral(
            "<E><RequestOnly>1</RequestOnly><Addresses>"
            "<Address><Id>A-1</Id><Version>1</Version><Morada1>first</Morada1></Address>"
            "<Address><Id>A-2</Id><Morada1>other</Morada1></Address>"
            "<Address><Id>A-1</Id><Version>9</Version><Morada1>later</Morada1></Address>"
            "</Addresses><Contacts>"
            "<Contact><Id>A-1</Id><Name>same Id as an address</Name><Numbers>"
            "<Number><Type>Tel</Type><Value>1</Value></Number>"
            "<Number><Type>Movel</Type><Value>2</Value></Number>"
            "<Number><Type>Tel</Type><Value>3</Value></Number></Numbers></Contact>"
            "<Contact><Id>A-1</Id><Name>later</Name></Contact>"
            "</Contacts></E>");
        const EntityProfile p = EntityProfileService::readProfile(parsed(readAnswer(record)));
        QCOMPARE(p.addresses.size(), 2);
        QCOMPARE(p.addresses[0].value(u"Morada1"), QStringLiteral("first"));
        // The version has to come from the same item as the values: 1 from the first A-1, not 9
        // from the later one.
        QCOMPARE(p.addresses[0].version, QStringLiteral("1"));
        QCOMPARE(p.addresses[1].id, QStringLiteral("A-2"));
        QCOMPARE(p.contacts.size(), 1);
        QCOMPARE(p.contacts[0].name, QStringLiteral("same Id as an address"));
        QCOMPARE(p.contacts[0].numbers.size(), 2);
        QCOMPARE(p.contacts[0].numbers[0].value, QStringLiteral("1"));
        QCOMPARE(p.contacts[0].numbers[1].type, QStringLiteral("Movel"));
    }

    // A missing or empty Id is no key, so such items never count as repeats of one another. Of the
    // four addresses just the second A-1 goes, which leaves three.
    void itemsWithoutAnIdAreAllKept() {
        const QString record = QStringLiteral(
            "<E><RequestOnly>1</RequestOnly><Addresses>"
            "<Address><Morada1>no Id</Morada1></Address>"
            "<Address><Id></Id><Morada1>empty Id</Morada1></Address>"
            "<Address><Id>A-1</Id><Morada1>first</Morada1></Address>"
            "<Address><Id>A-1</Id><Morada1>repeated</Morada1></Address>"
            "</Addresses><Contacts>"
            "<Contact><Name>one</Name></Contact><Contact><Name>two</Name></Contact>"
            "</Contacts></E>");
        const EntityProfile p = EntityProfileService::readProfile(parsed(readAnswer(record)));
        QCOMPARE(p.addresses.size(), 3);
        QCOMPARE(p.addresses[0].value(u"Morada1"), QStringLiteral("no Id"));
        QCOMPARE(p.addresses[1].value(u"Morada1"), QStringLiteral("empty Id"));
        QCOMPARE(p.addresses[2].value(u"Morada1"), QStringLiteral("first"));
        QCOMPARE(p.contacts.size(), 2);
        QCOMPARE(p.contacts[1].name, QStringLiteral("two"));
    }

    // Editable takes both flags: either one missing or off is enough to lose it. Pending is read
    // on its own and does not switch editing off, as the last row shows.
    void nestedDocumentFlags_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("canEdit");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("pending");
        QTest::newRow("both") << "<E><RequestOnly>1</RequestOnly></E>"
                              << "1" << true << false;
        QTest::newRow("RequestOnly missing") << "<E/>"
                                             << "1" << false << false;
        QTest::newRow("RequestOnly false") << "<E><RequestOnly>false</RequestOnly></E>"
                                           << "1" << false << false;
        QTest::newRow("CanEdit 0") << "<E><RequestOnly>1</RequestOnly></E>"
                                   << "0" << false << false;
        QTest::newRow("pending") << "<E><RequestOnly>true</RequestOnly><Pending>1</Pending></E>"
                                 << "true" << true << true;
    }
    void nestedDocumentFlags() {
        QFETCH(QString, record);
        QFETCH(QString, canEdit);
        QFETCH(bool, editable);
        QFETCH(bool, pending);
        const EntityProfile p =
            EntityProfileService::readProfile(parsed(readAnswer(record, canEdit)));
        QCOMPARE(p.editable, editable);
        QCOMPARE(p.pending, pending);
        // A record without Addresses or Contacts gives empty lists rather than a failure.
        QVERIFY(p.addresses.isEmpty());
        QVERIFY(p.contacts.isEmpty());
    }

    void nestedDocumentFailures() {
        // No Profile at all, or an empty one: loadError.
        for (const QString& answer :
             {QStringLiteral("<r><Error>0</Error><Name>x</Name></r>"), readAnswer(QString())}) {
            // Caught by hand rather than with the macro used below, because the code inside the
            // failure has to be checked as well as its type.
            try {
                EntityProfileService::readProfile(parsed(answer));
                QFAIL("no failure");
            } catch (const EntityProfileFailure& failure) {
                QCOMPARE(failure.code(), QStringLiteral("loadError"));
            }
        }
        // Broken inner XML, an unknown entity or a document type: the parse failure itself.
        for (const QString& inner :
             {QStringLiteral("<E><Addresses></E>"), QStringLiteral("<E>&nbsp;</E>"),
              QStringLiteral("<!DOCTYPE E [<!ENTITY x 'y'>]><E>&x;</E>"),
              QStringLiteral("just text")}) {
            // readAnswer escapes the inner text, so the envelope itself parses: "&nbsp;" travels
            // as "&amp;nbsp;". The failure can thus come only from the second parse, and it must
            // reach the caller as it is, not turned into loadError.
            QVERIFY_THROWS_EXCEPTION(FormatFailure,
                                     EntityProfileService::readProfile(parsed(readAnswer(inner))));
        }
    }

    // Names match without their prefix, so x:Name is found before the plain Name. The text of
    // nested elements is joined in order: " A ", "B" and " " make " A B ", with the outer blanks
    // kept.
    void fieldIsUntrimmedAndLocal() {
        const XmlDocument answer = parsed(QStringLiteral(
            "<a xmlns:x=\"urn:x\"><x:Name> A <b>B</b> </x:Name><Name>second</Name></a>"));
        QCOMPARE(EntityProfileService::field(answer, u"Name"), QStringLiteral(" A B "));
        // An element that is not there reads as empty text, not as a failure.
        QCOMPARE(EntityProfileService::field(answer, u"Missing"), QString());
        QCOMPARE(profileValue(answer, answer.root(), u"Name"), QStringLiteral(" A B "));
    }

    void textsAreCompleteInEveryLanguage() {
        // Completeness: tst_text_tables walks every registered table.
        QCOMPARE(EntityProfileTexts(QStringLiteral("US"))["title"],
                 QStringLiteral("Pedir alteração dos meus dados"));
        QCOMPARE(EntityProfileTexts(QStringLiteral("GB"))["conflict"],
                 QStringLiteral("The details have changed. Refresh the page before sending."));
        // Every failure code has a text.
        for (const char* code :
             {"loadError", "saveError", "readOnly", "conflict", "invalid", "shared", "pending"}) {
            // These are the codes that errorCodes and nestedDocumentFailures expect. The list is
            // kept by hand, so a new failure code must be added here to have its text checked.
            QVERIFY(EntityProfileTexts::keyNames().contains(QLatin1String(code)));
        }
    }
};

CARVELA_TEST_GUILESS_MAIN(TestEntityProfile)
}  // namespace tst_entity_profile
#include "tst_entity_profile.moc"
