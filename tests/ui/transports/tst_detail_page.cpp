/*
 * Builds the transport detail page on answers held in memory and checks what it shows, what it
 * opens and how it deals with failures and late answers. A World supplies the seams and counts the
 * calls; its answers are ready at once, so most tests can read the page's labels straight after
 * constructing it. Where the order of events matters, a Held answer stays pending until the test
 * resolves or fails it. Addresses that the page opens are recorded by the fake platform's
 * launcher, which is installed anew before each test.
 */
#include "carvela/build_settings.h"
#include "core/i18n/network_texts.h"
#include "held.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/transient_message.h"
#include "ui/transports/transport_detail_page.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace tst_detail_page {

using namespace carvela;
using carvela::test::FakePlatform;
using carvela::test::Held;

namespace {

// An address that the page accepts; the rejection test uses variants that each break its form in
// one way.
const QString kFile = QStringLiteral("https://%1/File/ab12-cd_7.pdf").arg(build::fileServerHost);

// Leaves out the weights, the plates and the destination's address and phones on purpose: the
// tests check how the page shows missing values.
Row transportRow() {
    return Row{{"Agenda", "4120"},
               {"Estado_Descricao", "Em execução"},
               {"Tipo_Carga_Descricao", "Paletes"},
               {"Documento_Cliente", "15"},
               {"Nome_Origem", "Armazém Norte"},
               {"Cidade_Origem", "Porto"},
               {"Pais_Origem", "pt"},
               {"Morada_Origem", "Rua 1"},
               {"Telefone_Origem", "220000000"},
               {"Telemovel_Origem", "910000000"},
               {"Nome_Destino", "Cliente"},
               {"Cidade_Destino", "Vigo"},
               {"Quantidade", "12"}};
}

// The seams capture this, so a World must stay in place and outlive the page. The tests declare it
// before the page, which is then destroyed first.
struct World {
    Row row = transportRow();
    QList<Row> files;
    bool failing = false;
    std::optional<Held<QUrl>> invoice;  // pending invoice address, when set
    int invoiceCalls = 0;
    // Counted before the answer is made, so failed reads count too.
    int reads = 0;

    TransportDetailSeams seams() {
        TransportDetailSeams seams = TransportDetailSeams::standard();
        seams.detail = [this](Session, QString) {
            ++reads;
            return value(failing, row);
        };
        seams.files = [this](Session, QString) { return value(false, files); };
        // Looks at invoice at the moment of the call, so a test can put in a new pending answer
        // between two openings of the same page.
        seams.invoice = [this](Session, QString) -> QCoro::Task<QUrl> {
            ++invoiceCalls;
            return invoice ? invoice->task() : value(false, QUrl("https://print.example/doc?s=1"));
        };
        return seams;
    }
    template <typename T>
    static QCoro::Task<T> value(bool failing, T result) {
        // Thrown inside the coroutine, the exception is kept in the task and reaches the page when
        // it awaits the answer, not while it calls the seam.
        if (failing) {
            throw FormatFailure("Transport not found");
        }
        co_return result;
    }
};

// The level is text, so that a test can tell "7" from "07".
Session session(const QString& level) {
    return Session({{"Sessao", "s"}, {"Lingua", "PT"}, {"Level", level}});
}

// Gathers values under their caption in the order the widgets are found. A caption used twice
// keeps both values: the two phone numbers of the origin both end up under "Telefone".
QMap<QString, QStringList> fields(const QWidget& page) {
    QMap<QString, QStringList> byCaption;
    for (auto* line : page.findChildren<QWidget*>("field")) {
        byCaption[line->findChild<QLabel*>("field-caption")->text()]
            << line->findChild<QLabel*>("field-value")->text();
    }
    return byCaption;
}

}  // namespace

class TestDetailPage : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so the launcher's list of
    // opened addresses starts empty.
    void init() { m_fake = FakePlatform::install(); }
    void fieldsAndPlaces();
    void invoiceRules_data();
    void invoiceRules();
    void attachmentsAndTheirSheet();
    void rejectedAttachmentIsNotOpened();
    void invoiceOpensOneDocumentAtATime();
    void failuresShowTheReadError();
    void onlyTheLastReadIsShown();
    void answersAreShownAsPlainText();
    void quantitiesAndWeightsCarryTheirUnits();

private:
    FakePlatform m_fake{};
};

