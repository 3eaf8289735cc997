/*
 * Checks how the lines of a title log are worded and how a log file is updated across writes and
 * program runs. The line tests feed problems, flags and edits straight to titleLogLines and
 * titleLogBytes. The book tests work on real files in a temporary folder: a TitleLogBook stands
 * for one run of the program, write() puts that run's lines after what earlier runs left, and
 * keep() fixes what has been written so that a later write() adds to it. A write() that succeeds
 * returns an empty string, otherwise the reason it failed, and most tests then compare the file
 * byte for byte.
 */
#include "TitleLog.h"

#include "WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

CellEdit edit(int row, int column, const QString &before, const QString &after)
{
    CellEdit e;
    e.row = row;
    e.column = column;
    e.before = before;
    e.after = after;
    return e;
}

// A file that cannot be opened gives a marker text, not empty bytes, so a comparison with
// QByteArray() passes only for a file that exists and is empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Opening for writing alone empties a file that is already there. Text mode is not asked for, so
// line ends such as \r\n reach the disk as given.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A run at a time the test sets, and the line that opens its part of a log.
const QDateTime night1(QDate(2027, 1, 2), QTime(20, 30, 15));
// The hour and minute have one digit each, so the run line has to pad them: 09:05.
const QDateTime night2(QDate(2027, 1, 3), QTime(9, 5));
// One second before midnight: the run line must cut the seconds off, 23:59, and not round up into
// the next day.
const QDateTime night3(QDate(2027, 1, 4), QTime(23, 59, 59));
// Gives the book a clock that stands still. The time is captured by copy because the book keeps
// the function after the reference passed in here may be gone.
TitleLogBook bookOf(const QDateTime &time = night1)
{
    return TitleLogBook([time] { return time; });
}
// The line for night1, 20:30:15, without its seconds. It ends in a line feed so that expected logs
// can be built by joining pieces.
const QByteArray run1 = "[Run] 2027-01-02 20:30\n";

// A bar starts each problem, and the number right after it is the title's, which the log turns
// into "Row 7". The rest is carried over unchanged.
const QString twoProblems = QStringLiteral("|7 (file line 21) - Title number · read: 9, expected: 7"
                                           "|9 (file line 30) - Timecode · time in >= time out");

} // namespace

using Flags = QList<LoggedFlag>;
using Edits = std::vector<CellEdit>;
// Test table columns store their values through QMetaType, so the type has to be known there
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(Edits)
using Runs = QList<QList<QStringList>>; // each run's writes, each write the lines given
// Read {{a}, {a, ab}, {d}} as three runs, of which the second writes twice, first the line a and
// then the lines a and b.
Q_DECLARE_METATYPE(Runs)

class tst_TitleLog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots one by one and takes a slot ending in _data as the table for
    // the slot of the same name, so the two names must change together.
    void lines_data();
    void lines();
    void bytes_utf8WithoutMarkAndLf();

    void book_nothingToLog_leavesAnOldLogAlone();
    void book_firstWrite_comesAfterAnEarlierRunsLog();
    void book_runs_data();
    void book_runs();
    void book_runLine_isTheTimeOfTheRunsFirstWrite();
    void book_writingAgain_repeatsNoLine();
    void book_twoFilesOfOneLog_keepBoth();
    void book_sameFolderOtherSpelling_isTheSameLog();
    void book_failedWrite_isReportedAndKeepsTheLastWrite();
    void book_writeCutShort_leavesTheOldLog_data();
    void book_writeCutShort_leavesTheOldLog();
    void book_refusesALinkOrTheTitleFile_data();
    void book_refusesALinkOrTheTitleFile();
    void book_earlierLogNotAFile_isNotReplaced();
};

