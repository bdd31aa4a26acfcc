/*
 * Tests XmlDocument's strict parsing and what CustomerSoap::value and CustomerSoap::rows read from
 * the parsed tree. The same input goes in as text, as whole UTF-8 bytes or as bytes pulled piece
 * by piece, and the results must agree in acceptance and in content. Several inputs are sized by
 * arithmetic so that a root element or a stray byte ends exactly on a piece boundary, so a changed
 * literal there needs its filler recomputed. Rows are read both from a named document and from a
 * temporary, because the second kind is consumed on the way. The tests share no state, as each
 * builds its own documents.
 */
#include "core/backoffice/soap_client.h"
#include "core/backoffice/xml_document.h"
#include "support/test_main.h"

#include <QTest>

// Rows travel through the data tables as QVariant, so the list type needs a metatype. The macro
// specialises a Qt template and therefore stands at global scope, before the namespace opens.
Q_DECLARE_METATYPE(QList<carvela::Row>)

namespace tst_xml_reading {

using namespace carvela;

namespace {

// For fixtures that have to parse. A helper that returns a value cannot use QVERIFY, which returns
// void, so a bad fixture aborts the whole run with its text instead of failing one test.
XmlDocument parsed(const QString& text) {
    auto document = XmlDocument::parse(text);
    if (!document) {
        qFatal("fixture is not well-formed: %s", qPrintable(text));
    }
    // The optional dies on return, so the caller holds the only handle; the consuming calls to
    // rows further down count on the document not being shared.
    return *document;
}

// Rows written compactly: "Agenda=1|Estado=F" per row.
QList<Row> rowsOf(const QStringList& compact) {
    QList<Row> rows;
    for (const QString& line : compact) {
        Row row;
        for (const QString& pair : line.split(QLatin1Char('|'))) {
            // Splits at the first "=", so a value may hold "=" but not "|". "A=" gives the key A
            // with an empty value, which is how the tables write an element that is present but
            // empty.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            row.set(pair.left(eq), pair.mid(eq + 1));
        }
        rows << row;
    }
    return rows;
}

// The bytes given in pieces of the size asked (the last one shorter).
std::optional<XmlDocument> parsedInPieces(const QByteArray& bytes, qsizetype size) {
    // Lives outside the lambda so that it keeps the read position between calls. Both captures are
    // by reference, so the source may be called only while parseUtf8 runs.
    qsizetype at = 0;
    return XmlDocument::parseUtf8([&]() -> std::optional<QByteArray> {
        // No value means the end of the input. Ten bytes in pieces of four come as 4, 4 and 2,
        // which moves the position to 12, and the fourth call ends the input; empty input ends at
        // the first call.
        if (at >= bytes.size()) {
            return std::nullopt;
        }
        const QByteArray piece = bytes.mid(at, size);
        at += size;
        return piece;
    });
}

}  // namespace

// Qt Test runs a slot ending in _data first and then the slot of the same name once per row. The
// names and types given to addColumn must match those in QFETCH.
class TestXmlReading : public QObject {
    Q_OBJECT
private slots:
    void strictParsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("plain") << "<a><b>x</b></a>" << true;
        QTest::newRow("declaration, comment, PI, CDATA")
            << "<?xml version=\"1.0\"?><!--c--><a><?p x?><![CDATA[<b>]]></a>" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("text only") << "hello" << false;
        QTest::newRow("mismatched tags") << "<a><b></a></b>" << false;
        QTest::newRow("two roots") << "<a/><b/>" << false;
        QTest::newRow("unclosed") << "<a><b>x</b>" << false;
        // Correct as tags go, but the prefix has no xmlns declaration, so namespace rules refuse
        // it.
        QTest::newRow("undeclared prefix") << "<x:a/>" << false;
        // XML itself predefines only amp, lt, gt, apos and quot; nbsp comes from HTML.
        QTest::newRow("undeclared entity") << "<a>&nbsp;</a>" << false;
        QTest::newRow("bare ampersand") << "<a>R&D</a>" << false;
        // The br is never closed, so the body's end tag meets an open br.
        QTest::newRow("HTML page") << "<html><body><br></body></html>" << false;
        // The standard allows this document, but a document type is refused outright, so declared
        // entities are never expanded into text.
        QTest::newRow("document type declaration")
            << "<!DOCTYPE a [<!ENTITY e \"xxxxxxxxxx\">]><a>&e;&e;</a>" << false;
        // The reader itself drops a NUL that follows "]" in text.
        QTest::newRow("NUL after a bracket") << QString::fromUtf8("<a>x]\0y</a>", 11) << false;
        // Here markup follows the NUL instead of text. The length is passed because the literal
        // would otherwise end at the NUL: 3 + 2 + 1 + 4 + 4 = 14 bytes.
        QTest::newRow("NUL after two brackets")
            << QString::fromUtf8("<a>]]\0<b/></a>", 14) << false;
        // The limit is inclusive: exactly kMaxDepth open elements pass, and one more is refused.
        QTest::newRow("nested to the limit") << QString("<a>").repeated(XmlDocument::kMaxDepth) +
                                                    QString("</a>").repeated(XmlDocument::kMaxDepth)
                                             << true;
        QTest::newRow("nested past the limit")
            << QString("<a>").repeated(XmlDocument::kMaxDepth + 1) +
                   QString("</a>").repeated(XmlDocument::kMaxDepth + 1)
            << false;
    }
    void strictParsing() {
        QFETCH(QString, text);
        QFETCH(bool, wellFormed);
        QCOMPARE(XmlDocument::parse(text).has_value(), wellFormed);
        QCOMPARE(XmlDocument::parseUtf8(text.toUtf8()).has_value(), wellFormed);
    }

