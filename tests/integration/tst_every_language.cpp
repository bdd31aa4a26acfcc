#include "backoffice_fixture.h"
#include "window_sign_in.h"

#include "core/assistant/tessel_service.h"
#include "core/assistant/tessel_texts.h"
#include "core/export/export_texts.h"
#include "core/finance/finance_texts.h"
#include "core/finance/pack_texts.h"
#include "core/i18n/access_texts.h"
#include "core/i18n/client_settings_texts.h"
#include "core/i18n/client_texts.h"
#include "core/i18n/help_texts.h"
#include "core/i18n/languages.h"
#include "core/i18n/login_texts.h"
#include "core/i18n/request_texts.h"
#include "core/notify/notify_texts.h"
#include "core/profile/entity_profile_texts.h"
#include "core/transports/calendar_texts.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "support/text_tables.h"
#include "ui/kit/layout_width.h"
#include "ui/kit/navigator.h"
#include "ui/kit/painted_caption.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/spinner.h"
#include "ui/kit/title_bar.h"
#include "ui/kit/unsent_input.h"
#include "ui/login/login_screen.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/customer_request_form.h"
#include "ui/root/app.h"
#include "ui/shell/client_menu.h"
#include "ui/shell/help_page.h"
#include "ui/shell/menu_row.h"
#include "ui/shell/shell.h"
#include "ui/shell/tablet_shell.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace tst_every_language {

using namespace carvela;
using namespace carvela::test;

namespace {

// About the narrowest window whose history, agenda and request lists show
// tables: the side menu and the page's margins beside a list of a table's width.
constexpr int kTablesFrom = 1000;

// The Portuguese texts that a language words otherwise: shown in that
// language, each is a text left behind in Portuguese. A Portuguese text that
// the language also uses for some other key is its own.
QSet<QString> portugueseLeftOvers(const QString& code) {
    QSet<QString> portuguese;
    QSet<QString> own;
    const auto pair = [&](const QString& pt, const QString& mine) {
        own.insert(mine);
        if (pt != mine) {
            portuguese.insert(pt);
        }
    };
    for (const RegisteredTable& table : registeredTextTables()) {
        const QStringList pt = table.lists->value(QStringLiteral("PT"));
        const QStringList mine = table.lists->value(code, pt);
        for (qsizetype i = 0; i < pt.size(); ++i) {
            pair(pt.at(i), mine.value(i));
        }
    }
    if (code == QLatin1String("PT")) {
        return {};
    }
    return portuguese - own;
}

// Names a widget for a fault message: the object names from the outermost parent down to the
// widget, then its class, as in "page/title (QLabel)". Widgets without a name are left out, and
// the window itself ends the path.
QString where(const QWidget* widget) {
    QStringList path;
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            path.prepend(w->objectName());
        }
    }
    return QStringLiteral("%1 (%2)").arg(path.join(QLatin1Char('/')),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// The width a text needs in a font, line by line.
int advance(const QFontMetrics& metrics, QString text) {
    // Removes an ampersand unless another one follows it: "&Save" becomes "Save", and "R&&D"
    // becomes "R&D", which is what a button draws.
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));  // mnemonics
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// A widget set on a list's or table's row (a card), whose room is its view's
// business; the view's own headings are not inside it.
bool insideItemView(const QWidget* widget) {
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        const auto* view = qobject_cast<const QAbstractItemView*>(w->parentWidget());
        if (view && w == view->viewport()) {
            return true;
        }
    }
    return false;
}

// One text the window shows and whether it fits its control.
struct Shown {
    const QWidget* widget;
    QString text;
    bool fits = true;
};