void tst_TitleLog::lines_data()
{
    QTest::addColumn<QString>("problems");
    QTest::addColumn<Flags>("flags");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("subRip");
    QTest::addColumn<QStringList>("expected");

    const Flags hello {{12, QStringLiteral("Hello")}};
    const Edits helo {edit(15, 3, QStringLiteral("Helo"), QStringLiteral("Hello"))};
    const QStringList errors {
        QStringLiteral("[Error] Row 7 (file line 21) - Title number · read: 9, expected: 7"),
        QStringLiteral("[Error] Row 9 (file line 30) - Timecode · time in >= time out")};

    QTest::newRow("nothing") << QString() << Flags() << Edits() << true << QStringList();
    // The flag has no column of its own and is logged as Col 1, with the dots added even after a
    // text as short as Hello. The edit keeps its grid column, 3.
    QTest::newRow("problems, a flag and an edit of a SubRip file")
        << twoProblems << hello << helo << true
        << errors
               + QStringList {QStringLiteral("[Flag] Row 12 Col 1 : Text [Hello...]"),
                              QStringLiteral("[Edit] Row 15 Col 3 : [Helo]? [Hello]")};
    // The same edit as above, in grid column 3, but with subRip false: it comes out as Col 1.
    QTest::newRow("a text file numbers the line, not the grid column")
        << QString() << Flags() << helo << false
        << QStringList {QStringLiteral("[Edit] Row 15 Col 1 : [Helo]? [Hello]")};
    QTest::newRow("time codes are columns 1 and 2")
        << QString() << Flags()
        << Edits {edit(2, 1, QStringLiteral("00:00:01,000"), QStringLiteral("00:00:01,500")),
                  edit(2, 2, QStringLiteral("00:00:02,000"), QStringLiteral("00:00:02,500"))}
        << true
        << QStringList {QStringLiteral("[Edit] Row 2 Col 1 : [00:00:01,000]? [00:00:01,500]"),
                        QStringLiteral("[Edit] Row 2 Col 2 : [00:00:02,000]? [00:00:02,500]")};
    // An empty text still gives a full flag line, with just the dots between the brackets.
    QTest::newRow("flag of an empty first line")
        << QString() << Flags {{4, QString()}} << Edits() << false
        << QStringList {QStringLiteral("[Flag] Row 4 Col 1 : Text [...]")};
    // Rows go in as 8, 3, 8 with a flag on 5 and must come out as 3, 5, 8, 8. Both edits of row 8
    // are given with b to c ahead of a to b, so a sort that compared texts, or did not keep equal
    // rows in place, would fail here.
    QTest::newRow("edits of one title in the order made, titles in grid order")
        << QString() << Flags {{5, QStringLiteral("<i>Five</i>")}}
        << Edits {edit(8, 4, QStringLiteral("b"), QStringLiteral("c")),
                  edit(3, 6, QStringLiteral("x"), QString()),
                  edit(8, 4, QStringLiteral("a"), QStringLiteral("b"))}
        << true
        << QStringList {QStringLiteral("[Edit] Row 3 Col 6 : [x]? []"),
                        QStringLiteral("[Flag] Row 5 Col 1 : Text [<i>Five</i>...]"),
                        QStringLiteral("[Edit] Row 8 Col 4 : [b]? [c]"),
                        QStringLiteral("[Edit] Row 8 Col 4 : [a]? [b]")};
    // Texts holding %1 and %2 would be filled in a second time if the line were built by chained
    // QString::arg calls, which also replace markers in text already inserted.
    QTest::newRow("texts are written as they stand")
        << QString() << Flags {{1, QStringLiteral("%1 50%")}}
        << Edits {edit(2, 3, QStringLiteral("%2"), QStringLiteral("%1 [x]"))} << false
        << QStringList {QStringLiteral("[Flag] Row 1 Col 1 : Text [%1 50%...]"),
                        QStringLiteral("[Edit] Row 2 Col 1 : [%2]? [%1 [x]]")};
    // The first problem has no number after its bar, so it gets no "Row"; the second starts with 3
    // and does.
    QTest::newRow("a problem of the whole file carries no title number")
        << QStringLiteral("|File line 1 - Encoding · read as windows-1252 (guessed)"
                          "|3 (file line 9) - Timecode · time in >= time out")
        << Flags() << Edits() << true
        << QStringList {
               QStringLiteral("[Error] File line 1 - Encoding · read as windows-1252 (guessed)"),
               QStringLiteral("[Error] Row 3 (file line 9) - Timecode · time in >= time out")};
    // Shows that the missing number decides, not the English word "File".
    QTest::newRow("the same in another language")
        << QStringLiteral("|Ligne 1 du fichier - Encodage · lu en windows-1252 (supposé)")
        << Flags() << Edits() << false
        << QStringList {QStringLiteral(
               "[Error] Ligne 1 du fichier - Encodage · lu en windows-1252 (supposé)")};
    // Zero counts as a title number here: the line says "Row 0" and is not treated like a problem
    // of the whole file.
    QTest::newRow("a problem before the first title")
        << QStringLiteral("|0 (file line 1) - Encoding · read as windows-1252 (guessed)") << Flags()
        << Edits() << true
        << QStringList {QStringLiteral(
               "[Error] Row 0 (file line 1) - Encoding · read as windows-1252 (guessed)")};
}

