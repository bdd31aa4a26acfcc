/*
 * Runs the customer's requests page in both its variants, drafts and confirmed requests, against a
 * RequestWorld that serves the rows and records reads, questions, cancellations and opened views.
 * The fixture fills the world, builds the page and waits for its first read; tests then filter,
 * resize, cancel or open rows and compare the model, the widgets and those records. Several
 * actions make the page read again, and a test waits for that read to finish before it goes on or
 * ends. Real question dialogs are put into the seams where the keyboard or the wording matters.
 */
#include "core/i18n/network_texts.h"
#include "request_fakes.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/theme.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/draft_view.h"
#include "ui/requests/request_actions_bar.h"
#include "ui/requests/request_dialogs.h"
#include "ui/requests/request_list_model.h"
#include "ui/transports/transport_detail_page.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace tst_requests_page {

using namespace carvela;
using namespace carvela::test;

namespace {

// Builds one row as the service would send it. Agenda and Marcado decide where it belongs: Marcado
// 0 makes a draft, 1 a confirmed request, and a transport number in Agenda makes that one
// registered. The origin's country has a blank and lower case, and the destination's name has
// markup, so that cleaning and plain display can be checked.
Row request(const QString& pedido, const QString& agenda, const QString& marcado,
            const QString& guide = QString()) {
    return Row{{"Pedido", pedido},
               {"Nome_Origem", "ARMAZÉM NORTE"},
               {"Nome_Destino", "Centro <i>Sul</i>"},
               {"Pais_Origem", " pt"},
               {"Pais_Destino", "ES"},
               {"Tipo_Carga_Descricao", "Paletes"},
               {"Quantidade", "8"},
               {"Quantidade_Fretes", "2"},
               {"Data_Origem", "2026-12-20"},
               {"Guia_Transporte", guide},
               {"Agenda", agenda},
               {"Marcado", marcado},
               {"Combinado", "301"},
               {"Preco", "650.00"}};
}

// One shown page with its world. The page is declared last and goes first, since its callback
// writes to the counter above it and captures this.
struct Fixture {
    std::shared_ptr<RequestWorld> world = std::make_shared<RequestWorld>();
    int backs = 0;
    std::unique_ptr<CustomerRequestsPage> page;

    // more: that many scheduled requests after the five of every fixture.
    Fixture(bool drafts, int width = 1000, bool realDialogs = false, int more = 0) {
        world->requests = {request("5101", "0", "0"), request("5102", "", "0", "GT-1"),
                           request("5103", "0", "1", "GT-2"), request("5104", "812", "1", "GT-3")};
        // Confirmed but rejected. It belongs in neither variant, so the expected lists below leave
        // out 5105.
        Row rejected = request("5105", "0", "1");
        rejected.set("Rejeitado", "1");
        world->requests.append(rejected);
        for (int i = 0; i < more; ++i) {
            // Numbers, transports and guides run in step: with more at 400 they are 6000 to 6399,
            // 900 to 1299 and GT-0 to GT-399.
            world->requests.append(request(QString::number(6000 + i), QString::number(900 + i), "1",
                                           QStringLiteral("GT-%1").arg(i)));
        }
        RequestSeams seams = fakeSeams(world);
        if (realDialogs) {
            seams.ask = askQuestion;
        }
        // Serves the detail page that the view button opens. The arguments are taken by value, so
        // the coroutine has its own copies for as long as it runs.
        seams.transport.detail = [](Session, QString transport) -> QCoro::Task<Row> {
            co_return Row{{"Agenda", transport}};
        };
        seams.transport.files = [](Session, QString) -> QCoro::Task<QList<Row>> {
            co_return QList<Row>();
        };
        // Drafts selects the variant: true lists the drafts, false the confirmed requests.
        page = std::make_unique<CustomerRequestsPage>(
            session(), [this] { ++backs; }, drafts, seams);
        page->resize(width, 700);
        page->show();
        QTRY_COMPARE(page->readState(), ReadState::Done);
    }
    // Reads the numbers from the model in row order, that is, what the filters have let through
    // and not what the world holds.
    QStringList numbers() const {
        QStringList list;
        for (int r = 0; r < page->model()->rowCount(); ++r) {
            list.append(page->model()->rowAt(r).value("Pedido"));
        }
        return list;
    }
    // Buttons of the same kind share one object name in every row, so the request property tells
    // them apart. Hidden buttons are skipped, and null means that the row does not offer the
    // action at present.
    QToolButton* action(const char* name, const QString& number) const {
        for (auto* b : page->findChildren<QToolButton*>(name)) {
            if (b->property("request").toString() == number && b->isVisible()) {
                return b;
            }
        }
        return nullptr;
    }
};

}  // namespace

