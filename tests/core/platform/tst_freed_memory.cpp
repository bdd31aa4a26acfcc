#include "core/platform/freed_memory.h"
#include "support/test_main.h"

#include <QFile>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tst_freed_memory {

using namespace carvela;

namespace {

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

}  // namespace

class TestFreedMemory : public QObject {
    Q_OBJECT
private slots:
    // A heap with live blocks spread over it, as a day of pages built and
    // dropped leaves it: most of it freed, none of it handed back until released.
    void freedPagesBelowLiveBlocksGoBack() {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("glibc's own allocator only");
#else
        constexpr int kBlocks = 1536;
        constexpr size_t kSize = 16 * 1024;  // below the mmap threshold: in the heap
        std::vector<char*> blocks(kBlocks);
        for (char*& block : blocks) {
            block = static_cast<char*>(std::malloc(kSize));
            std::memset(block, 1, kSize);
        }
        for (int i = 0; i < kBlocks; ++i) {
            if (i % 16 != 15) {  // every 16th stays, the last one on top
                std::free(blocks[i]);
                blocks[i] = nullptr;
            }
        }
        const qint64 before = residentKiB();
        QVERIFY(before > 0);
        freed_memory::release();
        const qint64 after = residentKiB();
        for (char* block : blocks) {
            std::free(block);
        }
        // About 22 MiB were freed between the live blocks.
        QVERIFY2(
            before - after > 16 * 1024,
            qPrintable(
                QStringLiteral("resident %1 KiB before, %2 KiB after").arg(before).arg(after)));
#endif
    }
};

CARVELA_TEST_GUILESS_MAIN(TestFreedMemory)
}  // namespace tst_freed_memory
#include "tst_freed_memory.moc"