void TestDetailPage::fieldsAndPlaces() {
    World world;
    TransportDetailPage page(session("3"), "4120", world.seams());
    QCOMPARE(page.findChild<QLabel*>("title")->text(), "Frete #4120");
    const auto byCaption = fields(page);
    QCOMPARE(byCaption["OS"], QStringList{"4120"});
    // The page shows its own wording for the state: the row says "Em execução".
    QCOMPARE(byCaption["Estado"], QStringList{"Em curso"});
    QCOMPARE(byCaption["Tipo de carga"], QStringList{"Paletes"});
    QCOMPARE(byCaption["Quantidade"], QStringList{"12\u00A0t"});
    // Values missing from the row are shown as a dash, so the caption stays in place.
    for (const auto* caption : {"Peso na origem", "Peso na chegada", "Matrícula", "Reboques 1",
                                "Reboques 2", "CMR", "Guia de transporte"}) {
        QCOMPARE(byCaption[caption], QStringList{"—"});
    }
    QCOMPARE(byCaption["Telefone"], (QStringList{"220000000", "910000000"}));

    auto* origin = page.findChild<QWidget*>("place-Origem");
    auto* destination = page.findChild<QWidget*>("place-Destino");
    QCOMPARE(origin->findChild<QLabel*>("place-heading")->text(), "Origem");
    QCOMPARE(origin->findChild<QLabel*>("place-address")->text(), "Rua 1");
    // Unlike the fields above, a place without an address or phones gets no widgets for them at
    // all.
    QVERIFY(!destination->findChild<QLabel*>("place-address"));
    QVERIFY(destination->findChildren<QWidget*>("field").isEmpty());
    QCOMPARE(page.findChild<QLabel*>("no-attachments")->text(),
             "Não existem anexos associados a este frete.");
    QVERIFY(!page.findChild<QPushButton*>("transport-files-shortcut"));
}

// The quantity (tonnes) and the weights (kilograms) are written one way, in
// the language's number format, each with its unit; a value that does not
// read as a number is shown as it came.
void TestDetailPage::quantitiesAndWeightsCarryTheirUnits() {
    World world;
    // The point is read as a decimal mark, so this is 14.58 tonnes and is written "14,580" with
    // three decimals. The weight "14580" is a whole number of kilograms and gets only a thousands
    // separator: a no-break space in Portuguese, a point in German.
    world.row.set("Quantidade", "14.580");
    world.row.set("Quantidade_Origem", "14580");
    world.row.set("Quantidade_Destino", "approx. 14 t");
    TransportDetailPage page(session("3"), "4120", world.seams());
    auto byCaption = fields(page);
    QCOMPARE(byCaption["Quantidade"], QStringList{"14,580\u00A0t"});
    QCOMPARE(byCaption["Peso na origem"], QStringList{"14\u00A0580\u00A0kg"});
    QCOMPARE(byCaption["Peso na chegada"], QStringList{"approx. 14 t"});
    Session german = session("3");
    // with() is used for its result, which replaces the session; the same row must then appear
    // under German captions and number format.
    german = german.with("Lingua", "DE");
    TransportDetailPage other(german, "4120", world.seams());
    byCaption = fields(other);
    QCOMPARE(byCaption["Menge"], QStringList{"14,580\u00A0t"});
    QCOMPARE(byCaption["Gewicht am Abgangsort"], QStringList{"14.580\u00A0kg"});
}

// The invoice is offered only when the level is exactly "7" and the document is a number above
// zero. The rows change one of the two at a time, starting from a pair that is accepted.
void TestDetailPage::invoiceRules_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("offered");
    QTest::newRow("level 7, positive") << "7"
                                       << "15" << true;
    // Thirty digits don't fit a 64-bit integer, so a plain conversion would fail and the button
    // would be missing.
    QTest::newRow("large number") << "7"
                                  << "123456789012345678901234567890" << true;
    QTest::newRow("zero") << "7"
                          << "0" << false;
    QTest::newRow("empty") << "7"
                           << "" << false;
    QTest::newRow("not a number") << "7"
                                  << "abc" << false;
    QTest::newRow("negative") << "7"
                              << "-3" << false;
    QTest::newRow("level 3") << "3"
                             << "15" << false;
    // As a number this would equal 7; it is refused because the level is compared as text.
    QTest::newRow("level 07") << "07"
                              << "15" << false;
    QTest::newRow("level 17") << "17"
                              << "15" << false;
    QTest::newRow("level 8") << "8"
                             << "15" << false;
}

