#include "support/test_main.h"
#include "ui/kit/front_window.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace tst_front_window {

using namespace carvela;

// A window brought to the front (a notice clicked, the program started a
// second time) while a dialog waits over it: the dialog stays above it and
// keeps the keyboard, so the user is never left at a window that refuses keys.
class TestFrontWindow : public QObject {
    Q_OBJECT
private slots:
    void aWaitingDialogStaysInFrontWithTheKeyboard() {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new QLineEdit(&window));
        window.resize(600, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QDialog dialog(&window);
        auto* answer = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(answer);
        dialog.open();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);

        bringToFront(&window);
        QTest::qWait(50);
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), answer);

        // With no dialog open, the window itself takes the keyboard.
        dialog.reject();
        QTRY_VERIFY(!dialog.isVisible());
        bringToFront(&window);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }
};

CARVELA_TEST_MAIN(TestFrontWindow)
}  // namespace tst_front_window
#include "tst_front_window.moc"
