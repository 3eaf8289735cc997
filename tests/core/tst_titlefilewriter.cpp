/*
 * Checks the bytes made from a list of titles, both as plain text and as SubRip, and then the
 * saving of those bytes to disk. The byte tests work in memory on tables of cells. The round-trip
 * tests read a file with the real reader, save what it gave, read that again and compare the two
 * sets of titles, so reader and writer are held to the same format. The saving tests compare a
 * snapshot of the folder from before with one from after, which shows stray files as well as
 * changed ones. A save returns an empty string on success and the reason otherwise.
 */
#include "Encoding.h"
#include "TitleFileReader.h"
#include "TitleFileWriter.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "FolderSnapshot.h"
#include "WriteLimits.h"

namespace {

// Each title as its cells: time in, time out, text lines 1 to 4; missing cells are empty.
using Titles = QList<QStringList>;

// Takes the literal's bytes as UTF-8, so accented letters in the tables arrive as single
// characters.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Turns the short tables into the writer's own list, in the cell order that CellSink collects, so
// titles that were read can be passed straight on to a save.
TitleRowList rowList(const Titles &titles)
{
    TitleRowList list;
    for (const QStringList &cells : titles) {
        TitleRowList::Title title;
        // value() gives an empty string past the end of the list, so {} becomes a title of six
        // empty cells; cells after the sixth are ignored.
        for (int c = 0; c < 6; ++c)
            title[std::size_t(c)] = cells.value(c);
        list.titles.push_back(title);
    }
    return list;
}

// Keeps the six cells of every title a reader hands over, as the grid would.
struct CellSink : TitleSink
{
    Titles titles;
    bool addTitle(const TitleRow &title) override
    {
        // Times first, then the text lines, the same order rowList() expects.
        QStringList cells {title.timeIn, title.timeOut};
        for (const QString &line : title.lines)
            cells << line;
        titles << cells;
        // Accepts every title, so a reading ends only with the file or with a problem the reader
        // itself finds.
        return true;
    }
};

// Hands back the outcome and puts the titles into the caller's list, replacing what was there even
// if the reading failed. The pointer must not be null.
TitleFileOutcome readFile(const QString &path, Titles *titles)
{
    CellSink sink;
    TitleFileReader reader;
    const TitleFileOutcome outcome = reader.read(path, sink);
    *titles = sink.titles;
    return outcome;
}

// Valid time codes in rising order, so that tc1 with tc2 and tc3 with tc4 raise no time code
// problem.
const QString tc1 = QStringLiteral("00:00:01,000");
const QString tc2 = QStringLiteral("00:00:02,000");
const QString tc3 = QStringLiteral("00:00:03,000");
const QString tc4 = QStringLiteral("00:00:04,500");

// The first three failures come from the path; the last two let the save begin and then run out of
// room.
enum class FailedSave { MissingFolder, ParentIsFile, TargetIsFolder, FileTooLarge, DiskFull };

} // namespace

// Lets the enum be stored in a table column and fetched again. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(FailedSave)

class tst_TitleFileWriter : public QObject
{
    Q_OBJECT

private slots:
    void bytes_data();
    void bytes();
    void bytes_manyTitlesOfGrowingSize_data();
    void bytes_manyTitlesOfGrowingSize();
    void roundTrip_readsBackTheSameTitles_data();
    void roundTrip_readsBackTheSameTitles();
    void roundTrip_unsplittableTimeCode_keepsLaterTitles();
    void save_replacesOldFileWhole();
    void save_failure_leavesEverythingAsItWas_data();
    void save_failure_leavesEverythingAsItWas();
    void save_chosenName_followsALinkButNeverOntoTheLoadedFilesLog_data();
    void save_chosenName_followsALinkButNeverOntoTheLoadedFilesLog();
};

