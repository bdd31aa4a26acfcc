/*
 * Fills an index with five rows and checks that a search text finds the same rows in three ways:
 * by a scan of the whole index, by asking row after row, and by a scan narrowed to given rows. The
 * text goes through needle first, which lets it match whatever its case or accents. Expected row
 * numbers follow the order of the append calls, so moving a row changes them.
 */
#include "core/i18n/search_index.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_search_index {

using namespace carvela;

class TestSearchIndex : public QObject {
    Q_OBJECT
private slots:
    // Rows long enough for the wide scan and its tail, accents and case folded
    // on both sides, and hits that would join two rows refused.
    void findsEachRowThatHoldsTheText_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("folded") << "ceramica" << QList<int>{0, 3};
        QTest::newRow("capitals and accents typed") << "CERÂMICA LEIRIA" << QList<int>{0};
        // Finds Ørsted in row 1 but not Øresund in row 2, which goes on with another letter.
        QTest::newRow("spelled out") << "ØRS" << QList<int>{1};
        QTest::newRow("at a row's end") << "fim" << QList<int>{2};
        // Row 2 ends in "fim" and row 3 begins with "CER", so a hit here would have crossed the
        // boundary.
        QTest::newRow("across two rows") << "fimcer" << QList<int>{};
        QTest::newRow("one letter, the whole of a row") << "x" << QList<int>{2, 4};
        QTest::newRow("longer than any row") << QString(300, QLatin1Char('a')) << QList<int>{};
        QTest::newRow("empty") << "" << QList<int>{0, 1, 2, 3, 4};
    }
    void findsEachRowThatHoldsTheText() {
        QFETCH(QString, search);
        QFETCH(QList<int>, rows);
        SearchIndex index;
        index.append(u"Transporte 2024-03-01 Cerâmica Leiria, Lda — armazém norte 0001");
        index.append(u"Ørsted Kolding DK 2024-03-02");
        index.append(u"Øresund Malmö SE, paletes e caixas, entregue ao fim");
        index.append(u"CERAMICA DO NORTE S.A. 2024-03-04 Porto PT Lisboa PT paletes 12");
        index.append(u"X");
        index.squeeze();
        const QByteArray needle = SearchIndex::needle(search);
        QCOMPARE(index.matching(needle), rows);
        QList<int> one;
        for (int row = 0; row < index.size(); ++row) {
            if (index.contains(row, needle)) {
                one.append(row);
            }
        }
        QCOMPARE(one, rows);
        // Narrowing a result keeps only its rows.
        const QList<int> within{0, 2, 4};
        QList<int> narrowed;
        // For "ceramica" the rows are 0 and 3, and narrowing leaves 0.
        for (int row : rows) {
            if (within.contains(row)) {
                narrowed.append(row);
            }
        }
        QCOMPARE(index.matching(needle, &within), narrowed);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSearchIndex)
}  // namespace tst_search_index
#include "tst_search_index.moc"
