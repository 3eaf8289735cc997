/*
 * Checks that files whose names hold arbitrary bytes can be opened from the text Qt makes of those
 * names. The tests create files by their raw bytes in a temporary folder, decode the path to text
 * as the program would receive it, and then ask for the path, the kind of file, a refusal and the
 * contents. Two names that decode to the same text must end in an error instead of a guess. The
 * last test takes such a name through the title reader and into a sink.
 */
#include "NativePath.h"
#include "OutsideFile.h"
#include "TitleFileReader.h"
#include "TitleSink.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file whose name is not valid UTF-8 reaches the program as text with U+FFFD in it, from
// the command line and from the file chooser alike; it must still open by its bytes.
class tst_NativePath : public QObject
{
    Q_OBJECT

private slots:
    void opensFileNamedByTextThatStandsForIt_data();
    void opensFileNamedByTextThatStandsForIt();
    void namesThatReadAlikeAreRefusedWithReason();
    void titleReaderReadsFileWithLatin1Name();
};

namespace {

// Writes bytes to the file named by the raw bytes name inside folder.
bool writeRaw(const QByteArray &folder, const QByteArray &name, const QByteArray &bytes)
{
    const QByteArray path = folder + '/' + name;
    // The POSIX call takes the bytes as they are; going through a QString would already lose the
    // bytes these tests are about.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, and the descriptor is closed before the result is
    // returned.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

} // namespace

void tst_NativePath::opensFileNamedByTextThatStandsForIt_data()
{
    QTest::addColumn<QByteArray>("folder"); // a sub-folder, created by its bytes; may be empty
    QTest::addColumn<QByteArray>("name");

    // A hex escape runs on as long as hex digits follow, so the character after it must not be
    // one: r, t and the dot end it here.
    QTest::newRow("valid UTF-8 name") << QByteArray() << QByteArray("op\xc3\xa9ra.srt");
    QTest::newRow("Latin-1 byte in the name") << QByteArray() << QByteArray("op\xe9ra.srt");
    QTest::newRow("cut UTF-8 sequence") << QByteArray() << QByteArray("a\xc3.txt");
    QTest::newRow("Latin-1 folder and name")
        << QByteArray("Th\xe9\xe2tre") << QByteArray("Acte \xc0.txt");
    QTest::newRow("Latin-1 folder, valid name") << QByteArray("\xc9t\xe9") << QByteArray("a.txt");
}

void tst_NativePath::opensFileNamedByTextThatStandsForIt()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray where = QFile::encodeName(dir.path());
    if (!folder.isEmpty()) {
        where += '/' + folder;
        QCOMPARE(::mkdir(where.constData(), 0755), 0);
    }
    QVERIFY(writeRaw(where, name, "Bonsoir\n"));

    // Bytes that are not valid UTF-8 become U+FFFD in this step, so encoding the text again would
    // not give the name on disk. nativePath has to find the real bytes, in the folder part as well
    // as in the name.
    const QString asText = QFile::decodeName(where + '/' + name);
    QCOMPARE(nativePath(asText).bytes, where + '/' + name);
    QVERIFY(nativeKind(asText).isFile);
    // An empty text means that the file is not refused.
    QCOMPARE(outsideFileRefusal(asText, 1024, QStringLiteral("title file")), QString());
    const OutsideFileBytes read = readOutsideFile(asText, 1024, QStringLiteral("title file"));
    QCOMPARE(read.error, QString());
    QCOMPARE(read.bytes, QByteArray("Bonsoir\n"));
}

void tst_NativePath::namesThatReadAlikeAreRefusedWithReason()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray where = QFile::encodeName(dir.path());
    // The bytes e9 and e8 both decode to U+FFFD, so these two names give the same text and nothing
    // in it tells which file was meant.
    QVERIFY(writeRaw(where, "caf\xe9.txt", "one\n"));
    QVERIFY(writeRaw(where, "caf\xe8.txt", "two\n"));

    const QString asText = QFile::decodeName(where + "/caf\xe9.txt");
    const OutsideFileBytes read = readOutsideFile(asText, 1024, QStringLiteral("title file"));
    QVERIFY(read.bytes.isEmpty());
    QVERIFY2(read.error.contains(QStringLiteral("rename")), qPrintable(read.error));
    QVERIFY(!nativeKind(asText).exists);

    // A name that reads as no entry at all is the system's own "no such file".
    const OutsideFileBytes none =
        readOutsideFile(QFile::decodeName(where + "/\xff.txt"), 1024, QStringLiteral("title file"));
    QCOMPARE(none.error, QStringLiteral("No such file or directory"));
}

namespace {
// Keeps the first line of each title it is given, so the test can compare what the reader
// delivered.
class countingSink : public TitleSink
{
public:
    bool addTitle(const TitleRow &title) override
    {
        lines << title.lines[0];
        return true;
    }
    QStringList lines;
};
} // namespace

void tst_NativePath::titleReaderReadsFileWithLatin1Name()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray where = QFile::encodeName(dir.path());
    // One complete SubRip entry: number, time line, text and the blank line that ends it. The
    // outcome must report it as SubRip.
    QVERIFY(writeRaw(where, "Ouverture \xe0 l'op\xe9ra.srt",
                     "1\n00:00:01,000 --> 00:00:02,000\nBonsoir\n\n"));
    const QString asText = QFile::decodeName(where + "/Ouverture \xe0 l'op\xe9ra.srt");

    QCOMPARE(TitleFileReader::refusal(asText), QString());
    TitleFileReader reader;
    countingSink sink;
    const TitleFileOutcome outcome = reader.read(asText, sink);
    QCOMPARE(outcome.error, QString());
    QVERIFY(outcome.subRip);
    QCOMPARE(sink.lines, QStringList {QStringLiteral("Bonsoir")});
}

// This main creates a core application without a GUI.
QTEST_GUILESS_MAIN(tst_NativePath)
#include "tst_nativepath.moc"
