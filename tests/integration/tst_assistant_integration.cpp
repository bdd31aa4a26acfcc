// The assistant page against the stand-in over HTTPS: a real conversation,
// how fast progress reaches the screen, and every broken stream ending in a
// failure text with memory bounded and the window responsive.
#include "backoffice_fixture.h"

#include "core/assistant/tessel_service.h"
#include "core/backoffice/http_request.h"
#include "core/backoffice/transport_service.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/loopback_server.h"
#include "support/test_main.h"
#include "ui/assistant/tessel_page.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace tst_assistant_integration {

using namespace carvela;
using namespace carvela::test;
using namespace std::chrono_literals;

namespace {

// The same wording is expected for each failing row of brokenStreams(), whatever broke the stream.
const QString kError = QStringLiteral("Não foi possível concluir a operação. Tente novamente.");

// Wall-clock time, not a steady clock, because progressIsOnScreenAsItArrives() subtracts from it
// the sending time written in the tick's text, also in µs.
qint64 nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A figure of this process from /proc/self/status, in KiB.
qint64 statusKiB(const QByteArray& key) {
    // An unreadable file or an absent key gives 0, the same as a real zero.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a key from matching a longer one that begins alike. A line "VmRSS:
        // 51200 kB" loses its key, is trimmed to "51200 kB" and gives 51200.
        if (line.startsWith(key + ':')) {
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return 0;
}

// Starts a new peak of the resident set (VmHWM) from the present one.
void resetPeak() {
    // The kernel keeps the high-water mark for the life of the process, so without this a row
    // would report the peak of a heavier row before it. Where the file cannot be opened the old
    // peak stays.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Records when each text was painted by a label.
class PaintRecorder : public QObject {
public:
    QList<QPair<QString, qint64>> painted;  // text, µs since 1970

protected:
    // Runs before the label handles the event, so the time is that of the paint's start. The cast
    // is unchecked: install this on a QLabel only. Repaints of an unchanged text are dropped, so
    // "a", "a", "b" leaves two entries with the first time of each. Returning false lets the label
    // paint.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const QString text = static_cast<QLabel*>(watched)->text();
            if (painted.isEmpty() || painted.last().first != text) {
                painted.append({text, nowMicros()});
            }
        }
        return false;
    }
};

// The longest gap between two turns of the event loop while it runs.
class LoopWatch : public QObject {
public:
    // Each timeout takes the time since the one before. An unhindered loop gives about 10 ms, and
    // a handler that blocks for 200 ms shows up as a gap of about 200. The clock starts before the
    // timer so that the first restart() has a valid start.
    LoopWatch() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

}  // namespace

// One server and one session serve all the tests, while each test opens a page of its own through
// open(). The helpers below dereference m_page, so open() comes first in a test. m_page is
// declared after the server and the platform's doubles and is therefore destroyed before them.
class TestAssistantIntegration : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Backoffice> m_server;
    Session m_session;
    FakePlatform m_platform{};
    std::unique_ptr<TesselPage> m_page;
    // What the replaced confirmation answers when the conversation is cleared; it is read when the
    // question is put, not when the page is opened.
    bool m_confirm = true;