    void bytesAndTextReadAlike_data() {
        QTest::addColumn<QString>("text");
        // Long values cross the pieces the reader is fed in: multi-byte
        // characters and surrogate pairs land on every boundary sooner or later.
        const QString longValue = QStringLiteral("é😀a").repeated(40000);
        QTest::newRow("short") << QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><A>é</A></r>");
        // One repeat is 2 + 4 + 1 = 7 bytes, so the value takes 280000 bytes. As 7 shares no
        // factor with a power of two, successive boundaries fall at different places within the
        // repeat.
        QTest::newRow("long value") << "<r><A>" + longValue + "</A><B>x</B></r>";
        QTest::newRow("many rows")
            << "<r>" + QStringLiteral("<Agenda>1</Agenda><C>Coruña</C>\n").repeated(5000) + "</r>";
    }
    void bytesAndTextReadAlike() {
        QFETCH(QString, text);
        const auto fromText = XmlDocument::parse(text);
        const QByteArray bytes = text.toUtf8();
        // The byte reading applies only to input that counts as UTF-8: the short row names that
        // encoding, the others have no declaration.
        QVERIFY(XmlDocument::readsAsUtf8(bytes));
        const auto fromBytes = XmlDocument::parseUtf8(bytes);
        // QVERIFY leaves the test on failure, so the dereferences below are reached only when both
        // readings succeeded.
        QVERIFY(fromText && fromBytes);
        QCOMPARE(fromBytes->nodeCount(), fromText->nodeCount());
        QCOMPARE(fromBytes->innerText(fromBytes->root()), fromText->innerText(fromText->root()));
        QCOMPARE(CustomerSoap::rows(*fromBytes, u"Agenda"),
                 CustomerSoap::rows(*fromText, u"Agenda"));
    }

