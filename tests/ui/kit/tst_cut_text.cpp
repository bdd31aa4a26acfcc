#include "support/test_main.h"
#include "support/tool_tips.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/plain_label.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace tst_cut_text {

using namespace carvela;
using carvela::test::toolTipAt;

namespace {}  // namespace

// The kit's delegate as the plain tables use it: the style draws the cell, and
// a cell the style cut shows its whole text.
class TestCutText : public QObject {
    Q_OBJECT
private slots:
    void aCellTheStyleCutsShowsItsWholeText_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("one line") << false;
        QTest::newRow("wrapped") << true;
    }
    void aCellTheStyleCutsShowsItsWholeText() {
        QFETCH(bool, wrap);
        const QString longText = QStringLiteral(
            "Entreposto frigorífico <b>do porto</b> de Leixões, cais norte, armazém 4");
        QStandardItemModel model(3, 2);
        model.setData(model.index(0, 0), longText);
        model.setData(model.index(1, 0), QStringLiteral("Cais"));
        model.setData(model.index(2, 0), QStringLiteral("Porto"));
        model.setData(model.index(2, 0), QStringLiteral("the model's own"), Qt::ToolTipRole);
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(new CutTextDelegate(&view));
        view.setWordWrap(wrap);
        view.setColumnWidth(0, 120);
        view.verticalHeader()->setDefaultSectionSize(30);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Shown escaped: the tip shows the text as it came, never as markup.
        QCOMPARE(toolTipAt(view, model.index(0, 0)), plainToolTip(longText));
        QCOMPARE(toolTipAt(view, model.index(1, 0)), QString());
        QCOMPARE(toolTipAt(view, model.index(2, 0)), QStringLiteral("the model's own"));

        // Wide enough for all of it: no tip.
        view.resize(view.fontMetrics().horizontalAdvance(longText) + 200, 200);
        view.setColumnWidth(0, view.fontMetrics().horizontalAdvance(longText) + 40);
        view.verticalHeader()->setDefaultSectionSize(80);
        QCOMPARE(toolTipAt(view, model.index(0, 0)), QString());
    }
};

CARVELA_TEST_MAIN(TestCutText)
}  // namespace tst_cut_text
#include "tst_cut_text.moc"