// Each test has a page and a world of its own, so what one cancels or filters does not reach the
// next.
class TestRequestsPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FakePlatform::install(); }

    void variantsKeepTheirRows() {
        Fixture drafts(true);
        // Checks the model's consistency now and on each later change and reports through QtTest.
        // It needs a non-const model, while the page hands out a const one.
        QAbstractItemModelTester tester(const_cast<RequestListModel*>(drafts.page->model()),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // An Agenda of 0 and an empty one both mean that there is no transport yet: 5101 has the
        // first, 5102 the second.
        QCOMPARE(drafts.numbers(), QStringList({"5101", "5102"}));
        QCOMPARE(drafts.page->findChild<QLabel*>("title")->text(),
                 QStringLiteral("Pesquisa de rascunhos"));
        // Drafts have no transport, so the filter for its number is missing in this variant.
        QVERIFY(!drafts.page->findChild<QLineEdit*>("requests-os"));
        QVERIFY(drafts.action("request-continue", "5101"));
        QVERIFY(drafts.action("request-cancel", "5102"));

        Fixture confirmed(false);
        QCOMPARE(confirmed.numbers(), QStringList({"5103", "5104"}));
        // Index 2 is 5103, confirmed but without a transport; index 3 is 5104 with transport 812.
        // Just the second can be viewed.
        QCOMPARE(confirmed.page->status(confirmed.world->requests[2]), QStringLiteral("Requerido"));
        QCOMPARE(confirmed.page->status(confirmed.world->requests[3]), QStringLiteral("Registado"));
        QVERIFY(!confirmed.action("request-view", "5103"));
        QVERIFY(confirmed.action("request-view", "5104"));
        // Row 0 is 5103, whose country arrives as " pt" and is shown trimmed and in capitals.
        QCOMPARE(confirmed.page->model()
                     ->index(0, RequestListModel::Origin)
                     .data(RequestListModel::CountryRole)
                     .toString(),
                 QStringLiteral("PT"));
        // One flag icon for every paint, so that Qt's pixmap cache keeps one copy.
        const auto flag = [&] {
            return confirmed.page->model()
                ->index(0, RequestListModel::Origin)
                .data(Qt::DecorationRole)
                .value<QIcon>();
        };
        QVERIFY(!flag().isNull());
        // Two separate calls must give the same key. An icon built anew for each call would have a
        // new key each time.
        QCOMPARE(flag().cacheKey(), flag().cacheKey());
        // The quantity carries its unit, as on the transport's detail.
        QCOMPARE(confirmed.page->model()->index(0, RequestListModel::Quantity).data().toString(),
                 QStringLiteral("8\u00A0t"));
    }

    void filters() {
        Fixture f(false);
        // The hash and the blank are ignored and a part of the number is enough: 81 finds 812.
        QTest::keyClicks(f.page->findChild<QLineEdit*>("requests-os"), "# 81");
        QCOMPARE(f.numbers(), QStringList({"5104"}));
        f.page->findChild<QPushButton*>("requests-clear")->click();
        QCOMPARE(f.numbers(), QStringList({"5103", "5104"}));
        // The guide is matched without regard to case.
        QTest::keyClicks(f.page->findChild<QLineEdit*>("requests-guide"), "gt-2");
        QCOMPARE(f.numbers(), QStringList({"5103"}));
        f.page->findChild<QPushButton*>("requests-clear")->click();
        f.page->findChild<QLineEdit*>("requests-search")->setText(" armazém norte ");
        QCOMPARE(f.numbers().size(), 2);
        // Typed after the text already there, so the search is now "armazém norte x" and matches
        // nothing.
        QTest::keyClicks(f.page->findChild<QLineEdit*>("requests-search"), "x");
        QVERIFY(f.page->findChild<QLabel*>("requests-empty")->isVisible());
        QCOMPARE(f.page->findChild<QLabel*>("requests-empty")->text(), QStringLiteral("Sem dados"));
    }

    void tableFromSevenHundred_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // The limit is inclusive: at 700 the table is shown, one pixel less gives cards.
        QTest::newRow("700") << 700 << true;
        QTest::newRow("699") << 699 << false;
    }
    void tableFromSevenHundred() {
        QFETCH(int, width);
        QFETCH(bool, table);
        Fixture f(false, 900);
        auto* list = f.page->findChild<QStackedWidget*>("requests-list");
        // The limit applies to the list's width, not the page's, so the page is resized by the
        // difference. With a list of 860 in a page of 900, a target of 699 makes the page 739
        // wide.
        f.page->resize(f.page->width() + (width - list->width()), 700);
        QTRY_COMPARE(list->width(), width);
        QCOMPARE(f.page->showsTable(), table);
        if (!table) {
            // Cards show the guide only when there is one; texts stay plain.
            const auto cards = f.page->findChildren<QWidget*>("request-card");
            // One card for each of the two confirmed requests.
            QCOMPARE(cards.size(), 2);
            // A label may either be plain text or be free of the destination's markup; one that
            // has the markup and could interpret it fails.
            for (QLabel* label : f.page->findChildren<QLabel*>()) {
                QVERIFY(label->textFormat() == Qt::PlainText || !label->text().contains("<i>"));
            }
        }
    }

    // The table selects nothing, so the keyboard's row needs a mark of its own:
    // a ring while the table has the keyboard. A new read keeps the request
    // the keyboard was on, wherever it now stands.
    void theKeyboardsRowIsShownAndKeptAcrossAReload() {
        Fixture f(false, 1000);
        f.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
        auto* table = f.page->findChild<QTableView*>("requests-table");
        QVERIFY(f.page->showsTable());
        // Counts the pixels in the focus colour within one row of the grabbed table. The
        // comparison is exact, so blended edge pixels do not count.
        const auto ring = [table](int row) {
            const QImage image = table->grab().toImage();
            // Joins two cells to get the row's height and then widens the area to the whole
            // viewport, because the ring surrounds the row and not a cell.
            QRect area = table->visualRect(table->model()->index(row, 0)) |
                         table->visualRect(table->model()->index(row, RequestListModel::Number));
            area.setLeft(0);
            area.setRight(table->viewport()->width() - 1);
            // visualRect speaks in viewport coordinates, but the image covers the whole table with
            // its header, so the area is moved by the viewport's offset.
            area.translate(table->viewport()->mapTo(table, QPoint(0, 0)));
            const QColor focus = transportTheme().focus;
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    count += QColor::fromRgb(image.pixel(x, y)) == focus ? 1 : 0;
                }
            }
            return count;
        };
        // The table is reached by Tab, as a user would reach it. The loop gives up after 30 steps
        // or when nothing has the focus.
        f.page->findChild<QLineEdit*>("requests-search")->setFocus(Qt::MouseFocusReason);
        for (int i = 0; i < 30 && !table->hasFocus() && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Down);
        // Row 1 is 5104, the request that has to be found again after the reload.
        QCOMPARE(table->currentIndex().row(), 1);
        QTRY_VERIFY(ring(1) > 40);
        // The ring marks one row: the row just left shows none of its colour.
        QCOMPARE(ring(0), 0);

        // The world now lists 5105 first and 5101 last, so 5104 comes before 5103 on the page.
        std::reverse(f.world->requests.begin(), f.world->requests.end());
        f.page->reloadPage();
        QTRY_COMPARE(f.page->readState(), ReadState::Done);
        QCOMPARE(f.numbers(), QStringList({"5104", "5103"}));
        // The current row moved from 1 to 0 together with its request. Keeping the bare row number
        // would have landed on 5103.
        QCOMPARE(table->currentIndex().row(), 0);
        QTRY_VERIFY(ring(0) > 40);
    }

    void cancellingADraft() {
        Fixture f(true);
        f.world->answerYes = false;
        // The question is answered with no, so no cancellation may reach the world.
        await(f.page->cancel(f.world->requests[0]));
        QVERIFY(f.world->cancels.isEmpty());
        QCOMPARE(f.world->questions[0].text,
                 QStringLiteral("Confirma o cancelamento deste rascunho?"));

        f.world->answerYes = true;
        const int reads = f.world->requestReads;
        // Not awaited yet: the page is busy as soon as the call returns, and it disables the other
        // rows' buttons as well.
        auto running = f.page->cancel(f.world->requests[0]);
        QVERIFY(f.page->busy());
        QVERIFY(!f.action("request-cancel", "5102")->isEnabled());
        await(f.page->cancel(f.world->requests[1]));  // ignored while busy
        await(std::move(running));
        QCOMPARE(f.world->cancels, QStringList({"5101"}));
        QVERIFY(!f.page->busy());
        QCOMPARE(f.page->lastMessage(), QStringLiteral("Rascunho cancelado."));
        // A successful cancellation reads the list again exactly once, which the page starts by
        // itself.
        QTRY_COMPARE(f.world->requestReads, reads + 1);

        f.world->cancelFails = true;
        // The read after the first cancellation has to end first, so that the next step starts
        // from a settled page.
        QTRY_COMPARE(f.page->readState(), ReadState::Done);
        await(f.page->cancel(f.world->requests[1]));
        QCOMPARE(f.page->lastMessage(),
                 QStringLiteral("Não foi possível guardar o pedido. Tente novamente."));
        // Gives an unwanted read time to start; checking at once could pass too early.
        QTest::qWait(20);
        QCOMPARE(f.world->requestReads, reads + 1);  // not read again
        // Refused at the proxy: its own text.
        f.world->cancelRefusedByTheProxy = true;
        await(f.page->cancel(f.world->requests[1]));
        QCOMPARE(f.page->lastMessage(), NetworkTexts("PT")["proxyRefused"]);

        // Not a draft: nothing is asked.
        const int asked = f.world->questions.size();
        // Index 3 is a registered request. The page itself turns the call down before asking, so
        // calling past the missing button has no effect.
        await(f.page->cancel(f.world->requests[3]));
        QCOMPARE(f.world->questions.size(), asked);
    }

    void cancellingAsksAboutThatDraftAndEnterKeepsIt() {
        Fixture f(true, 1000, true);
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // Clicks the draft's cancel button and waits up to five seconds for the visible dialog. It
        // gives null if none was found, so callers check the result.
        const auto ask = [&f]() -> QDialog* {
            QTest::mouseClick(f.action("request-cancel", "5101"), Qt::LeftButton);
            QDialog* dialog = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    return (dialog = f.page->findChild<QDialog*>("question-dialog")) &&
                           dialog->isVisible();
                },
                5000);
            return dialog;
        };
        QPointer<QDialog> dialog = ask();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Cancelar rascunho #5101"));
        auto* keep = dialog->findChild<QPushButton*>("question-no");
        QCOMPARE(keep->text(), QStringLiteral("Manter rascunho"));
        QCOMPARE(dialog->findChild<QPushButton*>("question-yes")->text(),
                 QStringLiteral("Confirmar"));
        // The default button is the one that Enter presses. Here it is the no, so a hasty Enter
        // leaves the draft alone.
        QVERIFY(keep->isDefault());
        QStringList details;
        for (auto* value : dialog->findChildren<QLabel*>("question-detail")) {
            QCOMPARE(value->textFormat(), Qt::PlainText);
            details.append(value->text());
        }
        // Names the draft by its origin, destination and date. The markup in the destination
        // appears as plain characters.
        QCOMPARE(details, QStringList({"ARMAZÉM NORTE", "Centro <i>Sul</i>", "2026-12-20"}));
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(dialog.isNull());
        // A cancellation sent by mistake would come out of an asynchronous task, so it gets a
        // moment to show itself.
        QTest::qWait(20);
        QVERIFY(f.world->cancels.isEmpty());
        QVERIFY(!f.page->busy());

        // Asks again on the same page: the earlier no must have left the button working.
        dialog = ask();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("question-yes"), Qt::LeftButton);
        QTRY_COMPARE(f.world->cancels, QStringList({"5101"}));
        QTRY_COMPARE(f.page->lastMessage(), QStringLiteral("Rascunho cancelado."));
        // Lets the read that follows the cancellation finish before the fixture is destroyed.
        QTRY_COMPARE(f.page->readState(), ReadState::Done);
    }

    // A long list has buttons (in the table) or cards only for the rows in
    // sight; the keyboard's way to the last row brings that row's and lets go
    // of those passed, and a keystroke of the search makes them for the rows
    // it shows.
    void aLongListMakesWidgetsForTheRowsInSight_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("table") << 1000;
        QTest::newRow("cards") << 500;
    }
    void aLongListMakesWidgetsForTheRowsInSight() {
        QFETCH(int, width);
        Fixture f(false, width, false, 400);
        // Two confirmed requests of the fixture and the 400 additional ones.
        QCOMPARE(f.page->model()->rowCount(), 402);
        const bool table = f.page->showsTable();
        QCOMPARE(table, width >= CustomerRequestsPage::kTableWidth);
        // Counts the action bars that exist, seen or not, as a measure of the widgets made. One
        // for every row would give 402.
        const auto made = [&f] { return f.page->findChildren<RequestActionsBar*>().size(); };
        QTRY_VERIFY(f.action("request-view", "5104"));
        QVERIFY2(made() < 40, qPrintable(QString::number(made())));
        // Table and cards are driven through their common base class. The cast gives both branches
        // of the conditional one type.
        QAbstractItemView* view =
            table
                ? static_cast<QAbstractItemView*>(f.page->findChild<QTableView*>("requests-table"))
                : f.page->findChild<QListView*>("requests-cards");
        view->setFocus(Qt::TabFocusReason);
        // Jumps to the last row in one step, which is 6399.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(f.action("request-view", "6399"));
        // All of it, although the rows before it were laid out with estimates.
        const auto wholeInSight = [view] {
            const QRect rect = view->visualRect(view->currentIndex());
            return rect.top() >= 0 && rect.bottom() < view->viewport()->height();
        };
        QTRY_VERIFY(wholeInSight());
        QTRY_VERIFY2(made() < 80, qPrintable(QString::number(made())));  // those passed go
        // The keyboard's row stays in sight.
        QTest::keyClicks(f.page->findChild<QLineEdit*>("requests-search"), "gt-39");
        QCOMPARE(f.page->model()->rowCount(), 11);  // GT-39 and GT-390 to GT-399
        // 6399 has the guide GT-399, so it passes the filter and remains the current row, with its
        // button made.
        QTRY_VERIFY(f.action("request-view", "6399"));
        // At most one bar for each matching row, so the bars of rows filtered out are gone as
        // well.
        QTRY_VERIFY(made() <= 11);
    }

    void theViewButtonOpensTheTransport() {
        Fixture f(false);
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        QTest::mouseClick(f.action("request-view", "5104"), Qt::LeftButton);
        // An opened page is handed to the world, which records it here in place of showing it in a
        // window stack.
        QCOMPARE(f.world->views.size(), 1);
        auto* detail = qobject_cast<TransportDetailPage*>(f.world->views[0]);
        QVERIFY(detail);
        QCOMPARE(detail->findChild<QLabel*>("title")->text(), QStringLiteral("Frete #812"));
        // The detail page starts a read of its own, which should be over before the page is
        // deleted.
        QTRY_COMPARE(detail->readState(), ReadState::Done);
        // The test deletes the view it was handed.
        delete detail;
    }

    void aFailedReadSaysTheRequestsCouldNotBeRead() {
        auto world = std::make_shared<RequestWorld>();
        // Set before the page exists, since its first read must fail. The fixture waits for a
        // successful read and cannot be used here.
        world->requestsFail = true;
        CustomerRequestsPage page(session(), {}, true, fakeSeams(world));
        page.show();
        QTRY_COMPARE(page.readState(), ReadState::Failed);
        QCOMPARE(page.findChild<QLabel*>("read-error")->text(),
                 QStringLiteral("Não foi possível consultar os pedidos. Tente novamente."));
        // Shown on its own, with no root above it, the page has no sign-in to go back to.
        QVERIFY(page.findChild<QPushButton*>("sign-in-again")->isHidden());
        world->requestsFail = false;
        QTest::mouseClick(page.findChild<QPushButton*>("retry"), Qt::LeftButton);
        QTRY_COMPARE(page.readState(), ReadState::Done);
        // The failed read and the retry; the page did not try again on its own in between.
        QCOMPARE(world->requestReads, 2);
    }

    void continuingADraftReadsAgainWhenItsViewCloses() {
        Fixture f(true);
        Row draft = f.world->requests[0];
        // Changes a copy; the row in the world keeps its price. Without one, the header shows the
        // currency sign with nothing before it.
        draft.set("Preco", QString());
        f.page->continueDraft(draft);
        QCOMPARE(f.world->views.size(), 1);
        // The cast gives null for any other kind of view, so it also checks what was opened.
        auto* view = qobject_cast<DraftView*>(f.world->views[0]);
        QVERIFY(view);
        QCOMPARE(view->findChild<QLabel*>("title")->text(), QStringLiteral("Continuar #5101"));
        // Its ways out lead back to the drafts.
        QCOMPARE(view->findChild<QToolButton*>("back")->toolTip(),
                 QStringLiteral("Voltar aos rascunhos"));
        QCOMPARE(view->findChild<QLabel*>("request-header-line")->text(),
                 QStringLiteral("Preço combinado #301 ·  €"));
        // Taken before the save, so that the one additional read can be put down to finishing and
        // closing the view.
        const int reads = f.world->requestReads;
        await(view->form()->save(true));
        QCOMPARE(f.world->posts[0].action, QStringLiteral("Trans.Client.Update"));
        QCOMPARE(view->findChild<QPushButton*>("request-back")->text(),
                 QStringLiteral("Voltar aos rascunhos"));
        view->findChild<QPushButton*>("request-back")->click();
        QTRY_COMPARE(f.world->requestReads, reads + 1);

        // A registered request cannot be continued: the call is ignored and no second view is
        // opened.
        f.page->continueDraft(f.world->requests[3]);  // not a draft
        QCOMPARE(f.world->views.size(), 1);
        // The read again ends before the test does (its double holds the world).
        QTRY_COMPARE(f.page->readState(), ReadState::Done);
    }
};

CARVELA_TEST_MAIN(TestRequestsPage)
}  // namespace tst_requests_page
#include "tst_requests_page.moc"