void tst_TitleFileWriter::bytes_data()
{
    QTest::addColumn<bool>("subRip");
    QTest::addColumn<bool>("secoText");
    QTest::addColumn<Titles>("titles");
    QTest::addColumn<QByteArray>("expected");

    // Stands for an empty cell, mostly the two time cells that the text format does not write.
    const QString none;
    // Adds a row for the text format; the lambda after it does the same for SubRip, so the rows
    // need not repeat the format flag.
    const auto text = [](const char *name, bool secoText, const Titles &titles,
                         const QByteArray &expected) {
        QTest::newRow(name) << false << secoText << titles << expected;
    };
    const auto srt = [](const char *name, bool secoText, const Titles &titles,
                        const QByteArray &expected) {
        QTest::newRow(name) << true << secoText << titles << expected;
    };

    text("text: two titles", false,
         {{none, none, u8("Hello"), u8("World")}, {none, none, u8("Bye")}}, "Hello\\World\nBye\n");
    text("text: no titles, empty file", false, {}, "");
    text("text: four lines", false, {{none, none, u8("A"), u8("B"), u8("C"), u8("D")}},
         "A\\B\\C\\D\n");
    text("text: line 4 written whatever lines are shown", false,
         {{none, none, u8("A"), none, none, u8("D")}}, "A\\D\n");
    text("text: empty line 2 skipped, line 3 moves up", false,
         {{none, none, u8("X"), none, u8("Z")}}, "X\\Z\n");
    text("text: empty line 1 keeps its place", false, {{none, none, none, u8("X")}}, "\\X\n");
    text("text: all-empty title is an empty file line", false,
         {{none, none, u8("A")}, {}, {none, none, u8("B")}}, "A\n\nB\n");
    text("text: blank lines written as empty", false,
         {{none, none, u8("  "), u8(" \t "), u8("X"), u8("\u00A0")}}, "\\X\n");
    // Only a line that is blank as a whole is emptied; blanks around real text are not trimmed.
    text("text: blanks around a line kept", false, {{none, none, u8(" A "), u8("B ")}},
         " A \\B \n");
    text("text: time codes not written", false, {{tc1, tc2, u8("A")}}, "A\n");
    text("text: tags and other passages as stored", false,
         {{none, none, u8("<i>Ciao</i> <b>a</b>"), u8("<font x>b</u>"), u8("<<")}},
         "<i>Ciao</i> <b>a</b>\\<font x>b</u>\\<<\n");
    text("text: UTF-8 without byte-order mark", false,
         {{none, none, u8("\u00C9t\u00E9 \u20AC"), u8("\U0001F600")}},
         "\xC3\x89t\xC3\xA9 \xE2\x82\xAC\\\xF0\x9F\x98\x80\n");
    text("text: CR inside a line is a blank", false, {{none, none, u8("A\rB")}}, "A B\n");
    text("text: LF inside a line is a blank", false, {{none, none, u8("A\nB")}}, "A B\n");
    // The pair in the middle becomes one blank and the CR at the end another, hence the blank
    // before the line end.
    text("text: CR LF inside a line is one blank", false, {{none, none, u8("A\r\nB\r")}}, "A B \n");
    text("text: a line of line breaks only is empty", false,
         {{none, none, u8("\r\n"), u8("\n"), u8("X")}}, "\\X\n");
    text("text: second line: empty line 1 takes line 2", true,
         {{none, none, none, u8("X"), u8("Y")}}, "X\\Y\n");
    text("text: second line: blank line 1 takes line 2", true, {{none, none, u8(" "), u8("X")}},
         "X\n");
    text("text: second line: line 1 set, nothing moves", true, {{none, none, u8("A"), u8("B")}},
         "A\\B\n");
    text("text: second line: line 2 empty too, line 3 stays after", true,
         {{none, none, none, none, u8("C")}}, "\\C\n");

    // Time code lines shared by the expected results below, each with its line feed.
    const QByteArray t12 = "00:00:01,000 --> 00:00:02,000\n";
    const QByteArray t34 = "00:00:03,000 --> 00:00:04,500\n";
    // Every title ends with an empty line, the last one included.
    srt("srt: two titles", false, {{tc1, tc2, u8("Hello"), u8("World")}, {tc3, tc4, u8("Bye")}},
        "1\n" + t12 + "Hello\nWorld\n\n2\n" + t34 + "Bye\n\n");
    srt("srt: no titles, empty file", false, {}, "");
    // Numbers follow the position in the list; the titles are not sorted by time.
    srt("srt: numbered 1, 2, 3 in grid order", false,
        {{tc3, tc4, u8("C")}, {tc1, tc2, u8("A")}, {tc1, tc2, u8("B")}},
        "1\n" + t34 + "C\n\n2\n" + t12 + "A\n\n3\n" + t12 + "B\n\n");
    srt("srt: four lines kept", false, {{tc1, tc2, u8("A"), u8("B"), u8("C"), u8("D")}},
        "1\n" + t12 + "A\nB\nC\nD\n\n");
    // Three lines remain for a title without text, so the next title still starts after an empty
    // line.
    srt("srt: all-empty title is number, time code and closing line", false,
        {{tc1, tc2}, {tc3, tc4, u8("B")}}, "1\n" + t12 + "\n2\n" + t34 + "B\n\n");
    // Unlike in the text format, an empty first line leaves no trace here, since an empty line
    // would end the title.
    srt("srt: empty line 1 skipped, line 2 moves up", false, {{tc1, tc2, none, u8("X")}},
        "1\n" + t12 + "X\n\n");
    srt("srt: empty and blank middle lines skipped", false,
        {{tc1, tc2, u8("A"), none, u8(" \t"), u8("D")}}, "1\n" + t12 + "A\nD\n\n");
    // The third cell holds only a line break and is skipped as blank; the fourth keeps the blank
    // its line break turned into.
    srt("srt: CR, LF and CR LF inside lines are blanks", false,
        {{tc1, tc2, u8("A\rB"), u8("C\nD"), u8("\r\n"), u8("E\r\n")}},
        "1\n" + t12 + "A B\nC D\nE \n\n");
    srt("srt: tags and accents as stored", false,
        {{tc1, tc2, u8("<i>D\u00E9j\u00E0</i>"), u8("<x>y")}},
        "1\n" + t12 + "<i>D\xC3\xA9j\xC3\xA0</i>\n<x>y\n\n");
    srt("srt: second line: empty line 1 takes line 2", true, {{tc1, tc2, none, u8("X"), u8("Y")}},
        "1\n" + t12 + "X\nY\n\n");
    // The writer does not correct time codes; only empty ones are replaced, as the next row shows.
    srt("srt: malformed time code written as it stands", false,
        {{u8("00:00:01.000"), u8("00:00:02,000"), u8("A")}},
        "1\n00:00:01.000 --> 00:00:02,000\nA\n\n");
    srt("srt: empty time codes written as zero", false, {{none, none, u8("A")}},
        "1\n00:00:00,000 --> 00:00:00,000\nA\n\n");
}

