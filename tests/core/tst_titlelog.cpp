/*
 * Checks how problems, flags and cell edits become log lines, how lines become bytes, and how a
 * TitleLogBook decides between replacing and extending a log file. The formatting tests call
 * titleLogLines() and titleLogBytes() without touching the disk. The book tests use a new book and
 * a temporary folder each, then compare the file's bytes after calls to write() and keep(). Within
 * one book, write() replaces the lines written since the last keep() for that path, while keep()
 * turns them into a fixed beginning for later writes. An empty string from write() means there is
 * no failure to report.
 */
#include "TitleLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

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

// Returns a marker text when the file can't be opened, so a missing log can't pass for an empty
// one where a test expects zero bytes.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// WriteOnly truncates what was there. The QFile closes on return, so the bytes are flushed before
// the book under test opens the same path.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString twoProblems = QStringLiteral("|7 (file line 21) - Title number · read: 9, expected: 7"
                                           "|9 (file line 30) - Timecode · time in >= time out");

} // namespace

using Flags = QList<LoggedFlag>;
using Edits = std::vector<CellEdit>;
// Lets the vector travel through QVariant, which addColumn() and QFETCH use to carry the edits
// from the data function to the test.
Q_DECLARE_METATYPE(Edits)

class tst_TitleLog : public QObject
{
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void bytes_utf8WithoutMarkAndLf();

    void book_nothingToLog_leavesAnOldLogAlone();
    void book_firstWriteReplacesAnEarlierRunsLog();
    void book_writingAgain_repeatsNoLine();
    void book_twoFilesOfOneLog_keepBoth();
    void book_sameFolderOtherSpelling_isTheSameLog();
    void book_failedWrite_isReportedAndKeepsTheLastWrite();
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
    QTest::newRow("problems, a flag and an edit of a SubRip file")
        << twoProblems << hello << helo << true
        << errors
               + QStringList {QStringLiteral("[Flag] Row 12 Col 1 : Text [Hello...]"),
                              QStringLiteral("[Edit] Row 15 Col 3 : [Helo]? [Hello]")};
    // The same edit in grid column 3 is logged as Col 3 for a SubRip file but as Col 1 here, where
    // subRip is false.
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
    // The three dots are added whatever the text length, so an empty flagged line still yields
    // "[...]".
    QTest::newRow("flag of an empty first line")
        << QString() << Flags {{4, QString()}} << Edits() << false
        << QStringList {QStringLiteral("[Flag] Row 4 Col 1 : Text [...]")};
    // The edits come in as rows 8, 3, 8 and the flag is row 5; the log must run 3, 5, 8, 8. The
    // two edits of row 8 are given as b to c and then a to b, so sorting them by their text would
    // swap them and fail: ordering by row has to be stable.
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
    // Titles may contain %1 or %2. Filling a pattern with chained QString::arg() calls would
    // replace such markers inside text already inserted, so these inputs fail if the lines are
    // built that way.
    QTest::newRow("texts are written as they stand")
        << QString() << Flags {{1, QStringLiteral("%1 50%")}}
        << Edits {edit(2, 3, QStringLiteral("%2"), QStringLiteral("%1 [x]"))} << false
        << QStringList {QStringLiteral("[Flag] Row 1 Col 1 : Text [%1 50%...]"),
                        QStringLiteral("[Edit] Row 2 Col 1 : [%2]? [%1 [x]]")};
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

// The middle dot must become C2 B7 and the accented e C3 A9, with no byte order mark in front. The
// last line ends in LF too, and an empty list gives no bytes at all, not a lone line break.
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
    // With no lines and nothing written by this book yet, the file is left alone, although a first
    // write that does have lines would replace it.
    QCOMPARE(book.write(old, {}), QString());
    QCOMPARE(fileBytes(old), QByteArray("from an earlier show\n"));
    const QString none = dir.filePath(QStringLiteral("none.log"));
    QCOMPARE(book.write(none, {}), QString());
    QVERIFY(!QFile::exists(none));
    // An empty path is accepted even with a line to log: no error comes back, and the listing
    // below shows that no file was added to the folder.
    QCOMPARE(book.write(QString(), {QStringLiteral("x")}), QString()); // no title file
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("old.log")});
}

