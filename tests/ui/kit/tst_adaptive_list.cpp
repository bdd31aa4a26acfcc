/*
 * Shows an AdaptiveList in a real window, resizes it, fills and empties its model and clicks its
 * painted buttons, then reads back the face, the view and the signals. Window puts list, model and
 * delegates together over the rows that fill writes, and the tests address cells through that same
 * model. The last test needs no window and asks a CardDelegate for its size hints directly. Each
 * test builds its own model, so none depends on another having run.
 */
#include "support/test_main.h"
#include "ui/kit/adaptive_list.h"
#include "ui/kit/card_delegate.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace tst_adaptive_list {

using namespace carvela;

namespace {

// Button ids: Drop comes back as the second argument of buttonTriggered and is also what the
// Delete key is bound to.
enum Action { Open = 1, Drop = 2 };

// Rows as a page gives them: a card's roles on column 0, the same
// buttons in the table's last column.
void fill(QStandardItemModel& model, int rows, bool dropEnabled = true) {
    // clear() drops the columns along with the rows, so the count is set again; with rows == 0 the
    // model still has its two columns. It also resets a model that a list is already showing.
    model.clear();
    model.setColumnCount(2);
    for (int r = 0; r < rows; ++r) {
        auto* card = new QStandardItem(QStringLiteral("#%1").arg(r));
        card->setData(QStringLiteral("#%1").arg(r), CardTitleRole);
        card->setData(QStringLiteral("Rascunho"), CardChipRole);
        card->setData(QVariant::fromValue(QList<CardLine>{
                          CardLine::between(QStringLiteral("Porto"), QStringLiteral("PT"),
                                            QStringLiteral("Vigo"), QStringLiteral("ES")),
                          CardLine::of(QStringLiteral("Paletes"))}),
                      CardLinesRole);
        // The order counts: buttonRect is asked for position 1, which is Drop. Only Drop takes the
        // flag, Open keeps its default.
        const QList<CardButton> buttons{
            {Open, LineIcon::Edit, QStringLiteral("Continuar")},
            {Drop, LineIcon::Delete, QStringLiteral("Cancelar"), dropEnabled}};
        card->setData(QVariant::fromValue(buttons), CardButtonsRole);
        auto* actions = new QStandardItem;
        actions->setData(QVariant::fromValue(buttons), CardButtonsRole);
        // The model takes ownership of both items.
        model.appendRow({card, actions});
    }
}

struct Window {
    QWidget window;
    QStandardItemModel model;
    // Plain pointers that own nothing: the list is a child of window and is deleted with it.
    AdaptiveList* list;
    CardDelegate* cards;

    explicit Window(int rows, bool dropEnabled = true) {
        // Filled before the list exists, so the list meets its rows, or their absence, at
        // construction.
        fill(model, rows, dropEnabled);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        list = new AdaptiveList(QStringLiteral("things"), &model, &window);
        cards = new CardDelegate(list);
        cards->setLineSlots(2);
        list->setCardDelegate(cards);
        // Column 1 holds only buttons, so it gets a delegate of its own, without the two line
        // slots of the cards.
        list->setColumnDelegate(1, new CardDelegate(list));
        list->setEmptyText(QStringLiteral("Sem dados"));
        list->bindKey(Qt::Key_Delete, Drop);
        layout->addWidget(list);
        // 500 is below kTableFrom, so a window with rows starts on the cards.
        window.resize(500, 400);
        window.show();
    }
};

}  // namespace

class TestAdaptiveList : public QObject {
    Q_OBJECT
private slots:
    void theWidthChoosesTheFace() {
        Window w(3);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Attached once the window is up, so the count of 2 below covers just the two resizes:
        // cards to table and back.
        QSignalSpy faces(w.list, &AdaptiveList::faceChanged);
        QCOMPARE(w.list->face(), AdaptiveList::Face::Cards);
        QCOMPARE(w.list->currentWidget(), w.list->cards());
        // Exactly the breakpoint shows the table, one pixel less the cards.
        w.window.resize(AdaptiveList::kTableFrom, 400);
        QTRY_COMPARE(w.list->face(), AdaptiveList::Face::Table);
        QCOMPARE(w.list->currentWidget(), w.list->table());
        QCOMPARE(w.list->view(), w.list->table());
        w.window.resize(AdaptiveList::kTableFrom - 1, 400);
        QTRY_COMPARE(w.list->face(), AdaptiveList::Face::Cards);
        QCOMPARE(faces.count(), 2);
        QCOMPARE(w.list->findChild<QListView*>(QStringLiteral("things-cards")), w.list->cards());
    }

