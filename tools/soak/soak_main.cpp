// A working day in a few minutes: the real app, signed in against the
// stand-in back office, goes through every section again and again (read,
// filter, export), saves and cancels requests, asks the assistant and rates
// its answers, switches language and crosses the wide layout's width, while
// the notification watch looks every minute, the back office restarts every
// few minutes and the network drops for a while. It prints what it did and
// measured, and exits 1 when a check failed.
//
//   carvela-soak [--minutes N] [--seconds N] [--restart-every S] [--drop-every S]
//                [--drop-for S] [--quiet]
#include "backoffice_fixture.h"
#include "core/assistant/tessel_service.h"
#include "core/backoffice/client_service.h"
#include "core/backoffice/http_request.h"
#include "core/notify/notify_watcher.h"
#include "core/platform/platform.h"
#include "support/fake_platform.h"
#include "ui/assistant/tessel_page.h"
#include "ui/kit/export_dialog.h"
#include "ui/kit/navigator.h"
#include "ui/kit/reading_page.h"
#include "ui/kit/screens.h"
#include "ui/kit/section_page.h"
#include "ui/notify/notify_centre.h"
#include "ui/requests/combined_price_list.h"
#include "ui/requests/combined_price_model.h"
#include "ui/requests/customer_request_form.h"
#include "ui/requests/customer_requests_page.h"
#include "ui/requests/request_list_model.h"
#include "ui/requests/request_pane_body.h"
#include "ui/root/app.h"
#include "ui/shell/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>
#include <vector>

namespace carvela::soak {

using namespace std::chrono_literals;
using test::Backoffice;

namespace {

const QString kUser = QStringLiteral("ana.silva@cliente.example");
const QString kPassword = QStringLiteral("Carvela#2026");
const QString kCompany = QStringLiteral("ATL01");

// Messages a working day is expected to log: the app's own categories say
// why a read failed while the back office was away. Anything else that
// warns (Qt's own complaints, a failed assertion) is a finding.
struct Messages {
    int expected = 0;
    int platform = 0;
    std::map<QString, int> unexpected;
    bool quiet = false;
};
// Qt's message handler is a plain function with no user data, so it reaches the counters through
// this pointer. It is dereferenced without a null check, so it has to be set before the handler is
// installed.
Messages* g_messages = nullptr;

// Printing and counting are separate decisions: quiet mode changes only what reaches standard
// error, while a warning is counted either way. The app's own categories are tested first, so no
// text in them can end up as a finding.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QByteArray category(context.category ? context.category : "default");
    if (!g_messages->quiet ||
        (type >= QtWarningMsg &&
         text != QLatin1String("This plugin does not support propagateSizeHints()"))) {
        std::fprintf(stderr, "%s: %s\n", category.constData(), qPrintable(text));
    }
    if (type < QtWarningMsg) {
        return;
    }
    if (category.startsWith("carvela.")) {
        ++g_messages->expected;
    } else if (text == QLatin1String("This plugin does not support propagateSizeHints()")) {
        ++g_messages->platform;  // the offscreen platform's, on every top-level resize
    } else {
        // The key is the category plus the first 160 characters of the text, so a warning repeated
        // with the same start stays one entry with a count. report() turns each entry into one
        // failure.
        ++g_messages
              ->unexpected[QString::fromUtf8(category) + QStringLiteral(": ") + text.left(160)];
    }
}

// Reads the VmRSS line of the process status. For "VmRSS:   123456 kB", mid(6) drops the label,
// trimming drops the padding and the first word gives 123456. Where the file or the line does not
// exist the result is 0, which report() must not divide by.
qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// What malloc has handed out and not had back: apart from resident memory,
// it tells what the app holds from what its heap keeps resident for it.
qint64 heapInUseKiB() {
#ifdef __GLIBC__
    // uordblks counts the bytes in use inside the heap and hblkhd the large blocks that malloc
    // maps separately, so both are needed for the total. The fields of mallinfo2 are size_t and do
    // not wrap at 2 GiB as the int fields of mallinfo do.
    const struct mallinfo2 info = mallinfo2();
    return qint64((info.uordblks + info.hblkhd) / 1024);
#else
    return 0;
#endif
}

// Resident memory is read this often, to judge windows of the day rather
// than two single moments.
constexpr int kSampleEveryMs = 5000;

// Runs the event loop until the condition holds or the time is up. Timers, the app's own tasks and
// the watcher's signal therefore run inside any wait, and pages or the Shell can disappear
// meanwhile. Callers look them up again or hold a QPointer. The condition is evaluated many times,
// so it must bear repetition.
bool waitFor(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(done, ms);
}

// The screens of the app's window, with the exports written into a folder of
// the run instead of asking where.
class SoakScreens final : public ScreenFactory {
public:
    // Wraps the default factory and forwards to it, so the run uses the app's real screens; only
    // the export hooks are replaced.
    SoakScreens(QString folder, TesselEndpoints assistant)
        : m_inner(defaultScreenFactory(/*watch=*/true, std::move(assistant))),
          m_folder(std::move(folder)) {}
    LoginScreenBase* createLogin(const LoginArgs& args, QWidget* parent) override {
        return m_inner->createLogin(args, parent);
    }
    ShellBase* createShell(const ShellArgs& args, QWidget* parent) override {
        // The arguments arrive const, so a copy is changed. Everything but the exports reaches the
        // real Shell as given.
        ShellArgs mine = args;
        const QString folder = m_folder;
        // Only the file name of the proposal is kept: "x/y/list.csv" becomes list.csv in the run's
        // folder. The lambdas capture a copy of the folder rather than this object, so they do not
        // depend on its lifetime.
        mine.exports = {[folder](QWidget*, const QString& proposed, const QString&) {
                            return folder + QLatin1Char('/') + QFileInfo(proposed).fileName();
                        },
                        [folder] { return folder; },
                        {}};  // nothing to remember: every export goes to the soak's folder
        return m_inner->createShell(mine, parent);
    }

private:
    std::unique_ptr<ScreenFactory> m_inner;
    QString m_folder;
};

// The defaults hold for each option that main() does not find on the command line.
struct Options {
    std::chrono::seconds duration = 30min;
    std::chrono::seconds restartEvery = 4min;
    std::chrono::seconds dropEvery = 7min;
    std::chrono::seconds dropFor = 20s;
    bool quiet = false;
};

// Drives the whole run from one loop in run(): each pass first handles a due restart, drop or end
// of a drop, then does one user step. The watch check runs beside it, from the watcher's signal,
// and shares m_pending and m_dropEnds with the loop. Steps that cannot go on return quietly and
// show only in the action counts; findings are collected in m_notRecovered and m_notices, and
// report() judges them at the end.
class Day {
public:
    Day(Options options, test::FakePlatform fake) : m_options(options), m_fake(fake) {}

