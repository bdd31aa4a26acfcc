/*
 * Checks that writes to one setting reach the store one at a time, in the order they were asked
 * for, and that a failed write does not block the next. The fake platform is installed anew before
 * each test and can hold writes back or make them fail.
 */
#include "core/settings/ordered_writes.h"
#include "support/async.h"
#include "support/fake_platform.h"
#include "support/test_main.h"

#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace tst_ordered_writes {

using namespace carvela;
using namespace carvela::test;

class TestOrderedWrites : public QObject {
    Q_OBJECT
private:
    FakePlatform m_fake{};

private slots:
    void init() { m_fake = FakePlatform::install(); }

    // The store may finish writes in any order; each write starts only after
    // the one before it ended, so the last choice is the one kept.
    void aWriteWaitsForTheOneBefore() {
        m_fake.settings->holding = true;
        std::optional<OrderedWrites> writes(QStringLiteral("lang"));
        writes->write(QStringLiteral("de-DE"));
        writes->write(QStringLiteral("nl-NL"));
        QCOMPARE(writes->pending(), 2);
        // Two writes are pending, but only the first has reached the store.
        QTRY_COMPARE(m_fake.settings->heldWrites(), 1);
        writes.reset();  // the queue outlives whoever asked
        m_fake.settings->releaseHeld(0);
        QTRY_COMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("de-DE"));
        QTRY_COMPARE(m_fake.settings->heldWrites(), 1);
        // The second write moved up to index 0 once the first was released.
        m_fake.settings->releaseHeld(0);
        QTRY_COMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("nl-NL"));
    }

    void aFailedWriteIsLoggedAndTheNextStillRuns() {
        OrderedWrites writes(QStringLiteral("lang"));
        m_fake.settings->failing = true;
        // This must be announced before the write, and QTest fails the test if the warning does
        // not come.
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("The setting lang could not be stored")));
        writes.write(QStringLiteral("de-DE"));
        // settled() also ends after a failed write; failing stays on until then.
        await(writes.settled());
        m_fake.settings->failing = false;
        writes.write(QStringLiteral("nl-NL"));
        await(writes.settled());
        QCOMPARE(writes.pending(), 0);
        QCOMPARE(m_fake.settings->values.value("lang").toString(), QStringLiteral("nl-NL"));
    }
};

CARVELA_TEST_GUILESS_MAIN(TestOrderedWrites)
}  // namespace tst_ordered_writes
#include "tst_ordered_writes.moc"