// Compares the whole output byte by byte, without touching the disk.
void tst_TitleFileWriter::bytes()
{
    QFETCH(bool, subRip);
    QFETCH(bool, secoText);
    QFETCH(Titles, titles);
    QFETCH(QByteArray, expected);
    QCOMPARE(titleFileBytes(rowList(titles), TitleWriteOptions {subRip, secoText}), expected);
}

void tst_TitleFileWriter::bytes_manyTitlesOfGrowingSize_data()
{
    QTest::addColumn<bool>("subRip");
    QTest::newRow("text") << false;
    QTest::newRow("srt") << true;
}

// The first titles are short and plain, later ones long and accented, so the size guessed
// from the first ones falls short and the buffer has to grow on the way.
void tst_TitleFileWriter::bytes_manyTitlesOfGrowingSize()
{
    QFETCH(bool, subRip);
    Titles titles;
    QString expected;
    for (int t = 1; t <= 3000; ++t) {
        // From title 301 on the line has 1 to 97 accented letters of two bytes each: title 301
        // gives 301 % 97 + 1 = 11 letters, or 22 bytes.
        const QString line1 = t <= 300 ? QStringLiteral("a") : QString(t % 97 + 1, u'\u00E9');
        const QString line2 = t <= 300 ? QString() : QStringLiteral("<i>%1 \u20AC</i>").arg(t);
        titles << QStringList {tc1, tc2, line1, line2};
        const QString tail = line2.isEmpty() ? QString() : (subRip ? u'\n' : u'\\') + line2;
        expected += subRip ? QStringLiteral("%1\n00:00:01,000 --> 00:00:02,000\n%2\n\n")
                                 .arg(QString::number(t), line1 + tail)
                           : line1 + tail + u'\n';
    }
    // The expected text is built as characters and encoded once at the end, so a character cut or
    // lost while the buffer grows would show up as a difference.
    QCOMPARE(titleFileBytes(rowList(titles), TitleWriteOptions {subRip, false}), expected.toUtf8());
}