    int run();

private:
    // Null while nobody is signed in, and page() is then null too. Both need m_app to exist, and
    // both look the object up afresh, so a result should not be kept across a wait.
    Shell* shell() const { return qobject_cast<Shell*>(m_app->shell()); }
    QWidget* page() const { return shell() ? shell()->currentPage() : nullptr; }
    bool elapsed(std::chrono::seconds at) const { return m_clock.elapsed() >= at.count() * 1000; }

    bool signIn();
    void watchTheWatcher();
    bool pageReady(QWidget* page) const;
    bool pageFailed(QWidget* page) const;
    bool openSection(Section section, bool mustRecover);
    void filterAndExport();
    void saveAndCancelRequest();
    void askAndRate();
    void switchLanguage();
    void resize();
    void moveATransport();
    void restartBackOffice();
    void dropNetwork();
    void endDrop();
    void checkEveryPage(const char* after);
    void sample();
    int report();

    Options m_options;
    test::FakePlatform m_fake;
    // Members are destroyed in reverse order, so the app below goes away before the back office it
    // talks to.
    std::unique_ptr<Backoffice> m_server;
    std::unique_ptr<App> m_app;
    QTemporaryDir m_exports;
    QElapsedTimer m_clock;
    // Counts for the report, but some also steer the run: "exports" picks the file format, "drafts
    // saved" the price row and the guide text, "status changes" the transport. A missing key reads
    // as 0, and reading it creates the entry.
    std::map<QString, int> m_actions;
    QStringList m_notRecovered;
    QStringList m_notices;  // findings about the watch
    qint64 m_rssStart = 0;
    qint64 m_rssEnd = 0;
    // One reading of the sampler; report() sorts the readings into windows by their time.
    struct Sample {
        qint64 at;  // ms since the start
        qint64 kib;
        qint64 heapKib;  // in use by malloc, 0 where unknown
    };
    std::vector<Sample> m_samples;
    std::chrono::seconds m_nextRestart{};
    std::chrono::seconds m_nextDrop{};
    // Set exactly while a network drop is in force. Restarts, further drops and status changes all
    // hold back until it is empty again.
    std::optional<std::chrono::seconds> m_dropEnds;
    int m_language = 0;
    bool m_wide = true;
    // The watch: a change made after a look is told by the next one.
    QPointer<NotifyWatcher> m_watcher;
    // The one status change whose notice is still awaited: the target the notice must carry and
    // the session the change was made under.
    struct Pending {
        QString target;
        QString sessionKey;
    };
    std::optional<Pending> m_pending;
    // Index into the fake notifier's list of shown notices; entries from here on have not been
    // judged yet.
    qsizetype m_noticesSeen = 0;
    int m_looks = 0;
    int m_changesTold = 0;
};

// Signs in through the real form, in up to three attempts. If no login screen shows within 30 s, a
// Shell that already exists counts as success. The worst case is 3 x (30 + 40 + 2) = 216 s, so a
// caller may be held for minutes.
bool Day::signIn() {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!waitFor([&] { return m_app->loginScreen() && m_app->loginScreen()->isVisible(); },
                     30000)) {
            return m_app->shell() != nullptr;
        }
        auto* user = m_app->loginScreen()->findChild<QLineEdit*>("login-user");
        auto* password = m_app->loginScreen()->findChild<QLineEdit*>("login-password");
        // Typing replaces a selection, so a second attempt does not append to what the first one
        // left in the field.
        user->selectAll();
        QTest::keyClicks(user, kUser);
        password->selectAll();
        QTest::keyClicks(password, kPassword);
        QTest::mouseClick(m_app->loginScreen()->findChild<QPushButton*>("login-go"),
                          Qt::LeftButton);
        if (waitFor([&] { return m_app->shell() != nullptr; }, 40000)) {
            ++m_actions["sign-ins"];
            // The new Shell may bring a new watcher, so the check has to be attached again after
            // each sign-in.
            watchTheWatcher();
            return true;
        }
        QTest::qWait(2000);  // the back office may still be on its way back
    }
    return false;
}