QList<Shown> shownTexts(QWidget* window) {
    QList<Shown> shown;
    const auto add = [&](const QWidget* widget, const QString& text, int needed, int room) {
        if (!text.trimmed().isEmpty()) {
            shown.append({widget, text, needed <= room + 1});
        }
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || insideItemView(w)) {
            continue;
        }
        const QFontMetrics metrics = w->fontMetrics();
        if (auto* painted = dynamic_cast<PaintedCaption*>(w)) {
            const QRect room = painted->captionRect().toAlignedRect();
            const QRect needed =
                QFontMetrics(painted->captionFont())
                    .boundingRect(room, painted->captionFlags(), painted->caption());
            const bool tall = needed.height() > room.height() + 1;
            add(w, painted->caption(), tall ? room.width() + 2 : needed.width(), room.width());
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->textFormat() == Qt::RichText || label->text().isEmpty()) {
                continue;
            }
            const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                              -label->margin(), -label->margin());
            if (label->wordWrap()) {
                // Wrapped as the label wraps: no line wider than the label (a
                // word that cannot break), no line below its foot.
                const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                          Qt::TextWordWrap, label->text());
                const bool tall = label->heightForWidth(label->width()) > label->height() + 1;
                add(w, label->text(), tall ? room.width() + 2 : needed.width(), room.width());
            } else {
                add(w, label->text(), advance(metrics, label->text()), room.width());
            }
        } else if (auto* push = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            option.icon = push->icon();
            option.iconSize = push->iconSize();
            const QRect room =
                push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 4;
            add(w, push->text(), advance(metrics, push->text()) + icon, room.width());
        } else if (auto* tool = qobject_cast<QToolButton*>(w)) {
            if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly) {
                add(w, tool->text(), tool->sizeHint().width(), tool->width());
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            add(w, check->text(), check->sizeHint().width(), check->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // The closed drop-down's text beside its arrow, as the style lays it out
            // (an editable one scrolls its text like a field).
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.currentText = combo->currentText();
            option.currentIcon = combo->itemIcon(combo->currentIndex());
            option.iconSize = combo->iconSize();
            const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo);
            const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
            const int needed = option.editable ? 0 : advance(metrics, option.currentText) + icon;
            add(w, combo->currentText(), needed, option.editable ? 0 : room.width());
        } else if (auto* header = qobject_cast<QHeaderView*>(w)) {
            if (header->orientation() != Qt::Horizontal || !header->model()) {
                continue;
            }
            for (int c = 0; c < header->count(); ++c) {
                if (header->isSectionHidden(c)) {
                    continue;
                }
                const QString text =
                    header->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // The headings are bold; the style's hint may not know it.
                QFont bold = header->font();
                bold.setBold(true);
                const int needed =
                    qMax(header->sectionSizeHint(c), advance(QFontMetrics(bold), text) + 8);
                add(w, text, needed, header->sectionSize(c));
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // The rows' own texts (a balance line, a status) speak the language too;
            // what the cells fit is their delegates' business.
            const QAbstractItemModel* model = view->model();
            for (int r = 0; model && r < qMin(model->rowCount(), 60); ++r) {
                for (int c = 0; c < model->columnCount(); ++c) {
                    add(w, model->index(r, c).data().toString(), 0, 0);
                }
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text().isEmpty()) {
                add(w, edit->placeholderText(), 0, 0);  // only its language is checked
            }
        }
    }
    return shown;
}

// The faults of what the window shows in a language: texts cut by their
// control, a page that scrolls sideways, and Portuguese texts where the
// language has its own.
QStringList faults(QWidget* window, const QString& code, const QString& screen, bool wide) {
    const QSet<QString> leftOvers = portugueseLeftOvers(code);
    QStringList found;
    // A page reflows to the window's width: nothing scrolls sideways but a
    // table of many columns in the wide layout.
    for (auto* area : window->findChildren<QAbstractScrollArea*>()) {
        if (wide && qobject_cast<QTableView*>(area)) {
            continue;
        }
        if (area->isVisibleTo(window) && area->horizontalScrollBar()->isVisibleTo(window) &&
            area->horizontalScrollBar()->maximum() > 0) {
            found << QStringLiteral("%1: %2 scrolls sideways").arg(screen, where(area));
        }
    }
    for (const Shown& shown : shownTexts(window)) {
        if (!shown.fits) {
            found << QStringLiteral("%1: \"%2\" does not fit %3")
                         .arg(screen, shown.text, where(shown.widget));
        }
        if (leftOvers.contains(shown.text.trimmed())) {
            found << QStringLiteral("%1: \"%2\" left in Portuguese in %3")
                         .arg(screen, shown.text, where(shown.widget));
        }
    }
    return found;
}