void tst_TitleLog::lines()
{
    QFETCH(QString, problems);
    QFETCH(Flags, flags);
    QFETCH(Edits, edits);
    QFETCH(bool, subRip);
    QFETCH(QStringList, expected);
    QCOMPARE(titleLogLines(problems, flags, edits, subRip), expected);
}

// The middle dot becomes the bytes C2 B7 and é becomes C3 A9, with no byte order mark in front.
// The last line ends in a line feed too, while an empty list gives no bytes at all.
void tst_TitleLog::bytes_utf8WithoutMarkAndLf()
{
    const QStringList lines {QStringLiteral("[Error] Row 7 · é"), QStringLiteral("[Flag] Row 1")};
    QCOMPARE(titleLogBytes(lines), QByteArray("[Error] Row 7 \xc2\xb7 \xc3\xa9\n[Flag] Row 1\n"));
    QCOMPARE(titleLogBytes({}), QByteArray());
}

void tst_TitleLog::book_nothingToLog_leavesAnOldLogAlone()
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.log"));
    QVERIFY(writeBytes(old, "from an earlier show\n"));
    TitleLogBook book;
    QCOMPARE(book.write(old, {}), QString());
    QCOMPARE(fileBytes(old), QByteArray("from an earlier show\n"));
    const QString none = dir.filePath(QStringLiteral("none.log"));
    // With no lines and no earlier file, nothing is created, not even an empty log.
    QCOMPARE(book.write(none, {}), QString());
    QVERIFY(!QFile::exists(none));
    // An empty path is accepted without an error even though there is a line to log; the folder
    // listing below shows that no file came of it.
    QCOMPARE(book.write(QString(), {QStringLiteral("x")}), QString()); // no title file
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("old.log")});
}

void tst_TitleLog::book_firstWrite_comesAfterAnEarlierRunsLog()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    QVERIFY(writeBytes(log, "from an earlier show\n"));
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(log, {QStringLiteral("[Flag] Row 2 Col 1 : Text [Two...]")}), QString());
    QCOMPARE(fileBytes(log),
             "from an earlier show\n" + run1 + "[Flag] Row 2 Col 1 : Text [Two...]\n");
}

void tst_TitleLog::book_runs_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QByteArray>("log");

    const QStringList a {QStringLiteral("a")};
    const QStringList ab {QStringLiteral("a"), QStringLiteral("b")};
    const QStringList c {QStringLiteral("c")};
    const QStringList d {QStringLiteral("d")};
    const QByteArray run2 = "[Run] 2027-01-03 09:05\n";
    const QByteArray run3 = "[Run] 2027-01-04 23:59\n";
    QTest::newRow("two runs") << QByteArray() << Runs {{a}, {c}} << run1 + "a\n" + run2 + "c\n";
    QTest::newRow("three runs") << QByteArray() << Runs {{a}, {c}, {d}}
                                << run1 + "a\n" + run2 + "c\n" + run3 + "d\n";
    // The first quit was cancelled and the second wrote more: the run's part is rewritten.
    QTest::newRow("a cancelled quit in the second run")
        << QByteArray() << Runs {{a}, {a, ab}, {d}}
        << run1 + "a\n" + run2 + "a\nb\n" + run3 + "d\n";
    // The middle run leaves no trace, not even its run line: night3 follows directly on night1.
    QTest::newRow("a run with nothing to log leaves the log alone")
        << QByteArray() << Runs {{a}, {{}}, {d}} << run1 + "a\n" + run3 + "d\n";
    // The second run first adds its run line and c, then writes an empty list. Both go away again
    // and the bytes of the first run remain.
    QTest::newRow("a flag taken back before the second quit gives the log back as it was")
        << QByteArray() << Runs {{a}, {c, {}}} << run1 + "a\n";
    // The missing line end is added before the run line, which would otherwise be glued to
    // "lines". The \r\n inside the old text stays as it is.
    QTest::newRow("a log of an older version, its last line without an end")
        << QByteArray("older\r\nlines") << Runs {{a}} << "older\r\nlines\n" + run1 + "a\n";
}