// Follows the watch of the signed-in Shell: every look checks that what was
// changed since the look before was told once, and nothing else.
void Day::watchTheWatcher() {
    NotifyWatcher* watcher =
        shell() && shell()->notifyCentre() ? shell()->notifyCentre()->watcher() : nullptr;
    // A watcher already followed is left alone, since a second connection would judge and count
    // each look twice. m_watcher is a QPointer and turns null when its watcher dies, so a new one
    // at the same address is not mistaken for it.
    if (!watcher || watcher == m_watcher) {
        return;
    }
    m_watcher = watcher;
    m_pending.reset();  // another sign-in: its first look only records
    // Notices shown before this point belong to an earlier watcher and must not be judged at the
    // first look.
    m_noticesSeen = m_fake.notifier->shown.size();
    // With the app as context object the connection ends when the app is destroyed, even if the
    // watcher were to live on.
    QObject::connect(watcher, &NotifyWatcher::looked, m_app.get(), [this](int changes) {
        ++m_looks;
        const QList<DesktopNotice> fresh = m_fake.notifier->shown.mid(m_noticesSeen);
        m_noticesSeen = m_fake.notifier->shown.size();
        const QString key = m_app->state().session ? m_app->state().session->valueOr(
                                                         QStringLiteral("Sessao"), QString())
                                                   : QString();
        int told = 0;
        // Each new notice either belongs to the awaited change or is a finding of its own. The
        // count is taken here and judged below, since both no notice and two notices are wrong.
        for (const DesktopNotice& notice : fresh) {
            if (m_pending && notice.target == m_pending->target) {
                ++told;
            } else {
                m_notices << QStringLiteral("a notice nobody changed: %1 (%2)")
                                 .arg(notice.title, notice.target);
            }
        }
        // The change is judged only by a look under the session it was made in. With one matching
        // notice it counts as told; with 0 or 2 it becomes a finding. Either way it is cleared,
        // which lets moveATransport() make the next one.
        if (m_pending && m_pending->sessionKey == key) {
            if (told != 1) {
                m_notices << QStringLiteral("%1 told %2 times").arg(m_pending->target).arg(told);
            } else {
                ++m_changesTold;
            }
            m_pending.reset();
        }
        Q_UNUSED(changes);
        // Comes last, once m_pending has been judged and cleared: a change made now is what the
        // next look has to tell. The call itself waits on the event loop, for up to 35 s, inside
        // this slot.
        moveATransport();
    });
}

// The carrier moves a transport of this month on, right after a look.
void Day::moveATransport() {
    // One change at a time: a second would overwrite the first before a look had judged it.
    if (m_pending || !m_app->state().session || m_dropEnds) {
        return;
    }
    // A copy, because the wait below runs the event loop and the app's session may change
    // meanwhile. The change is then recorded under the session that read it.
    const Session session = *m_app->state().session;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // A read of the soak's own, with the app's request path.
    QList<Row> rows;
    bool done = false;
    // Everything goes in as parameters, not captures: the captures of a coroutine lambda live in
    // the lambda object, a temporary that is gone after this statement, while by-value parameters
    // are kept in the coroutine's own frame.
    [](Session s, QDate from, QList<Row>& out, bool& finished) -> QCoro::Task<void> {
        try {
            const ClientService service(std::move(s));
            // The range is the whole month: from 1 February 2026, adding a month gives 1 March,
            // and a day less gives 28 February.
            auto reading = service.history(isoDate(from), isoDate(from.addMonths(1).addDays(-1)));
            out = co_await std::move(reading);
        } catch (const std::exception&) {
        }
        // Set after a failed read as well, so the wait ends at once instead of running its full 35
        // s. The rows then stay empty and this look passes without a change.
        finished = true;
    }(session, first, rows, done);
    waitFor([&] { return done; }, 35000);
    if (rows.isEmpty()) {
        return;
    }
    // Goes through the rows in turn: with 3 rows, the counts 0, 1, 2, 3 pick the rows 0, 1, 2, 0.
    // The count rises only when the server took the change, so a refused row is tried again.
    const Row row = rows.at(m_actions["status changes"] % rows.size());
    // C becomes F and anything else becomes C, so the new status always differs from the one just
    // read.
    const bool running = row.value("Estado") == QLatin1String("C");
    if (!m_server->setTransportStatus(
            kCompany, row.value("Agenda").toInt(),
            running ? QStringLiteral("F") : QStringLiteral("C"),
            running ? QStringLiteral("Finalizado") : QStringLiteral("Em curso"))) {
        return;
    }
    ++m_actions["status changes"];
    // Recorded only after the server accepted the change. The target must match the notice's
    // target letter for letter, for example "transport:4711" for the Agenda value 4711.
    m_pending = Pending{QStringLiteral("transport:") + row.value("Agenda"),
                        session.valueOr(QStringLiteral("Sessao"), QString())};
}