// True once no visible page is reading and no visible spinner turns. Hidden pages are ignored,
// because one in the background may go on loading without changing what is on screen.
bool settled(QWidget* root) {
    for (auto* page : root->findChildren<ReadingPage*>()) {
        if (page->isVisible() && page->readState() == ReadState::Running) {
            return false;
        }
    }
    for (auto* spinner : root->findChildren<Spinner*>()) {
        if (spinner->isVisible()) {
            return false;
        }
    }
    return true;
}

// The entries of the menu shown, top to bottom, without the sign-out.
QList<MenuRow*> menuRows(QWidget* menu) {
    QList<MenuRow*> rows;
    for (MenuRow* row : menu->findChildren<MenuRow*>()) {
        if (row->isVisibleTo(menu) && row->objectName() != QLatin1String("menu-logout")) {
            rows.append(row);
        }
    }
    // The order of findChildren follows the widget tree and not the screen, so the rows are sorted
    // by height. mapTo() puts rows from different containers into the same coordinates.
    std::sort(rows.begin(), rows.end(), [menu](MenuRow* a, MenuRow* b) {
        return a->mapTo(menu, QPoint()).y() < b->mapTo(menu, QPoint()).y();
    });
    return rows;
}

// Gives the first visible title that is not empty. Without one the result is empty, which does not
// match a menu label and so shows up as a fault.
QString pageTitle(QWidget* page) {
    for (TitleBar* bar : page->findChildren<TitleBar*>()) {
        if (bar->isVisibleTo(page) && !bar->title().isEmpty()) {
            return bar->title();
        }
    }
    return {};
}

}  // namespace

// Every main screen in every language, at the narrowest wide window and the
// narrowest compact one: nothing is cut, nothing is left in Portuguese, and a
// section's page is titled as its menu entry.
class TestEveryLanguage : public StandInTest {
    Q_OBJECT
private:
    // The folder for the pictures; while it is empty none are taken.
    QString m_shots;
    int m_width = 0;  // the window's width in the row being run

    void look(App& app, const QString& code, const QString& screen, QStringList& found,
              const QString& shot = {}) {
        if (!QTest::qWaitFor([&] { return settled(&app); }, 30000)) {
            found << screen + QStringLiteral(": still reading");
        }
        QCoreApplication::processEvents();
        if (app.width() != m_width) {
            found << QStringLiteral("%1: the window widened to %2 px").arg(screen).arg(app.width());
        }
        found += faults(&app, code, screen, m_width >= kWideLayoutFrom);
        if (!m_shots.isEmpty() && !shot.isEmpty()) {
            app.grab().save(QDir(m_shots).filePath(shot + QStringLiteral(".png")));
        }
    }

    // The language chosen in the Settings screen, opened over the page shown,
    // as a user changes it; back on that page afterwards.
    static bool switchLanguage(App& app, Shell& shell, FakePlatform& fake, const QString& tag) {
        fake.settings->values.insert("lang", tag);
        shell.open(Section::Settings);
        if (!QTest::qWaitFor([&] { return app.navigator()->depth() == 2; })) {
            return false;
        }
        auto* choice = app.navigator()->top()->findChild<QComboBox*>("settings-language");
        const int index = choice ? choice->findData(tag) : -1;
        if (index < 0) {
            return false;
        }
        choice->setCurrentIndex(index);
        emit choice->activated(index);
        const bool switched =
            QTest::qWaitFor([&] { return shell.languageCode() == languageCode(tag); });
        app.navigator()->pop();
        return switched;
    }

private slots:
    void initTestCase() {
        m_server = startStandIn(m_fake);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        // Pictures of the screens, for a person to look at.
        m_shots = qEnvironmentVariable("CARVELA_LANGUAGE_SHOTS");
        if (!m_shots.isEmpty()) {
            QDir().mkpath(m_shots);
        }
    }