void tst_TitleFileWriter::roundTrip_readsBackTheSameTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readAsAnsi");
    QTest::addColumn<QString>("problemsAfter");

    QTest::newRow("srt: UTF-8 with byte-order mark and CR LF")
        << u8("a.srt")
        << QByteArray("\xEF\xBB\xBF"
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>D\xC3\xA9j\xC3\xA0</i> vu\r\n"
                      "deux <b>mots</b>\r\n\r\n"
                      "2\r\n00:00:03,000 --> 00:00:04,500\r\nA\r\nB\r\nC\r\nD\r\n\r\n"
                      "3\r\n00:00:05,000 --> 00:00:06,000\r\n<font x>hidden\r\n")
        << false << QString();
    // The numbers in the bytes are 5, 6 and 9. Saved by position they become 1, 2 and 3, so no
    // numbering problem is left afterwards.
    QTest::newRow("srt: titles numbered 5, 6, 7 and 9")
        << u8("b.srt")
        << QByteArray("5\n00:00:01,000 --> 00:00:02,000\nfive\n\n"
                      "6\n00:00:03,000 --> 00:00:04,000\nsix\n\n"
                      "9\n00:00:05,000 --> 00:00:06,000\nnine\n\n")
        << true << QString();
    // The saved file gains the closing line that the last title lacked, and the titles must still
    // compare equal.
    QTest::newRow("srt: title without text, last one without closing line")
        << u8("c.srt")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\n"
                      "2\n00:00:03,000 --> 00:00:04,000\nlast")
        << true << QString();
    // The reader closes and reopens the italics for each line, so the saved file holds whole
    // pairs, and reading those must not add any more tags.
    QTest::newRow("srt: italics carried over lines")
        << u8("d.srt")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n<i>one\ntwo\n\n"
                      "2\n00:00:03,000 --> 00:00:04,000\nthree</i>\n\n")
        << true << QString();
    QTest::newRow("srt: ISO-8859-1 saved as UTF-8")
        << u8("e.srt")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nCaf\xE9 na\xEFve\n\xC0 bient\xF4t\n\n")
        << true << QString();
    QTest::newRow("srt: time code problems stay as read")
        << u8("f.srt")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                      "2\n00:00:03,000 --> 00:00:03,000\nB\n\n")
        << true << u8("|2 (file line 6) - Timecode \u00B7 time in >= time out");
    // Covers in one file what the text format could lose: an empty title, four lines in one title
    // and a title whose first line is empty.
    QTest::newRow("txt: UTF-8 with CR LF, tags, empty title, empty line 1")
        << u8("a.txt")
        << QByteArray("Hello\\World\r\nBye\r\n\r\n<i>\xC3\x89t\xC3\xA9</i>\\\xC3\xA0 "
                      "bient\xC3\xB4t\\trois\\quatre\r\n\\second only\r\n")
        << false << QString();
    QTest::newRow("txt: ISO-8859-1 saved as UTF-8")
        << u8("b.txt") << QByteArray("Caf\xE9\\na\xEFve\n\xC0 bient\xF4t\n") << true << QString();
    QTest::newRow("txt: legacy byte 0x80 alone")
        << u8("c.txt") << QByteArray("price 5\x80\n") << true << QString();
    QTest::newRow("txt: bold carried over titles")
        << u8("d.txt") << QByteArray("<b>one\\two\nthree</b>\n") << true << QString();
}