// Recognises three kinds of page in turn: one with its own read state, one that shows error and
// progress widgets, and the request pane with its price list. Together with pageFailed() it gives
// three answers: ready, failed, or neither, which means still reading. The page passed in must not
// be null.
bool Day::pageReady(QWidget* shown) const {
    if (auto* reading = qobject_cast<ReadingPage*>(shown)) {
        return reading->readState() == ReadState::Done;
    }
    if (auto* error = shown->findChild<QWidget*>("finance-error")) {
        auto* progress = shown->findChild<QWidget*>("finance-progress");
        // No visible error is not enough, as the read may still be running; a page without the
        // progress widget never counts as ready.
        return !error->isVisible() && progress && !progress->isVisible();
    }
    if (auto* pane = shown->findChild<RequestPaneBody*>()) {
        return pane->priceList() && pane->priceList()->readState() == ReadState::Done;
    }
    return true;  // the assistant: nothing to read
}

// Tests the same kinds in the same order as pageReady(), and the two must stay in step: a page
// kind added to one only would be waited on until the time-out or taken for ready too early. A
// request pane without a price list is neither ready nor failed.
bool Day::pageFailed(QWidget* shown) const {
    if (auto* reading = qobject_cast<ReadingPage*>(shown)) {
        return reading->readState() == ReadState::Failed;
    }
    if (auto* error = shown->findChild<QWidget*>("finance-error")) {
        return error->isVisible();
    }
    if (auto* pane = shown->findChild<RequestPaneBody*>()) {
        return pane->priceList() && pane->priceList()->readState() == ReadState::Failed;
    }
    return false;
}

// Opens a section and waits for its read. A read that fails after the back
// office forgot the session leads through "sign in again"; with
// `mustRecover`, a page that still fails is a finding.
bool Day::openSection(Section section, bool mustRecover) {
    // Up to three rounds. Each opens the section and waits up to 40 s; a page that is not ready
    // then gets either a new sign-in, which starts the next round, or a retry with another 40 s.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!shell() && !signIn()) {
            break;
        }
        shell()->open(section);
        ++m_actions["sections opened"];
        QWidget* shown = page();
        if (!shown) {
            break;
        }
        // A page that vanishes ends the wait too, otherwise the condition would call pageReady()
        // with null.
        waitFor([&] { return !page() || pageReady(page()) || pageFailed(page()); }, 40000);
        if (page() && pageReady(page())) {
            return true;
        }
        // The Shell or its page went away during the wait; the next round signs in first if there
        // is no Shell.
        if (!page()) {
            continue;
        }
        // Looked for before the retry button, because reading again cannot help once the session
        // is gone.
        auto* again = page()->findChild<QPushButton*>("sign-in-again");
        if (again && again->isVisible()) {
            QTest::mouseClick(again, Qt::LeftButton);
            ++m_actions["signed in again"];
            if (!signIn()) {
                break;
            }
            // The new Shell has not opened this section, so the round starts over rather than
            // waiting on the current page.
            continue;
        }
        if (auto* retry = page()->findChild<QPushButton*>("retry"); retry && retry->isVisible()) {
            QTest::mouseClick(retry, Qt::LeftButton);
            ++m_actions["retries"];
        } else if (auto* section = qobject_cast<SectionPage*>(page())) {
            // Inside this branch "section" is the page and hides the parameter of the same name.
            // The reload is for a page that offers no visible retry button.
            section->reloadPage();
        }
        waitFor([&] { return !page() || pageReady(page()) || pageFailed(page()); }, 40000);
        if (page() && pageReady(page())) {
            return true;
        }
    }
    // Only checkEveryPage() asks for this. The ordinary steps also run during a network drop,
    // where a failed read is expected.
    if (mustRecover) {
        m_notRecovered << QStringLiteral("section %1").arg(sectionNumber(section));
    }
    return false;
}

