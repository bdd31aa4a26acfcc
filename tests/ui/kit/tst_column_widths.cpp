/*
 * Checks the widths fitColumnWidths gives one fixed set of three columns as the available space
 * drops from ample to less than their minimums.
 */
#include "support/test_main.h"
#include "ui/kit/column_widths.h"

#include <QTest>
#include <numeric>

namespace tst_column_widths {

using namespace carvela;

class TestColumnWidths : public QObject {
    Q_OBJECT
private slots:
    void fits_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("expected");
        // preferred {200, 100, 50}, minimum {100, 50, 50}: 350 preferred, 200 at least.
        QTest::newRow("room to spare") << 400 << QList<int>{200, 100, 50};
        QTest::newRow("exactly") << 350 << QList<int>{200, 100, 50};
        // The 75 missing pixels are half of the 150 the columns can give up, so each loses half
        // its slack: 50, 25 and 0.
        QTest::newRow("shrinks in proportion") << 275 << QList<int>{150, 75, 50};
        QTest::newRow("at the minimums") << 200 << QList<int>{100, 50, 50};
        // Minimums win over the available space, so the sum stays 200 and overflows 120.
        QTest::newRow("below the minimums") << 120 << QList<int>{100, 50, 50};
        // Exact shares are about 150.67 and 75.33; rounded down they total 275 with the fixed 50,
        // and the spare pixel goes to the first column.
        QTest::newRow("rounding goes to the widest") << 276 << QList<int>{151, 75, 50};
    }
    void fits() {
        QFETCH(int, available);
        QFETCH(QList<int>, expected);
        const QList<int> widths = fitColumnWidths({200, 100, 50}, {100, 50, 50}, available);
        QCOMPARE(widths, expected);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestColumnWidths)
}  // namespace tst_column_widths
#include "tst_column_widths.moc"