// Read with the real reader, saved, read again: the same titles. Numbering problems go
// with the renumbering; only a problem of the time codes themselves stays.
void tst_TitleFileWriter::roundTrip_readsBackTheSameTitles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(bool, readAsAnsi);
    QFETCH(QString, problemsAfter);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(name);
    // The prefix goes in front so that the extension, by which the reader picks the format, stays
    // at the end.
    const QString out = dir.filePath(QStringLiteral("saved-") + name);
    QVERIFY(putFile(in, file));

    Titles read;
    const TitleFileOutcome first = readFile(in, &read);
    QCOMPARE(first.error, QString());
    QCOMPARE(isAnsi(first.encoding), readAsAnsi);
    // Without this check two empty lists would compare equal and prove nothing.
    QVERIFY(!read.isEmpty());

    // Saves in the format the reader recognised, and leaves the second option off so that no text
    // line changes its place.
    const TitleWriteOptions options {first.subRip, false};
    QCOMPARE(writeTitleFile(out, rowList(read), options), QString());
    const QByteArray written = fileBytes(out);
    // What is on disk has to be what the byte function makes, so the table of byte tests speaks
    // for saved files too.
    QCOMPARE(written, titleFileBytes(rowList(read), options));
    // Whatever the source had, the saved file has no byte-order mark, no CR and only valid UTF-8.
    QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!written.contains('\r'));
    QVERIFY(isStrictUtf8(written));

    Titles readBack;
    const TitleFileOutcome second = readFile(out, &readBack);
    QCOMPARE(second.error, QString());
    QCOMPARE(readBack, read);
    // A file of ASCII bytes alone is classed as ANSI when read back, any other as UTF-8. The cast
    // matters where char is signed: bytes from 0x80 up would be negative there and pass as ASCII.
    const bool ascii =
        std::all_of(written.cbegin(), written.cend(), [](char c) { return uchar(c) < 0x80; });
    QCOMPARE(isAnsi(second.encoding), ascii);
    if (!ascii)
        QCOMPARE(second.encoding, TextEncoding::Utf8);
    QVERIFY(!second.stoppedCritical);
    QCOMPARE(second.problems, problemsAfter);
}

// A time code line that cannot be split leaves both cells empty. Saved as zero, the line
// still reads, so the titles after it are not lost.
void tst_TitleFileWriter::roundTrip_unsplittableTimeCode_keepsLaterTitles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("in.srt"));
    const QString out = dir.filePath(QStringLiteral("out.srt"));
    // The arrow of the first time code line is broken, while the second title is in order.
    QVERIFY(putFile(in, "1\n00:00:01,000 -X> 00:00:02,000\nA\n\n"
                        "2\n00:00:03,000 --> 00:00:04,000\nB\n\n"));
    Titles read;
    // Both titles are still handed over on the first reading; only the time cells of the first are
    // lost.
    QCOMPARE(readFile(in, &read).rows, 2);
    QCOMPARE(read.at(0).at(0), QString());

    QCOMPARE(writeTitleFile(out, rowList(read), TitleWriteOptions {true, false}), QString());
    Titles readBack;
    const TitleFileOutcome second = readFile(out, &readBack);
    QVERIFY(!second.stoppedCritical);
    QCOMPARE(readBack.size(), 2);
    QCOMPARE(readBack.at(0),
             (QStringList {u8("00:00:00,000"), u8("00:00:00,000"), u8("A"), {}, {}, {}}));
    QCOMPARE(readBack.at(1), read.at(1));
    // The zeros written for the empty cells make time in equal to time out, so one entry remains,
    // and it does not stop the reading.
    QCOMPARE(second.problems, u8("|1 (file line 2) - Timecode \u00B7 time in >= time out"));
}

// Also checks that nothing but the saved file is left in the folder.
void tst_TitleFileWriter::save_replacesOldFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("show.txt"));
    // The old content is far longer than the new, so writing over it without cutting it off would
    // leave old bytes at the end.
    QVERIFY(putFile(path, QByteArray(4096, 'x') + "\nold titles that are longer\n"));
    const TitleRowList rows = rowList({{{}, {}, u8("new")}});

    QCOMPARE(writeTitleFile(path, rows, TitleWriteOptions {}), QString());
    QCOMPARE(fileBytes(path), QByteArray("new\n"));
    QCOMPARE(snapshot(dir.path()).keys(), QStringList {u8("/show.txt")});
}

