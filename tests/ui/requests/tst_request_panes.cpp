/*
 * Drives the tablet and phone request panes against a fake RequestWorld, from choosing an agreed
 * price through filling in the form to going back or changing language. A test hands its world to
 * the pane through fakeSeams, then edits the world's rows to decide what the next read returns and
 * checks what the fakes recorded there. Reads finish asynchronously, so a price can be chosen only
 * once the list reports ReadState::Done.
 */
#include "request_fakes.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/title_bar.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/mobile_request.h"
#include "ui/requests/mobile_request_body.h"
#include "ui/requests/request_pane_body.h"
#include "ui/requests/tablet_request.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_request_panes {

using namespace carvela;
using namespace carvela::test;

class TestRequestPanes : public QObject {
    Q_OBJECT
private:
    // Finds the question by object name among the top-level windows, or returns null when none is
    // showing. The visibility check keeps a dialog that is closed but not yet deleted from
    // counting as open.
    static QDialog* leaveDialog() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("leave-dialog") && w->isVisible()) {
                return static_cast<QDialog*>(w);
            }
        }
        return nullptr;
    }

    std::shared_ptr<RequestWorld> world() {
        auto w = std::make_shared<RequestWorld>();
        // Order matters: the tests choose by position, so choose(1) means price 304.
        w->prices = {agreedPrice("301", "Paletes"), agreedPrice("304", "Frio")};
        return w;
    }

private slots:
    void initTestCase() { FakePlatform::install(); }

    void twoStepsAndBack() {
        auto w = world();
        // Counts calls of the leave callback. It must stay 0 while going back only moves from the
        // form to the list.
        int left = 0;
        TabletRequest pane(
            session(), [&left] { ++left; }, fakeSeams(w));
        pane.resize(1000, 700);
        pane.show();
        auto* title = pane.findChild<QLabel*>("request-pane-title");
        QCOMPARE(title->text(), QStringLiteral("Preços combinados"));
        RequestPaneBody* body = pane.body();
        QTRY_COMPARE(body->priceList()->readState(), ReadState::Done);
        body->priceList()->choose(1);
        QVERIFY(body->form());
        QCOMPARE(body->form()->combined(), QStringLiteral("304"));
        QCOMPARE(title->text(), QStringLiteral("Novo pedido de transporte"));
        // Typing makes the form hold unsaved input, which is what makes handleBack() ask first.
        QTest::keyClicks(body->form()->findChild<QLineEdit*>("request-guide"), "typed");

        // What was typed is not dropped without asking: Escape in the
        // question stays on the form, discard goes back.
        QVERIFY(pane.handleBack());
        QTRY_VERIFY(leaveDialog());
        QTest::keyClick(leaveDialog(), Qt::Key_Escape);
        QTRY_VERIFY(!leaveDialog());
        QVERIFY(body->selection());
        QCOMPARE(body->form()->findChild<QLineEdit*>("request-guide")->text(), "typed");
        QVERIFY(pane.handleBack());
        QTRY_VERIFY(leaveDialog());
        leaveDialog()->findChild<QPushButton*>("leave-discard")->click();

        // Back to a fresh list; the same price again starts a fresh form.
        QTRY_VERIFY(!body->selection());
        QCOMPARE(left, 0);
        QTRY_COMPARE(body->priceList()->readState(), ReadState::Done);
        // One read when the pane opened and one after the discard, so the list was read again
        // instead of reused.
        QCOMPARE(w->priceReads, 2);
        body->priceList()->choose(1);
        QCOMPARE(body->form()->findChild<QLineEdit*>("request-guide")->text(), QString());

        // The form's back button after a save returns to the list.
        await(body->form()->save(false));
        // No question this time: the selection is checked straight after the click, without
        // waiting for a dialog.
        body->form()->findChild<QPushButton*>("request-back")->click();
        QVERIFY(!body->selection());
        // With nothing selected there is no step left inside the pane, so this back reaches the
        // callback and left becomes 1.
        body->back();
        QCOMPARE(left, 1);
    }

    void languageChangeKeepsWhatWasTyped() {
        auto w = world();
        MobileRequest pane(
            session(), [] {}, fakeSeams(w));
        pane.resize(400, 700);
        pane.show();
        RequestPaneBody* body = pane.body()->body();
        QTRY_COMPARE(body->priceList()->readState(), ReadState::Done);
        QCOMPARE(pane.findChild<TitleBar*>()->title(), QStringLiteral("Preços combinados"));
        body->priceList()->choose(1);
        QCOMPARE(pane.findChild<TitleBar*>()->title(), QStringLiteral("Novo pedido"));
        CustomerRequestForm* form = body->form();
        form->findChild<QLineEdit*>("request-origin-phone")->setText("+34 600");

        // Changed before the session is, so the new text can reach the label only through a fresh
        // read.
        w->prices[1].Tipo_Carga_Descricao = "Refrigerated";
        pane.setSession(session("EN"));
        auto* cargo = form->findChild<QLabel*>("request-header-cargo");
        QTRY_COMPARE(cargo->text(), QStringLiteral("Refrigerated"));
        // The same pointer shows that the form was updated in place, which is why the typed phone
        // number survives.
        QCOMPARE(body->form(), form);
        QCOMPARE(form->findChild<QLineEdit*>("request-origin-phone")->text(),
                 QStringLiteral("+34 600"));
        QCOMPARE(pane.findChild<TitleBar*>()->title(), QStringLiteral("New request"));

        // A price that no longer exists keeps the old language.
        w->prices.removeLast();
        // Only 301 is left to answer this read, so the chosen 304 finds no match.
        pane.setSession(session("ES"));
        QTRY_COMPARE(w->pricesLanguage, QStringLiteral("ES"));
        // The recorded language proves only that the read was asked for. Nothing visible is due to
        // change, so a short wait gives the answer time to arrive.
        QTest::qWait(20);
        QCOMPARE(cargo->text(), QStringLiteral("Refrigerated"));
        QCOMPARE(body->form(), form);
    }
};

CARVELA_TEST_MAIN(TestRequestPanes)
}  // namespace tst_request_panes
#include "tst_request_panes.moc"