void tst_TitleLog::book_runs()
{
    QFETCH(QByteArray, earlier);
    QFETCH(Runs, runs);
    QFETCH(QByteArray, log);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.log"));
    // An empty column means that there is no file at all at the start, not an empty one.
    if (!earlier.isEmpty())
        QVERIFY(writeBytes(path, earlier));
    const QList<QDateTime> nights {night1, night2, night3};
    // A new book for each run knows nothing of the ones before it, so the earlier parts can come
    // from the file alone. The list of nights limits a row to three runs.
    for (qsizetype r = 0; r < runs.size(); ++r) {
        TitleLogBook book = bookOf(nights.at(r));
        for (const QStringList &lines : runs.at(r))
            QCOMPARE(book.write(path, lines), QString());
    }
    QCOMPARE(fileBytes(path), log);
}

// One run writes the log twice, hours apart, and two logs: all under the time it first
// wrote.
void tst_TitleLog::book_runLine_isTheTimeOfTheRunsFirstWrite()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.log"));
    const QString second = dir.filePath(QStringLiteral("second.log"));
    QList<QDateTime> times {night1, night2, night3};
    // This clock gives a later time at each call. A book that asked it again for the second log,
    // or for the second write, would put night2 or night3 there instead of night1.
    TitleLogBook book([&times] { return times.takeFirst(); });
    QCOMPARE(book.write(first, {QStringLiteral("a")}), QString());
    book.keep(first);
    QCOMPARE(book.write(second, {QStringLiteral("b")}), QString());
    QCOMPARE(book.write(second, {QStringLiteral("b"), QStringLiteral("c")}), QString());
    QCOMPARE(fileBytes(first), run1 + "a\n");
    QCOMPARE(fileBytes(second), run1 + "b\nc\n");
    QCOMPARE(TitleLogBook::runLine(QDateTime(QDate(2027, 12, 31), QTime(7, 4))),
             QStringLiteral("[Run] 2027-12-31 07:04"));
}

// A quit that was cancelled wrote the log; the quit that follows writes it whole again.
void tst_TitleLog::book_writingAgain_repeatsNoLine()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(log, {QStringLiteral("a")}), QString());
    // Without a keep() in between, a write replaces what this run wrote before, so the caller
    // passes the whole list again: a and b, not just b.
    QCOMPARE(book.write(log, {QStringLiteral("a"), QStringLiteral("b")}), QString());
    QCOMPARE(fileBytes(log), run1 + "a\nb\n");
    // The flag taken back: the log says so, even though nothing is left to log.
    QCOMPARE(book.write(log, {}), QString());
    // The run line goes as well, and the file is left empty, not removed; a missing file would
    // read as "<no file>".
    QCOMPARE(fileBytes(log), QByteArray());
}

// The same file read again, or two title files (show.srt, show.txt) of one log name.
void tst_TitleLog::book_twoFilesOfOneLog_keepBoth()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    const QString other = dir.filePath(QStringLiteral("other.log"));
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(log, {QStringLiteral("first file")}), QString());
    // From here on "first file" is fixed, and the writes that follow replace only what comes after
    // it.
    book.keep(log);
    QCOMPARE(book.write(other, {QStringLiteral("other file")}), QString());
    book.keep(other);
    QCOMPARE(book.write(log, {}), QString()); // nothing new: what the first file wrote stays
    QCOMPARE(fileBytes(log), run1 + "first file\n");
    QCOMPARE(book.write(log, {QStringLiteral("second file")}), QString());
    // Replaces "second file" from the write before, as that was not kept yet, but leaves "first
    // file" alone. The run line stands once, at the top, for both title files.
    QCOMPARE(book.write(log, {QStringLiteral("second file"), QStringLiteral("more")}), QString());
    QCOMPARE(fileBytes(log), run1 + "first file\nsecond file\nmore\n");
    book.keep(log);
    book.keep(log); // kept once
    // If the second keep() had added the kept text again, the lines above "third" would now appear
    // twice.
    QCOMPARE(book.write(log, {QStringLiteral("third")}), QString());
    QCOMPARE(fileBytes(log), run1 + "first file\nsecond file\nmore\nthird\n");
    QCOMPARE(fileBytes(other), run1 + "other file\n");
}

