/*
 * Checks free-text and drop-down filtering of a price list, the values offered by the drop-downs,
 * and the lookup of a price by its number. The cases build a PriceList from one shared constant
 * list, and filter answers with positions in that list rather than with prices. The narrowing slot
 * runs once for each row of its data slot, while the other slots build their own filters or
 * changed copies of the list.
 */
#include "core/requests/price_filter.h"
#include "support/test_main.h"

#include <QTest>

// Stays at global scope because the macro specialises a Qt template there; the test data columns
// need the type registered.
Q_DECLARE_METATYPE(carvela::PriceFilter)

namespace tst_price_filter {

using namespace carvela;

namespace {

// Each row gets the same amount and the countries PT and ES, so a search for "700" or "pt" would
// return every row if those fields were searched.
CombinedPrice price(const QString& number, const QString& from, const QString& to,
                    const QString& cargo, const QString& fromName = QString()) {
    return CombinedPrice{number, from, to, cargo, "700,00 €", "8", fromName, QString(), "PT", "ES"};
}

// Expected results are positions here, so reordering breaks them: Lisboa is the origin at 0 and 2,
// Madrid the destination at 0 and 3.
const QList<CombinedPrice> prices{
    price("301", "Lisboa", "Madrid", "Paletes", "Armazém Sul"),
    price("304", "Porto", "Lyon", "Frio"),
    price("307", "Lisboa", "Évora", "Granel"),
    price("310", "Braga", "Madrid", "Paletes"),
};

}  // namespace

class TestPriceFilter : public QObject {
    Q_OBJECT
private slots:
    void narrowing_data() {
        QTest::addColumn<PriceFilter>("filter");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("nothing") << PriceFilter{} << QList<int>{0, 1, 2, 3};
        QTest::newRow("blanks only") << PriceFilter{"   "} << QList<int>{0, 1, 2, 3};
        QTest::newRow("name, any case") << PriceFilter{" ARMAZÉM "} << QList<int>{0};
        QTest::newRow("accents ignored") << PriceFilter{"armazem sul"} << QList<int>{0};
        QTest::newRow("accents typed") << PriceFilter{"Évo"} << QList<int>{2};
        QTest::newRow("accents ignored, no case") << PriceFilter{"EVORA"} << QList<int>{2};
        QTest::newRow("number") << PriceFilter{"304"} << QList<int>{1};
        QTest::newRow("price is not searched") << PriceFilter{"700"} << QList<int>{};
        QTest::newRow("country is not searched") << PriceFilter{"pt"} << QList<int>{};
        // The empty first member leaves the text search off, so the origin alone decides. Unlike
        // the search text, a choice must match letter for letter, as the next row shows.
        QTest::newRow("origin") << PriceFilter{{}, "Lisboa"} << QList<int>{0, 2};
        QTest::newRow("origin is exact") << PriceFilter{{}, "lisboa"} << QList<int>{};
        QTest::newRow("destination and cargo")
            << PriceFilter{{}, {}, "Madrid", "Paletes"} << QList<int>{0, 3};
        QTest::newRow("origin hidden by the search")
            << PriceFilter{"lyon", "Braga"} << QList<int>{};
    }
    void narrowing() {
        QFETCH(PriceFilter, filter);
        QFETCH(QList<int>, shown);
        const PriceList list(prices);
        QCOMPARE(list.filter(filter), shown);
    }

    // A previous result may be reused only if it holds every row the new filter can return. "l" to
    // "li" qualifies, the reverse does not, and neither does adding the origin Porto, although the
    // text grew too.
    void narrowingFromThePreviousResultAgrees() {
        const PriceList list(prices);
        const PriceFilter wider{"l"};
        const PriceFilter narrower{"li"};
        QVERIFY(priceFilterNarrows(wider, narrower));
        QVERIFY(!priceFilterNarrows(narrower, wider));
        QVERIFY(!priceFilterNarrows(wider, PriceFilter{"li", "Porto"}));
        const QList<int> before = list.filter(wider);
        // Filtering just the earlier positions must give the same answer as filtering the whole
        // list.
        QCOMPARE(list.filter(narrower, &before), list.filter(narrower));
    }

    void dropDownValuesComeFromEveryLoadedPrice() {
        const PriceList list(prices);
        // Character codes: "É" sorts after every ASCII letter.
        QCOMPARE(list.values(PriceField::Destination), QStringList({"Lyon", "Madrid", "Évora"}));
        QCOMPARE(list.values(PriceField::Origin), QStringList({"Braga", "Lisboa", "Porto"}));
        // A price with blank fields must not add an empty entry, and Paletes, held by two prices,
        // is listed once.
        QList<CombinedPrice> withEmpty = prices;
        withEmpty.append(price("313", "", "", ""));
        QCOMPARE(PriceList(withEmpty).values(PriceField::Cargo),
                 QStringList({"Frio", "Granel", "Paletes"}));
    }

    void clearingKeepsTheSearch() {
        PriceFilter filter{"lis", "Lisboa", "Madrid", "Paletes"};
        filter.clearChoices();
        QCOMPARE(filter, PriceFilter{"lis"});
    }

    void sameNumberInAnotherLanguage() {
        QList<CombinedPrice> translated = prices;
        translated[1].Tipo_Carga_Descricao = "Refrigerated";
        QCOMPARE(priceNumbered(translated, "304")->Tipo_Carga_Descricao,
                 QStringLiteral("Refrigerated"));
        // An unknown number yields no price instead of a default one.
        QCOMPARE(priceNumbered(translated, "999"), std::nullopt);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestPriceFilter)
}  // namespace tst_price_filter
#include "tst_price_filter.moc"