    TesselPage& open(TesselLimits limits = TesselLimits(), std::optional<QUrl> feedback = {}) {
        TesselEndpoints endpoints = m_server->assistant();
        if (feedback) {
            endpoints.feedback = *feedback;
        }
        TesselSeams seams = TesselSeams::standard();
        // Answers in place of a dialog, so that a click on the clear button does not wait for a
        // person.
        seams.confirmClear = [this](QWidget*, TesselTexts) -> QCoro::Task<bool> {
            co_return m_confirm;
        };
        // Copies the limits and endpoints, since the factory is kept in the page's seams and must
        // not refer to locals of open().
        seams.service = [limits, endpoints] {
            return std::make_unique<TesselService>(std::shared_ptr<HttpClient>(), limits,
                                                   endpoints);
        };
        m_page = std::make_unique<TesselPage>(PageContext{m_session, [] {}, [](Section) {}}, seams);
        m_page->resize(1000, 760);
        m_page->show();
        if (!QTest::qWaitForWindowExposed(m_page.get())) {
            qWarning("the page was not exposed");
        }
        return *m_page;
    }
    // Goes through the input field and the Return key, so the page's own key handling is part of
    // what is tested.
    void ask(const QString& question) {
        auto* input = m_page->findChild<QPlainTextEdit*>("tessel-question");
        input->setPlainText(question);
        QTest::keyClick(input, Qt::Key_Return);
    }
    bool idle() const { return !m_page->conversation().busy; }
    // Needs at least one entry. The reference points into the page's conversation, so the tests
    // call this anew after each wait instead of keeping it.
    const TesselEntry& last() const { return m_page->conversation().entries.last(); }
    // Finds the bubble by the entry's id in its object name; null while the page has no such
    // widget yet.
    QWidget* lastBubble() const {
        return m_page->findChild<QWidget*>(
            QStringLiteral("tessel-assistant-%1").arg(m_page->conversation().entries.last().id));
    }

private slots:
    void initTestCase() {
        m_server = startStandIn(m_platform);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->error()));
        m_session = signInDemo();
    }
    void cleanupTestCase() {
        m_server.reset();
        resetProcessState();
    }
    // Runs after each test and each data row, failed ones included, so an armed fault does not
    // reach the next. The page goes first, which ends its part in any stream before the server is
    // reset.
    void cleanup() {
        m_page.reset();
        QVERIFY(m_server->resetFaults());
    }

    void aConversationWithATableDocumentsARatingAndAClearing() {
        open();
        ask(QStringLiteral("Quais são os próximos transportes?"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);
        QVERIFY(last().answer);
        auto* table = lastBubble()->findChild<QTableView*>("answer-table");
        QVERIFY(table);
        QCOMPARE(table->model()->columnCount(), 5);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Transporte"));
        QVERIFY(table->model()->rowCount() >= 2);

        ask(QStringLiteral("Mostre os CMR recentes"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);
        QVERIFY(last().answer);
        const QList<TesselDocument> documents = last().answer->documents;
        QVERIFY(documents.size() >= 2);
        QStringList urls;
        for (const auto& document : documents) {
            urls << document.url;
        }
        // The number of distinct addresses must equal the number of documents, so a repeat that
        // the page kept would fail here.
        urls.removeDuplicates();
        QCOMPARE(urls.size(), documents.size());  // the stand-in sends one twice
        const auto buttons = lastBubble()->findChildren<QPushButton*>("tessel-document");
        QCOMPARE(buttons.size(), documents.size());
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
            return b->text() == QStringLiteral("Abrir documento");
        }));
        // For the documentation: CARVELA_SCREENSHOT_DIR=docs/screenshots.
        if (const QString dir = qEnvironmentVariable("CARVELA_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QTest::qWait(500);  // the scroll to the newest exchange
            QVERIFY(m_page->grab().save(dir + QStringLiteral("/assistant-conversation.png")));
        }
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
        // The launcher double records the address instead of opening it. Exactly one is expected,
        // since nothing earlier in this class opens a document.
        QTRY_COMPARE(m_platform.launcher->opened.size(), 1);
        QCOMPARE(m_platform.launcher->opened.first(), QUrl(documents.first().url));

        auto likes = lastBubble()->findChildren<QToolButton*>("tessel-like");
        QTest::mouseClick(likes.first(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->noticeText(), QStringLiteral("Avaliação registada."),
                                  15000);

        QTest::mouseClick(m_page->findChild<QToolButton*>("tessel-clear"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->conversation().entries.size(), 0, 15000);
    }

    // A rating whose answer goes wrong: one reaches the stand-in at most;
    // after a lost, cut or late answer the rating buttons of that answer stay
    // off and the notice says the rating may have been recorded.
    void aRatingWhoseAnswerGoesWrongIsNotSentAgain_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind :
             {"truncated", "lost", "drop", "stall", "slow", "refused", "error", "fault500"}) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
    void aRatingWhoseAnswerGoesWrongIsNotSentAgain() {
        QFETCH(QString, kind);
        TesselLimits limits;
        // Shorter than the 2500 ms of the "slow" kind, so that answer comes after the page has
        // given up on it.
        limits.feedback = std::chrono::milliseconds(1000);
        // Refused: the ratings go where nothing listens; the question still streams.
        const bool refused = kind == QLatin1String("refused");
        open(limits,
             refused ? std::optional<QUrl>(QUrl(QStringLiteral("https://127.0.0.1:%1/service.asmx")
                                                    .arg(LoopbackServer::closedPort())))
                     : std::nullopt);
        ask(QStringLiteral("Quanto devo?"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);
        QVERIFY(last().answer);
        QVERIFY(m_server->resetFaults());  // the counts from here
        if (!refused) {
            QJsonObject fault{{"action", "IA.PUT_QUESTION"}, {"kind", kind}};
            if (kind == QLatin1String("slow")) {
                fault.insert("delayMs", 2500);
            }
            if (kind == QLatin1String("stall")) {
                fault.insert("delayMs", 200);  // half the answer, then the connection closes
            }
            QVERIFY(m_server->fault(QJsonDocument(fault).toJson(QJsonDocument::Compact)));
        }
        auto* like = lastBubble()->findChild<QToolButton*>("tessel-like");
        auto* dislike = lastBubble()->findChild<QToolButton*>("tessel-dislike");
        QTest::mouseClick(like, Qt::LeftButton);
        // The rating counts as under way as soon as the click returns; without this check the wait
        // below could pass before anything was sent.
        QVERIFY(last().rating);
        QTRY_VERIFY_WITH_TIMEOUT(!last().rating, 15000);
        const QString notice = m_page->noticeText();
        // Outlasts the late answer: the page gives up at about 1000 ms, the answer is due at 2500
        // and this wait ends near 3500. The button checks below thus also show that a late answer
        // changes nothing.
        QTest::qWait(kind == QLatin1String("slow") ? 2500 : 300);

        const TesselTexts texts(QStringLiteral("PT"));
        // For "refused" nothing reached the server, and for "error" and "fault500" it answered
        // with a failure. The other five kinds leave open whether the rating was stored.
        const bool unknown = kind != QLatin1String("refused") && kind != QLatin1String("error") &&
                             kind != QLatin1String("fault500");
        QCOMPARE(notice, unknown ? texts["notConfirmed"] : texts["error"]);
        QCOMPARE(like->isEnabled(), !unknown);
        QCOMPARE(dislike->isEnabled(), !unknown);
        QTest::mouseClick(like, Qt::LeftButton);  // no second rating while it may be stored
        QCOMPARE(last().rating, !unknown);        // after a known failure it goes out again
        // Gives a wrongly repeated rating time to arrive. The comparison below passes as soon as
        // the count matches, so without the pause it could succeed before a second request came
        // in.
        QTest::qWait(300);
        // Expects 0 for "refused", 1 where the outcome is unknown, and 2 for "error" and
        // "fault500", whose second click sends the rating again.
        QTRY_COMPARE_WITH_TIMEOUT(m_server->received("IA.PUT_QUESTION"),
                                  refused ? 0 : 1 + (unknown ? 0 : 1), 5000);
    }

    void progressIsOnScreenAsItArrives() {
        QVERIFY(m_server->fault("{\"path\":\"/stream\",\"kind\":\"ticks\",\"delayMs\":150}"));
        open();
        PaintRecorder recorder;
        ask(QStringLiteral("Quantos transportes tive?"));
        QLabel* progress = nullptr;
        // The bubble and its label may not exist yet, so the condition looks them up afresh on
        // each poll and accepts null until then.
        QTRY_VERIFY((progress = lastBubble() ? lastBubble()->findChild<QLabel*>("tessel-progress")
                                             : nullptr));
        // Ticks painted before this point are not recorded.
        progress->installEventFilter(&recorder);
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 20000);
        QVERIFY(last().answer);

        static const QRegularExpression tick(QStringLiteral("^tick (\\d+) sent (\\d+)$"));
        QList<double> gaps;
        QStringList report;
        for (const auto& [text, paintedAt] : recorder.painted) {
            const auto match = tick.match(text);
            if (!match.hasMatch()) {
                continue;
            }
            // Both times are in µs: painted at 5012500 and sent at 5000000 gives 12.5 ms.
            const double gapMs = (paintedAt - match.captured(2).toLongLong()) / 1000.0;
            gaps << gapMs;
            report << QStringLiteral("%1:%2").arg(match.captured(1)).arg(gapMs, 0, 'f', 1);
        }
        // Sorting makes the middle element the median and the last one the maximum. The report was
        // built before and keeps the order of arrival.
        std::sort(gaps.begin(), gaps.end());
        qInfo().noquote() << "flush-to-screen gaps in ms (tick:gap):" << report.join(' ');
        // Has to stay ahead of the median and gaps.last(), which need a list that is not empty.
        QVERIFY2(gaps.size() >= 18, qPrintable(QString::number(gaps.size())));
        qInfo().noquote() << QStringLiteral("ticks %1, median %2 ms, max %3 ms")
                                 .arg(gaps.size())
                                 .arg(gaps[gaps.size() / 2], 0, 'f', 1)
                                 .arg(gaps.last(), 0, 'f', 1);
        // Generous, so that a loaded machine does not fail it; the figures above are the measure.
        QVERIFY2(gaps.last() < 1000, qPrintable(report.join(' ')));
    }

    // The second column says whether the page must still reach an answer. Slow delivery in tiny
    // chunks and a flood of progress lines are to be survived; the other kinds must end as
    // failures.
    void brokenStreams_data() {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<bool>("answered");
        QTest::newRow("detail") << QByteArray("error") << false;
        QTest::newRow("not JSON") << QByteArray("malformed") << false;
        QTest::newRow("bad UTF-8") << QByteArray("badutf8") << false;
        QTest::newRow("ends mid-line") << QByteArray("truncated") << false;
        QTest::newRow("connection cut mid-line") << QByteArray("cut") << false;
        QTest::newRow("lines in 3-byte chunks") << QByteArray("trickle") << true;
        QTest::newRow("no next line in time") << QByteArray("stall") << false;
        QTest::newRow("HTTP 500") << QByteArray("fault500") << false;
        QTest::newRow("20 MB of progress lines") << QByteArray("flood") << true;
        QTest::newRow("one 50 MB line") << QByteArray("longline") << false;
        QTest::newRow("a line without end") << QByteArray("endless") << false;
    }
    void brokenStreams() {
        QFETCH(QByteArray, fault);
        QFETCH(bool, answered);
        QVERIFY(
            m_server->fault("{\"path\":\"/stream\",\"kind\":\"" + fault + "\",\"delayMs\":6000}"));
        TesselLimits limits;
        limits.line = 3s;  // the stall waits 6 s
        open(limits);
        // Lets the new window settle, so that its first layout and painting count towards the idle
        // figure and not towards the stream.
        QTest::qWait(200);
        // Taken before the question, as the base from which the peak is measured.
        const qint64 idleKiB = statusKiB("VmRSS");
        resetPeak();
        LoopWatch loop;
        QElapsedTimer clock;
        clock.start();
        ask(QStringLiteral("Quantos transportes tive?"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 60000);
        const qint64 peakKiB = statusKiB("VmHWM");
        qInfo().noquote() << QStringLiteral(
                                 "%1: %2 ms, peak %3 MiB above idle (idle %4 MiB), longest "
                                 "event-loop gap %5 ms")
                                 .arg(QString::fromLatin1(fault))
                                 .arg(clock.elapsed())
                                 .arg((peakKiB - idleKiB) / 1024.0, 0, 'f', 1)
                                 .arg(idleKiB / 1024.0, 0, 'f', 1)
                                 .arg(loop.longestMs());
        QCOMPARE(bool(last().answer), answered);
        // A finished entry is either answered or failed, never both and never neither.
        QCOMPARE(last().failed, !answered);
        if (!answered) {
            auto* error = lastBubble()->findChild<QLabel*>("tessel-error");
            QCOMPARE(error->text(), kError);
            QVERIFY(error->isVisibleTo(m_page.get()));
        }
#ifndef __SANITIZE_ADDRESS__  // its quarantine keeps freed memory resident
        // The figures are in KiB, so the bound is 64 MiB above idle. Decoding a 50 MB line of
        // ASCII whole into a QString would alone take about 100 MB, so an overlong line has to be
        // given up early.
        QVERIFY2(peakKiB - idleKiB < 64 * 1024, qPrintable(QString::number(peakKiB - idleKiB)));
#endif
    }

    void leavingMidAnswerStopsTheStream() {
        QVERIFY(m_server->fault("{\"path\":\"/stream\",\"kind\":\"endless\"}"));
        open();
        ask(QStringLiteral("Quantos transportes tive?"));
        // Progress on the page proves that the stream has begun; leaving earlier would test only
        // an unanswered request.
        QTRY_VERIFY_WITH_TIMEOUT(!last().progress.isEmpty(), 10000);
        QTest::qWait(300);  // the endless line is under way
        // Destroys the page while its answer is still running, as leaving the assistant does.
        m_page.reset();
        QTest::qWait(500);
        // The next question is answered at once: nothing holds the connection.
        open();
        // The faults are not reset in between, so this also relies on the first question having
        // used up the armed one.
        ask(QStringLiteral("Quantos transportes tive?"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 15000);
        QVERIFY(last().answer);
    }
};

CARVELA_TEST_MAIN(TestAssistantIntegration)
}  // namespace tst_assistant_integration
#include "tst_assistant_integration.moc"
