#include "core/platform/failure.h"
#include "support/fake_platform.h"
#include "support/test_main.h"
#include "ui/kit/read_state_stack.h"
#include "ui/kit/reading_page.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <chrono>
#include <memory>

namespace tst_reading_page {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// How one read of the probe ends: its text after a delay, or a failure.
struct Read {
    std::chrono::milliseconds delay = 0ms;
    QString text;
    enum class Ends { Value, Failure, Proxy } ends = Ends::Value;
};

// The smallest page that reads: each reload() takes the next read of its
// script; what it applies is counted outside it, so a page gone is seen too.
class ProbePage : public ReadingPage {
public:
    ProbePage(QList<Read> script, std::shared_ptr<QStringList> applied)
        : ReadingPage(Session({{"Sessao", "s"}, {"Lingua", "PT"}}), {{}, true, true}),
          m_script(std::move(script)),
          m_applied(std::move(applied)) {
        setObjectName(QStringLiteral("probe"));
        setContent(new QLabel(QStringLiteral("content")));
        retranslate();
    }

    void reload() override {
        const Read read = m_script.value(m_next++);
        load<QString>(
            [read]() -> QCoro::Task<QString> {
                co_await QCoro::sleepFor(read.delay);
                if (read.ends == Read::Ends::Failure) {
                    throw Failure(QStringLiteral("the back office is away"));
                }
                if (read.ends == Read::Ends::Proxy) {
                    throw ProxyFailure(ProxyFailure::Problem::Refused, QStringLiteral("refused"),
                                       0);
                }
                co_return read.text;
            },
            [applied = m_applied](QString text) { applied->append(text); });
    }

    using ReadingPage::proxyProblem;

protected:
    void retranslate() override { body()->setTexts(QStringLiteral("Não foi possível ler.")); }

private:
    QList<Read> m_script;
    qsizetype m_next = 0;
    std::shared_ptr<QStringList> m_applied;
};

}  // namespace

// The reading base on its own: the last read started wins, a page gone is
// left alone, and a failure shows the read-error face with its retry.
class TestReadingPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { FakePlatform::install(); }

    void anOvertakenReadChangesNothing() {
        auto applied = std::make_shared<QStringList>();
        // The first read answers last: the second, started later, is the one shown.
        ProbePage page({{300ms, "first"}, {10ms, "second"}}, applied);
        page.reload();
        page.reload();
        QCOMPARE(page.readState(), ReadState::Running);
        QTRY_COMPARE(page.readState(), ReadState::Done);
        QCOMPARE(*applied, QStringList{"second"});
        QTest::qWait(400);  // the first read's answer has come and gone
        QCOMPARE(*applied, QStringList{"second"});
        QCOMPARE(page.readState(), ReadState::Done);
    }

    void aPageGoneDuringTheReadIsLeftAlone() {
        auto applied = std::make_shared<QStringList>();
        auto* page = new ProbePage({{100ms, "late"}}, applied);
        page->reload();
        QPointer<ProbePage> watched(page);
        delete page;
        QTest::qWait(250);
        QVERIFY(watched.isNull());
        QVERIFY(applied->isEmpty());
    }

    void aFailureShowsTheReadErrorAndItsRetry() {
        auto applied = std::make_shared<QStringList>();
        ProbePage page(
            {{0ms, {}, Read::Ends::Failure}, {0ms, {}, Read::Ends::Proxy}, {0ms, "back"}}, applied);
        page.resize(600, 400);
        page.show();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("probe could not read"));
        page.reload();
        QTRY_COMPARE(page.readState(), ReadState::Failed);
        auto* error = page.findChild<QLabel*>("read-error");
        auto* retry = page.findChild<QPushButton*>("retry");
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Não foi possível ler."));
        QVERIFY(retry && retry->isVisible());
        QVERIFY(!page.proxyProblem());

        // The retry reads again; the proxy's part of a failure is kept for the page.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("probe could not read"));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(page.proxyProblem().has_value());
        QCOMPARE(*page.proxyProblem(), ProxyFailure::Problem::Refused);
        QCOMPARE(page.readState(), ReadState::Failed);

        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_COMPARE(page.readState(), ReadState::Done);
        QCOMPARE(*applied, QStringList{"back"});
        QVERIFY(!error->isVisible());
    }
};

CARVELA_TEST_MAIN(TestReadingPage)
}  // namespace tst_reading_page
#include "tst_reading_page.moc"