void tst_TitleLog::book_sameFolderOtherSpelling_isTheSameLog()
{
    QTemporaryDir dir;
    // The folder must be there first, since a write into a missing folder fails.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shows")));
    const QString log = dir.filePath(QStringLiteral("shows/show.log"));
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(log, {QStringLiteral("first")}), QString());
    // Were the paths compared as plain strings, this keep() would belong to another log, and the
    // next write would replace "first" instead of following it.
    book.keep(dir.filePath(QStringLiteral("shows/../shows/show.log")));
    QCOMPARE(book.write(log, {QStringLiteral("second")}), QString());
    QCOMPARE(fileBytes(log), run1 + "first\nsecond\n");
}

// Tests run as root, which ignores permission bits: the failure comes from the path.
void tst_TitleLog::book_failedWrite_isReportedAndKeepsTheLastWrite()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(log, {QStringLiteral("written")}), QString());
    // A folder takes the place of the log, under the same name, so that the write cannot succeed
    // for any user.
    QVERIFY(QFile::remove(log));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("show.log")));
    const QString error = book.write(log, {QStringLiteral("lost")});
    QVERIFY2(!error.isEmpty(), "a failed write is reported");
    QVERIFY(QFileInfo(log).isDir());
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("show.log")));

    // What is kept is what the file last held from this run.
    book.keep(log);
    // The file is gone by now, so "written" can only come back from what the book itself
    // remembers. "lost" must not, because its write failed.
    QCOMPARE(book.write(log, {QStringLiteral("next")}), QString());
    QCOMPARE(fileBytes(log), run1 + "written\nnext\n");

    const QString missing = dir.filePath(QStringLiteral("missing/show.log"));
    QVERIFY(!book.write(missing, {QStringLiteral("x")}).isEmpty());
    QVERIFY(!QFile::exists(missing));
}

void tst_TitleLog::book_writeCutShort_leavesTheOldLog_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("reason");
    // Some 40 bytes a line: below and far above the 16 KiB QSaveFile would hold back.
    QTest::newRow("small log, file-size limit") << false << 150 << "File too large";
    QTest::newRow("large log, file-size limit") << false << 3000 << "File too large";
    QTest::newRow("small log, full disk") << true << 150 << "No space left on device";
    QTest::newRow("large log, full disk") << true << 3000 << "No space left on device";
}

void tst_TitleLog::book_writeCutShort_leavesTheOldLog()
{
    QFETCH(bool, fullDisk);
    QFETCH(int, lineCount);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    SmallDisk disk;
    // Skips just the rows that need the small disk when it could not be mounted; the file-size
    // rows still run.
    if (fullDisk && !disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QString log = fullDisk ? disk.filePath(QStringLiteral("show.log"))
                                 : dir.filePath(QStringLiteral("show.log"));
    // 50 lines of 43 bytes, 2150 in all, so the old log itself lies below the limit and it is the
    // new text that goes over it.
    const QByteArray earlier =
        QByteArray("[Flag] Row 1 Col 1 : Text [first night...]\n").repeated(50);
    QVERIFY(writeBytes(log, earlier));
    // The old log has to be on the disk before the disk is filled, or there would be no room for
    // it.
    if (fullDisk)
        QVERIFY(disk.fill());
    QStringList lines;
    for (int n = 1; n <= lineCount; ++n)
        lines << QStringLiteral("[Flag] Row %1 Col 1 : Text [second night...]").arg(n);

    TitleLogBook book = bookOf();
    QString error;
    {
        // The block ends the life of the limit right after the write, before anything is compared.
        // It is set in the full-disk rows too, where the reason expected is still the full disk.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        error = book.write(log, lines);
    }
    QCOMPARE(error, reason);
    // The old bytes must be whole: neither cut off nor followed by part of the new lines.
    QCOMPARE(fileBytes(log), earlier);
}

void tst_TitleLog::book_refusesALinkOrTheTitleFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("It is a symbolic link; a file named after the title file "
                                        "is never written through a link.");
    QTest::newRow("the log a link to the title file") << "show.srt" << link;
    // No notes.srt exists; the name serves to arrive at notes.log, which links out of the folder.
    QTest::newRow("the log a link to a file outside") << "notes.srt" << link;
    // The log is a plain file here and the title is the link, so looking at the log alone would
    // not show the clash. The book has to find out that both paths lead to one file.
    QTest::newRow("the title file loaded through a link to the log's name")
        << "srt-link.srt" << QStringLiteral("It is the title file itself.");
}

