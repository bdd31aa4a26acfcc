/*
 * Operates real drop-downs by key presses and checks what the user would see. The popup test grabs
 * the open list and judges its pixels: mostOf finds an area's background and inkIn counts what
 * stands out from it. It runs once per look, and since a theme applies to the whole application,
 * it puts the light one back for whatever runs next. The other test measures a WrappingComboBox,
 * comparing the space its caption needs with the room it has.
 */
#include "support/test_main.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/wrapping_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

namespace tst_drop_downs {

using namespace carvela;

namespace {

// The colour most of an area is painted in.
QRgb mostOf(const QImage& image, const QRect& area) {
    // Counts exact colours: smoothed glyph edges scatter over many shades, so the flat background
    // wins. The area must lie inside the image; an empty one gives 0.
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb most = 0;
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > best) {
            best = it.value();
            most = it.key();
        }
    }
    return most;
}

// Pixels that stand out from the area's own colour: the entry's text.
int inkIn(const QImage& image, const QRect& area) {
    // Taken from the same area, so the measure works alike for a highlighted entry, a dark look or
    // an icon.
    const QColor background = QColor::fromRgb(mostOf(image, area));
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = QColor::fromRgb(image.pixel(x, y));
            const int distance = qAbs(c.red() - background.red()) +
                                 qAbs(c.green() - background.green()) +
                                 qAbs(c.blue() - background.blue());
            // The distance runs from 0 to 765. A pixel 50 off in each channel makes 150 and is not
            // counted, 51 off makes 153 and is; faint smoothing stays out.
            if (distance > 150) {
                ++ink;
            }
        }
    }
    return ink;
}

}  // namespace

// The theme's drop-downs, opened as the user opens them: every entry in
// sight with its text, the current one marked and still readable.
class TestDropDowns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applyTheme(*qApp); }

    void theOpenListShowsEveryEntry_data() {
        QTest::addColumn<bool>("icons");
        QTest::addColumn<bool>("nearTheFoot");
        QTest::addColumn<int>("look");
        QTest::newRow("plain entries") << false << false << int(Look::Light);
        QTest::newRow("entries with icons") << true << false << int(Look::Light);
        QTest::newRow("near the window's foot") << false << true << int(Look::Light);
        QTest::newRow("dark") << true << false << int(Look::Dark);
        QTest::newRow("high contrast") << false << false << int(Look::HighContrast);
        QTest::newRow("high contrast with icons") << true << false << int(Look::HighContrast);
    }

    void theOpenListShowsEveryEntry() {
        QFETCH(bool, icons);
        QFETCH(bool, nearTheFoot);
        QFETCH(int, look);
        applyTheme(*qApp, Look(look));
        // A failed QVERIFY returns from the function at once, so the look is restored by a guard
        // and not by a last line.
        const auto light = qScopeGuard([] { applyTheme(*qApp, Look::Light); });
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        if (nearTheFoot) {
            // A stretch before the box pushes it to the window's bottom edge; the one added after
            // it holds it at the top.
            column->addStretch();
        }
        auto* box = new QComboBox(&window);
        const QStringList entries{"Todos",     "Em curso", "Finalizado",
                                  "Cancelado", "Pendente", "Anulado"};
        for (const QString& entry : entries) {
            if (icons) {
                // Tinted as the language list tints them: the colour of a
                // highlighted entry's background.
                box->addItem(lineIcon(LineIcon::Globe, transportTheme().secondary), entry);
            } else {
                box->addItem(entry);
            }
        }
        // Row 2 is current, which leaves row 0 as an unmarked entry to compare with.
        box->setCurrentIndex(2);
        column->addWidget(box);
        if (!nearTheFoot) {
            column->addStretch();
        }
        window.resize(480, 360);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);

        // F4 opens the list of a focused combo box.
        QTest::keyClick(box, Qt::Key_F4);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QAbstractItemView* view = box->view();
        QTRY_VERIFY(view->isVisible());
        QTest::qWait(20);
        // The viewport is grabbed, not the popup, because visualRect answers in viewport
        // coordinates: its rectangles then index the image directly, at a device pixel ratio of 1.
        const QImage shown = view->viewport()->grab().toImage();
        const QRect inside = view->viewport()->rect();
        QRgb otherBackground = 0;
        for (int row = 0; row < entries.size(); ++row) {
            const QRect entry = view->visualRect(box->model()->index(row, 0));
            // contains() wants the whole entry inside, so a list that has to scroll or cuts its
            // last entry fails.
            QVERIFY2(inside.contains(entry), qPrintable(entries.at(row) + " is out of sight"));
            QVERIFY2(entry.height() >= box->fontMetrics().height() + 4,
                     qPrintable(entries.at(row) + " is cramped"));
            // Three pixels off each side keep the entry's edges out of the count.
            const QRect text = entry.adjusted(3, 3, -3, -3);
            QVERIFY2(inkIn(shown, text) > 20, qPrintable(entries.at(row) + " shows no text"));
            if (icons) {
                // The icon leads the entry; its ink stands out from the
                // entry's background, current or not.
                const QRect icon(entry.left() + 6, entry.top() + 3, box->iconSize().width() + 6,
                                 entry.height() - 6);
                const int iconInk = inkIn(shown, icon);
                QVERIFY2(iconInk > 10, qPrintable(entries.at(row) + " shows no icon"));
            }
            if (row == 0) {
                // The background of an entry that is not current, taken from the same inset as the
                // current one is below.
                otherBackground = mostOf(shown, text);
            }
        }
        const QRect current = view->visualRect(box->model()->index(2, 0)).adjusted(3, 3, -3, -3);
        QVERIFY2(mostOf(shown, current) != otherBackground, "the current entry is not marked");

        // Escape closes the list without choosing, so the index must still be 2.
        QTest::keyClick(view, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(box->currentIndex(), 2);
    }

    // A drop-down too narrow for its entries wraps the one it shows, whole,
    // and keeps one height whichever is chosen, so nothing below it moves.
    void aWrappingDropDownShowsItsEntryWhole() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new WrappingComboBox(&window);
        box->addItems({QStringLiteral("1. Short"),
                       QStringLiteral("2. A caption far longer than the narrow control is wide")});
        layout->addWidget(box);
        layout->addStretch(1);
        window.resize(200, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->setFocus();
        // Read while the short first entry is shown: the height must already allow for the long
        // one, at least one text line more than a plain combo box.
        const int height = box->height();
        const QFontMetrics metrics(box->captionFont());
        QVERIFY2(height >= QComboBox().sizeHint().height() + metrics.height(),
                 qPrintable(QString::number(height)));
        // Down goes from entry 0 to 1 and Up back again, so the height is checked after a change
        // in each direction.
        for (const int entry : {1, 0}) {
            QTest::keyClick(box, entry == 1 ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(box->currentIndex(), entry);
            QCOMPARE(box->height(), height);
            const QRect room = box->captionRect().toRect();
            // Lays the caption out in the room with the box's own flags; the result grows past the
            // room when the text does not fit, which the check below catches.
            const QRect needed = metrics.boundingRect(room, box->captionFlags(), box->caption());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(box->caption()));
        }
        // Wide enough for one line: one line's height again.
        window.resize(700, 300);
        // Waits, as the new width reaches the box through the layout.
        QTRY_VERIFY(box->height() < height);
    }
};

CARVELA_TEST_MAIN(TestDropDowns)
}  // namespace tst_drop_downs
#include "tst_drop_downs.moc"
