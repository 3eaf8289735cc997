// The one whole-file write under every writer: a disk that takes only part of the bytes
// leaves the old file as it was and says why, and the files named after a title file are
// never written through a link nor onto the title file.
#include "SettingsFile.h"
#include "WholeFileWrite.h"

#include "FolderSnapshot.h"
#include "WriteLimits.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lines of a show or a settings file: readable text of about `size` bytes.
QByteArray textOf(qsizetype size)
{
    // The same size gives the same bytes on each call, so tests call this again to get the
    // contents they expect. Size 0 skips the loop and gives an empty array; otherwise the last
    // line is cut where needed to hit the size exactly.
    QByteArray bytes;
    for (int n = 1; bytes.size() < size; ++n)
        bytes += "Title " + QByteArray::number(n) + " of the new show\n";
    return bytes.left(size);
}

// How the write is made to fall short. FileSizeLimit caps the size of a file and works in an
// ordinary temporary folder; the other two need the mounted SmallDisk, filled up completely or,
// for NearlyFullDisk, up to one last page of 4096 bytes.
enum class Disk { FileSizeLimit, FullDisk, NearlyFullDisk };

} // namespace

// Lets Qt Test carry the type as a table column; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Disk)
Q_DECLARE_METATYPE(QIODevice::OpenMode)

class tst_WholeFileWrite : public QObject
{
    Q_OBJECT

private slots:
    void writeCutShort_leavesTheOldFileAndSaysWhy_data();
    void writeCutShort_leavesTheOldFileAndSaysWhy();
    void write_replacesTheOldFile_data();
    void write_replacesTheOldFile();
    void landingPath_data();
    void landingPath();
    void derivedFile_refusedThroughALinkOrOntoTheTitleFile_data();
    void derivedFile_refusedThroughALinkOrOntoTheTitleFile();
    void settingsWriteCutShort_leavesTheOldFile_data();
    void settingsWriteCutShort_leavesTheOldFile();
    void settingsOfATitleFile_neverThroughALink_data();
    void settingsOfATitleFile_neverThroughALink();
};

void tst_WholeFileWrite::writeCutShort_leavesTheOldFileAndSaysWhy_data()
{
    QTest::addColumn<Disk>("disk");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QIODevice::OpenMode>("mode");
    QTest::addColumn<QString>("reason");

    // These are the system's English texts for EFBIG and ENOSPC. The test compares them word for
    // word, so an error with anything added to it would fail.
    const QString tooLarge = QStringLiteral("File too large");
    const QString noSpace = QStringLiteral("No space left on device");
    // NotOpen has the value 0, so these rows add no flag to the write; the others add
    // QIODevice::Text.
    const QIODevice::OpenMode binary = QIODevice::NotOpen;
    const QIODevice::OpenMode text = QIODevice::Text;
    // Below 16 KiB the bytes would sit in QSaveFile's buffer until it commits.
    QTest::newRow("small file, file-size limit")
        << Disk::FileSizeLimit << qsizetype(6700) << binary << tooLarge;
    QTest::newRow("small file in text mode, file-size limit")
        << Disk::FileSizeLimit << qsizetype(6700) << text << tooLarge;
    // 6700 bytes lie above the 4096 allowed but below the 16 KiB buffer, so the shortage may show
    // only when the buffer is flushed. 100000 bytes exceed both, so it can show while bytes are
    // still being handed over.
    QTest::newRow("large file, file-size limit")
        << Disk::FileSizeLimit << qsizetype(100000) << binary << tooLarge;
    QTest::newRow("small file, full disk")
        << Disk::FullDisk << qsizetype(6700) << binary << noSpace;
    QTest::newRow("small file in text mode, full disk")
        << Disk::FullDisk << qsizetype(6700) << text << noSpace;
    QTest::newRow("small file, disk with one page left")
        << Disk::NearlyFullDisk << qsizetype(6700) << binary << noSpace;
    QTest::newRow("large file, full disk")
        << Disk::FullDisk << qsizetype(100000) << binary << noSpace;
}

void tst_WholeFileWrite::writeCutShort_leavesTheOldFileAndSaysWhy()
{
    QFETCH(Disk, disk);
    QFETCH(qsizetype, size);
    QFETCH(QIODevice::OpenMode, mode);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    SmallDisk small;
    QString folder = dir.path();
    // Only the disk rows depend on the mount. Where it is not there they are skipped with its
    // reason, and the file-size rows still run.
    if (disk != Disk::FileSizeLimit) {
        if (!small.isMounted())
            QSKIP(qPrintable(small.reason()));
        folder = small.path();
    }
    const QString path = QDir(folder).filePath(QStringLiteral("old.txt"));
    // The old file has to go in before the disk is filled, as there would be no room for it
    // afterwards. Its 2000 bytes differ in length from the sizes written below, so a replaced file
    // would show.
    QVERIFY(putFile(path, textOf(2000)));
    if (disk == Disk::FullDisk)
        QVERIFY(small.fill());
    if (disk == Disk::NearlyFullDisk)
        QVERIFY(small.fill(4096));
    // Taken after the filling, so that whatever the filling put into the folder counts as there
    // before. From here on a difference can only come from the write.
    const QMap<QString, QByteArray> before = snapshot(folder);

    QString error;
    if (disk == Disk::FileSizeLimit) {
        // The limit object lives only to the end of this block, around the one write it is meant
        // for. isSet is checked because without a limit the write would succeed, and the failure
        // would then seem to lie in writeWholeFile.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        error = writeWholeFile(path, textOf(size), mode);
    } else {
        error = writeWholeFile(path, textOf(size), mode);
    }
    QCOMPARE(error, reason);
    QCOMPARE(snapshot(folder), before); // the old file whole, no half-written file left
}