void tst_TitleLog::book_refusesALinkOrTheTitleFile()
{
    QFETCH(QString, title);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir d(dir.path());
    QVERIFY(d.mkdir(QStringLiteral("shows")));
    const QDir shows(d.filePath(QStringLiteral("shows")));
    QVERIFY(writeBytes(shows.filePath(QStringLiteral("show.srt")), "1\nthe show\n"));
    QVERIFY(writeBytes(d.filePath(QStringLiteral("notes.txt")), "notes\n"));
    QVERIFY(writeBytes(shows.filePath(QStringLiteral("real.srt")), "1\nthe real show\n"));
    // show.log -> show.srt; notes.log -> ../notes.txt; srt-link.srt -> srt-link.log (a file)
    QVERIFY(QFile::link(QStringLiteral("show.srt"), shows.filePath(QStringLiteral("show.log"))));
    QVERIFY(
        QFile::link(QStringLiteral("../notes.txt"), shows.filePath(QStringLiteral("notes.log"))));
    QVERIFY(writeBytes(shows.filePath(QStringLiteral("srt-link.log")), "1\nthe show's bytes\n"));
    QVERIFY(QFile::link(QStringLiteral("srt-link.log"),
                        shows.filePath(QStringLiteral("srt-link.srt"))));

    const QString titlePath = shows.filePath(title);
    // Takes off the four characters of ".srt", so show.srt gives show.log.
    const QString logPath = titlePath.left(titlePath.size() - 4) + QStringLiteral(".log");
    // Reading follows a link, so for a linked log these are the bytes of its target, and the
    // comparison after the write covers that target.
    const QByteArray before = fileBytes(logPath);
    TitleLogBook book = bookOf();
    QCOMPARE(book.write(logPath, {QStringLiteral("[Flag] Row 1 Col 1 : Text [x...]")}, titlePath),
             reason);
    QCOMPARE(fileBytes(logPath), before);
    QCOMPARE(fileBytes(shows.filePath(QStringLiteral("show.srt"))), QByteArray("1\nthe show\n"));
    QCOMPARE(fileBytes(d.filePath(QStringLiteral("notes.txt"))), QByteArray("notes\n"));
}

// What earlier runs left is read before it is written after; a log that cannot be read
// (here a pipe) is said, never replaced.
void tst_TitleLog::book_earlierLogNotAFile_isNotReplaced()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    // Opening a pipe for plain reading waits until someone opens it for writing, so a book that
    // simply opened its earlier log would hang here instead of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0600), 0);
    TitleLogBook book = bookOf();
    const QString error = book.write(log, {QStringLiteral("[Flag] Row 1 Col 1 : Text [x...]")});
    QVERIFY2(!error.isEmpty(), "the refusal is said");
    QVERIFY(QFileInfo(log).exists() && !QFileInfo(log).isFile()); // still the pipe
}

// Needs no display, as it runs on QCoreApplication. The include after it brings in the moc output,
// which a Q_OBJECT class defined in a .cpp file needs in order to link.
QTEST_GUILESS_MAIN(tst_TitleLog)
#include "tst_titlelog.moc"
