/*
 * Checks that a view's current row is ringed in the theme's focus colour while the view has the
 * keyboard, and that the row is found again by its key after a model reset. Window puts a text
 * field above a table or a list, passes the view to followCurrentRow and shows it; the tests then
 * send key events. The ring is judged from pixels: rowArea gives the row's rectangle within the
 * view and ringIn counts focus-coloured pixels there in a fresh grab. The window has to be active
 * before focus or keys are used.
 */
#include "support/test_main.h"
#include "ui/kit/current_row.h"
#include "ui/kit/theme.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace tst_current_row {

using namespace carvela;

namespace {

// Rows named by their key, read again as a whole (a reset), as the pages' lists are.
class Rows : public QAbstractTableModel {
public:
    explicit Rows(QStringList keys) : m_keys(std::move(keys)) {}
    // The reset makes the view drop its current index, so a row that is current afterwards has
    // been put back by something other than the view itself.
    void read(QStringList keys) {
        beginResetModel();
        m_keys = std::move(keys);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_keys.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The key is given for every column, so it can be read from whichever cell is current.
        if (role == RowKeyRole) {
            return m_keys.at(index.row());
        }
        if (role == Qt::DisplayRole) {
            return QStringLiteral("%1 · %2").arg(m_keys.at(index.row())).arg(index.column());
        }
        return {};
    }

private:
    QStringList m_keys;
};

// Pixels of the focus colour inside an area of an image.
int ringIn(const QImage& image, const QRect& area) {
    const QColor focus = transportTheme().focus;
    int count = 0;
    // Clipping keeps pixel() inside the image. An area wholly outside gives an empty rectangle,
    // whose bottom is above its top, so the loops do not run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            // The three channel differences are added up, which leaves room for blended edges: 20,
            // 20 and 19 make 59 and count, 20 each make 60 and do not.
            if (qAbs(c.red() - focus.red()) + qAbs(c.green() - focus.green()) +
                    qAbs(c.blue() - focus.blue()) <
                60) {
                ++count;
            }
        }
    }
    return count;
}

// A field, then the list: Tab reaches the list as a user's Tab does.
struct Window {
    // Declared first because the field's initialiser takes it as parent; the widgets made here are
    // deleted with it.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    Rows rows{{"A", "B", "C", "D"}};
    QAbstractItemView* view = nullptr;

    explicit Window(bool table) {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(field);
        if (table) {
            auto* tableView = new QTableView(&window);
            tableView->setModel(&rows);
            // As the requests' table: nothing is ever selected, arrows move the current row.
            tableView->setSelectionMode(QAbstractItemView::NoSelection);
            // With Tab navigation on, the table would use Tab and Shift+Tab to move between cells,
            // and the keyboard could not go back to the field.
            tableView->setTabKeyNavigation(false);
            view = tableView;
        } else {
            auto* list = new QListView(&window);
            list->setModel(&rows);
            list->setSelectionMode(QAbstractItemView::NoSelection);
            view = list;
        }
        column->addWidget(view);
        followCurrentRow(view);
        if (!table) {
            // A card set on each row covers what the view paints there.
            for (int row = 0; row < rows.rowCount(); ++row) {
                auto* card = new QLabel(QStringLiteral("card %1").arg(row));
                // Filled, the label is opaque, so a ring painted only by the view beneath it would
                // not show.
                card->setAutoFillBackground(true);
                view->setIndexWidget(rows.index(row, 0), card);
            }
        }
        window.resize(420, 360);
        window.show();
        window.activateWindow();
    }

    // visualRect answers in viewport coordinates while the grab shows the whole view with its
    // headers and frame, hence the translation. For a table, the first and last cells are joined
    // to span the row.
    QRect rowArea(int row) const {
        QRect area = view->visualRect(rows.index(row, 0));
        if (auto* table = qobject_cast<QTableView*>(view)) {
            area |= table->visualRect(rows.index(row, rows.columnCount() - 1));
        }
        return area.translated(view->viewport()->mapTo(view, QPoint(0, 0)));
    }
    int ringAround(int row) const { return ringIn(view->grab().toImage(), rowArea(row)); }
};

}  // namespace

class TestCurrentRow : public QObject {
    Q_OBJECT
private slots:
    void theCurrentRowIsRingedWhileTheListHasTheKeyboard_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("table") << true;
        QTest::newRow("list of cards") << false;
    }

    void theCurrentRowIsRingedWhileTheListHasTheKeyboard() {
        QFETCH(bool, table);
        Window w(table);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(w.field, Qt::Key_Tab);
        QTRY_VERIFY(w.view->hasFocus());
        // Focus arriving with no current row makes row 0 current, so two Downs lead from 0 through
        // 1 to 2.
        QTest::keyClick(w.view, Qt::Key_Down);
        QTest::keyClick(w.view, Qt::Key_Down);
        QCOMPARE(w.view->currentIndex().row(), 2);
        QTRY_VERIFY(w.ringAround(2) > 40);
        QCOMPARE(w.ringAround(0), 0);
        if (table) {
            // Round the whole row, not the one cell the keyboard is on.
            const QRect row = w.rowArea(2);
            const QImage image = w.view->grab().toImage();
            // Looks at the last five pixel columns of the row: with a right edge at 299 these are
            // 295 to 299. A ring round the first cell alone would not reach them.
            QVERIFY(ringIn(image, QRect(row.right() - 4, row.top(), 5, row.height())) > 4);
        }

        // Elsewhere, the list shows no ring.
        QTest::keyClick(w.view, Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(w.field->hasFocus());
        QTRY_COMPARE(w.ringAround(2), 0);
    }

    void aReadKeepsTheCurrentRow() {
        Window w(true);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.view, Qt::Key_Down);
        QTest::keyClick(w.view, Qt::Key_Down);
        QCOMPARE(w.view->currentIndex().data(RowKeyRole).toString(), QStringLiteral("C"));

        // C is at row 2 in both orders but its neighbours differ: the next Down gives A, where the
        // old order would have given D.
        w.rows.read({"E", "D", "C", "A", "B"});
        QCOMPARE(w.view->currentIndex().data(RowKeyRole).toString(), QStringLiteral("C"));
        QTest::keyClick(w.view, Qt::Key_Down);
        QCOMPARE(w.view->currentIndex().data(RowKeyRole).toString(), QStringLiteral("A"));

        // A row that is gone leaves nothing current: Enter acts on nothing.
        w.rows.read({"E", "D"});
        QVERIFY(!w.view->currentIndex().isValid());
    }
};

CARVELA_TEST_MAIN(TestCurrentRow)
}  // namespace tst_current_row
#include "tst_current_row.moc"