    void theWindowGoesAsNarrowAsTheCompactLayout() {
        App app(defaultScreenFactory(false, m_server->assistant()));
        app.resize(1280, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        signInThroughTheWindow(app);
        auto* shell = qobject_cast<Shell*>(app.shell());
        QVERIFY(shell);
        // Each section's page lets the window narrow to the compact layout's width.
        for (const Section section : shell->numberedSections()) {
            shell->open(section);
            QTRY_VERIFY_WITH_TIMEOUT(settled(&app), 30000);
            // As a window edge is dragged: each step lets the page reflow.
            for (int width = 1200; width >= kNarrowestWindow; width -= 120) {
                app.resize(width, 720);
                QCoreApplication::processEvents();
            }
            app.resize(kNarrowestWindow, 720);
            QTRY_VERIFY_WITH_TIMEOUT(settled(&app), 30000);
            QVERIFY2(app.width() == kNarrowestWindow && !shell->state().wide,
                     qPrintable(QStringLiteral("section %1 keeps the window at %2 px")
                                    .arg(sectionNumber(section))
                                    .arg(app.width())));
            app.resize(1280, 720);
        }
    }

    void everyScreen_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("width");
        for (const Language& language : interfaceLanguages()) {
            QTest::newRow(qPrintable(language.tag + QStringLiteral(", wide")))
                << language.tag << kWideLayoutFrom;
            QTest::newRow(qPrintable(language.tag + QStringLiteral(", compact")))
                << language.tag << kNarrowestWindow;
            // The narrowest window whose lists are tables rather than cards.
            QTest::newRow(qPrintable(language.tag + QStringLiteral(", tables")))
                << language.tag << kTablesFrom;
        }
    }
    void everyScreen() {
        QFETCH(QString, tag);
        QFETCH(int, width);
        const QString code = languageCode(tag);
        const bool wide = width >= kWideLayoutFrom;
        const QString layout = !wide                  ? QStringLiteral("compact")
                               : width == kTablesFrom ? QStringLiteral("tables")
                                                      : QStringLiteral("wide");
        const QString shot = code + QLatin1Char('-') + layout + QLatin1Char('-');
        QStringList found;
        m_width = width;

        // The Login in the language kept in the settings.
        m_fake.settings->values.insert("lang", tag);
        App app(defaultScreenFactory(false, m_server->assistant()));
        app.resize(width, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        QTRY_VERIFY(app.loginScreen() != nullptr);
        QTRY_VERIFY(qobject_cast<LoginScreen*>(app.loginScreen())->loaded());
        look(app, code, QStringLiteral("the Login"), found);

        // Signed in in Portuguese; the language is changed on the statement,
        // which must not keep a text of the language it had.
        m_fake.settings->values.insert("lang", QStringLiteral("pt-PT"));
        app.changeLanguage(QStringLiteral("pt-PT"));
        signInThroughTheWindow(app);
        auto* shell = qobject_cast<Shell*>(app.shell());
        QVERIFY(shell);
        shell->open(Section::Statement);
        QTRY_VERIFY_WITH_TIMEOUT(settled(&app), 30000);
        QVERIFY(switchLanguage(app, *shell, m_fake, tag));
        shell->open(Section::Settings);
        QTRY_COMPARE(app.navigator()->depth(), 2);
        look(app, code, QStringLiteral("Settings"), found);
        app.navigator()->pop();
        look(app, code, QStringLiteral("the statement after the switch"), found);

        // The menu's own entries, one after the other, as a user opens them.
        const auto menu = [&]() -> QWidget* {
            if (wide) {
                return shell->tabletShell()->menu();
            }
            shell->open(Section::Menu);
            return shell->currentPage();
        };
        look(app, code, QStringLiteral("the menu"), found);
        const qsizetype entries = menuRows(menu()).size();
        QVERIFY(entries >= 10);
        for (qsizetype i = 0; i < entries; ++i) {
            MenuRow* row = menuRows(menu()).value(i);
            QVERIFY(row);
            const QString name = row->objectName();
            const QString label = row->text();
            QTest::mouseClick(row, Qt::LeftButton);
            if (app.navigator()->depth() > 1) {
                // The settings and the guide, pushed over the Shell.
                QWidget* top = app.navigator()->top();
                look(app, code, name, found);
                if (auto* help = qobject_cast<HelpPage*>(top)) {
                    for (int step = 1; step < HelpTexts::stepCount; ++step) {
                        help->setStep(step);
                        // The longest of the selector's captions on the third step.
                        look(app, code, name + QStringLiteral(" step %1").arg(step), found,
                             step == 2 ? shot + QStringLiteral("help") : QString());
                    }
                    help->showKeyboard(true);
                    look(app, code, name + QStringLiteral(" keys"), found);
                }
                if (pageTitle(top).compare(label, Qt::CaseInsensitive) != 0) {
                    found << QStringLiteral("%1: the menu says \"%2\", the page \"%3\"")
                                 .arg(name, label, pageTitle(top));
                }
                app.navigator()->pop();
                continue;
            }
            const QString key = name.mid(int(qstrlen("menu-")));
            look(app, code, name, found, shot + key);
            const QString title = pageTitle(shell->currentPage());
            // The request pane's title names its step (the agreed prices, the form).
            const bool named = key != QLatin1String("request");
            if (named && title.compare(label, Qt::CaseInsensitive) != 0) {
                found << QStringLiteral("%1: the menu says \"%2\", the page \"%3\"")
                             .arg(name, label, title);
            }
        }
        // Each fault once, with the first screen it was seen on.
        QStringList faults;
        QSet<QString> seen;
        for (const QString& fault : std::as_const(found)) {
            const QString what = fault.section(QStringLiteral(": "), 1);
            if (!seen.contains(what)) {
                seen.insert(what);
                faults << fault;
                qWarning().noquote() << fault;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, the first: %2")
                                                  .arg(faults.size())
                                                  .arg(faults.value(0))));
    }

    // What stays alive across a switch speaks the new language at once: the
    // page shown when the language changes (each of the menu's pages in
    // turn, the request form's pane open), its messages and the frame's.
    void everyPageAliveAtTheSwitch_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("width");
        for (const char* tag : {"de-DE", "fi-FI"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, wide").arg(tag)))
                << QString::fromLatin1(tag) << kWideLayoutFrom;
            QTest::newRow(qPrintable(QStringLiteral("%1, compact").arg(tag)))
                << QString::fromLatin1(tag) << kNarrowestWindow;
        }
    }
    void everyPageAliveAtTheSwitch() {
        QFETCH(QString, tag);
        QFETCH(int, width);
        const QString code = languageCode(tag);
        const QString portuguese = QStringLiteral("pt-PT");
        QStringList found;
        m_width = width;
        m_fake.settings->values.insert("lang", portuguese);
        App app;
        app.resize(width, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // A keyring that refuses the password: the window's foot says so for a
        // while, across the first switch.
        m_fake.secrets->refuseWrites = true;
        signInThroughTheWindow(app);
        m_fake.secrets->refuseWrites = false;
        auto* shell = qobject_cast<Shell*>(app.shell());
        QVERIFY(shell);
        QTRY_VERIFY(app.notice()->isVisible());
        QVERIFY(!app.notice()->text().isEmpty());
        // Leaving the form: what was typed there is discarded by choice.
        app.navigator()->setLeaveQuestion(
            [](QWidget*, Unsent, QString) -> QCoro::Task<bool> { co_return true; });
        for (const Section section : shell->numberedSections()) {
            shell->open(section);
            QTRY_VERIFY_WITH_TIMEOUT(settled(&app), 30000);
            QString screen = QStringLiteral("section %1").arg(sectionNumber(section));
            if (auto* prices = shell->currentPage()->findChild<CombinedPriceList*>()) {
                // The form open on an agreed price, a quantity it refuses and its error.
                QTRY_VERIFY_WITH_TIMEOUT(!prices->shown().isEmpty(), 30000);
                prices->choose(0);
                auto* form = shell->currentPage()->findChild<CustomerRequestForm*>();
                QVERIFY(form);
                auto* quantity = form->findChild<QLineEdit*>("request-quantity");
                quantity->selectAll();
                QTest::keyClicks(quantity, "0");
                QTest::mouseClick(form->findChild<QPushButton*>("request-draft"), Qt::LeftButton);
                QTRY_VERIFY(!form->errors().valid());
                screen += QStringLiteral(", the form");
            }
            QVERIFY(switchLanguage(app, *shell, m_fake, tag));
            look(app, code, screen + QStringLiteral(" after the switch"), found);
            QVERIFY(switchLanguage(app, *shell, m_fake, portuguese));
        }
        for (const QString& fault : std::as_const(found)) {
            qWarning().noquote() << fault;
        }
        QVERIFY2(
            found.isEmpty(),
            qPrintable(
                QStringLiteral("%1 faults, the first: %2").arg(found.size()).arg(found.value(0))));
    }
};

CARVELA_TEST_MAIN(TestEveryLanguage)
}  // namespace tst_every_language
#include "tst_every_language.moc"