void tst_WholeFileWrite::write_replacesTheOldFile_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("small") << qsizetype(6700);
    QTest::newRow("large") << qsizetype(100000);
}

void tst_WholeFileWrite::write_replacesTheOldFile()
{
    QFETCH(qsizetype, size);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    QVERIFY(putFile(path, "old\n"));
    QCOMPARE(writeWholeFile(path, textOf(size)), QString());
    QCOMPARE(fileBytes(path), textOf(size));
    // Hidden files are listed too, so a temporary file left beside the result would be noticed
    // even under a dotted name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("old.txt")});
}

void tst_WholeFileWrite::landingPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("landing");
    QTest::newRow("a file") << "show.srt"
                            << "show.srt";
    QTest::newRow("a file not there yet") << "new.srt"
                                          << "new.srt";
    QTest::newRow("a link is followed") << "link.srt"
                                        << "show.srt";
    QTest::newRow("a link to nowhere lands where it points") << "dangling.srt"
                                                             << "gone.srt";
    QTest::newRow("a folder of another spelling") << "sub/../show.srt"
                                                  << "show.srt";
    QTest::newRow("links that loop end the walk") << "loop1"
                                                  << "loop2";
}

void tst_WholeFileWrite::landingPath()
{
    QFETCH(QString, name);
    QFETCH(QString, landing);
    QTemporaryDir dir;
    QDir d(dir.path());
    // sub has to exist, or sub/../show.srt would lead nowhere on a system that resolves a path
    // step by step.
    QVERIFY(d.mkdir(QStringLiteral("sub")));
    QVERIFY(putFile(d.filePath(QStringLiteral("show.srt")), "1\n"));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("show.srt")),
                        d.filePath(QStringLiteral("link.srt"))));
    // A symbolic link can be made before its target exists. gone.srt is not created at all, and
    // loop1 points at loop2 before loop2 is there.
    QVERIFY(QFile::link(d.filePath(QStringLiteral("gone.srt")),
                        d.filePath(QStringLiteral("dangling.srt"))));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("loop2")), d.filePath(QStringLiteral("loop1"))));
    QVERIFY(QFile::link(d.filePath(QStringLiteral("loop1")), d.filePath(QStringLiteral("loop2"))));
    // The temporary folder may itself be reached through a link; its canonical path gives the
    // expected result the same spelling as a path with its links resolved.
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    const QString found = writeLandingPath(d.filePath(name));
    if (name == u"loop1") // either end of the loop: what matters is that the walk ends
        QVERIFY2(found.startsWith(folder + QStringLiteral("/loop")), qPrintable(found));
    else
        QCOMPARE(found, QDir(folder).filePath(landing));
}

void tst_WholeFileWrite::derivedFile_refusedThroughALinkOrOntoTheTitleFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("derived");
    QTest::addColumn<QString>("refusal");

    const QString link = QStringLiteral("It is a symbolic link; a file named after the title file "
                                        "is never written through a link.");
    const QString itself = QStringLiteral("It is the title file itself.");
    QTest::newRow("an old log") << "show.srt"
                                << "show.log" << QString();
    QTest::newRow("no log yet") << "show.srt"
                                << "new.log" << QString();
    QTest::newRow("a link to the title file") << "show.srt"
                                              << "to-show.log" << link;
    QTest::newRow("a link to a file outside") << "show.srt"
                                              << "to-notes.log" << link;
    QTest::newRow("a link to nowhere") << "show.srt"
                                       << "dangling.log" << link;
    // srt-link.srt points to show.log, so once the title's link is followed both names mean the
    // same file, although the derived path is no link itself.
    QTest::newRow("the title file, loaded through a link to it") << "srt-link.srt"
                                                                 << "show.log" << itself;
    QTest::newRow("the title file under another spelling") << "show.srt"
                                                           << "sub/../show.srt" << itself;
}