// The reason column holds the exact text returned by the save, mostly the system's own message.
void tst_TitleFileWriter::save_failure_leavesEverythingAsItWas_data()
{
    QTest::addColumn<FailedSave>("failure");
    QTest::addColumn<int>("titleCount");
    QTest::addColumn<QString>("reason");
    // Some 50 bytes a title: 130 make a show of 6.7 KB, which QSaveFile would hold in its
    // buffer until it commits; 2000 are far past it.
    QTest::newRow("folder does not exist")
        << FailedSave::MissingFolder << 2000 << u8("No such file or directory");
    QTest::newRow("parent is a regular file")
        << FailedSave::ParentIsFile << 2000 << u8("Not a directory");
    QTest::newRow("target is a folder")
        << FailedSave::TargetIsFolder << 2000 << u8("Filename refers to a directory");
    // The system takes the first bytes and refuses the rest, as on a full disk.
    QTest::newRow("bytes refused half-way, old file exists")
        << FailedSave::FileTooLarge << 2000 << u8("File too large");
    QTest::newRow("small show refused half-way, old file exists")
        << FailedSave::FileTooLarge << 130 << u8("File too large");
    QTest::newRow("small show on a full disk")
        << FailedSave::DiskFull << 130 << u8("No space left on device");
    QTest::newRow("large show on a full disk")
        << FailedSave::DiskFull << 2000 << u8("No space left on device");
}

// Tests run as root, which ignores permission bits, so the failures come from the path
// itself or from a file size limit that holds for root too.
void tst_TitleFileWriter::save_failure_leavesEverythingAsItWas()
{
    QFETCH(FailedSave, failure);
    QFETCH(int, titleCount);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    SmallDisk disk;
    // Only the full-disk rows need the mounted disk; where it cannot be had they are skipped and
    // the other rows still run.
    if (failure == FailedSave::DiskFull && !disk.isMounted())
        QSKIP(qPrintable(disk.reason()));
    const QDir dir(failure == FailedSave::DiskFull ? disk.path() : tmp.path());
    // An old file, a folder with a title file's name and a file inside it are laid out for every
    // row, so that each failure has something it could damage.
    QVERIFY(putFile(dir.filePath(QStringLiteral("show.srt")), "1\nold file\n"));
    QVERIFY(dir.mkdir(QStringLiteral("folder.srt")));
    QVERIFY(putFile(dir.filePath(QStringLiteral("folder.srt/inside")), "kept"));

    QString path;
    switch (failure) {
    case FailedSave::MissingFolder:
        path = dir.filePath(QStringLiteral("missing/show.srt"));
        break;
    case FailedSave::ParentIsFile:
        // Uses the existing file show.srt as if it were a folder.
        path = dir.filePath(QStringLiteral("show.srt/show.srt"));
        break;
    case FailedSave::TargetIsFolder:
        path = dir.filePath(QStringLiteral("folder.srt"));
        break;
    case FailedSave::FileTooLarge:
    case FailedSave::DiskFull:
        path = dir.filePath(QStringLiteral("show.srt"));
        break;
    }
    // Filled only now, because the files above needed room, and before the snapshot, so that the
    // filling does not count as a change.
    if (failure == FailedSave::DiskFull)
        QVERIFY(disk.fill());
    Titles titles;
    for (int t = 0; t < titleCount; ++t)
        titles << QStringList {tc1, tc2, u8("a title line")};
    const TitleRowList rows = rowList(titles);

    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QString error;
    if (failure == FailedSave::FileTooLarge) {
        // The limit object lives only in this block, around the save itself, and is gone before
        // the second snapshot is taken.
        const FileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        error = writeTitleFile(path, rows, TitleWriteOptions {true, false});
    } else {
        error = writeTitleFile(path, rows, TitleWriteOptions {true, false});
    }
    QCOMPARE(error, reason);
    // Covers both the old target, which must keep its content, and any half-written file left
    // beside it.
    QCOMPARE(snapshot(dir.path()), before);
}

