/*
 * Runs the real application against a local Backoffice server, signs in by typing into the login
 * form, and measures the lists on the pages that the menu opens. For each page the test waits
 * until no spinner shows, grabs a frame, then passes the page's visible lists through the check
 * functions. The text check collects the columns it found cut, and the width check uses that set
 * to judge the other columns of the same table. A QVERIFY inside a check leaves only that check,
 * so the test slot asks currentTestFailed() after each call. The window's scale comes from the
 * environment and is fixed for the whole process.
 */
#include "backoffice_fixture.h"

#include "core/settings/api_endpoint.h"
#include "core/settings/test_mode.h"
#include "support/fake_platform.h"
#include "support/menu_sections.h"
#include "support/test_main.h"
#include "support/tool_tips.h"
#include "ui/kit/column_widths.h"
#include "ui/kit/cut_text.h"
#include "ui/kit/navigator.h"
#include "ui/kit/plain_label.h"
#include "ui/kit/spinner.h"
#include "ui/login/login_screen.h"
#include "ui/root/app.h"
#include "ui/shell/shell.h"

#include <QAbstractButton>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace tst_table_scales {

using namespace carvela;
using namespace carvela::test;

namespace {

// The screens with tables and card lists, as the menu opens them.

bool settled(QWidget* root) {
    // A spinner under a hidden parent reports itself as not visible, so only one that is really on
    // screen keeps the page unsettled.
    for (auto* spinner : root->findChildren<Spinner*>()) {
        if (spinner->isVisible()) {
            return false;
        }
    }
    return true;
}

// The option the view gives its delegate for a cell.
QStyleOptionViewItem cellOption(const QAbstractItemView& view, const QModelIndex& index) {
    // Rebuilds by hand what the view would pass to its delegate, so that wholeText() judges the
    // cell at its real size and font. initFrom() sets rect to the whole viewport, so the cell's
    // own rect has to be assigned after it.
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.widget = &view;
    option.font = view.font();
    option.rect = view.visualRect(index);
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view.textElideMode();
    // Wrapping decides whether a long text is cut or runs on to another line, so the flag must
    // match the table's setting.
    if (const auto* table = qobject_cast<const QTableView*>(&view); table && table->wordWrap()) {
        option.features |= QStyleOptionViewItem::WrapText;
    }
    return option;
}

// The tool tip a pointer resting on the cell's centre brings up.
// The cells in view, column by column.
QList<QModelIndex> cellsInView(const QAbstractItemView& view) {
    // Goes row by row and, within a row, in the model's column order, and leaves out what the user
    // can't see.
    QList<QModelIndex> cells;
    const QAbstractItemModel* model = view.model();
    const QRect area = view.viewport()->rect();
    const auto* table = qobject_cast<const QTableView*>(&view);
    const auto* list = qobject_cast<const QListView*>(&view);
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (table && table->isColumnHidden(c)) {
                continue;
            }
            // A QListView draws a single column of its model; the others have no cell on screen to
            // check.
            if (list && c != list->modelColumn()) {
                continue;
            }
            const QModelIndex index = model->index(r, c);
            const QRect rect = view.visualRect(index);
            // The centre decides, because the tool tip is asked for there. In a viewport 300 high,
            // a cell at y 290 and 40 high has its centre at 309 and is left out, although its top
            // edge shows.
            if (rect.isValid() && area.contains(rect.center())) {
                cells.append(index);
            }
        }
    }
    return cells;
}

}  // namespace

