// The assistant's rules without a network: the question, the locale, line
// splitting, answer lines, the rating envelope and the captions.
#include "carvela/build_settings.h"
#include "core/assistant/line_splitter.h"
#include "core/assistant/tessel_answer.h"
#include "core/assistant/tessel_markup.h"
#include "core/assistant/tessel_service.h"
#include "core/assistant/tessel_table_model.h"
#include "core/assistant/tessel_texts.h"
#include "core/i18n/languages.h"
#include "support/test_main.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

namespace tst_tessel_rules {

using namespace carvela;

namespace {

// Feeds fixed inputs to the assistant's functions and compares the results exactly: request bodies
// and envelopes as bytes, stream chunks as lines, JSON as answers, and markup as text and table
// rows. Where a slot has a partner ending in _data, QTest runs it once for each row the partner
// adds, and QFETCH reads the columns by name. Many tests start from usableSession, and its values
// reappear in the expected texts, so the two must change together. Each test builds its own
// objects and none depends on another having run.
const QString kKey = QStringLiteral("3f2c8a10-5b7e-4c1d-9a2b-0c4d5e6f7a8b");

// The spaces around some values are deliberate. The question body must trim them, giving "42" and
// "ATL01", while the rating parameters must keep them, giving " 42 " and " ATL01 ".
Session usableSession() {
    return Session({{"User", " 42 "},
                    {"Empresa", " ATL01 "},
                    {"Sessao", " " + kKey + " "},
                    {"Level", "7"},
                    {"Server", " srv1 "},
                    {"Lingua", "en-GB"},
                    {"Email", "ana@cliente.example"}});
}

// JSON that does not parse gives an empty object, so a typing error in a row behaves like "{}".
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

}  // namespace

class TestTesselRules : public QObject {
    Q_OBJECT
private slots:
    // An address left empty is the build's, so a rating never goes to the
    // back office's endpoint (what an empty job endpoint would mean).
    void anEmptyEndpointIsTheBuilds() {
        // The service is only constructed and asked for its addresses; nothing is sent to this
        // one.
        const QUrl stream(QStringLiteral("https://127.0.0.1:1/stream"));
        // Only the second address is empty, which shows that each falls back on its own and the
        // given stream address is kept.
        const TesselService service({}, {}, {stream, QUrl()});
        QCOMPARE(service.endpoints().stream, stream);
        QCOMPARE(service.endpoints().feedback, QUrl(QString::fromUtf8(build::feedbackEndpoint)));
        // Without this, the comparison above would also pass if the build's address were empty.
        QVERIFY(!service.endpoints().feedback.isEmpty());
        QCOMPARE(TesselService().endpoints().stream,
                 QUrl(QString::fromUtf8(build::assistantEndpoint)));
    }

    // Compares bytes rather than parsed JSON, which would hide a change in key order or escaping.
    // The level is sent as text, file_id as null and modo_teste as a boolean.
    void questionBodyInOrder() {
        // The question holds a quote, a line end and a backslash, which must be escaped, and an
        // accented letter, which must stay as its two UTF-8 bytes.
        const QByteArray body = TesselService::encode(
            TesselService::questionBody(usableSession(), "Olá \"x\"\n\\", "medio"));
        QCOMPARE(body, QByteArray("{\"prompt\":\"Ol\xC3\xA1 \\\"x\\\"\\n\\\\\",\"user\":\"42\","
                                  "\"empresa\":\"ATL01\",\"sessao\":\"") +
                           kKey.toLatin1() +
                           "\",\"nivel\":\"7\",\"servidor\":\"srv1\",\"lingua\":\"en-GB\","
                           "\"modulo\":\"Transportes\",\"programa\":\"Nortiva\",\"modelo\":"
                           "\"medio\",\"quem\":\"app_carvela\",\"query\":\"\",\"file_id\":null,"
                           "\"ficheiro\":\"\",\"humor\":\"0\",\"modo_teste\":false}");
        // A control character is escaped too, and the result is valid JSON.
        const QByteArray control =
            TesselService::encode(TesselService::questionBody(usableSession(), "a\x01", "rapido"));
        QVERIFY(control.contains("\"a\\u0001\""));
        QVERIFY(QJsonDocument::fromJson(control).isObject());
    }

