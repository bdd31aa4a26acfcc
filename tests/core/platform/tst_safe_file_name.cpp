/*
 * Feeds hostile names to safeFileName and checks the results by rule rather than against fixed
 * strings: length, characters, first and last position, device names and uniqueness. A second
 * group of names must come back unchanged, and a long name of surrogate pairs must be cut between
 * characters. The last test writes real files in a temporary tree and counts where they land. The
 * list of hostile names is shared by the rule test and the writing test, so a new entry is covered
 * by both.
 */
#include "core/platform/safe_file_name.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace tst_safe_file_name {

using namespace carvela;

namespace {

// Names as the back office or a page could hand them over.
const QStringList kHostile = {
    QStringLiteral("../../etc/passwd"),
    QStringLiteral("..\\..\\Windows\\system.ini"),
    QStringLiteral("/absolute"),
    QStringLiteral("C:\\Users\\x"),
    QStringLiteral(".."),
    QStringLiteral("."),
    QStringLiteral("..."),
    QStringLiteral(""),
    QStringLiteral("   "),
    QStringLiteral("a\u0000b"),
    QStringLiteral("line\nbreak\tand\rreturn"),
    QStringLiteral("bell\u0007"),
    QStringLiteral("CON"),
    QStringLiteral("con.pdf"),
    QStringLiteral("NUL"),
    QStringLiteral("Com1"),
    QStringLiteral("LPT9.txt"),
    QStringLiteral("aux "),
    QStringLiteral("trailing."),
    QStringLiteral("trailing "),
    QStringLiteral(" leading"),
    QStringLiteral("a:b*c?d\"e<f>g|h"),
    QStringLiteral("right\u202Eto-left"),
    QStringLiteral("zero\u200Bwidth"),
    QString(300, QLatin1Char('x')),
    QString(200, QChar(0x00E9)),
    QStringLiteral("A/1"),
    QStringLiteral("A\\1"),
    QStringLiteral("A_1"),
    QStringLiteral("A:1"),
};

// Windows reserves these names whatever the extension, so the part before the first dot decides:
// "con.pdf" gives the stem "CON" and is a device, while "CONSOLE" is not. COM and LPT count only
// with exactly one digit other than 0 behind them, as in "Com1" or "LPT9.txt".
bool isDevice(const QString& name) {
    static const QStringList devices = {"CON", "PRN", "AUX", "NUL"};
    const QString stem = name.section('.', 0, 0).toUpper();
    if (devices.contains(stem)) {
        return true;
    }
    return (stem.startsWith("COM") || stem.startsWith("LPT")) && stem.size() == 4 &&
           stem.at(3).isDigit() && stem.at(3) != '0';
}

}  // namespace

class TestSafeFileName : public QObject {
    Q_OBJECT
private slots:
    void everyHostileNameIsMadeSafe() {
        // Kept across both suffixes, so names are compared between them as well: "CON" with ".pdf"
        // and "con.pdf" without a suffix must not end up as the same file.
        QSet<QString> made;
        for (const QString& outside : kHostile) {
            for (const QString& suffix : {QString(), QStringLiteral(".pdf")}) {
                const QString name = safeFileName(outside, suffix);
                // The three-argument form of arg fills in all places in one pass, so a percent
                // sign in a hostile name isn't taken for another place marker.
                const QString context = QStringLiteral("'%1' + '%2' -> '%3'")
                                            .arg(outside.toHtmlEscaped(), suffix, name);
                QVERIFY2(!name.isEmpty(), qPrintable(context));
                // The limit covers the suffix too and counts UTF-16 units, as QString::size does.
                QVERIFY2(name.size() <= kMaxSafeFileName, qPrintable(context));
                QVERIFY2(name.endsWith(suffix), qPrintable(context));
                for (const QChar c : name) {
                    // Beside control characters and the reserved punctuation this rejects the
                    // Unicode format class, which holds the invisible U+200B and the direction
                    // override U+202E that can make an extension look like another.
                    QVERIFY2(c.unicode() >= 0x20 && !QStringLiteral("/\\:*?\"<>|").contains(c) &&
                                 c.category() != QChar::Other_Format,
                             qPrintable(context));
                }
                QVERIFY2(!name.startsWith('.'), qPrintable(context));
                // Windows drops dots and spaces at the end of a name, so "trailing." and
                // "trailing" would open the same file there.
                QVERIFY2(!name.endsWith('.') && !name.endsWith(' ') && !name.startsWith(' '),
                         qPrintable(context));
                QVERIFY2(!isDevice(name), qPrintable(context));
                // Different outside names stay different files, also where a
                // file system does not tell the case apart.
                QVERIFY2(!made.contains(name.toLower()), qPrintable(context));
                // Replacing each bad character by an underscore would not pass: "A/1", "A\1" and
                // "A:1" would all become "A_1", which is in the list as a name of its own.
                made.insert(name.toLower());
            }
        }
    }