void tst_WholeFileWrite::derivedFile_refusedThroughALinkOrOntoTheTitleFile()
{
    QFETCH(QString, title);
    QFETCH(QString, derived);
    QFETCH(QString, refusal);

    QTemporaryDir dir;
    QDir d(dir.path());
    QVERIFY(d.mkdir(QStringLiteral("shows")));
    QVERIFY(d.mkdir(QStringLiteral("shows/sub")));
    const QDir shows(d.filePath(QStringLiteral("shows")));
    QVERIFY(putFile(shows.filePath(QStringLiteral("show.srt")), "the show\n"));
    QVERIFY(putFile(shows.filePath(QStringLiteral("show.log")), "an earlier log\n"));
    QVERIFY(putFile(d.filePath(QStringLiteral("notes.txt")), "notes\n"));
    // A relative target is read from the folder that holds the link, not from the working folder:
    // ../notes.txt inside shows leads to notes.txt one level up.
    QVERIFY(QFile::link(QStringLiteral("show.srt"), shows.filePath(QStringLiteral("to-show.log"))));
    QVERIFY(QFile::link(QStringLiteral("../notes.txt"),
                        shows.filePath(QStringLiteral("to-notes.log"))));
    QVERIFY(
        QFile::link(QStringLiteral("gone.txt"), shows.filePath(QStringLiteral("dangling.log"))));
    QVERIFY(
        QFile::link(QStringLiteral("show.log"), shows.filePath(QStringLiteral("srt-link.srt"))));
    // Covers the top folder, not only shows, because notes.txt lies outside shows and a write
    // through to-notes.log would land there.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const QString titlePath = shows.filePath(title);
    const QString derivedPath = shows.filePath(derived);
    // The refusal is asked for on its own first and then comes back from the write. Both must give
    // the same words, so a caller can show the reason before trying to write.
    QCOMPARE(derivedFileRefusal(derivedPath, titlePath), refusal);
    const QString error = writeDerivedFile(derivedPath, titlePath, "the new log\n");
    QCOMPARE(error, refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(fileBytes(derivedPath), QByteArray("the new log\n"));
    } else {
        QCOMPARE(snapshot(dir.path()), before); // nothing written anywhere
        QCOMPARE(QFileInfo(shows.filePath(QStringLiteral("gone.txt"))).exists(), false);
    }
}

void tst_WholeFileWrite::settingsWriteCutShort_leavesTheOldFile_data()
{
    QTest::addColumn<bool>("fullDisk");
    // A whole settings file is some 8 KB, below what QSaveFile holds back.
    QTest::newRow("file-size limit") << false;
    QTest::newRow("full disk") << true;
}

void tst_WholeFileWrite::settingsWriteCutShort_leavesTheOldFile()
{
    QFETCH(bool, fullDisk);
    QTemporaryDir dir;
    SmallDisk disk;
    if (fullDisk && !disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString path = fullDisk ? disk.filePath(QStringLiteral("kivra.cfg"))
                                  : dir.filePath(QStringLiteral("kivra.cfg"));
    const QByteArray old = "Row1-X=10                              ' an older file\n";
    QVERIFY(putFile(path, old));
    if (fullDisk)
        QVERIFY(disk.fill());
    const SettingsValues values = defaultSettingsValues(ScreenBounds {1920, 1080}, QString());
    // The settings must be longer than the 4096 bytes allowed, or the write under the limit would
    // fit and the file-size row would test nothing.
    QVERIFY(settingsFileBytes(values).size() > 4096);
    QString error;
    {
        // The limit holds in both rows. On the full disk not even the first 4096 bytes find room,
        // so lack of space is the reason expected there.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        error = writeSettingsFile(path, values);
    }
    QCOMPARE(error, fullDisk ? QStringLiteral("No space left on device")
                             : QStringLiteral("File too large"));
    QCOMPARE(fileBytes(path), old);
}

void tst_WholeFileWrite::settingsOfATitleFile_neverThroughALink_data()
{
    QTest::addColumn<bool>("ofTitleFile");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the settings of a title file, a link to it")
        << true
        << QStringLiteral("It is a symbolic link; a file named after the title file is never "
                          "written through a link.");
    // The general settings file has a name the operator may have linked on purpose.
    QTest::newRow("the general settings, a link") << false << QString();
}

void tst_WholeFileWrite::settingsOfATitleFile_neverThroughALink()
{
    QFETCH(bool, ofTitleFile);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString title = dir.filePath(QStringLiteral("show.srt"));
    const QString cfg = dir.filePath(QStringLiteral("show.cfg"));
    QVERIFY(putFile(title, "1\nthe show\n"));
    QVERIFY(QFile::link(QStringLiteral("show.srt"), cfg));
    const SettingsValues values = defaultSettingsValues(ScreenBounds {1920, 1080}, QString());
    // show.cfg is a link to show.srt. With the title path passed, the write is refused and the
    // show stays as it was; with an empty path the link is followed, and the settings end up in
    // show.srt itself.
    QCOMPARE(writeSettingsFile(cfg, values, ofTitleFile ? title : QString()), refusal);
    QCOMPARE(fileBytes(title),
             refusal.isEmpty() ? settingsFileBytes(values) : QByteArray("1\nthe show\n"));
}

QTEST_APPLESS_MAIN(tst_WholeFileWrite)
#include "tst_wholefilewrite.moc"