void TestDetailPage::invoiceRules() {
    QFETCH(QString, level);
    QFETCH(QString, document);
    QFETCH(bool, offered);
    World world;
    world.row.set("Documento_Cliente", document);
    TransportDetailPage page(session(level), "4120", world.seams());
    auto* button = page.findChild<QPushButton*>("transport-invoice");
    // A customer without the right to the invoice gets no button at all, not a disabled one.
    QCOMPARE(button != nullptr, offered);
    if (button) {
        QCOMPARE(button->text(), "Factura do cliente");
    }
}

void TestDetailPage::attachmentsAndTheirSheet() {
    World world;
    // The second file has no name and is expected in the list as "CMR".
    world.files = {Row{{"Nome_Ficheiro", "Guia.pdf"}, {"URL", kFile}}, Row{{"URL", kFile}}};
    TransportDetailPage page(session("3"), "4120", world.seams());
    page.resize(400, 700);
    auto* shortcut = page.findChild<QPushButton*>("transport-files-shortcut");
    QCOMPARE(shortcut->text(), "Anexos do frete (2)");
    QVERIFY(!page.findChild<QLabel*>("no-attachments"));
    shortcut->click();
    auto* list = page.findChild<QListView*>("attachment-list");
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(0, 0).data().toString(), "Guia.pdf");
    QCOMPARE(list->model()->index(1, 0).data().toString(), "CMR");
    // The sheet takes 420 of the page's 700 pixels, which is 60 percent.
    QCOMPARE(page.findChild<QWidget*>("attachment-sheet")->height(), 420);

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // visualRect() is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(1, 0)).center());
    QTRY_COMPARE(m_fake.launcher->opened, QList<QUrl>{QUrl(kFile)});
    QTRY_VERIFY(!page.busy());
    // Opening a file leaves the sheet up, so that another one can be chosen.
    QVERIFY(page.findChild<QWidget*>("attachment-sheet")->isVisible());
}

void TestDetailPage::rejectedAttachmentIsNotOpened() {
    World world;
    world.files = {Row{{"URL", kFile}}};
    TransportDetailPage page(session("3"), "4120", world.seams());
    page.resize(400, 700);
    const QString host = build::fileServerHost;
    // In turn: another host, http instead of https, an added query, an extra folder, and no
    // address at all. Each must end with the message and without a call to the launcher.
    for (const QString& address :
         {QStringLiteral("https://elsewhere.example/File/ab_1.pdf"),
          QStringLiteral("http://%1/File/ab_1.pdf").arg(host),
          QStringLiteral("https://%1/File/ab_1.pdf?x=1").arg(host),
          QStringLiteral("https://%1/File/x/ab_1.pdf").arg(host), QString()}) {
        carvela::test::await(page.open(address));
        QVERIFY(!page.busy());
        QCOMPARE(page.findChild<TransientMessage*>()->text(),
                 "Não foi possível abrir o documento. Tente novamente.");
    }
    QVERIFY(m_fake.launcher->opened.isEmpty());

    // A launcher that cannot open the document ends the same way.
    m_fake.launcher->answer = false;
    page.findChild<TransientMessage*>()->hide();
    carvela::test::await(page.open(kFile));
    QVERIFY(!page.findChild<TransientMessage*>()->text().isEmpty());
}

void TestDetailPage::invoiceOpensOneDocumentAtATime() {
    World world;
    world.invoice.emplace();
    // A copy of a Held shares its promise, so resolving this one answers the task that the page is
    // waiting on.
    Held<QUrl> address = *world.invoice;
    TransportDetailPage page(session("7"), "4120", world.seams());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* invoice = page.findChild<QPushButton*>("transport-invoice");
    // The first click starts the request and disables the button, so the second has no effect. The
    // direct call to open() doesn't go through the button and shows that the page itself refuses
    // while busy.
    QTest::mouseClick(invoice, Qt::LeftButton);
    QTest::mouseClick(invoice, Qt::LeftButton);
    page.open();  // from elsewhere while busy: ignored as well
    QVERIFY(page.busy());
    QVERIFY(!invoice->isEnabled());
    QVERIFY(page.findChild<QWidget*>("busy")->isVisible());
    address.resolve(QUrl("https://print.example/x?s=1"));
    // The answer travels through the event loop, so the page is still busy right after resolve()
    // and the test has to poll.
    QTRY_VERIFY(!page.busy());
    QCOMPARE(world.invoiceCalls, 1);
    QCOMPARE(m_fake.launcher->opened, QList<QUrl>{QUrl("https://print.example/x?s=1")});
    QVERIFY(invoice->isEnabled());
}