// The table screens at the scale the test runs under (QT_SCALE_FACTOR, one
// run for each of 1, 1.25, 1.5 and 2): a cut cell shows its whole text as a
// plain tool tip, no column keeps more width than it needs while another is
// cut, and the statement's print column stands beside its rows.
class TestTableScales : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Backoffice> m_server;
    FakePlatform m_fake{};
    // The local service's address, filled in initTestCase() and set again at each sign-in.
    QString m_configured;

    // Returns the App even when the login never loads or the shell doesn't appear within 30
    // seconds, so the caller must check shell() before using it.
    std::unique_ptr<App> signedIn(int width) {
        // Both settings are made before the App is constructed, so that it starts with the local
        // server's address.
        setTestMode(false);
        ApiEndpoint::current().set(QUrl(m_configured));
        auto app = std::make_unique<App>();
        app->resize(width, 760);
        app->show();
        app->activateWindow();
        (void)QTest::qWaitForWindowExposed(app.get());
        // The login screen is looked up afresh at each poll, since it may not exist yet at the
        // first one. The fields below are used without null checks, which is why a login that
        // isn't ready returns early.
        const bool ready = QTest::qWaitFor([&] {
            auto* login = qobject_cast<LoginScreen*>(app->loginScreen());
            return login && login->loaded();
        });
        if (!ready) {
            return app;
        }
        auto* login = app->loginScreen();
        // keyClicks() adds to the text already in the field, so a user name filled in beforehand
        // has to be cleared.
        login->findChild<QLineEdit*>("login-user")->setText(QString());
        QTest::keyClicks(login->findChild<QLineEdit*>("login-user"), "ana.silva@cliente.example");
        QTest::keyClicks(login->findChild<QLineEdit*>("login-password"), "Carvela#2026");
        login->findChild<QAbstractButton*>("login-go")->click();
        (void)QTest::qWaitFor([&] { return app->shell() != nullptr; }, 30000);
        return app;
    }

    // Every cell the delegate draws cut carries its whole text as a plain tip.
    static void checkCutCellsCarryTheirText(QAbstractItemView& view, const QString& where,
                                            QSet<int>* cutColumns) {
        // Fills cutColumns as it goes; the caller hands that set to checkWidthsShared(). Cells
        // that aren't cut need no tip and are passed over.
        auto* delegate = qobject_cast<CutTextDelegate*>(view.itemDelegate());
        QVERIFY2(delegate, qPrintable(where + ": a list without the kit's delegate"));
        for (const QModelIndex& index : cellsInView(view)) {
            const QString whole = delegate->wholeText(cellOption(view, index), index);
            if (whole.isEmpty()) {
                continue;
            }
            cutColumns->insert(index.column());
            // Every line the cell holds is in the tip.
            for (const QString& line : index.data().toString().split(QLatin1Char('\n'))) {
                // simplified() trims the line and turns each run of white space into one space, so
                // "  Rua   1 " is looked for as "Rua 1". An empty line is contained in any text
                // and passes.
                QVERIFY2(whole.contains(line.simplified()),
                         qPrintable(QStringLiteral("%1: tip of (%2, %3) lacks \"%4\"")
                                        .arg(where)
                                        .arg(index.row())
                                        .arg(index.column())
                                        .arg(line)));
            }
            QCOMPARE(toolTipAt(view, index), plainToolTip(whole));
        }
    }

    // A column wider than it needs is accepted as long as nothing is cut; it counts as a failure
    // only when another column could have used the room.
    static void checkWidthsShared(const QTableView& table, const QSet<int>& cutColumns,
                                  const QString& where) {
        if (cutColumns.isEmpty()) {
            return;
        }
        const QList<int> needed = neededColumnWidths(table);
        for (int c = 0; c < needed.size(); ++c) {
            if (table.isColumnHidden(c)) {
                continue;
            }
            // One pixel of slack is allowed: a column that needs 120 may be 121 wide, but not 122.
            // The message names one cut column, in no particular order, and the early return above
            // ensures that there is one.
            QVERIFY2(table.columnWidth(c) <= needed[c] + 1,
                     qPrintable(QStringLiteral("%1: column %2 is %3 wide, needs %4, while "
                                               "column %5 is cut")
                                    .arg(where)
                                    .arg(c)
                                    .arg(table.columnWidth(c))
                                    .arg(needed[c])
                                    .arg(*cutColumns.begin())));
        }
    }

    // The print column starts where the rows end, and its rows are theirs.
    static void checkPrintColumnBesideItsRows(QWidget* page) {
        // The statement is drawn as two separate tables, so their positions can only be compared
        // after mapping both to the page's coordinates.
        auto* table = page->findChild<QTableView*>("finance-table");
        auto* print = page->findChild<QTableView*>("finance-print-column");
        QVERIFY(table && print);
        QVERIFY(!table->verticalScrollBar()->isVisible());
        // The columns fill the rows' width (or scroll sideways beyond it).
        int last = table->model()->columnCount() - 1;
        // Hidden columns at the end take no room, so the search steps back to the last visible one
        // and stops at column 0 at the latest.
        while (last > 0 && table->isColumnHidden(last)) {
            --last;
        }
        // In viewport coordinates: a last column at 700 that is 100 wide ends at 800 and just
        // fills a viewport 800 wide. A smaller sum means an empty strip before the print column.
        const int columnsEnd = table->columnViewportPosition(last) + table->columnWidth(last);
        QVERIFY2(columnsEnd >= table->viewport()->width(),
                 qPrintable(QStringLiteral("the rows end at %1 in a viewport %2 wide")
                                .arg(columnsEnd)
                                .arg(table->viewport()->width())));
        // The x just past the viewport's right edge, which has to equal the left edge of the print
        // column's viewport exactly.
        const int rowsEnd =
            table->viewport()->mapTo(page, QPoint(table->viewport()->width(), 0)).x();
        const int printStart = print->viewport()->mapTo(page, QPoint(0, 0)).x();
        QCOMPARE(printStart, rowsEnd);
        // Compares the tops of the two first rows, which shows that the headers above them take
        // the same height.
        QCOMPARE(print->viewport()->mapTo(page, QPoint(0, print->rowViewportPosition(0))).y(),
                 table->viewport()->mapTo(page, QPoint(0, table->rowViewportPosition(0))).y());
        // When the print column has a scroll bar, the bar must start to the right of its last
        // column instead of covering it.
        if (print->verticalScrollBar()->isVisible()) {
            QVERIFY(print->verticalScrollBar()->mapTo(page, QPoint(0, 0)).x() >=
                    printStart + print->columnWidth(print->model()->columnCount() - 1));
        }
    }