// Works on the current page, so it follows a successful openSection(). A page that has no search
// field or cannot export just skips that part.
void Day::filterAndExport() {
    auto* shown = qobject_cast<SectionPage*>(page());
    if (!shown) {
        return;
    }
    if (auto* field = qobject_cast<QLineEdit*>(shown->searchField()); field && field->isEnabled()) {
        QTest::keyClicks(field, QStringLiteral("a"));
        QTest::qWait(300);
        field->clear();
        ++m_actions["filters"];
    }
    if (!shown->canExport()) {
        return;
    }
    shown->exportRows();
    // The dialog may be a child of the page or of another part of the window, so the whole app is
    // searched second.
    auto* dialog = shown->findChild<ExportDialog*>();
    if (!dialog) {
        dialog = m_app->findChild<ExportDialog*>();
    }
    if (!dialog) {
        return;
    }
    // Alternates by completed exports: 0 gives CSV, 1 gives XLSX, 2 CSV again. An export that did
    // not finish leaves the count alone, so the same format is tried next time.
    const bool csv = m_actions["exports"] % 2 == 0;
    dialog->setFormat(csv ? ExportFormat::Csv : ExportFormat::Xlsx);
    dialog->choose();
    QSignalSpy exported(dialog, &ExportDialog::exported);
    dialog->start();
    if (exported.wait(30000)) {
        ++m_actions["exports"];
    }
    // Deleted at once, so the next findChild() cannot return this used dialog.
    delete dialog;
}

// Two halves: save a request as a draft, then cancel a draft. A save that does not complete still
// leads on to the second half, which works with whatever drafts are there.
void Day::saveAndCancelRequest() {
    if (!openSection(Section::Request, false)) {
        return;
    }
    auto* pane = page()->findChild<RequestPaneBody*>();
    if (!pane || !pane->priceList() || pane->priceList()->model()->rowCount() == 0) {
        return;
    }
    // Cycles through the first five rows: after 7 saved drafts it chooses row 2.
    pane->priceList()->choose(m_actions["drafts saved"] % 5);
    CustomerRequestForm* form = nullptr;
    // The form appears some time after the choice, so the condition fetches it again on each check
    // and leaves the pointer in "form" when it succeeds.
    if (!waitFor([&] { return (form = pane->form()) && form->isVisible(); }, 5000)) {
        return;
    }
    auto* guide = form->findChild<QLineEdit*>("request-guide");
    guide->clear();
    QTest::keyClicks(guide, QStringLiteral("SOAK-%1").arg(m_actions["drafts saved"]));
    QTest::mouseClick(form->findChild<QPushButton*>("request-draft"), Qt::LeftButton);
    // The form may be destroyed while its save runs, so a QPointer watches it. A form that is gone
    // ends the wait but is not counted as saved.
    QPointer<CustomerRequestForm> saving(form);
    waitFor([&] { return !saving || !saving->state().saving; }, 40000);
    if (saving && saving->state().done) {
        ++m_actions["drafts saved"];
    }
    if (!openSection(Section::Drafts, false)) {
        return;
    }
    auto* drafts = qobject_cast<CustomerRequestsPage*>(page());
    if (!drafts || drafts->model()->rowCount() == 0) {
        return;
    }
    // The question is answered yes by the dialog answerer.
    const Row row = drafts->model()->rowAt(0);
    QPointer<CustomerRequestsPage> alive(drafts);
    auto cancelling = drafts->cancel(row);
    // This wait also runs the timer in run() that clicks yes; without the event loop the question
    // would stay open.
    waitFor([&] { return !alive || !alive->busy(); }, 40000);
    if (alive && !alive->busy()) {
        ++m_actions["drafts cancelled"];
    }
}

void Day::askAndRate() {
    if (!openSection(Section::Assistant, false)) {
        return;
    }
    auto* assistant = qobject_cast<TesselPage*>(page());
    if (!assistant) {
        return;
    }
    if (auto* question = assistant->findChild<QPlainTextEdit*>("tessel-question")) {
        question->setFocus();
        QTest::keyClicks(question, QStringLiteral("Quais os proximos transportes?"));
    }
    // Earlier answers keep their buttons, so a new answer shows only as a higher count: with 2
    // before, the third button means it has arrived.
    const int likesBefore = int(assistant->findChildren<QAbstractButton*>("tessel-like").size());
    auto* send = assistant->findChild<QAbstractButton*>("tessel-send");
    if (!send || !send->isEnabled()) {
        return;
    }
    QTest::mouseClick(send, Qt::LeftButton);
    ++m_actions["questions"];
    QPointer<TesselPage> alive(assistant);
    if (!waitFor(
            [&] {
                return !alive ||
                       alive->findChildren<QAbstractButton*>("tessel-like").size() > likesBefore;
            },
            60000) ||
        !alive) {
        return;
    }
    ++m_actions["answers"];
    // constLast() needs a non-empty list; the wait above guarantees one, since the count went
    // above likesBefore, which is at least 0.
    QAbstractButton* like = alive->findChildren<QAbstractButton*>("tessel-like").constLast();
    if (like->isVisible() && like->isEnabled()) {
        QTest::mouseClick(like, Qt::LeftButton);
        ++m_actions["ratings"];
        QTest::qWait(1000);
    }
}

void Day::switchLanguage() {
    // The first switch goes to en-GB, the fifth to pt-PT, and the sixth starts over.
    static const QStringList tags{"en-GB", "es-ES", "fr-FR", "de-DE", "pt-PT"};
    m_app->changeLanguage(tags.at(m_language++ % tags.size()));
    ++m_actions["language switches"];
    // If the switch brought a new watcher it has to be followed from now on; if not, this call
    // returns at once.
    watchTheWatcher();
}

