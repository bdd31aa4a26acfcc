#include "single_instance.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>

namespace tst_host_instance {

using namespace carvela::host;

class TestHostInstance : public QObject {
    Q_OBJECT
private slots:
    // The demo keeps a settings store of its own, so it must not hold the
    // real app's socket: each store is one instance, side by side.
    void eachSettingsStoreIsOneInstance() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString real = SingleInstance::serverNameFor(QStringLiteral("Carvela"));
        const QString demo = SingleInstance::serverNameFor(QStringLiteral("Carvela Demo"));
        QCOMPARE(real, runtime.filePath(QStringLiteral("carvela.socket")));
        QCOMPARE(demo, runtime.filePath(QStringLiteral("carvela-carvela-demo.socket")));
        QCOMPARE(SingleInstance::serverNameFor(SingleInstance::defaultStore()), real);

        SingleInstance first(real);
        SingleInstance beside(demo);
        QCOMPARE(first.claim(), SingleInstance::Outcome::First);
        QCOMPARE(beside.claim(), SingleInstance::Outcome::First);
    }
};

CARVELA_TEST_GUILESS_MAIN(TestHostInstance)
}  // namespace tst_host_instance
#include "tst_host_instance.moc"