    // Each row changes at most one value of the usable session, so a refusal can be traced to that
    // value or to the model.
    void questionBodyChecks_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");  // "<absent>" removes the key
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("failure");  // empty: accepted
        const QString ended = TesselService::sessionEnded();
        QTest::newRow("usable") << ""
                                << ""
                                << "rapido"
                                << "";
        // With the next three rows this fixes the range: 0 and 8 are accepted, 9 and -1 are
        // refused.
        QTest::newRow("level 0") << "Level"
                                 << "0"
                                 << "rapido"
                                 << "";
        QTest::newRow("level 8") << "Level"
                                 << "8"
                                 << "medio"
                                 << "";
        QTest::newRow("level 9") << "Level"
                                 << "9"
                                 << "rapido" << ended;
        QTest::newRow("level -1") << "Level"
                                  << "-1"
                                  << "rapido" << ended;
        QTest::newRow("level text") << "Level"
                                    << "x"
                                    << "rapido" << ended;
        QTest::newRow("level absent") << "Level"
                                      << "<absent>"
                                      << "rapido" << ended;
        // A number is not enough: 0 is refused just like text.
        QTest::newRow("user 0") << "User"
                                << "0"
                                << "rapido" << ended;
        QTest::newRow("user text") << "User"
                                   << "ana"
                                   << "rapido" << ended;
        QTest::newRow("user absent") << "User"
                                     << "<absent>"
                                     << "rapido" << ended;
        // Two spaces are not empty as stored, so this row fails if the check is made before
        // trimming.
        QTest::newRow("company blank") << "Empresa"
                                       << "  "
                                       << "rapido" << ended;
        QTest::newRow("server absent") << "Server"
                                       << "<absent>"
                                       << "rapido" << ended;
        QTest::newRow("key not a guid") << "Sessao"
                                        << "3f2c8a10-5b7e-4c1d-9a2b"
                                        << "rapido" << ended;
        // Hexadecimal digits in capitals are accepted as well.
        QTest::newRow("key upper case") << "Sessao" << kKey.toUpper() << "rapido"
                                        << "";
        // The first line alone is a valid key; the check must cover the whole value, not stop at
        // the line end.
        QTest::newRow("key with a line end") << "Sessao" << kKey + "\nx"
                                             << "rapido" << ended;
        QTest::newRow("unknown model") << ""
                                       << ""
                                       << "lento" << TesselService::invalidModel();
        // Both the session and the model are wrong here, and the session's message must win.
        QTest::newRow("session before model") << "Level"
                                              << "9"
                                              << "lento" << ended;
    }
    void questionBodyChecks() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, model);
        QFETCH(QString, failure);
        Session session = usableSession();
        // Rows with an empty key take neither branch and use the session unchanged.
        if (value == "<absent>") {
            QList<Session::Entry> entries = session.entries();
            entries.removeIf([&](const Session::Entry& e) { return e.first == key; });
            session = Session(entries);
        } else if (!key.isEmpty()) {
            session = session.with(key, value);
        }
        try {
            const TesselQuestion body = TesselService::questionBody(session, "q", model);
            // Getting here means nothing was thrown, which is right only for rows without an
            // expected failure.
            QVERIFY2(failure.isEmpty(), "accepted a Session or model it should refuse");
            // The 16 entries are those spelled out in questionBodyInOrder.
            QCOMPARE(body.size(), 16);
        } catch (const TesselException& e) {
            // This also catches a wrong refusal: in a row that should be accepted, the message is
            // compared with an empty text.
            QCOMPARE(e.message(), failure);
        }
    }

    void localePerLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tag");
        // "BR" gives pt-BR, but the full tag "pt-BR" gives pt-PT; "US" and "en-US" both give
        // en-US. Empty and unknown values, such as "XX" and "ja-JP", end at pt-PT.
        const char* rows[][2] = {
            {"PT", "pt-PT"}, {"BR", "pt-BR"},    {"pt-BR", "pt-PT"}, {"ES", "es-ES"},
            {"GL", "gl-ES"}, {"CA", "ca-ES"},    {"EU", "eu-ES"},    {"FR", "fr-FR"},
            {"DE", "de-DE"}, {"IT", "it-IT"},    {"NL", "nl-NL"},    {"GA", "ga-IE"},
            {"SV", "sv-SE"}, {"DA", "da-DK"},    {"FI", "fi-FI"},    {"NB", "nb-NO"},
            {"GB", "en-GB"}, {"US", "en-US"},    {"en-US", "en-US"}, {"", "pt-PT"},
            {"XX", "pt-PT"}, {"ja-JP", "pt-PT"},
        };
        for (const auto& row : rows) {
            // The empty language gets a row name of its own so that it can be recognised in the
            // test output.
            QTest::newRow(row[0][0] ? row[0] : "empty") << row[0] << row[1];
        }
    }
    void localePerLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, tag);
        QCOMPARE(TesselService::locale(language), tag);
    }

    // Unlike a missing user, level or server, a missing language does not refuse the question.
    void absentLanguageAsksInPortuguese() {
        QList<Session::Entry> entries = usableSession().entries();
        entries.removeIf([](const Session::Entry& e) { return e.first == "Lingua"; });
        const TesselQuestion body = TesselService::questionBody(Session(entries), "q", "rapido");
        // Entry 6 is "lingua", after prompt, user, empresa, sessao, nivel and servidor.
        QCOMPARE(body[6].second.toString(), QStringLiteral("pt-PT"));
    }

    // LF, CR LF and a lone CR all end a line. The hard part is a CR at the end of a chunk: the
    // line is complete, but an LF opening the next chunk still belongs to it.
    void lineSplitting_data() {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<QByteArrayList>("lines");
        using L = QByteArrayList;
        QTest::newRow("LF") << L{"a\nb\n"} << L{"a", "b"};
        QTest::newRow("CR LF") << L{"a\r\nb\r\n"} << L{"a", "b"};
        QTest::newRow("CR alone") << L{"a\rb\r"} << L{"a", "b"};
        // The LF that opens the second chunk completes the CR LF after "a", and the third chunk
        // does the same after "b". Counting either one again would add an empty line.
        QTest::newRow("CR LF split across chunks") << L{"a\r", "\nb\r", "\n"} << L{"a", "b"};
        QTest::newRow("CR at a chunk end, then a line") << L{"a\r", "b\n"} << L{"a", "b"};
        // The empty chunk must not make the splitter forget the CR before it.
        QTest::newRow("CR, empty chunk, LF") << L{"a\r", "", "\nb\n"} << L{"a", "b"};
        // After "a", the second LF and the CR LF each end an empty line, and the single space is
        // kept as a line of its own.
        QTest::newRow("blank lines kept") << L{"a\n\n\r\n \nb\n"} << L{"a", "", "", " ", "b"};
        // "b" has no line end, so it comes from finish and not from feed.
        QTest::newRow("trailing line without end") << L{"a\nb"} << L{"a", "b"};
        QTest::newRow("line across many chunks")
            << L{"{\"re", "spo", "sta\"", ":1}", "\n"} << L{"{\"resposta\":1}"};
        QTest::newRow("byte by byte") << L{"x", "y", "\r", "\n", "z"} << L{"xy", "z"};
        QTest::newRow("two CR are two lines") << L{"a\r\rb"} << L{"a", "", "b"};
        // Only CR followed by LF is a pair. Here LF ends "a" and CR ends an empty line.
        QTest::newRow("LF CR are two line ends") << L{"a\n\rb"} << L{"a", "", "b"};
        // With no input, finish must give nothing rather than an empty line.
        QTest::newRow("nothing") << L{} << L{};
    }
    void lineSplitting() {
        QFETCH(QByteArrayList, chunks);
        QFETCH(QByteArrayList, lines);
        // The limit is far above the longest row, so it plays no part here.
        LineSplitter splitter(1024);
        QByteArrayList out;
        for (const QByteArray& chunk : chunks) {
            out << splitter.feed(chunk);
        }
        // Holds a value only when text was left after the last line end.
        if (auto last = splitter.finish()) {
            out << *last;
        }
        QCOMPARE(out, lines);
    }

    void lineSplittingCapsTheLine() {
        // Whether the line grows in one chunk or over many, the cap holds.
        LineSplitter one(8);
        // Eight bytes are exactly the limit; the line end is not counted, and a ninth byte throws.
        QCOMPARE(one.feed("12345678\n"), QByteArrayList{"12345678"});
        QVERIFY_THROWS_EXCEPTION(LineSplitter::LineTooLong, one.feed("123456789\n"));
        LineSplitter many(8);
        many.feed("1234");
        many.feed("5678");
        // The ninth byte throws although no line end has arrived, so an endless line is stopped
        // while it is still growing.
        QVERIFY_THROWS_EXCEPTION(LineSplitter::LineTooLong, many.feed("9"));
    }

    void fromJson_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("requestId");  // "<none>" for none
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("documents");  // label|url
        // The label expected wherever an attachment brings none that can be used.
        const QString d = TesselAnswer::defaultDocumentLabel();
        // The spaces around the answer text are kept; only addresses are trimmed.
        QTest::newRow("plain")
            << QByteArray("{\"resposta\":\"  Olá  \",\"request_id\":\"r1\",\"tipo\":\"resposta\"}")
            << "  Olá  "
            << "r1"
            << "resposta" << QStringList{};
        QTest::newRow("nothing") << QByteArray("{}") << ""
                                 << "<none>"
                                 << "<none>" << QStringList{};
        // Null is treated like a missing key throughout, and is not turned into the text "null".
        QTest::newRow("nulls") << QByteArray(
                                      "{\"resposta\":null,\"request_id\":null,\"tipo\":null,"
                                      "\"attachments\":null,\"document_url\":null}")
                               << ""
                               << "<none>"
                               << "<none>" << QStringList{};
        // Numbers and booleans are taken over as text instead of being dropped.
        QTest::newRow("numbers in text form")
            << QByteArray("{\"resposta\":12,\"request_id\":7,\"tipo\":true}") << "12"
            << "7"
            << "true" << QStringList{};
        // The second address equals the first once trimmed, and document_url repeats it again. Two
        // documents remain, and the first one keeps its label "CMR".
        QTest::newRow("duplicate urls")
            << QByteArray(
                   "{\"attachments\":[{\"url\":\"https://f/a.pdf\",\"label\":\"CMR\"},{\"url\":\" "
                   "https://f/a.pdf "
                   "\"},{\"url\":\"https://f/b.pdf\"}],\"document_url\":\"https://f/a.pdf\"}")
            << ""
            << "<none>"
            << "<none>" << QStringList{"CMR|https://f/a.pdf", d + "|https://f/b.pdf"};
        // document_url is trimmed, put after the attachments and given the default label.
        QTest::newRow("document_url added last")
            << QByteArray(
                   "{\"attachments\":[{\"url\":\"https://f/"
                   "a.pdf\",\"label\":\"A\"}],\"document_url\":\" https://f/c.pdf \"}")
            << ""
            << "<none>"
            << "<none>" << QStringList{"A|https://f/a.pdf", d + "|https://f/c.pdf"};
        // The text, the number, the null, the blank address and the missing address are passed
        // over without failing the answer. The last element has numbers, which become address "5"
        // and label "6".
        QTest::newRow("skipped elements")
            << QByteArray(
                   "{\"attachments\":[\"https://f/x.pdf\",3,null,{\"url\":\"  \"},{\"label\":\"no "
                   "url\"},{\"url\":5,\"label\":6}]}")
            << ""
            << "<none>"
            << "<none>" << QStringList{"6|5"};
        QTest::newRow("labels null, empty or blank")
            << QByteArray(
                   "{\"attachments\":[{\"url\":\"https://f/a\",\"label\":null},"
                   "{\"url\":\"https://f/b\",\"label\":\"\"},{\"url\":\"https://f/"
                   "c\",\"label\":\"  \"}]}")
            << ""
            << "<none>"
            << "<none>" << QStringList{d + "|https://f/a", d + "|https://f/b", d + "|https://f/c"};
        // An object where a list belongs gives no documents, even though it holds an address.
        QTest::newRow("attachments not a list")
            << QByteArray("{\"attachments\":{\"url\":\"https://f/a.pdf\"}}") << ""
            << "<none>"
            << "<none>" << QStringList{};
    }
    void fromJson() {
        QFETCH(QByteArray, line);
        QFETCH(QString, text);
        QFETCH(QString, requestId);
        QFETCH(QString, kind);
        QFETCH(QStringList, documents);
        const TesselAnswer answer = TesselAnswer::fromJson(object(line));
        QCOMPARE(answer.text, text);
        // The marker keeps a missing id apart from one that is present but empty.
        QCOMPARE(answer.requestId.value_or("<none>"), requestId);
        QCOMPARE(answer.kind.value_or("<none>"), kind);
        QStringList seen;
        for (const auto& document : answer.documents) {
            // Joined in the order of the answer, so the comparison checks order as well as
            // content.
            seen << document.label + "|" + document.url;
        }
        QCOMPARE(seen, documents);
    }

    // The ComId is passed in rather than generated, which makes the whole envelope predictable.
    void feedbackEnvelopeByteForByte() {
        TesselAnswer answer;
        answer.text = "Saldo: 10 < 20 & ok";
        answer.requestId = "req-9";
        // The comment "ignored" must appear nowhere: for a helpful answer, Ideal repeats the
        // answer itself.
        const QByteArray envelope = TesselService::feedbackEnvelope(
            TesselService::feedbackParameters(answer, "ignored", true, "Quanto devo?",
                                              usableSession()),
            "0f1e2d3c-4b5a-4978-8a7b-6c5d4e3f2a1b");
        const QByteArray ns = carvela::build::serviceNamespace;
        // Empresa keeps the spaces of the session value, and "<" and "&" are escaped in both
        // Resposta and Ideal.
        QCOMPARE(
            envelope,
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
            "<soap:Body><Mob xmlns=\"" +
                ns +
                "\">\n"
                "<Session>00000000-0000-0000-0000-000000000000</Session><job><xml xmlns=\"\" "
                "ComId=\"0f1e2d3c-4b5a-4978-8a7b-6c5d4e3f2a1b\"><Action>IA.PUT_QUESTION</Action>"
                "<Empresa> ATL01 </Empresa><Pergunta>Quanto devo?</Pergunta>"
                "<Resposta>Saldo: 10 &lt; 20 &amp; ok</Resposta>"
                "<Ideal>Saldo: 10 &lt; 20 &amp; ok</Ideal><Programa>Tessel</Programa>"
                "<Modulo>CarvelaApp:req-9</Modulo><Nivel>7</Nivel><Like>1</Like>"
                "<Utilizador>ana@cliente.example</Utilizador><Origem>app_carvela</Origem>"
                "</xml></job>\n"
                "</Mob></soap:Body></soap:Envelope>");
    }

    void feedbackParameters_data() {
        QTest::addColumn<bool>("like");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("withEmail");
        QTest::addColumn<bool>("withRequestId");
        QTest::addColumn<QString>("ideal");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("module");
        // The comment "x" is not used, because a helpful rating takes the answer "A" as the ideal
        // one.
        QTest::newRow("helpful") << true << "x" << true << true << "A"
                                 << "ana@cliente.example"
                                 << "CarvelaApp:r1";
        // A comment of spaces alone counts as none and is replaced by a fixed text.
        QTest::newRow("unhelpful, blank comment") << false << "   " << true << true << "Not OK"
                                                  << "ana@cliente.example"
                                                  << "CarvelaApp:r1";
        // Without an e-mail the user value stands in, with its spaces. Without a request id the
        // module ends at the colon.
        QTest::newRow("unhelpful, comment trimmed") << false << "  Falta o CMR \n"
                                                    << false << false << "Falta o CMR"
                                                    << " 42 "
                                                    << "CarvelaApp:";
    }
    void feedbackParameters() {
        QFETCH(bool, like);
        QFETCH(QString, comment);
        QFETCH(bool, withEmail);
        QFETCH(bool, withRequestId);
        QFETCH(QString, ideal);
        QFETCH(QString, who);
        QFETCH(QString, module);
        TesselAnswer answer;
        answer.text = "A";
        if (withRequestId) {
            answer.requestId = "r1";
        }
        QList<Session::Entry> entries = usableSession().entries();
        if (!withEmail) {
            entries.removeIf([](const Session::Entry& e) { return e.first == "Email"; });
        }
        const TesselParameters p =
            TesselService::feedbackParameters(answer, comment, like, "Q", Session(entries));
        QStringList names;
        for (const auto& entry : p) {
            names << entry.first;
        }
        // Fixes the names and their order first, since the checks below reach the values by
        // position.
        QCOMPARE(names,
                 (QStringList{"Action", "Empresa", "Pergunta", "Resposta", "Ideal", "Programa",
                              "Modulo", "Nivel", "Like", "Utilizador", "Origem"}));
        // Positions 4, 6, 8 and 9 are Ideal, Modulo, Like and Utilizador.
        QCOMPARE(p[4].second, ideal);
        QCOMPARE(p[6].second, module);
        QCOMPARE(p[8].second, like ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(p[9].second, who);
        // Without any Session value the texts are empty, never absent.
        const TesselParameters bare = TesselService::feedbackParameters(answer, "", true, "Q", {});
        // Positions 1, 7 and 9 are Empresa, Nivel and Utilizador, which are taken from the
        // session.
        QCOMPARE(bare[1].second, QString());
        QCOMPARE(bare[7].second, QString());
        QCOMPARE(bare[9].second, QString());
    }

    void guidForm() {
        // Anchored, so the whole text must match. The fixed 4 and the group starting with 8, 9, a
        // or b mark a random UUID, version 4.
        static const QRegularExpression form(QRegularExpression::anchoredPattern(
            "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString id = TesselService::guid();
            QCOMPARE(id.size(), 36);
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        // A repeated id would leave fewer than 200 in the set.
        QCOMPARE(seen.size(), 200);
    }

    void plainText_data() {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("text");
        // "&amp;lt;" is decoded twice: "&amp;" becomes "&", and the "&lt;" this forms becomes "<".
        // Decoding "&lt;" first would leave "&lt;" in the text.
        QTest::newRow("break and escaped entity") << "a<br/>b&amp;lt;c"
                                                  << "a\nb<c";
        // Paragraph, item and div ends become line ends whatever their letter case, and the last
        // one is trimmed away.
        QTest::newRow("paragraphs and items")
            << "<p>Um</p><ul><li>dois</li><LI>três</LI></ul><div>x</DIV>"
            << "Um\ndois\ntrês\nx";
        // The leading "&nbsp;" becomes a space and then falls to the trimming.
        QTest::newRow("entities in order") << "&nbsp;&quot;q&quot; &#39;s&#39; &gt;&lt;"
                                           << "\"q\" 's' ><";
        // The tag goes with its attributes, but the spaces around it stay.
        QTest::newRow("tags removed, text kept") << "<b>bold</b> <img src=/dev/zero>end"
                                                 << "bold end";
        QTest::newRow("trimmed") << "  <br>  x  "
                                 << "x";
    }
    void plainText() {
        QFETCH(QString, markup);
        QFETCH(QString, text);
        QCOMPARE(tessel_markup::plain(markup), text);
    }

    void answerLayout_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("after");
        using Rows = QList<QStringList>;
        // Without a table, all the text belongs to "before", and "after" stays empty.
        QTest::newRow("no table") << "<p>Olá</p>"
                                  << "Olá" << Rows{} << "";
        // The cell's escaped "<b>" is text, so it has to survive as "<b>2" and not be removed as a
        // tag.
        QTest::newRow("text, table, text")
            << "<p>Antes</p><table border=\"1\"><tr><th>A</th><th>B</th></tr>"
               "<tr><td>1</td><td>&lt;b&gt;2</td></tr></table><p>Depois</p>"
            << "Antes" << Rows{{"A", "B"}, {"1", "<b>2"}} << "Depois";
        // The first row sets the width at two: the extra "3" is dropped, and the short row is
        // filled with an empty cell.
        QTest::newRow("rows follow the first row's width")
            << "<TABLE><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td><td>3</td></tr>"
               "<tr><td>só</td></tr></TABLE>"
            << "" << Rows{{"A", "B"}, {"1", "2"}, {"só", ""}} << "";
        QTest::newRow("nbsp and nested cells")
            << "<table><tbody><tr><td>a&nbsp;b</td><td><b>c</b>d</td></tr></tbody></table>"
            << "" << Rows{{"a b", "cd"}} << "";
        // A table that yields no cells leaves no rows, and the whole answer, text after the table
        // included, goes to "before".
        QTest::newRow("table without cells is plain text") << "x<table><tr></tr></table>y"
                                                           << "x\ny" << Rows{} << "";
        // The unclosed cells cannot be read as XML, so the tags are removed and only "ab" remains.
        QTest::newRow("table that is not XML is plain text") << "<table><tr><td>a<td>b</tr></table>"
                                                             << "ab" << Rows{} << "";
        // XML itself does not define "&eacute;", so the table cannot be read, and the plain text
        // leaves the entity as it stands.
        QTest::newRow("unknown entity is plain text")
            << "<table><tr><td>caf&eacute;</td></tr></table>"
            << "caf&eacute;" << Rows{} << "";
        // The second table is reduced to its text, "2", after the first one.
        QTest::newRow("only the first table is a table")
            << "<table><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>"
            << "" << Rows{{"1"}} << "2";
    }
    void answerLayout() {
        QFETCH(QString, answer);
        QFETCH(QString, before);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, after);
        const TesselAnswerLayout layout = tessel_markup::layout(answer);
        QCOMPARE(layout.before, before);
        QCOMPARE(layout.rows, rows);
        QCOMPARE(layout.after, after);
    }

    void copiedTextIsPlain_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("copied");
        QTest::newRow("markup") << "<p>Saldo &amp; <b>prazo</b></p>"
                                << "Saldo & prazo";
        // Tabs separate cells and line ends separate rows, so those inside a cell must become
        // spaces or they would look like extra columns or rows. The line end and space in "x\n y"
        // shrink to one space.
        QTest::newRow("a table alone, its cells' own breaks and tabs as spaces")
            << "<table><tr><th>A</th><th>B</th></tr><tr><td>1\t2</td><td>x\n y</td></tr></table>"
            << "A\tB\n1 2\tx y";
        // A blank line sets the table apart from the text on either side.
        QTest::newRow("text around a table")
            << "Antes<table><tr><td>1</td></tr></table><p>Depois</p>"
            << "Antes\n\n1\n\nDepois";
    }
    void copiedTextIsPlain() {
        QFETCH(QString, answer);
        QFETCH(QString, copied);
        QCOMPARE(tessel_markup::copyText(answer), copied);
    }

    void tableModel() {
        TesselTableModel model({{"A", "B"}, {"1", "<b>2</b>"}});
        // The tester checks the model as soon as it is built and reports a broken rule as a test
        // failure. It keeps a pointer, so the model must outlive it.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        // The cell's tags are shown as text, not interpreted.
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("<b>2</b>"));
        QVERIFY(!model.index(1, 1).data(Qt::ToolTipRole).isValid());
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // With no first row to take a width from, the model must report no columns.
        TesselTableModel empty({});
        QAbstractItemModelTester emptyTester(
            &empty, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(empty.columnCount(), 0);
    }

    void captionsInEveryLanguage() {
        // Completeness: tst_text_tables walks every registered table.
        QCOMPARE(TesselTexts("PT")["error"],
                 QStringLiteral("Não foi possível concluir a operação. Tente novamente."));
        QCOMPARE(TesselTexts("en-US")["send"], QStringLiteral("Send"));
        QCOMPARE(TesselTexts("pt-BR")["welcome"],
                 QStringLiteral("Olá, seja bem-vindo! Como posso ajudar?"));
        // A language without captions falls back to the Portuguese ones.
        QCOMPARE(TesselTexts("ja")["title"], QStringLiteral("Inteligência artificial"));
        QCOMPARE(TesselTexts("de-DE")["transport"], QStringLiteral("Transporte"));
        QCOMPARE(TesselTexts("US")["transport"], QStringLiteral("Transport"));  // "US" reads "GB"
    }
};

CARVELA_TEST_GUILESS_MAIN(TestTesselRules)
}  // namespace tst_tessel_rules
#include "tst_tessel_rules.moc"