// Toggles between 1280 and 820 pixels wide. run() starts at 1280 with m_wide true, so the first
// call narrows the window.
void Day::resize() {
    m_wide = !m_wide;
    m_app->resize(m_wide ? QSize(1280, 800) : QSize(820, 700));
    QTest::qWait(200);
    ++m_actions["resizes"];
}

void Day::restartBackOffice() {
    std::fprintf(stderr, "soak: the back office restarts at %llds\n",
                 static_cast<long long>(m_clock.elapsed() / 1000));
    m_server->restart();
    ++m_actions["back-office restarts"];
    // Must come before the page checks: they run the event loop, and a look during them would
    // report the lost change as told 0 times.
    m_pending.reset();  // the carrier's change went with the data
    checkEveryPage("a restart");
}

void Day::dropNetwork() {
    std::fprintf(stderr, "soak: the network drops at %llds\n",
                 static_cast<long long>(m_clock.elapsed() / 1000));
    for (const char* path : {"/service.asmx", "/stream", "/print"}) {
        m_server->fault(QStringLiteral(R"({"path":"%1","kind":"drop","count":-1})")
                            .arg(QLatin1String(path))
                            .toUtf8());
    }
    // A look may fail while the network is away, so the awaited change is given up rather than
    // judged.
    m_pending.reset();
    ++m_actions["network drops"];
    // The end is counted from whole seconds: a drop at 421.7 s with the default 20 s ends at 441
    // s. The loop tests this only between steps, so a long step can stretch the drop.
    m_dropEnds = std::chrono::seconds(m_clock.elapsed() / 1000) + m_options.dropFor;
}

// The faults are lifted first, since the check that follows demands that each page recovers.
// m_dropEnds is cleared before it too, so looks during the check can move transports again.
void Day::endDrop() {
    m_server->resetFaults();
    m_dropEnds.reset();
    checkEveryPage("a network drop");
}

// Once the back office is back, every section reads again.
void Day::checkEveryPage(const char* after) {
    // Findings from here on were added by this check, and only they get the suffix. With 2 before
    // and 3 after, just index 2 is extended.
    const qsizetype before = m_notRecovered.size();
    for (const Section section :
         {Section::Home, Section::Agenda, Section::Statement, Section::Debt, Section::Request,
          Section::Drafts, Section::Confirmed, Section::History}) {
        openSection(section, true);
    }
    for (qsizetype i = before; i < m_notRecovered.size(); ++i) {
        m_notRecovered[i] += QStringLiteral(" after ") + QLatin1String(after);
    }
    ++m_actions["recovery checks"];
}

void Day::sample() {
    m_samples.push_back({m_clock.elapsed(), residentKiB(), heapInUseKiB()});
}

// The median of a window of samples, and its lowest.
struct WindowFigure {
    // count tells a window without samples from one whose median really is 0.
    qint64 median = 0;
    qint64 lowest = 0;
    int count = 0;
};

// For an even number of values the upper of the two middle ones is taken: 10, 20, 30, 40 gives 30.
// An empty window gives zeros and a count of 0, which report() treats as a failure.
WindowFigure windowOf(const std::vector<qint64>& values) {
    if (values.empty()) {
        return {};
    }
    std::vector<qint64> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return {sorted.at(sorted.size() / 2), sorted.front(), int(sorted.size())};
}

