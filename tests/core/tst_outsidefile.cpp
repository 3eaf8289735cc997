/*
 * Feeds a language table, a settings reader and a help page chooser with pipes, a device, folders
 * and oversized files, and compares the refusal each one gives. The three report in different
 * shapes, so one helper reduces every result to a string and another supplies the size limit. Rows
 * and test body take the limit from that same helper, which keeps the sizes made and the sizes
 * expected in step. Two further tests call the shared functions directly: one reads real files
 * around a limit, the other checks only how sizes are worded.
 */
#include "../app/FifoWatch.h"
#include "HelpPage.h"
#include "LanguageTable.h"
#include "OutsideFile.h"
#include "SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every reader of a file from outside goes through one check before it opens the file:
// pipes, devices and folders are refused by what the file system says of them, and files
// larger than the reader's limit before their bytes are read.
class tst_OutsideFile : public QObject
{
    Q_OBJECT

private slots:
    void readersRefuseBeforeReading_data();
    void readersRefuseBeforeReading();
    void readsWholeFileUpToTheLimit_data();
    void readsWholeFileUpToTheLimit();
    void tooLarge_sizesNeverShownLargerThanTheyAre_data();
    void tooLarge_sizesNeverShownLargerThanTheyAre();
};

namespace {

// Compared as a whole string, so a change of wording in the check has to be made here too.
const QString device = QStringLiteral("Not a regular file (a device, a pipe or a socket)");

// What a reader said of the path: the reason it gave, empty when it read the file.
QString readerRefusal(const QString &reader, const QString &path, const QString &dir)
{
    // A name that matches neither comparison falls through to the help page, so a further reader
    // needs its own branch here and in limitOf().
    if (reader == u"language file") {
        LanguageTable table;
        return table.readFile(path).error;
    }
    if (reader == u"settings file") {
        SettingsValues values = defaultSettingsValues(ScreenBounds {}, QStringLiteral("Sans"));
        return readSettingsFile(path, SettingsReadContext {}, values).error;
    }
    // The help page falls back to the built-in page and says why.
    const QString builtIn = dir + QStringLiteral("/builtin.htm");
    // The built-in page needs known content, because its HTML is how the fallback is recognised
    // below.
    QFile file(builtIn);
    if (!file.open(QIODevice::WriteOnly) || file.write("<p>built in</p>") < 0)
        return QStringLiteral("fixture not written");
    // Closing flushes the buffered bytes; choose() gets only the path and could otherwise find an
    // empty page.
    file.close();
    const HelpPage::Choice choice = HelpPage::choose(true, path, builtIn);
    // A refusal counts only when the built-in page came with it. The text returned here equals no
    // expected reason, so the row fails.
    if (choice.html != u"<p>built in</p>" && !choice.refusal.isEmpty())
        return QStringLiteral("refused, but the built-in page not shown");
    return choice.refusal;
}

qint64 limitOf(const QString &reader)
{
    if (reader == u"language file")
        return LanguageTable::MaxFileBytes;
    if (reader == u"settings file")
        return SettingsReadOutcome::maxFileSize;
    return HelpPage::MaxFileBytes;
}

} // namespace

void tst_OutsideFile::readersRefuseBeforeReading_data()
{
    QTest::addColumn<QString>("reader");
    // "fifo", "folder", "over" and "huge" name fixtures that the test body makes; another value,
    // such as /dev/zero, is used as the path itself.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // These names select the reader and also appear word for word in the expected messages.
    const QString readers[] = {QStringLiteral("language file"), QStringLiteral("settings file"),
                               QStringLiteral("help page")};
    for (const QString &reader : readers) {
        const QByteArray r = reader.toUtf8();
        QTest::newRow(QByteArray(r + ": named pipe").constData()) << reader << "fifo" << device;
        QTest::newRow(QByteArray(r + ": endless zeros").constData())
            << reader << "/dev/zero" << device;
        QTest::newRow(QByteArray(r + ": folder").constData())
            << reader << "folder" << QStringLiteral("A folder, not a ") + reader;
        const qint64 limit = limitOf(reader);
        // A size that would read as the limit is given exactly. Limits are whole megabytes
        // or whole kilobytes.
        const qint64 unit = limit % (1024 * 1024) == 0 ? 1024 * 1024 : 1024;
        // For example, a limit of 2097152 divides evenly and reads as 2 MB, while 524288 leaves a
        // remainder and reads as 512 KB.
        const QString unitName = unit == 1024 ? QStringLiteral("KB") : QStringLiteral("MB");
        QTest::newRow(QByteArray(r + ": one byte over the limit").constData())
            << reader << "over"
            << QStringLiteral("Too large for a %1: %2 bytes (at most %3 %4)")
                   .arg(reader)
                   .arg(limit + 1)
                   .arg(limit / unit)
                   .arg(unitName);
        QTest::newRow(QByteArray(r + ": sparse file of 3 GB").constData())
            << reader << "huge"
            << QStringLiteral("Too large for a %1: 3072 MB (at most %2 %3)")
                   .arg(reader)
                   .arg(limit / unit)
                   .arg(unitName);
    }
}