    // Large answers are read in pieces; where the root element ends exactly at
    // the end of a piece, the rest must still be read and checked. The root
    // ends at each power of two from 4 KiB to 128 KiB, so one of them meets
    // the boundary whatever the piece size.
    void whatFollowsTheRootAcrossPieces_data() {
        QTest::addColumn<QString>("rest");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("text") << QStringLiteral("junk") << false;
        QTest::newRow("a second element") << QStringLiteral("<b/>") << false;
        QTest::newRow("a character after the root") << QStringLiteral("é") << false;
        QTest::newRow("an unclosed comment") << QStringLiteral("<!-- x") << false;
        // After the root, XML allows only white space, comments and processing instructions.
        QTest::newRow("white space and a comment") << QStringLiteral("\n <!-- c -->\n") << true;
        QTest::newRow("nothing") << QString() << true;
    }
    void whatFollowsTheRootAcrossPieces() {
        QFETCH(QString, rest);
        QFETCH(bool, wellFormed);
        for (qsizetype end = 4096; end <= 128 * 1024; end *= 2) {
            // The markup around the filler is 7 + 7 = 14 characters, so an end of 4096 takes 4082
            // filler characters. All of it is ASCII, so the root ends at the same offset in
            // characters and in bytes.
            const QString root = QStringLiteral("<a><!--") + QString(end - 14, QLatin1Char('x')) +
                                 QStringLiteral("--></a>");
            QCOMPARE(root.size(), end);
            QCOMPARE(XmlDocument::parse(root + rest).has_value(), wellFormed);
            QCOMPARE(XmlDocument::parseUtf8((root + rest).toUtf8()).has_value(), wellFormed);
        }
    }

    void bytesThatAreNotUtf8AreRejected() {
        // C3 opens a two-byte sequence, but 28 is a plain "(" and not a continuation byte.
        QVERIFY(!XmlDocument::parseUtf8("<r>\xC3\x28</r>"));
        QVERIFY(!XmlDocument::parseUtf8("<r>" + QByteArray(100000, 'a') + "\xFF</r>"));
        // A sequence cut off at the very end, after the root element.
        QVERIFY(!XmlDocument::parseUtf8("<r/>\xC3"));
        // F0 announces four bytes and only three are there; the next check adds the fourth, 80,
        // and is accepted.
        QVERIFY(!XmlDocument::parseUtf8("<r/>\n\xF0\x9F\x98"));
        QVERIFY(XmlDocument::parseUtf8("<r>\xF0\x9F\x98\x80</r>\n"));
        // After the root element, across the reader's 64 KiB pieces: a sequence
        // the first piece leaves open and the next does not close, a stray
        // byte, and a character split over the two, which is fine.
        const QByteArray comment = "<!--" + QByteArray(64 * 1024 - 5 - 7, 'x') + "-->";
        QVERIFY(!XmlDocument::parseUtf8(comment + "<a/>\xC3\n"));
        QVERIFY(!XmlDocument::parseUtf8(comment + "<a/>\xFF\n"));
        QVERIFY(!XmlDocument::parseUtf8("<a/>\xFF\n"));
        QVERIFY(XmlDocument::parseUtf8(comment + "<a/><!--\xC3\xA9-->\n"));
    }