// Returns 2 when the day could not begin, because of the back office or the first sign-in, and
// otherwise the 0 or 1 of report().
int Day::run() {
    m_server = std::make_unique<Backoffice>();
    if (!m_server->isRunning()) {
        std::fprintf(stderr, "soak: the back office did not start: %s\n",
                     qPrintable(m_server->error()));
        return 2;
    }
    // The address comes from the running server, and both settings are in place before the App is
    // built, so it finds them at its first read.
    m_fake.settings->values.insert("api", m_server->url("/service.asmx").toString());
    m_fake.settings->values.insert("notifyInterval", 1);
    m_app = std::make_unique<App>(
        std::make_unique<SoakScreens>(m_exports.path(), m_server->assistant()));
    // Typed input left behind is discarded, as a user in a hurry would.
    m_app->navigator()->setLeaveQuestion(
        [](QWidget*, Unsent, QString) -> QCoro::Task<bool> { co_return true; });
    // Every question of the request screens is answered yes.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog && dialog->isVisible()) {
                // Dialogs without this button are left alone; the timer answers questions only.
                if (auto* yes = dialog->findChild<QAbstractButton*>("question-yes")) {
                    yes->click();
                }
            }
        }
    });
    // This timer and the sampler are locals of run() and fire only while some wait runs the event
    // loop.
    answerer.start(100);
    m_app->resize(1280, 800);
    m_app->show();
    m_clock.start();
    m_rssStart = residentKiB();
    if (!signIn()) {
        std::fprintf(stderr, "soak: could not sign in\n");
        return 2;
    }
    m_nextRestart = m_options.restartEvery;
    m_nextDrop = m_options.dropEvery;

    // Request and Assistant are missing because steps 9 and 10 open them.
    const QList<Section> sections{Section::Home,   Section::Agenda, Section::Statement,
                                  Section::Debt,   Section::Drafts, Section::Confirmed,
                                  Section::History};
    int step = 0;
    // On a timer, so that the samples are even over the day, whatever step runs.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [this] { sample(); });
    sampler.start(kSampleEveryMs);
    while (!elapsed(m_options.duration)) {
        // At most one event per pass, and the end of a drop comes first. A restart or drop that
        // falls due during a drop stays due and is taken in a later pass.
        if (m_dropEnds && elapsed(*m_dropEnds)) {
            endDrop();
        } else if (!m_dropEnds && elapsed(m_nextRestart)) {
            restartBackOffice();
            // Added to the planned time, not to the present one, so late steps do not shift the
            // schedule: with the default it stays at 240, 480, 720 s.
            m_nextRestart += m_options.restartEvery;
        } else if (!m_dropEnds && elapsed(m_nextDrop)) {
            dropNetwork();
            m_nextDrop += m_options.dropEvery;
        }
        // Of each twelve steps nine read a section and three do something else. The increment
        // happens here, so inside the cases step is already one higher than the value that chose
        // the case.
        switch (step++ % 12) {
            case 9:
                saveAndCancelRequest();
                break;
            case 10:
                askAndRate();
                break;
            // In the first round step is now 12, and 12 / 12 = 1 is odd, so the language changes;
            // in the second 24 / 12 = 2 resizes the window.
            case 11:
                (step / 12) % 2 ? switchLanguage() : resize();
                break;
            default:
                // The first pass uses index 1. As 12 and 7 share no factor, each round starts at
                // another section: the first with index 1, the second with 13 % 7 = 6.
                if (openSection(sections.at(step % sections.size()), false)) {
                    filterAndExport();
                }
                break;
        }
        QTest::qWait(200);
    }
    // A drop still in force at the end is lifted and its recovery checked, so the run can last
    // longer than the duration asked for.
    if (m_dropEnds) {
        endDrop();
    }
    m_rssEnd = residentKiB();
    return report();
}

int Day::report() {
    const qint64 seconds = m_clock.elapsed() / 1000;
    std::printf("soak: %lld s against the stand-in\n", static_cast<long long>(seconds));
    // The memory of the day swings with its cycle: it rises while pages are
    // read and the assistant's conversation grows, and falls at each sign-in
    // (a back-office restart ends the session). Two single samples would
    // compare different points of that cycle; so two windows of one cycle's
    // length each are compared by their medians: the first after minute 5
    // (half-way through a shorter run) and the last of the day.
    const qint64 totalMs = m_clock.elapsed();
    // Skips the first 5 minutes as warm-up, or the first half of a run shorter than 10 minutes.
    const qint64 baselineFrom = std::min<qint64>(5 * 60 * 1000, totalMs / 2);
    // Half of the remaining time is the upper limit, so the two windows cannot overlap. With the
    // defaults, 30 minutes give 5:00-9:00 and 26:00-30:00, about 48 samples each; a 4-minute run
    // gives 2:00-3:00 and 3:00-4:00.
    const qint64 windowMs =
        std::min<qint64>(m_options.restartEvery.count() * 1000, (totalMs - baselineFrom) / 2);
    std::vector<qint64> early;
    std::vector<qint64> late;
    std::vector<qint64> earlyHeap;
    std::vector<qint64> lateHeap;
    qint64 atFive = 0;
    for (const Sample& s : m_samples) {
        // Keeps the first sample at or after the baseline, for the printed line only; the verdict
        // rests on the medians.
        if (!atFive && s.at >= baselineFrom) {
            atFive = s.kib;
        }
        if (s.at >= baselineFrom && s.at < baselineFrom + windowMs) {
            early.push_back(s.kib);
            earlyHeap.push_back(s.heapKib);
        }
        if (s.at >= totalMs - windowMs) {
            late.push_back(s.kib);
            lateHeap.push_back(s.heapKib);
        }
    }
    const WindowFigure baseline = windowOf(early);
    const WindowFigure end = windowOf(late);
    std::printf("resident memory: start %lld KiB, at %llds %lld KiB, end %lld KiB\n",
                static_cast<long long>(m_rssStart), static_cast<long long>(baselineFrom / 1000),
                static_cast<long long>(atFive), static_cast<long long>(m_rssEnd));
    std::printf("  window %llds-%llds: median %lld KiB, lowest %lld KiB (%d samples)\n",
                static_cast<long long>(baselineFrom / 1000),
                static_cast<long long>((baselineFrom + windowMs) / 1000),
                static_cast<long long>(baseline.median), static_cast<long long>(baseline.lowest),
                baseline.count);
    std::printf("  window %llds-%llds: median %lld KiB, lowest %lld KiB (%d samples)\n",
                static_cast<long long>((totalMs - windowMs) / 1000),
                static_cast<long long>(totalMs / 1000), static_cast<long long>(end.median),
                static_cast<long long>(end.lowest), end.count);
    std::printf("  heap in use, medians of the same windows: %lld KiB, %lld KiB\n",
                static_cast<long long>(windowOf(earlyHeap).median),
                static_cast<long long>(windowOf(lateHeap).median));
    std::printf("  curve (KiB resident/in use, a sample a minute):");
    qint64 minute = -1;
    for (const Sample& s : m_samples) {
        // Prints the first sample of each minute: those at 5 s and 10 s both fall in minute 0, so
        // only the first appears. Starting from -1 lets minute 0 through.
        if (s.at / 60000 != minute) {
            minute = s.at / 60000;
            std::printf(" %lld/%lld", static_cast<long long>(s.kib),
                        static_cast<long long>(s.heapKib));
        }
    }
    std::printf("\n");
    // Where resident memory cannot be read the median is 0, and the division must be skipped.
    if (baseline.median > 0) {
        std::printf("  growth after the baseline: %+.1f%% (medians; the goal is at most 5%%)\n",
                    100.0 * double(end.median - baseline.median) / double(baseline.median));
    }
    for (const auto& [action, count] : m_actions) {
        std::printf("  %-22s %d\n", qPrintable(action), count);
    }
    std::printf("watch: %d looks, %d changes told once\n", m_looks, m_changesTold);
    std::printf("warnings: %d expected (the app's own categories), %d of the offscreen platform\n",
                g_messages->expected, g_messages->platform);

    QStringList failed;
    // Tested first, since medians of empty windows are 0 and would pass the comparison below. That
    // limit is in whole KiB: a baseline of 200000 allows up to 210000, and 210001 fails.
    if (baseline.count == 0 || end.count == 0) {
        failed << QStringLiteral("too few memory samples to judge");
    } else if (end.median > baseline.median * 105 / 100) {
        failed << QStringLiteral("memory grew %1% after the baseline")
                      .arg(100.0 * double(end.median - baseline.median) / double(baseline.median),
                           0, 'f', 1);
    }
    for (const auto& [text, count] : g_messages->unexpected) {
        // The text goes in last: a further arg() would replace a "%1" that happened to be inside
        // the message.
        failed << QStringLiteral("unexpected warning (%1x): %2").arg(count).arg(text);
    }
    for (const QString& page : m_notRecovered) {
        failed << QStringLiteral("did not recover: ") + page;
    }
    for (const QString& notice : m_notices) {
        failed << QStringLiteral("watch: ") + notice;
    }
    // Without a sign-in or a look the lists above stay empty for lack of testing, and the run must
    // not pass on that.
    if (m_actions["sign-ins"] == 0 || m_looks == 0) {
        failed << QStringLiteral("the day did not run (no sign-in or no look)");
    }
    for (const QString& line : failed) {
        std::printf("FAILED %s\n", qPrintable(line));
    }
    std::printf("%s\n", failed.isEmpty() ? "soak: passed" : "soak: failed");
    std::fflush(stdout);
    return failed.isEmpty() ? 0 : 1;
}

}  // namespace

}  // namespace carvela::soak

