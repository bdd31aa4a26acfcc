/*
 * Checks how a page with unsent input is left: by Escape, by the title bar's arrow and by
 * Navigator::leave(). make() pushes a page over a root, so a depth of 2 means that the page is
 * still there and 1 that it was left. With make(true) a scripted question takes the place of the
 * dialog, noting in m_asked what it was asked and answering with m_discard. With make(false) the
 * navigator's own dialog opens and is worked by keyboard.
 */
#include "support/test_main.h"
#include "ui/kit/navigator.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/unsent_input.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace tst_unsent_input {

using namespace carvela;

namespace {

// A field that counts as unsent while it holds text.
class Field : public QLineEdit, public UnsentInput {
public:
    using QLineEdit::QLineEdit;
    // Blanks count as typed too, since the text is not trimmed; clearing the field makes it None
    // again.
    Unsent unsentInput() const override { return text().isEmpty() ? Unsent::None : Unsent::Typed; }
};

// A pushed page: a title bar whose arrow pops it, a field, a combo box and a button.
class Page : public QWidget {
public:
    // The arrow's callback keeps a plain pointer to the navigator, which must therefore outlive
    // any click on it.
    explicit Page(Navigator* navigator) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(new TitleBar([navigator] { navigator->pop(); }, this));
        field = new Field(this);
        field->setObjectName("field");
        column->addWidget(field);
        combo = new QComboBox(this);
        // QComboBox opens no popup when it has no items, and the Escape test needs one.
        combo->addItems({"a", "b", "c"});
        column->addWidget(combo);
        // A push button has no use for Escape itself, so the key pressed on it is free to mean
        // going back.
        button = new QPushButton("ok", this);
        column->addWidget(button);
    }
    Field* field;
    QComboBox* combo;
    QPushButton* button;
};

QDialog* openLeaveDialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("leave-dialog") && w->isVisible()) {
            // The cast is unchecked: the object name alone vouches that this is a QDialog.
            return static_cast<QDialog*>(w);
        }
    }
    return nullptr;
}

}  // namespace

class TestUnsentInput : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Navigator> m_navigator;
    // Leaving may delete the page; the QPointer then turns null and can still be tested.
    QPointer<Page> m_page;
    QList<Unsent> m_asked;
    // make() does not reset this, so a test that depends on the answer sets it first.
    bool m_discard = false;

    void make(bool answerInTest) {
        m_navigator = std::make_unique<Navigator>();
        m_navigator->setRoot(new QLabel("root"));
        m_page = new Page(m_navigator.get());
        m_navigator->push(m_page);
        m_asked.clear();
        if (answerInTest) {
            // The answer is read when the question is put, so a test can change it between two
            // ways out.
            m_navigator->setLeaveQuestion(
                [this](QWidget*, Unsent what, QString) -> QCoro::Task<bool> {
                    m_asked << what;
                    co_return m_discard;
                });
        }
        m_navigator->resize(500, 400);
        m_navigator->show();
        m_navigator->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_navigator.get()));
    }

private slots:
    // QtTest runs this after each data row as well, so the next row starts without the old window.
    void cleanup() { m_navigator.reset(); }

    // The dialog: staying is what Escape and Enter do; only the discard
    // button leaves. It speaks the navigator's language.
    void theDialogStaysUnlessDiscardIsPressed_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("left");
        QTest::newRow("Escape stays") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter stays") << int(Qt::Key_Return) << false;
        // In a QDialog, Enter normally presses a focused push button. Here it must not discard
        // anything, while Space, which presses just the focused button, does.
        QTest::newRow("Enter on the discard button stays") << int(Qt::Key_Enter) << false;
        QTest::newRow("Space on the discard button leaves") << int(Qt::Key_Space) << true;
    }
    void theDialogStaysUnlessDiscardIsPressed() {
        QFETCH(int, key);
        QFETCH(bool, left);
        make(false);
        m_navigator->setLanguage("GB");
        QTest::keyClicks(m_page->field, "typed");
        // Focus leaves the text field first, because the field would keep Escape for itself.
        m_page->button->setFocus();
        QTest::keyClick(m_page->button, Qt::Key_Escape);
        QTRY_VERIFY(openLeaveDialog());
        QDialog* dialog = openLeaveDialog();
        QCOMPARE(dialog->findChild<QPushButton*>("leave-stay")->text(), QStringLiteral("Stay"));
        QCOMPARE(dialog->findChild<QLabel*>("leave-text")->text(),
                 QStringLiteral("What you typed on this page has not been sent and will be lost."));
        dialog->activateWindow();
        // focusWidget() follows the active window; without this wait the key could go to the page
        // behind the dialog.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // The two rows named here test the focus the dialog opens with; the other two move it to
        // the discard button.
        if (QTest::currentDataTag() != QLatin1String("Escape stays") &&
            QTest::currentDataTag() != QLatin1String("Enter stays")) {
            dialog->findChild<QPushButton*>("leave-discard")->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTRY_VERIFY(!openLeaveDialog());
        QTRY_COMPARE(m_navigator->depth(), left ? 1 : 2);
        // A left page may be deleted or merely hidden, and either counts.
        QCOMPARE(m_page.isNull() || !m_page->isVisible(), left);
    }

    // Escape belongs to the control with the keyboard first: a text field
    // keeps it, an open popup closes; elsewhere it goes back.
    void escapeIsTheFieldsAndThePopupsFirst() {
        make(true);
        m_page->field->setFocus();
        // The field is empty, so going back would need no question and would show at once as a
        // depth of 1.
        QTest::keyClick(m_page->field, Qt::Key_Escape);
        QCOMPARE(m_navigator->depth(), 2);

        m_page->combo->setFocus();
        m_page->combo->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        // While a popup is open it has the keyboard, so the key is sent to the popup and not to
        // the combo box.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(m_navigator->depth(), 2);

        // Same control, same key, but with the popup closed it now goes back.
        QTest::keyClick(m_page->combo, Qt::Key_Escape);
        QTRY_COMPARE(m_navigator->depth(), 1);
        QVERIFY(m_asked.isEmpty());  // nothing was typed
    }

    // Every way out asks once; staying keeps the page, discarding leaves it
    // without a second question from the steps that follow.
    void leavingAsksOnceAndStayKeepsThePage() {
        make(true);
        QTest::keyClicks(m_page->field, "typed");
        m_discard = false;
        m_page->findChild<QToolButton*>("back")->click();
        m_page->button->setFocus();
        QTest::keyClick(m_page->button, Qt::Key_Escape);
        // One question for the arrow and one for Escape, both answered with stay.
        QTRY_COMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked.first(), Unsent::Typed);
        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(m_page->field->text(), QStringLiteral("typed"));

        m_discard = true;
        bool nested = false;
        // The outer leave gets its discard and runs a step that leaves the same page again. That
        // inner leave must go through on the answer already given, so the count rises from 2 to 3
        // and not to 4.
        Navigator::leave(
            m_page, [&nested, this] { Navigator::leave(m_page, [&nested] { nested = true; }); });
        // The callbacks write to a local variable, so the test has to wait here before it may end.
        QTRY_VERIFY(nested);
        QCOMPARE(m_asked.size(), 3);
    }
};

CARVELA_TEST_MAIN(TestUnsentInput)
}  // namespace tst_unsent_input
#include "tst_unsent_input.moc"