    // Each row has to come back exactly as outside + suffix, which guards against a cleaning step
    // that changes more than it needs to.
    void aSafeNameIsKept_data() {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("document") << "document_12"
                                  << ".pdf";
        QTest::newRow("accents") << "Cerâmica Leiria, Lda"
                                 << "";
        QTest::newRow("dots inside") << "v1.2.3"
                                     << ".txt";
        QTest::newRow("device only as a word") << "CONSOLE"
                                               << "";
        // 116 units and the 4 of ".pdf" make 120, and nothing may be cut.
        QTest::newRow("at the limit") << QString(116, 'x') << ".pdf";
    }
    void aSafeNameIsKept() {
        QFETCH(QString, outside);
        QFETCH(QString, suffix);
        QCOMPARE(safeFileName(outside, suffix), outside + suffix);
    }

    void aLongNameIsCutWithoutSplittingACharacter() {
        // 100 of these make 200 UTF-16 units, so the name has to be cut, and a cut at an odd
        // position would leave half a character.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x9A");  // a lorry: two UTF-16 units
        QString outside;
        for (int i = 0; i < 100; ++i) {
            outside += emoji;
        }
        const QString name = safeFileName(outside, ".pdf");
        QVERIFY(name.size() <= kMaxSafeFileName);
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name.at(i).isHighSurrogate()) {
                QVERIFY(i + 1 < name.size() && name.at(i + 1).isLowSurrogate());
                // Steps over the low half of a pair already checked, so a low surrogate met in the
                // other branch has no high one before it.
                ++i;
            } else {
                QVERIFY(!name.at(i).isLowSurrogate());
            }
        }
    }

    // What the name says is where the file goes: every hostile name written
    // in a folder lands in that folder and nowhere else.
    void nothingIsWrittenOutsideTheFolder() {
        QTemporaryDir root;
        // The folder lies three levels deep so that climbing stays visible inside the temporary
        // tree: one level up shows in a/b, three levels up in the root.
        QVERIFY(QDir(root.path()).mkpath("a/b/chosen"));
        const QDir chosen(root.filePath("a/b/chosen"));
        int written = 0;
        for (const QString& outside : kHostile) {
            QFile file(chosen.filePath(safeFileName(outside, ".pdf")));
            // open creates no folders, so a name that still held a path into a missing folder
            // would fail here.
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
            file.write("%PDF");
            ++written;
        }
        // Opening for writing replaces an existing file without complaint. Two names that meet in
        // one file therefore show up here, as fewer entries than writes. Hidden entries are listed
        // too, so that a name with a leading dot would be counted.
        QCOMPARE(chosen.entryList(QDir::Files | QDir::Hidden | QDir::System).size(), written);
        QCOMPARE(
            QDir(root.filePath("a/b"))
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"chosen"});
        QCOMPARE(
            QDir(root.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList{"a"});
    }
};

CARVELA_TEST_GUILESS_MAIN(TestSafeFileName)
}  // namespace tst_safe_file_name
#include "tst_safe_file_name.moc"