void tst_TitleLog::book_firstWriteReplacesAnEarlierRunsLog()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    QVERIFY(writeBytes(log, "from an earlier show\n"));
    TitleLogBook book;
    // The book has no record of this path, so the old content counts as another run's and is
    // overwritten, not extended.
    QCOMPARE(book.write(log, {QStringLiteral("[Flag] Row 2 Col 1 : Text [Two...]")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("[Flag] Row 2 Col 1 : Text [Two...]\n"));
}

// A quit that was cancelled wrote the log; the quit that follows writes it whole again.
void tst_TitleLog::book_writingAgain_repeatsNoLine()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    TitleLogBook book;
    QCOMPARE(book.write(log, {QStringLiteral("a")}), QString());
    // The caller passes the complete list each time. Appending it would give a, a, b; replacing
    // the book's own earlier lines gives a, b.
    QCOMPARE(book.write(log, {QStringLiteral("a"), QStringLiteral("b")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("a\nb\n"));
    // The flag taken back: the log says so, even though nothing is left to log.
    QCOMPARE(book.write(log, {}), QString());
    QCOMPARE(fileBytes(log), QByteArray());
}

// The same file read again, or two title files (show.srt, show.txt) of one log name.
void tst_TitleLog::book_twoFilesOfOneLog_keepBoth()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    const QString other = dir.filePath(QStringLiteral("other.log"));
    TitleLogBook book;
    QCOMPARE(book.write(log, {QStringLiteral("first file")}), QString());
    // From here "first file" is fixed text for this path. Without this call the next write with
    // lines would replace it.
    book.keep(log);
    QCOMPARE(book.write(other, {QStringLiteral("other file")}), QString());
    book.keep(other);
    QCOMPARE(book.write(log, {}), QString()); // nothing new: what the first file wrote stays
    QCOMPARE(fileBytes(log), QByteArray("first file\n"));
    // Lines after the kept part are still replaceable: "second file" is written once, then again
    // together with "more", and appears a single time after "first file".
    QCOMPARE(book.write(log, {QStringLiteral("second file")}), QString());
    QCOMPARE(book.write(log, {QStringLiteral("second file"), QStringLiteral("more")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("first file\nsecond file\nmore\n"));
    book.keep(log);
    book.keep(log); // kept once
    // Both earlier parts are now kept, so "third" goes behind them. Had the repeated keep() added
    // its text again, the lines before it would appear twice.
    QCOMPARE(book.write(log, {QStringLiteral("third")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("first file\nsecond file\nmore\nthird\n"));
    QCOMPARE(fileBytes(other), QByteArray("other file\n"));
}

void tst_TitleLog::book_sameFolderOtherSpelling_isTheSameLog()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("shows")));
    const QString log = dir.filePath(QStringLiteral("shows/show.log"));
    TitleLogBook book;
    QCOMPARE(book.write(log, {QStringLiteral("first")}), QString());
    // The path names the same file by a detour through "..". If the book compared paths as plain
    // text, this keep() would miss the entry and the next write would replace "first" with
    // "second".
    book.keep(dir.filePath(QStringLiteral("shows/../shows/show.log")));
    QCOMPARE(book.write(log, {QStringLiteral("second")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("first\nsecond\n"));
}

// Tests run as root, which ignores permission bits: the failure comes from the path.
void tst_TitleLog::book_failedWrite_isReportedAndKeepsTheLastWrite()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("show.log"));
    TitleLogBook book;
    QCOMPARE(book.write(log, {QStringLiteral("written")}), QString());
    QVERIFY(QFile::remove(log));
    // A folder with the log's name makes opening the file for writing fail whatever rights the
    // user has. The file must be removed first, since both can't share the name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("show.log")));
    const QString error = book.write(log, {QStringLiteral("lost")});
    QVERIFY2(!error.isEmpty(), "a failed write is reported");
    QVERIFY(QFileInfo(log).isDir());
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("show.log")));

    // What is kept is what the file last held from this run.
    book.keep(log);
    // At the keep() above there was no file on disk, so "written" can only come from what the book
    // remembers. The lines of the failed write must not enter that memory, or "lost" would show up
    // here.
    QCOMPARE(book.write(log, {QStringLiteral("next")}), QString());
    QCOMPARE(fileBytes(log), QByteArray("written\nnext\n"));

    // A missing parent folder is reported as an error and isn't created on the way.
    const QString missing = dir.filePath(QStringLiteral("missing/show.log"));
    QVERIFY(!book.write(missing, {QStringLiteral("x")}).isEmpty());
    QVERIFY(!QFile::exists(missing));
}

// File access and text handling need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_TitleLog)
#include "tst_titlelog.moc"