int main(int argc, char** argv) {
    // Has to happen before QApplication is constructed, which loads the platform plugin. A value
    // already set wins, so the run can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption minutes("minutes", "How long the day lasts (default 30).", "N");
    const QCommandLineOption seconds("seconds", "How long the day lasts, in seconds.", "N");
    const QCommandLineOption restart("restart-every", "Back-office restarts (default 240 s).", "S");
    const QCommandLineOption drop("drop-every", "Network drops (default 420 s).", "S");
    const QCommandLineOption dropFor("drop-for", "How long a drop lasts (default 20 s).", "S");
    const QCommandLineOption quiet("quiet", "Only warnings on standard error.");
    parser.addOptions({minutes, seconds, restart, drop, dropFor, quiet});
    // Ends the program itself for --help and for an unknown option.
    parser.process(application);

    carvela::soak::Options options;
    if (parser.isSet(minutes)) {
        options.duration = std::chrono::minutes(parser.value(minutes).toInt());
    }
    // Applied after the minutes, so it wins when both are given: --minutes 5 --seconds 90 runs for
    // 90 s.
    if (parser.isSet(seconds)) {
        options.duration = std::chrono::seconds(parser.value(seconds).toInt());
    }
    if (parser.isSet(restart)) {
        options.restartEvery = std::chrono::seconds(parser.value(restart).toInt());
    }
    if (parser.isSet(drop)) {
        options.dropEvery = std::chrono::seconds(parser.value(drop).toInt());
    }
    if (parser.isSet(dropFor)) {
        options.dropFor = std::chrono::seconds(parser.value(dropFor).toInt());
    }
    options.quiet = parser.isSet(quiet);

    carvela::soak::Messages messages;
    messages.quiet = options.quiet;
    // Set before the handler is installed on the next line, as the first message may come at once.
    // The counters are declared before the Day and so outlive it, including the messages logged
    // while the app is torn down.
    carvela::soak::g_messages = &messages;
    qInstallMessageHandler(carvela::soak::handleMessage);
    // The fake platform is installed here, before run() builds the App, and the Day keeps its
    // handle to read the settings and the shown notices.
    carvela::soak::Day day(options, carvela::test::FakePlatform::install());
    return day.run();
}
