// Screenshots of the company record for the documentation: the record with
// edits, the review of the changes and the record with its proposal pending,
// read from and sent to the stand-in back office over HTTPS.
#include "backoffice_fixture.h"
#include "core/backoffice/session_view.h"
#include "core/backoffice/soap_client.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/screenshot_look.h"
#include "ui/kit/theme.h"
#include "ui/profile/entity_profile_page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace carvela;

namespace {

// Polls every 20 ms for up to 30 seconds; qWait keeps the event loop turning, without which the
// page's requests could not finish. The condition is asked once more at the end, so one met just
// as the time ran out still counts.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(20);
    }
    return done();
}

// Commits the text the way an input method does, over the selected old value, so letters such as Å
// arrive whole. The key has to name an input of the page.
void type(EntityProfilePage& page, const QString& key, const QString& text) {
    QLineEdit* edit = page.input(key);
    edit->setFocus();
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// The 300 ms let the layout after a resize or a change of view settle before the window is
// grabbed.
void save(QWidget& widget, const QString& path) {
    QTest::qWait(300);
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    applyTheme(application, carvela::test::screenshotLook());
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    carvela::test::FakePlatform::install();
    carvela::test::Backoffice server;
    if (!server.isRunning()) {
        std::fprintf(stderr, "the stand-in did not start: %s\n", qPrintable(server.error()));
        return 1;
    }
    const Session session = withLanguage(
        carvela::test::await(CustomerSoap().login(QStringLiteral("ana.silva@cliente.example"),
                                                  QStringLiteral("Carvela#2026"))),
        QStringLiteral("PT"));

    EntityProfilePage page(session);
    page.resize(1000, 1900);
    page.show();
    // Not being busy is not enough: a read that failed leaves no profile, and the wait then runs
    // out and ends with 1.
    if (!waitFor([&] { return page.state().profile && !page.state().busy; })) {
        return 1;
    }
    type(page, QStringLiteral("a:A-100:Morada2"), QStringLiteral("Piso 3, sala Åsa"));
    type(page, QStringLiteral("n:C-200:Tel:value"), QStringLiteral("+351 218 123 999"));
    save(page, out.filePath(QStringLiteral("profile-record.png")));

    // This opens the review and sends nothing; confirm() does the sending.
    page.send();
    page.resize(1000, 640);
    save(page, out.filePath(QStringLiteral("profile-review.png")));

    page.confirm();
    // The page is busy by the time confirm() returns, so this wait cannot end before the sending
    // has begun.
    if (!waitFor([&] { return !page.state().busy; })) {
        return 1;
    }
    page.resize(1000, 900);
    save(page, out.filePath(QStringLiteral("profile-pending.png")));
    return page.state().profile->pending ? 0 : 1;
}
