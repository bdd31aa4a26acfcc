/*
 * Checks two functions that divide a width among columns, one shrinking preferred widths towards
 * minimums, the other also handing spare room to chosen columns. Each test keeps its columns fixed
 * and varies only the available width.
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
        // 75 short, and the columns can give 100, 50 and 0: each gives half of that, 50, 25 and 0.
        QTest::newRow("shrinks in proportion") << 275 << QList<int>{150, 75, 50};
        QTest::newRow("at the minimums") << 200 << QList<int>{100, 50, 50};
        QTest::newRow("below the minimums") << 120 << QList<int>{100, 50, 50};
        // 74 short leaves 150.67, 75.33 and 50; rounded down they make 275, and the missing pixel
        // goes to column 0.
        QTest::newRow("rounding goes to the widest") << 276 << QList<int>{151, 75, 50};
    }
    void fits() {
        QFETCH(int, available);
        QFETCH(QList<int>, expected);
        const QList<int> widths = fitColumnWidths({200, 100, 50}, {100, 50, 50}, available);
        QCOMPARE(widths, expected);
    }

    // Needs {120, 40, 90}, minimums {60, 40, 45}; columns 0 and 2 grow.
    void sharesByNeed_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("expected");
        // 101 to spare: column 0 gets 51 and column 2 gets 50.
        QTest::newRow("the room left over goes to the growing ones")
            << 351 << QList<int>{171, 40, 140};
        QTest::newRow("exactly the needs") << 250 << QList<int>{120, 40, 90};
        // Short of room, none keeps more than it needs.
        QTest::newRow("short: the ones above their minimum give") << 200 << QList<int>{92, 40, 68};
        QTest::newRow("far too narrow: the minimums") << 100 << QList<int>{60, 40, 45};
    }
    void sharesByNeed() {
        QFETCH(int, available);
        QFETCH(QList<int>, expected);
        const QList<int> widths = shareColumnWidths({120, 40, 90}, {60, 40, 45}, {0, 2}, available);
        QCOMPARE(widths, expected);
        // Below 250 the sum may miss the available width: at 100 the minimums still take 145.
        if (available >= 250) {
            QCOMPARE(std::accumulate(widths.begin(), widths.end(), 0), available);
        }
    }
};

CARVELA_TEST_GUILESS_MAIN(TestColumnWidths)
}  // namespace tst_column_widths
#include "tst_column_widths.moc"