void TestDetailPage::failuresShowTheReadError() {
    World world;
    world.failing = true;
    TransportDetailPage page(session("7"), "4120", world.seams());
    QCOMPARE(page.findChild<QLabel*>("read-error")->text(),
             "Não foi possível consultar este frete. Tente novamente.");
    QVERIFY(!page.loaded());
    // Nothing else on the page reads again: the failure view does.
    const int reads = world.reads;
    page.findChild<QPushButton*>("retry")->click();
    QTRY_COMPARE(world.reads, reads + 1);

    // A failed invoice action shows the transient message and clears busy.
    World other;
    other.invoice.emplace();
    Held<QUrl> address = *other.invoice;
    // Created on the heap so that the last step can delete it while a request is still pending.
    auto* detail = new TransportDetailPage(session("7"), "4120", other.seams());
    detail->open();
    address.fail("Incomplete print response: Pais");
    QTRY_VERIFY(!detail->busy());
    QVERIFY(!detail->findChild<TransientMessage*>()->text().isEmpty());
    QVERIFY(m_fake.launcher->opened.isEmpty());
    // One the proxy failed says what the proxy did.
    other.invoice.emplace();
    Held<QUrl> refused = *other.invoice;
    detail->open();
    refused.fail(std::make_exception_ptr(
        ProxyFailure(ProxyFailure::Problem::Refused, QStringLiteral("refused"), 0)));
    QTRY_VERIFY(!detail->busy());
    // The expected text is taken in Portuguese, the language of the page's session.
    QCOMPARE(detail->findChild<TransientMessage*>()->text(), NetworkTexts("PT")["proxyRefused"]);

    // An answer after the page has gone opens nothing.
    other.invoice.emplace();
    Held<QUrl> late = *other.invoice;
    detail->open();
    delete detail;
    late.resolve(QUrl("https://print.example/x?s=1"));
    // Lets the event loop deliver the late answer; checking at once would pass even if the answer
    // were still to be handled.
    QTest::qWait(20);
    QVERIFY(m_fake.launcher->opened.isEmpty());
}

void TestDetailPage::onlyTheLastReadIsShown() {
    // A read overtaken by a later one (a language change) is dropped, even
    // when its answer arrives last.
    QList<Held<Row>> reads;
    World world;
    TransportDetailSeams seams = world.seams();
    // Replaces the World's ready answer with one pending answer per read: reads[0] belongs to the
    // constructor and reads[1] to setSession(). Each task holds its own share of the promise, so
    // the list may grow while tasks wait.
    seams.detail = [&reads](Session, QString) {
        reads.append(Held<Row>());
        return reads.last().task();
    };
    TransportDetailPage page(session("7"), "4120", seams);
    page.setSession(session("7").with("Lingua", "GB"));
    QCOMPARE(reads.size(), 2);
    Row newer = transportRow();
    newer.set("Tipo_Carga_Descricao", "Newer");
    Row older = transportRow();
    older.set("Tipo_Carga_Descricao", "Older");
    // The answers come in reverse order: the later read is shown first, and then the overtaken one
    // arrives and must change nothing.
    reads[1].resolve(newer);
    QTRY_VERIFY(page.loaded());
    reads[0].resolve(older);
    QTest::qWait(20);
    // The English caption shows that the page has taken on the new language along with the newer
    // row.
    const QStringList values = fields(page).value("Cargo type");
    QCOMPARE(values, QStringList{"Newer"});
}

void TestDetailPage::answersAreShownAsPlainText() {
    // Markup in an answer would be rendered as rich text: an <img> reads a file.
    const QString hostile = QStringLiteral("<img src=\"/dev/zero\"><b>x</b>");
    World world;
    const Row original = transportRow();
    // Walks a separate row, because world.row is changed inside the loop. Documento_Cliente keeps
    // its number, since the invoice button is offered only for a positive one.
    for (const auto& [key, value] : original.entries()) {
        if (key != "Documento_Cliente" && key != "Pais_Origem") {
            world.row.set(key, hostile);
        }
    }
    // The markup is passed as the transport's number as well, so text that doesn't come from the
    // row is covered too.
    TransportDetailPage page(session("7"), hostile, world.seams());
    QTRY_VERIFY(page.loaded());
    int shown = 0;
    for (auto* label : page.findChildren<QLabel*>()) {
        if (label->text().contains(hostile)) {
            ++shown;
            // A QLabel left at its default format guesses from the text and would render these
            // tags, so the format must be set explicitly.
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
    }
    // Makes sure that the loop met enough labels; with none showing the text, the check above
    // would never run.
    QVERIFY(shown >= 5);
}

CARVELA_TEST_MAIN(TestDetailPage)
}  // namespace tst_detail_page
#include "tst_detail_page.moc"