void tst_TitleFileWriter::save_chosenName_followsALinkButNeverOntoTheLoadedFilesLog_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("chosen");
    // An empty value means that the save has to be refused.
    QTest::addColumn<QString>("written"); // the file that gets the titles
    QTest::addColumn<QString>("reason");
    // The titles go into copy.srt, the file behind the link, and the link itself is not replaced
    // by a file.
    QTest::newRow("a link the operator chose is followed") << "show.srt"
                                                           << "link-to-copy.srt"
                                                           << "copy.srt" << QString();
    QTest::newRow("a link onto the loaded file's log")
        << "show.srt"
        << "link-to-log.srt" << QString()
        << u8("It would replace the log of the loaded title file.");
    QTest::newRow("a link onto the loaded file's settings")
        << "show.srt"
        << "link-to-cfg.srt" << QString()
        << u8("It would replace the settings file of the loaded title file.");
    // Here show.log belongs to show.srt, which is not the loaded file, so the titles may be
    // written into it.
    QTest::newRow("the log of a file not loaded is no concern") << "copy.srt"
                                                                << "link-to-log.srt"
                                                                << "show.log" << QString();
    // The loaded file is itself a link to a file of the log's name: it is saved where it is.
    QTest::newRow("the loaded file saved onto itself") << "odd.srt"
                                                       << "odd.srt"
                                                       << "odd.log" << QString();
}

void tst_TitleFileWriter::save_chosenName_followsALinkButNeverOntoTheLoadedFilesLog()
{
    QFETCH(QString, loaded);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    QVERIFY(putFile(dir.filePath(QStringLiteral("show.srt")), "1\nold file\n"));
    QVERIFY(putFile(dir.filePath(QStringLiteral("show.log")), "the log\n"));
    QVERIFY(putFile(dir.filePath(QStringLiteral("show.cfg")), "the settings\n"));
    QVERIFY(putFile(dir.filePath(QStringLiteral("copy.srt")), "1\nold copy\n"));
    QVERIFY(putFile(dir.filePath(QStringLiteral("odd.log")), "1\nodd\n"));
    // The link targets are relative names, so they are looked up in the folder the links lie in.
    QVERIFY(
        QFile::link(QStringLiteral("copy.srt"), dir.filePath(QStringLiteral("link-to-copy.srt"))));
    QVERIFY(
        QFile::link(QStringLiteral("show.log"), dir.filePath(QStringLiteral("link-to-log.srt"))));
    QVERIFY(
        QFile::link(QStringLiteral("show.cfg"), dir.filePath(QStringLiteral("link-to-cfg.srt"))));
    QVERIFY(QFile::link(QStringLiteral("odd.log"), dir.filePath(QStringLiteral("odd.srt"))));
    // Taken before the save and adjusted below; for the refused rows it stays as it is, so these
    // must change nothing.
    QMap<QString, QByteArray> expected = snapshot(dir.path());

    const TitleRowList rows = rowList({{tc1, tc2, u8("new")}});
    // The last argument names the loaded file, whose log and settings file the save must not
    // replace.
    QCOMPARE(writeTitleFile(dir.filePath(chosen), rows, TitleWriteOptions {true, false},
                            dir.filePath(loaded)),
             reason);
    if (!written.isEmpty()) {
        // Every chosen name is a link, and reads as what it points to.
        expected[QLatin1Char('/') + written] = "1\n00:00:01,000 --> 00:00:02,000\nnew\n\n";
        expected[QLatin1Char('/') + chosen] = expected[QLatin1Char('/') + written];
    }
    QCOMPARE(snapshot(dir.path()), expected);
    QVERIFY(QFileInfo(dir.filePath(chosen)).isSymLink()); // the link stays a link
}

// These tests need no application object either; the generated code follows because the test class
// is defined here.
QTEST_APPLESS_MAIN(tst_TitleFileWriter)
#include "tst_titlefilewriter.moc"