    void noRowsShowTheEmptyFaceAtAnyWidth() {
        Window w(0);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QCOMPARE(w.list->face(), AdaptiveList::Face::Empty);
        // The empty face has no item view, so view() is null and callers must check it.
        QVERIFY(!w.list->view());
        auto* empty = w.list->findChild<QLabel*>(QStringLiteral("things-empty"));
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Sem dados"));
        w.window.resize(1000, 400);
        // The face is Empty before and after the resize, so waiting on it would pass too early;
        // the width proves that the resize has arrived.
        QTRY_COMPARE(w.list->width(), 1000);
        QCOMPARE(w.list->face(), AdaptiveList::Face::Empty);
        // Rows arriving bring the face of the width.
        fill(w.model, 2);
        // Compared without waiting: the switch has to happen within the model's own signals. At
        // width 1000 it lands on the table.
        QCOMPARE(w.list->face(), AdaptiveList::Face::Table);
        w.model.removeRows(0, 2);
        QCOMPARE(w.list->face(), AdaptiveList::Face::Empty);
    }

    void paintedButtonsAnswerTheMouseAndTheKeys() {
        QFETCH(bool, wide);
        QFETCH(bool, dropEnabled);
        Window w(3, dropEnabled);
        w.window.resize(wide ? 900 : 400, 400);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_COMPARE(w.list->face(), wide ? AdaptiveList::Face::Table : AdaptiveList::Face::Cards);
        QSignalSpy triggered(w.list, &AdaptiveList::buttonTriggered);
        QSignalSpy clicked(w.list, &AdaptiveList::clicked);
        QAbstractItemView* view = w.list->view();
        // The same buttons sit in column 1 of the table and on column 0 of a card.
        const QModelIndex cell = w.model.index(1, wide ? 1 : 0);
        // The cast holds because both cells were given a CardDelegate in Window: column 0 through
        // setCardDelegate, column 1 through setColumnDelegate.
        auto* delegate = static_cast<CardDelegate*>(view->itemDelegateForIndex(cell));
        const QRect item = view->visualRect(cell);
        // The last argument is a position in the button list, not an id: 1 finds Drop, whose id is
        // 2.
        const QRect drop = delegate->buttonRect(item, cell, 1);
        QVERIFY(item.contains(drop));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop.center());
        QCOMPARE(triggered.count(), dropEnabled ? 1 : 0);
        if (dropEnabled) {
            QCOMPARE(triggered.at(0).at(0).toModelIndex().row(), 1);
            QCOMPARE(triggered.at(0).at(1).toInt(), int(Drop));
        }
        // The keyboard reaches the same action on its row.
        view->setFocus();
        // Row 2, not the clicked row 1, so the second signal shows that the key follows the
        // current row. The index is in column 0 even for the table, whose buttons are in column 1.
        view->setCurrentIndex(w.model.index(2, 0));
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(triggered.count(), dropEnabled ? 2 : 0);
        if (dropEnabled) {
            QCOMPARE(triggered.at(1).at(0).toModelIndex().row(), 2);
        }
        // Outside the buttons the click is the row's.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.topLeft() + QPoint(2, 2));
        // The spy has counted since the start, so 1 also means that the earlier click on Drop,
        // enabled or disabled, did not pass as a click on the row.
        QCOMPARE(clicked.count(), 1);
    }
    void paintedButtonsAnswerTheMouseAndTheKeys_data() {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("dropEnabled");
        QTest::newRow("cards") << false << true;
        QTest::newRow("table") << true << true;
        QTest::newRow("cards, disabled") << false << false;
        QTest::newRow("table, disabled") << true << false;
    }

    void cardsWithSlotsAreAllOneHeight() {
        QStandardItemModel model;
        fill(model, 2);
        model.item(1, 0)->setData(
            QVariant::fromValue(QList<CardLine>{CardLine::of(QStringLiteral("a"))}), CardLinesRole);
        CardDelegate delegate;
        QStyleOptionViewItem option;
        const int free0 = delegate.sizeHint(option, model.index(0, 0)).height();
        const int free1 = delegate.sizeHint(option, model.index(1, 0)).height();
        // Without slots the two-line card is taller than the one-line card; were they equal here,
        // the comparison below would prove nothing.
        QVERIFY(free0 > free1);
        // Three slots are more than either card fills, so both reserve the same height.
        delegate.setLineSlots(3);
        QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(),
                 delegate.sizeHint(option, model.index(1, 0)).height());
    }
};

CARVELA_TEST_MAIN(TestAdaptiveList)
}  // namespace tst_adaptive_list
#include "tst_adaptive_list.moc"
