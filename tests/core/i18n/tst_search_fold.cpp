/*
 * Folds sample texts for search and compares them with plain lower-case spellings, so an accented
 * name can be found from a plain keyboard. One slot runs over rows that pair a text with its
 * folded form.
 */
#include "core/i18n/search_fold.h"
#include "support/test_main.h"

#include <QTest>

namespace tst_search_fold {

using namespace carvela;

class TestSearchFold : public QObject {
    Q_OBJECT
private slots:
    // A letter of each of the app's languages, and what a plain keyboard types for it.
    void lettersOfEveryLanguage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Portuguese") << "Cerâmica Leirião, Ção"
                                    << "ceramica leiriao, cao";
        QTest::newRow("Spanish") << "Peñíscola ÚBEDA"
                                 << "peniscola ubeda";
        QTest::newRow("Catalan") << "Lleida·Girona Ç"
                                 << "lleida·girona c";
        // Œ, Æ and Ø have no canonical decomposition in Unicode, so stripping accents is not
        // enough; they need replacements such as oe and o.
        QTest::newRow("French") << "Œuvre Ærø Noël"
                                << "oeuvre aero noel";
        QTest::newRow("German") << "Köln Straße GRÜN"
                                << "koln strasse grun";
        QTest::newRow("Irish") << "Dún Laoghaire Ó"
                               << "dun laoghaire o";
        QTest::newRow("Nordic") << "Ålesund Øresund Jyväskylä"
                                << "alesund oresund jyvaskyla";
        // Here the accent is a separate character, U+0302 after the e, and must fold like a letter
        // with its accent built in.
        QTest::newRow("apart accent") << QString::fromUtf16(u"Ce\u0302ramica") << "ceramica";
        QTest::newRow("beyond Latin")
            << QString::fromUtf16(u"ΑΘΗΝΑ 株式会社 🚚") << QString::fromUtf16(u"αθηνα 株式会社 🚚");
    }
    void lettersOfEveryLanguage() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldForSearch(text), folded);
        QCOMPARE(foldForSearch(folded), folded);  // folding twice changes nothing
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSearchFold)
}  // namespace tst_search_fold
#include "tst_search_fold.moc"