private slots:
    void initTestCase() {
        m_fake = FakePlatform::install();
        m_server = std::make_unique<Backoffice>();
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_configured = m_server->url("/service.asmx").toString();
        // The address is also stored as the saved "api" setting, so the fake settings and the
        // endpoint set in signedIn() agree.
        m_fake.settings->values.insert("api", m_configured);
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }

    void tablesAtThisScale_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1280;
        QTest::newRow("compact") << 820;
    }
    void tablesAtThisScale() {
        QFETCH(int, width);
        // Without the variable Qt adds no factor of its own and 1.0 is expected. The comparison
        // with devicePixelRatioF() below proves that the window really runs at that scale.
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
        auto app = signedIn(width);
        auto* shell = qobject_cast<Shell*>(app->shell());
        QVERIFY(shell);
        QCOMPARE(app->devicePixelRatioF(), scale);
        // Names a folder for the frames; when it is unset or empty no picture is written, but the
        // checks run all the same.
        const QString shots = qEnvironmentVariable("CARVELA_SCALE_SHOTS");
        int views = 0;
        // Every page the menu opens; each list shown on it is checked.
        for (const Section section : shellPageSections()) {
            shell->open(section);
            QTRY_VERIFY_WITH_TIMEOUT(settled(app.get()), 30000);
            QTest::qWait(50);  // the page's own layout passes
            const QString where = QStringLiteral("section %1 at %2x, %3 wide")
                                      .arg(sectionNumber(section))
                                      .arg(scale)
                                      .arg(width);
            // Taken whether or not pictures are kept, because grabbing lays out and paints the
            // window before the lists are measured.
            const QImage frame = app->grab().toImage();  // drawn as on screen
            if (!shots.isEmpty()) {
                frame.save(QDir(shots).filePath(QStringLiteral("scale-%1-%2-%3.png")
                                                    .arg(scale)
                                                    .arg(width)
                                                    .arg(sectionNumber(section))));
            }
            QWidget* page = app->navigator()->top();
            for (auto* view : page->findChildren<QAbstractItemView*>()) {
                // The model is tested for null before its rows are counted. Header views are item
                // views too and would be found here, and the print column has a check of its own
                // further down.
                if (!view->isVisible() || !view->model() || view->model()->rowCount() == 0 ||
                    view->objectName() == QLatin1String("finance-print-column") ||
                    view->objectName().startsWith(QLatin1String("qt_")) ||  // a calendar's own
                    qobject_cast<QHeaderView*>(view) || view->window() != app->window()) {
                    continue;
                }
                ++views;
                const QString name = where + QLatin1Char(' ') + view->objectName();
                QSet<int> cut;
                checkCutCellsCarryTheirText(*view, name, &cut);
                // Without this the loop would go on after a failed check, as the failure ended
                // only the helper function.
                if (QTest::currentTestFailed()) {
                    return;
                }
                if (auto* table = qobject_cast<QTableView*>(view)) {
                    checkWidthsShared(*table, cut, name);
                    if (QTest::currentTestFailed()) {
                        return;
                    }
                }
            }
            if (section == Section::Statement || section == Section::Debt) {
                checkPrintColumnBesideItsRows(page);
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
        }
        // Guards against a run that passes because it found no lists to check; the count is taken
        // separately for each width.
        QVERIFY(views >= 4);
    }
};

CARVELA_TEST_MAIN(TestTableScales)
}  // namespace tst_table_scales
#include "tst_table_scales.moc"