void tst_OutsideFile::readersRefuseBeforeReading()
{
    QFETCH(QString, reader);
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after dir, so it is destroyed first, while the folder that holds the pipe still
    // exists.
    std::unique_ptr<FifoWatch> fifo;
    QString path = kind;
    if (kind == u"fifo") {
        fifo = std::make_unique<FifoWatch>(dir.filePath(QStringLiteral("Kivra_Lang.txt")));
        QVERIFY(fifo->made());
        path = fifo->path();
    } else if (kind == u"folder") {
        path = dir.filePath(QStringLiteral("Kivra_Help.htm"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"over" || kind == u"huge") {
        // The file object goes out of scope with this branch, which closes it before the reader
        // runs. The 3 is widened to qint64 before the shift, as 3 << 30 is 3221225472, more than a
        // 32-bit int holds.
        path = dir.filePath(QStringLiteral("big"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: the size is there, the disk blocks are not.
        QVERIFY(file.resize(kind == u"over" ? limitOf(reader) + 1 : qint64(3) << 30));
    }

    QCOMPARE(readerRefusal(reader, path, dir.path()), reason);
    // The right message is not enough, since a reader could open the pipe first and refuse
    // afterwards. The watch is therefore asked after the read.
    if (fifo)
        QVERIFY2(!fifo->opened(), "the pipe was opened");
}

void tst_OutsideFile::readsWholeFileUpToTheLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("error");

    QTest::newRow("empty file") << QByteArray() << qint64(10) << QString();
    // The limit is inclusive: 10 bytes pass and 11 are refused.
    QTest::newRow("exactly the limit") << QByteArray(10, 'a') << qint64(10) << QString();
    QTest::newRow("one byte over") << QByteArray(11, 'a') << qint64(10)
                                   << "Too large for a help page: 11 bytes (at most 10 bytes)";
    // All the bytes are compared, so a piece lost while reading would show as a shorter array.
    QTest::newRow("larger than one piece read")
        << QByteArray(200 * 1024, 'x') << qint64(1024 * 1024) << QString();
    QTest::newRow("a kilobyte over") << QByteArray(3 * 1024, 'x') << qint64(2 * 1024)
                                     << "Too large for a help page: 3 KB (at most 2 KB)";
}

void tst_OutsideFile::readsWholeFileUpToTheLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const OutsideFileBytes read = readOutsideFile(path, limit, QStringLiteral("help page"));
    QCOMPARE(read.error, error);
    // A refusal must come with no bytes at all, not with the part that fits the limit.
    QCOMPARE(read.bytes, error.isEmpty() ? bytes : QByteArray());
}

void tst_OutsideFile::tooLarge_sizesNeverShownLargerThanTheyAre_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("shown"); // the size and the limit as the message gives them

    constexpr qint64 kb = 1024;
    constexpr qint64 mb = 1024 * kb;
    // Cut to a tenth this would read 1.0 MB, the same as the limit, so the exact byte count is
    // expected.
    QTest::newRow("just over a mebibyte is no 2 MB")
        << mb + 1 << mb << "1048577 bytes (at most 1 MB)";
    // Integer division gives 1153433, just under 1.1 MB; the added byte lifts it over, so rounding
    // down still shows 1.1.
    QTest::newRow("a tenth over") << mb * 11 / 10 + 1 << mb << "1.1 MB (at most 1 MB)";
    QTest::newRow("half again") << mb + mb / 2 << mb << "1.5 MB (at most 1 MB)";
    // 2097151 bytes are 1.999999 MB; rounding to the nearest tenth would claim 2.0.
    QTest::newRow("a byte short of 2 MB is rounded down")
        << 2 * mb - 1 << mb << "1.9 MB (at most 1 MB)";
    QTest::newRow("whole mebibytes") << 300 * mb << 256 * mb << "300 MB (at most 256 MB)";
    QTest::newRow("kibibytes with a tenth") << 2 * kb + 512 << 2 * kb << "2.5 KB (at most 2 KB)";
    QTest::newRow("below a kilobyte in bytes")
        << qint64(11) << qint64(10) << "11 bytes (at most 10 bytes)";
}

void tst_OutsideFile::tooLarge_sizesNeverShownLargerThanTheyAre()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, limit);
    QFETCH(QString, shown);
    QCOMPARE(outsideFileTooLarge(bytes, limit, QStringLiteral("settings file")),
             QStringLiteral("Too large for a settings file: ") + shown);
}

QTEST_GUILESS_MAIN(tst_OutsideFile)
#include "tst_outsidefile.moc"