    // An answer read as its pieces arrive reads as the whole would, whatever
    // the pieces' sizes: the same document, or the same refusal.
    void piecesReadAsTheWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray comment = "<!--" + QByteArray(64 * 1024 - 5 - 7, 'x') + "-->";
        // One repeat is 40 bytes, so the rows take 120000 bytes and need several pieces at every
        // size below that.
        const QByteArray rows =
            QStringLiteral("<Agenda>1</Agenda><C> Coruña 😀 </C>\n").repeated(3000).toUtf8();
        QTest::newRow("rows") << "<?xml version=\"1.0\"?><r><Error>0</Error>" + rows + "</r>";
        QTest::newRow("rows, then a comment") << "<r>" + rows + "</r>\n<!-- c -->\n";
        // The wrong end tag comes after all the rows, so the refusal has to come even when most of
        // the input has already been read.
        QTest::newRow("malformed") << "<r>" + rows + "</x>";
        QTest::newRow("cut short") << "<r>" + rows;
        QTest::newRow("junk after the root") << "<r>" + rows + "</r>junk";
        QTest::newRow("NUL inside") << "<r>" + rows + QByteArray("\0", 1) + "</r>";
        QTest::newRow("NUL after the root") << "<r>" + rows + "</r>" + QByteArray("\0", 1);
        QTest::newRow("bad UTF-8 inside") << "<r>" + rows + "\xFF</r>";
        QTest::newRow("sequence cut at the end") << "<r>" + rows + "</r>\xC3";
        QTest::newRow("open sequence after the root") << comment + "<a/>\xC3\n";
        QTest::newRow("a character after the root") << "<r>" + rows + "</r>\xC3\xA9";
        QTest::newRow("document type") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
        QTest::newRow("empty") << QByteArray();
    }
    void piecesReadAsTheWhole() {
        QFETCH(QByteArray, bytes);
        const auto whole = XmlDocument::parseUtf8(bytes);
        // Pieces of 7 bytes cut through the multi-byte characters, 65537 is one byte past 64 KiB,
        // and the last size takes every input here in one piece.
        for (const qsizetype size :
             {qsizetype(1), qsizetype(7), qsizetype(4096), qsizetype(65537), qsizetype(1) << 20}) {
            // Leaves the document type and the empty row for the byte by byte reading; the other
            // inputs are all longer than the bound.
            if (size == 1 && bytes.size() > 20000) {
                continue;  // byte by byte only where it stays quick
            }
            const auto inPieces = parsedInPieces(bytes, size);
            QCOMPARE(inPieces.has_value(), whole.has_value());
            if (whole) {
                QCOMPARE(inPieces->nodeCount(), whole->nodeCount());
                QCOMPARE(CustomerSoap::rows(*inPieces, u"Agenda"),
                         CustomerSoap::rows(*whole, u"Agenda"));
            }
        }
    }

    void readsAsUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("no declaration") << QByteArray("<r/>") << true;
        QTest::newRow("declaration without encoding")
            << QByteArray("<?xml version=\"1.0\"?><r/>") << true;
        // XML allows single quotes, white space around the equals sign and any letter case in the
        // encoding name.
        QTest::newRow("utf-8") << QByteArray("<?xml version='1.0' encoding = 'utf-8' ?><r/>")
                               << true;
        QTest::newRow("BOM") << QByteArray(
                                    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>")
                             << true;
        QTest::newRow("latin-1") << QByteArray(
                                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>")
                                 << false;
        // Both UTF-16 rows pass their length, since the bytes contain NULs at which the literal
        // would otherwise end.
        QTest::newRow("UTF-16 BOM") << QByteArray("\xFF\xFE<\0r\0/\0>\0", 10) << false;
        QTest::newRow("UTF-16 without BOM") << QByteArray("<\0r\0/\0>\0", 8) << false;
        // These bytes are plain ASCII, so a false answer does not mean that they are invalid
        // UTF-8.
        QTest::newRow("white space first") << QByteArray(" <r/>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void readsAsUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(XmlDocument::readsAsUtf8(bytes), utf8);
    }

    void innerTextJoinsNestedText() {
        const XmlDocument d =
            parsed(QStringLiteral("<a> x <b>y&amp;<c>z</c></b><![CDATA[<w>]]> <!--no-->v </a>"));
        // Text is joined in document order: " x ", "y&", "z", "<w>", " " and "v ". The comment
        // adds nothing, and trimming touches only the two ends.
        QCOMPARE(d.innerText(d.root()), QStringLiteral(" x y&z<w> v "));
        QCOMPARE(d.trimmedText(d.root()), QStringLiteral("x y&z<w> v"));
        const auto b = d.elements(u"b").first();
        QCOMPARE(d.innerText(b), QStringLiteral("y&z"));
        QVERIFY(d.hasChildElements(b));
        QVERIFY(!d.hasChildElements(d.elements(u"c").first()));
        // Only direct element children are listed: c lies one level deeper, and text and CDATA do
        // not count.
        QCOMPARE(d.childElements(d.root()), QList<XmlDocument::Node>{b});
    }

    void value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // An absent name reads as an empty string, so value alone cannot tell it from an empty
        // element.
        QTest::newRow("absent") << "<r><A>1</A></r>"
                                << "B"
                                << "";
        QTest::newRow("trimmed") << "<r><A>\n  1 2 \t</A></r>"
                                 << "A"
                                 << "1 2";
        QTest::newRow("first of two leaves") << "<r><A>1</A><A>2</A></r>"
                                             << "A"
                                             << "1";
        // The first Name has a child element, so the search goes on to the later one that holds
        // only text. A parent is used only when no such leaf exists, as the next row shows.
        QTest::newRow("leaf wins over an earlier parent")
            << "<r><Name><x>A</x></Name><Name>  B  </Name></r>"
            << "Name"
            << "B";
        QTest::newRow("only parents: the first, all its text")
            << "<r><N>a<i>b</i> c</N><N><i>d</i></N></r>"
            << "N"
            << "ab c";
        QTest::newRow("prefix ignored") << "<s:r xmlns:s=\"urn:s\"><s:Session>k</s:Session></s:r>"
                                        << "Session"
                                        << "k";
        QTest::newRow("default namespace ignored")
            << "<r xmlns=\"urn:d\"><faultstring>f</faultstring></r>"
            << "faultstring"
            << "f";
        QTest::newRow("letter case matters") << "<r><User>U</User><user>u</user></r>"
                                             << "user"
                                             << "u";
        // An element without content is a leaf too: it is the first match, so the 2 behind it is
        // not reached.
        QTest::newRow("empty element") << "<r><A/><A>2</A></r>"
                                       << "A"
                                       << "";
        QTest::newRow("the root itself") << "<A>x</A>"
                                         << "A"
                                         << "x";
    }
    void value() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QCOMPARE(CustomerSoap::value(parsed(text), name), value);
    }

    void rows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Row>>("rows");
        // A row starts at a leaf called Agenda and takes the leaf siblings after it up to the next
        // Agenda. The x has a child element, so it is skipped without ending the second row.
        QTest::newRow("runs of siblings")
            << "<r><Agenda>1</Agenda><Estado>F</Estado><Agenda>2</Agenda><x><y/></x>"
               "<Estado>C</Estado></r>"
            << rowsOf({"Agenda=1|Estado=F", "Agenda=2|Estado=C"});
        QTest::newRow("none") << "<r><Pedido><a/></Pedido><X>1</X></r>" << QList<Row>();
        // A keeps the place of its first appearance and takes the last value, hence A=3 before
        // B=2.
        QTest::newRow("later duplicate replaces in place")
            << "<r><Agenda> 7 </Agenda><A>1</A><B>2</B><A>3</A></r>"
            << rowsOf({"Agenda=7|A=3|B=2"});
        QTest::newRow("prefixes dropped from keys")
            << "<p:r xmlns:p=\"urn:p\"><p:Agenda>1</p:Agenda><p:Cidade>Porto</p:Cidade></p:r>"
            << rowsOf({"Agenda=1|Cidade=Porto"});
        // B stands between the two l elements, outside both sibling runs, so it joins no row.
        QTest::newRow("one row per parent, siblings only")
            << "<r><l><Agenda>1</Agenda><A>a</A></l><B>b</B><l><Agenda>2</Agenda></l></r>"
            << rowsOf({"Agenda=1|A=a", "Agenda=2"});
        QTest::newRow("elements before the start are not read")
            << "<r><A>0</A><Agenda>1</Agenda><A>a</A></r>" << rowsOf({"Agenda=1|A=a"});
        // The second Agenda closes the first row but opens none, so A=b belongs nowhere and A
        // stays "a".
        QTest::newRow("a start with children starts no row but ends one")
            << "<r><Agenda>1</Agenda><A>a</A><Agenda><x/></Agenda><A>b</A></r>"
            << rowsOf({"Agenda=1|A=a"});
        QTest::newRow("a duplicate is per row, not per answer")
            << "<r><Agenda>1</Agenda><A>1</A><A>2</A><Agenda>2</Agenda><B>x</B><A>3</A><B>y</B></r>"
            << rowsOf({"Agenda=1|A=2", "Agenda=2|B=y|A=3"});
        QTest::newRow("empty values kept")
            << "<r><Agenda>1</Agenda><A/><B>  </B></r>" << rowsOf({"Agenda=1|A=|B="});
    }
    void rows() {
        QFETCH(QString, text);
        QFETCH(QList<Row>, rows);
        const XmlDocument kept = parsed(text);
        QCOMPARE(CustomerSoap::rows(kept, u"Agenda"), rows);
        // The temporary selects the consuming way of reading, while the named document above is
        // only read; both must give the same rows.
        const QList<Row> read = CustomerSoap::rows(parsed(text), u"Agenda");  // consumed
        QCOMPARE(read, rows);
        // Entry order is part of the result, not only the values.
        for (qsizetype i = 0; i < read.size(); ++i) {
            // The comparison above has already left the test if the lists differ, so the index is
            // valid for both.
            QCOMPARE(read[i].entries(), rows[i].entries());
        }
    }

    void aConsumedLargeAnswerGivesTheSameRows_data() {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("one run of siblings") << false;
        QTest::newRow("a parent per row") << true;
    }
    void aConsumedLargeAnswerGivesTheSameRows() {
        // Many blocks of nodes and of text, and a value longer than a text
        // block, so that the consumed reading lets go of blocks on its way.
        QFETCH(bool, grouped);
        QString text = QStringLiteral("<r><Error>0</Error><xml>");
        for (int i = 0; i < 20000; ++i) {
            text += grouped ? QStringLiteral("<l>") : QString();
            // The first arg fills both places marked %1 and the second fills %2. The x has a child
            // element, so it is passed over and adds no entry.
            text += QStringLiteral(
                        "\n <Agenda>%1</Agenda><Cidade> Zürich &amp; %1 </Cidade>"
                        "<Peso>%2</Peso><x><y>nested</y></x>")
                        .arg(i)
                        .arg(i % 977);
            if (i == 10000) {
                // Written before the l is closed, so in both layouts the long value is a later
                // sibling of Agenda 10000 and lands in that row.
                text += QStringLiteral("<Nota>") + QString(300 * 1024, QLatin1Char('n')) +
                        QStringLiteral("</Nota>");
            }
            text += grouped ? QStringLiteral("</l>") : QString();
        }
        text += QStringLiteral("</xml></r>");
        const XmlDocument kept = parsed(text);
        const QList<Row> expected = CustomerSoap::rows(kept, u"Agenda");
        // Each pass of the loop gives one row, so a row's index equals its Agenda number, which
        // the next check relies on.
        QCOMPARE(expected.size(), 20000);
        QCOMPARE(expected[10000].value(QStringLiteral("Nota")).size(), 300 * 1024);
        QCOMPARE(CustomerSoap::rows(parsed(text), u"Agenda"), expected);
        // A copy that is still shared is read, not let go of.
        XmlDocument shared = kept;
        QCOMPARE(CustomerSoap::rows(std::move(shared), u"Agenda"), expected);
        // Reading the moved copy must have left this document whole, although both shared the same
        // content.
        QCOMPARE(CustomerSoap::rows(kept, u"Agenda"), expected);
    }

    void rowAccess() {
        Row row{{QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("B"), QString()}};
        // Setting a key that exists replaces its value in place: the size stays 2 and A remains
        // the first entry.
        row.set(QStringLiteral("A"), QStringLiteral("2"));
        QCOMPARE(row.size(), 2);
        QCOMPARE(row.entries().first(), Row::Entry(QStringLiteral("A"), QStringLiteral("2")));
        QCOMPARE(row.value(QStringLiteral("Z")), QString());
        // Unlike value, find tells a missing key from one stored with an empty string, as Z and B
        // show.
        QCOMPARE(row.find(QStringLiteral("Z")), std::nullopt);
        QCOMPARE(row.find(QStringLiteral("B")), std::optional(QString()));
        QVERIFY(row.contains(QStringLiteral("B")));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestXmlReading)
}  // namespace tst_xml_reading
#include "tst_xml_reading.moc"
