/*
 * Feeds small SubRip files, built in memory, to a SubRipReader and compares what comes out: the
 * titles handed to a sink, the list of problems and the outcome of the read. GridSink stands at
 * the receiving end; it keeps each title, can refuse one and can call back into the test while the
 * read is still running. Large tables run whole files through read(), and smaller ones call the
 * line checks directly with chosen numbers and a known earlier state. The remaining tests read
 * twice with one reader, refuse a title, or watch the progress and error paths, which a table row
 * cannot express.
 */
#include "SubRipReader.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <vector>

namespace {

// Expected texts hold characters outside ASCII, such as the middle dot and accented letters, so
// they are decoded explicitly as UTF-8.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Keeps what the grid would get; refuses the title at `refuseRow` (0: never).
struct GridSink : TitleSink
{
    std::vector<TitleRow> rows;
    // Rows count from 1, as read() checks, so 0 matches no title.
    int refuseRow = 0;
    // Runs after the title is stored and before the answer goes back to the reader, so a test can
    // act on the reader in the middle of its read.
    std::function<void(const TitleRow &)> onTitle;
    // The title is stored before the answer is given, so a refused title is among the rows too:
    // with refuseRow = 2 the sink ends up with two rows, not one.
    bool addTitle(const TitleRow &title) override
    {
        rows.push_back(title);
        if (onTitle)
            onTitle(title);
        return title.row != refuseRow;
    }
    // Each row as "time in|time out|line 1|line 2|line 3|line 4".
    QStringList cells() const
    {
        // A row has six fields even when they are empty, so a title with neither times nor text
        // shows as five bars, "|||||".
        QStringList list;
        for (const TitleRow &r : rows) {
            QStringList c {r.timeIn, r.timeOut};
            for (const QString &line : r.lines)
                c << line;
            list << c.join(u'|');
        }
        return list;
    }
};

// The buffer is handed over unopened, as is the QFile in the unreadable device test, so opening
// the device is left to read(). It lives only for this call; the results come back by value and
// through the sink.
SubRipOutcome readBytes(SubRipReader &reader, const QByteArray &bytes, GridSink &sink)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return reader.read(buffer, sink);
}

// The three time codes have the required 29 characters and follow each other in time, so they add
// no entries of their own to the problem list. The odd end of the third, 06,500, makes the last
// time out easy to tell from the others.
const char *const tc1 = "00:00:01,000 --> 00:00:02,000";
const char *const tc2 = "00:00:03,000 --> 00:00:04,000";
const char *const tc3 = "00:00:05,000 --> 00:00:06,500";

QByteArray block(int number, const char *timeCode, const QByteArray &text)
{
    return QByteArray::number(number) + '\n' + timeCode + '\n' + text + '\n';
}

// Makes 12 file lines: three for the first title, an empty one, four for the second with its two
// text lines, an empty one, and three for the last. The last title has no closing empty line, so
// the end of the file must close it. The progress test relies on the 12.
QByteArray correctFile()
{
    return block(1, tc1, "Hello") + '\n' + block(2, tc2, "Two\nlines") + '\n'
           + block(3, tc3, "End");
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the test of the same name. The slots share no members; each makes its own reader, so
// they do not depend on their order.
class tst_SubRipReader : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void verifyNumber_data();
    void verifyNumber();
    void verifyTimeCode_data();
    void verifyTimeCode();
    void verifyText_data();
    void verifyText();
    void verifyClosingLine();
    void problemTexts_useMiddleDot();

    void previousTimeOut_freshForEveryFile();
    void previousTimeOut_resetAtTitleOne();
    void normaliser_freshForEveryFile();
    void sinkRefusal_stopsInTheMiddle();
    void sinkRefusal_atTheLastTitle();
    void sinkProblems_keepFileOrder();
    void measuring_lastTitleWithoutTags();
    void progress_reportsEveryFileLine();
    void unreadableDevice_reportsError();
};

// One row is a whole file with everything its read must yield. Values are streamed in the order of
// the columns and need exactly their types, which is why empty texts are written as QString(). The
// problem list is one string in which each entry starts with '|'.
void tst_SubRipReader::read_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problems");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("critical");
    // The time out of the title at which reading ended, empty if that title has none or if reading
    // stopped at a number line. Two stray empty lines after a good title therefore leave it empty,
    // while a missing closing line keeps the time of the title just read.
    QTest::addColumn<QString>("srtxStop");
    // The largest number of text lines in one title of the file, not their sum; 0 when no title
    // had text.
    QTest::addColumn<int>("textLines");

    const QStringList correctCells {
        u8("00:00:01,000|00:00:02,000|Hello|||"),
        u8("00:00:03,000|00:00:04,000|Two|lines||"),
        u8("00:00:05,000|00:00:06,500|End|||"),
    };
    QTest::newRow("correct file") << correctFile() << QString() << correctCells << false
                                  << u8("00:00:06,500") << 2;
    QByteArray crlf = correctFile();
    crlf.replace("\n", "\r\n");
    QTest::newRow("CR LF line ends")
        << crlf << QString() << correctCells << false << u8("00:00:06,500") << 2;
    // As a file edited with tools of two systems has them.
    const QByteArray mixed = QByteArray("1\r\n") + tc1 + "\r\nHello\r\n\r2\n" + tc2
                             + "\nTwo\rlines\r\n\n3\r" + tc3 + "\rEnd\r\n";
    // After "Hello" come CR LF and then a lone CR. The pair must count as one line end and the CR
    // as the closing empty line. Were the pair taken as two ends, the LF would close the title and
    // the CR would be an empty line where number 2 belongs, which stops the read.
    QTest::newRow("CR LF, LF and lone CR line ends in one file")
        << mixed << QString() << correctCells << false << u8("00:00:06,500") << 2;
    // If the mark stayed, the first line would not start with a digit and the read would stop
    // there.
    QTest::newRow("UTF-8 byte-order mark dropped")
        << QByteArray("\xEF\xBB\xBF") + correctFile() << QString() << correctCells << false
        << u8("00:00:06,500") << 2;
    // The extra line end closes title 3, and the file ends before another number line is due. The
    // next row but two adds one more empty line and fails.
    QTest::newRow("one closing empty line at the end")
        << correctFile() + '\n'
        << QString() << correctCells << false << u8("00:00:06,500") << 2;
    // Untrimmed, the time code would be longer than 29 characters and the number line would not
    // start with a digit. The line of three blanks has to count as the closing empty line.
    QTest::newRow("blanks around lines are trimmed")
        << QByteArray(" 1 \n 00:00:01,000 --> 00:00:02,000\t\n  Hello  \n   \n2\n") + tc2 + "\nB\n"
        << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|Hello|||"),
                        u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;
    QTest::newRow("empty file") << QByteArray() << QString() << QStringList() << false << QString()
                                << 0;

    QTest::newRow("two empty lines at the end")
        << block(1, tc1, "A") + "\n\n"
        << u8("|1 (file line 5) - Title number · unexpected empty line"
              "|1 (file line 5) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||")} << true << QString() << 1;
    // Before the first title the running number is 0, so that is what the entry shows.
    QTest::newRow("empty line before the first title")
        << QByteArray("\n") + block(1, tc1, "A")
        << u8("|0 (file line 1) - Title number · unexpected empty line"
              "|0 (file line 1) - STOPPED BEFORE END OF FILE")
        << QStringList() << true << QString() << 0;

    QTest::newRow("first title may have any number")
        << block(5, tc1, "A") + '\n' + block(6, tc2, "B") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||"), u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;
    {
        QByteArray file;
        for (int n = 2; n <= 6; ++n) {
            const QByteArray t = "00:00:0" + QByteArray::number(n) + ",000 --> 00:00:0"
                                 + QByteArray::number(n) + ",500";
            file += block(n, t.constData(), "x") + '\n';
        }
        file += block(9, "00:00:07,000 --> 00:00:07,500", "nine") + '\n';
        file += block(10, "00:00:08,000 --> 00:00:08,500", "ten") + '\n';
        file += block(12, "00:00:09,000 --> 00:00:09,500", "twelve");
        QStringList cells;
        // arg() replaces both occurrences of %1, so one call fills the time in and the time out.
        for (int n = 2; n <= 6; ++n)
            cells << QStringLiteral("00:00:0%1,000|00:00:0%1,500|x|||").arg(n);
        cells << u8("00:00:07,000|00:00:07,500|nine|||") << u8("00:00:08,000|00:00:08,500|ten|||")
              << u8("00:00:09,000|00:00:09,500|twelve|||");
        QTest::newRow("title number jumps: the next follows the number read")
            << file
            << u8("|7 (file line 21) - Title number · read: 9, expected: 7"
                  "|11 (file line 29) - Title number · read: 12, expected: 11")
            << cells << false << u8("00:00:09,500") << 1;
    }
    QTest::newRow("number line not starting with a digit")
        << block(1, tc1, "A") + "\nx2\n" + tc2 + "\nB\n"
        << u8("|1 (file line 5) - Title number · expected: 1"
              "|1 (file line 5) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||")} << true << QString() << 1;
    // The first character is a digit, so this is not critical as "x2" is above; the line fails
    // only as a whole, counts as 0 and reading goes on.
    QTest::newRow("number line that is no number reads as 0")
        << block(1, tc1, "A") + '\n' + "2x\n" + tc2 + "\nB\n"
        << u8("|2 (file line 5) - Title number · read: 0, expected: 2")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||"), u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;
    // 2147483648 is one more than a 32-bit int can hold, and 4294967297 cut to 32 bits would be 1.
    // Both must be listed as written, and counting continues with the expected numbers 1 and 2.
    QTest::newRow("title numbers too large to hold are listed")
        << QByteArray("2147483648\n") + tc1 + "\nA\n\n4294967297\n" + tc2 + "\nB\n"
        << u8("|1 (file line 1) - Title number · read: 2147483648, expected: 1"
              "|2 (file line 5) - Title number · read: 4294967297, expected: 2")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||"), u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;
    // The expected number here is itself beyond a 32-bit int, so it has to be worked out in a
    // wider type.
    QTest::newRow("largest title number has a successor")
        << block(2147483647, tc1, "A") + '\n' + block(5, tc2, "B")
        << u8("|2147483648 (file line 5) - Title number · read: 5, expected: 2147483648")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||"), u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;

    // A critical time code still hands over a title, with all cells empty, and it counts as a row.
    // A critical number line hands over none.
    QTest::newRow("time code of 28 characters is critical")
        << QByteArray("1\n00:01:10,680 -> 00:01:12,477\nA\n")
        << u8("|1 (file line 2) - Timecode · wrong length (should be 29 char.)"
              "|1 (file line 2) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("|||||")} << true << QString() << 0;
    QTest::newRow("empty line where the time code belongs")
        << QByteArray("1\n\nA\n")
        << u8("|1 (file line 2) - Timecode · unexpected empty line"
              "|1 (file line 2) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("|||||")} << true << QString() << 0;
    // A wrong separator inside a time is only listed; the text goes to the cell unchanged and the
    // title keeps its time out.
    QTest::newRow("full stop in the time in: stored as written")
        << QByteArray("1\n00:01:10.680 --> 00:01:12,477\nA\n")
        << u8("|1 (file line 2) - Timecode · wrong separator, expected ','")
        << QStringList {u8("00:01:10.680|00:01:12,477|A|||")} << false << u8("00:01:12,477") << 1;
    // Without the arrow neither time is stored, yet the text is still read. The last time out is
    // empty as a result.
    QTest::newRow("separator missing: both time cells stay empty")
        << QByteArray("1\n00:01:10,680 ==> 00:01:12,477\nA\n")
        << u8("|1 (file line 2) - Timecode · wrong 'time in' - 'time out' separator, "
              "expected ' --> '")
        << QStringList {u8("||A|||")} << false << QString() << 1;
    // B starts at 5000 before A's end at 6000 and is listed. Its own end, 7000, is not taken over
    // as the previous time out: C starts at 6500 and passes, as it is compared with 6000.
    QTest::newRow("time in before the previous time out")
        << block(1, "00:00:01,000 --> 00:00:06,000", "A") + '\n'
               + block(2, "00:00:05,000 --> 00:00:07,000", "B") + '\n'
               + block(3, "00:00:06,500 --> 00:00:08,000", "C")
        << u8("|2 (file line 6) - Timecode · time in < previous time out")
        << QStringList {u8("00:00:01,000|00:00:06,000|A|||"), u8("00:00:05,000|00:00:07,000|B|||"),
                        u8("00:00:06,500|00:00:08,000|C|||")}
        << false << u8("00:00:08,000") << 1;

    QTest::newRow("three lines then the next number: line break not found")
        << block(1, tc1, "a\nb\nc") + block(2, tc2, "B")
        << u8("|1 (file line 7) - Line break not found, empty line expected"
              "|1 (file line 7) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("00:00:01,000|00:00:02,000|a|b|c|2")} << true << u8("00:00:02,000") << 4;
    QTest::newRow("fifth text line")
        << block(1, tc1, "a\nb\nc\nd\ne")
        << u8("|1 (file line 7) - Line break not found, empty line expected"
              "|1 (file line 7) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("00:00:01,000|00:00:02,000|a|b|c|d")} << true << u8("00:00:02,000") << 4;
    // The number, the time code and the text of the second title just fill up the four lines of
    // the first. The empty line after them closes it, so nothing is listed and the last time out
    // is that of title 1.
    QTest::newRow("missing closing line: two titles become one")
        << block(1, tc1, "One") + block(2, tc2, "Two") + '\n'
        << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|One|2|00:00:03,000 --> 00:00:04,000|Two")}
        << false << u8("00:00:02,000") << 4;
    QTest::newRow("four lines and the closing line")
        << block(1, tc1, "a\nb\nc\nd") + '\n' + block(2, tc2, "B") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|a|b|c|d"),
                        u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 4;
    // An empty line directly after the time code is the closing line of a title with no text, not
    // a fault.
    QTest::newRow("title without text")
        << QByteArray("1\n") + tc1 + "\n\n" + block(2, tc2, "B") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000||||"), u8("00:00:03,000|00:00:04,000|B|||")}
        << false << u8("00:00:04,000") << 1;
    QTest::newRow("file ends after the time code")
        << QByteArray("1\n") + tc1 + '\n'
        << QString() << QStringList {u8("00:00:01,000|00:00:02,000||||")} << false
        << u8("00:00:02,000") << 0;
    QTest::newRow("file ends right after a title number")
        << block(1, tc1, "A") + "\n2\n"
        << u8("|2 (file line 6) - Timecode \u00B7 missing, the file ends after the title number")
        << QStringList {u8("00:00:01,000|00:00:02,000|A|||"), u8("|||||")} << false << QString()
        << 1;
    QTest::newRow("a lone < is a line of its own")
        << block(1, tc1, "<\nSecond") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|<|Second||")} << false << u8("00:00:02,000")
        << 2;

    QTest::newRow("line of 99 characters")
        << block(1, tc1, QByteArray(99, 'x')) << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|") + QString(99, u'x') + u8("|||")} << false
        << u8("00:00:02,000") << 1;
    QTest::newRow("line of 100 characters")
        << block(1, tc1, QByteArray(100, 'x'))
        << u8("|1 (file line 3) - Text line · line length > 99 char.")
        << QStringList {u8("00:00:01,000|00:00:02,000|") + QString(100, u'x') + u8("|||")} << false
        << u8("00:00:02,000") << 1;
    // The text read has 3 + 95 = 98 characters, which would pass. The normaliser adds "</i>",
    // making 102, so the length has to be checked after it.
    QTest::newRow("tags completed by the normaliser count in the length")
        << block(1, tc1, "<i>" + QByteArray(95, 'x'))
        << u8("|1 (file line 3) - Text line · line length > 99 char.")
        << QStringList {u8("00:00:01,000|00:00:02,000|<i>") + QString(95, u'x') + u8("</i>|||")}
        << false << u8("00:00:02,000") << 1;
    // Byte 0x92 cannot stand alone in UTF-8, so the file is read as windows-1252, where it is
    // U+2019. A \x escape takes in all hex digits that follow; here it ends at 's' because that is
    // none.
    QTest::newRow("windows-1252 byte 0x92 is the typographic apostrophe")
        << block(1, tc1, "It\x92s")
        << u8("|File line 3 - Encoding · read as windows-1252 (guessed)")
        << QStringList {u8("00:00:01,000|00:00:02,000|It’s|||")} << false << u8("00:00:02,000")
        << 1;
    // The byte is kept as the control character U+0081, so two entries arise: one for the encoding
    // and one for the third character of the line.
    QTest::newRow("byte undefined in windows-1252 stays non-printable")
        << block(1, tc1, "It\x81s")
        << u8("|File line 3 - Encoding · read as windows-1252 (guessed)"
              "|1 (file line 3) - Text line · non-printable character (at 3)")
        << QStringList {u8("00:00:01,000|00:00:02,000|It\u0081s|||")} << false << u8("00:00:02,000")
        << 1;
    QTest::newRow("ISO-8859-1 letters are printable")
        << block(1, tc1, "caf\xE9 \xE0 la cr\xE8me")
        << u8("|File line 3 - Encoding · read as windows-1252 (guessed)")
        << QStringList {u8("00:00:01,000|00:00:02,000|café à la crème|||")} << false
        << u8("00:00:02,000") << 1;
    QTest::newRow("encoding entry first, before the title problems")
        << block(1, "00:00:01.000 --> 00:00:02,000", "Gr\xFC\xDF Gott") + '\n'
               + block(2, tc2, "Servus")
        << u8("|File line 3 - Encoding · read as windows-1252 (guessed)"
              "|1 (file line 2) - Timecode · wrong separator, expected ','")
        << QStringList {u8("00:00:01.000|00:00:02,000|Grüß Gott|||"),
                        u8("00:00:03,000|00:00:04,000|Servus|||")}
        << false << u8("00:00:04,000") << 1;
    QTest::newRow("CR-only line ends")
        << QByteArray("1\r00:00:01,000 --> 00:00:02,000\rOne\rline\r\r2\r") + tc2 + "\rTwo\r"
        << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|One|line||"),
                        u8("00:00:03,000|00:00:04,000|Two|||")}
        << false << u8("00:00:04,000") << 2;
    QTest::newRow("UTF-8 emoji is printable")
        << block(1, tc1, "Hi \xF0\x9F\x98\x80 there") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|Hi 😀 there|||")} << false
        << u8("00:00:02,000") << 1;
    QTest::newRow("unbalanced tags are carried to the next lines")
        << block(1, tc1, "<i>Hello\nWorld") + '\n' + block(2, tc2, "Again</i>\nplain") << QString()
        << QStringList {u8("00:00:01,000|00:00:02,000|<i>Hello</i>|<i>World</i>||"),
                        u8("00:00:03,000|00:00:04,000|<i>Again</i>|plain||")}
        << false << u8("00:00:04,000") << 2;
    QTest::newRow("problems of several titles in file order")
        << QByteArray("1\n00:00:02,000 --> 00:00:01,000\na\x01z\n\n3\n") + tc2 + "\nB\n\n\n"
        << u8("|1 (file line 2) - Timecode · time in >= time out"
              "|1 (file line 3) - Text line · non-printable character (at 2)"
              "|2 (file line 5) - Title number · read: 3, expected: 2"
              "|3 (file line 9) - Title number · unexpected empty line"
              "|3 (file line 9) - STOPPED BEFORE END OF FILE")
        << QStringList {u8("00:00:02,000|00:00:01,000|a\u0001z|||"),
                        u8("00:00:03,000|00:00:04,000|B|||")}
        << true << QString() << 1;
}

void tst_SubRipReader::read()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problems);
    QFETCH(QStringList, cells);
    QFETCH(bool, critical);
    QFETCH(QString, srtxStop);
    QFETCH(int, textLines);

    SubRipReader reader;
    GridSink sink;
    const SubRipOutcome outcome = readBytes(reader, file, sink);
    QCOMPARE(outcome.problems, problems);
    QCOMPARE(reader.problems(), problems);
    QCOMPARE(sink.cells(), cells);
    // Every title handed to the sink counts as a row, including one whose time code was critical.
    QCOMPARE(outcome.rows, int(cells.size()));
    QCOMPARE(outcome.stoppedCritical, critical);
    QVERIFY(!outcome.stoppedBySink);
    QCOMPARE(outcome.lastTimeOut, srtxStop);
    QCOMPARE(outcome.largestTextLines, textLines);
    // The line count is at least 1, even for an empty file, where no title has text.
    QCOMPARE(outcome.lineCount, qMax(1, textLines));
    QVERIFY(outcome.error.isEmpty());
    // Rows are numbered from 1 without gaps, whatever the numbers in the file: titles 5 and 6
    // become rows 1 and 2.
    for (size_t i = 0; i < sink.rows.size(); ++i)
        QCOMPARE(sink.rows[i].row, int(i) + 1);
    // The count that bounds a show's size makes the titles the reader makes.
    QCOMPARE(SubRipReader::countTitles(decodeTitleFile(file).text), qint64(outcome.rows));
}

// The running number is that of the title before, with 0 for none yet. The result is the running
// number to go on with, or -1 when reading must stop.
void tst_SubRipReader::verifyNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("running");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("problems");

    QTest::newRow("first title any number") << u8("5") << 0 << 5 << QString();
    QTest::newRow("next in order") << u8("6") << 5 << 6 << QString();
    QTest::newRow("leading zeros") << u8("006") << 5 << 6 << QString();
    QTest::newRow("number read is taken")
        << u8("9") << 6 << 9 << u8("|7 (file line 4) - Title number · read: 9, expected: 7");
    QTest::newRow("going back") << u8("2") << 6 << 2
                                << u8("|7 (file line 4) - Title number · read: 2, expected: 7");
    QTest::newRow("digits then text read as 0")
        << u8("7a") << 6 << 0 << u8("|7 (file line 4) - Title number · read: 0, expected: 7");
    // No running number holds more than 2147483647: such a number is listed as the file
    // writes it, and counting goes on from the number expected.
    QTest::newRow("too large to hold is listed as written")
        << u8("99999999999") << 6 << 7
        << u8("|7 (file line 4) - Title number · read: 99999999999, expected: 7");
    QTest::newRow("first title too large to hold: 1 expected")
        << u8("2147483648") << 0 << 1
        << u8("|1 (file line 4) - Title number · read: 2147483648, expected: 1");
    QTest::newRow("first title of the largest number held")
        << u8("2147483647") << 0 << 2147483647 << QString();
    // The line equals the expected number, so nothing is listed, but the result is an int and
    // stays at 2147483647.
    QTest::newRow("the successor of the largest held is in order")
        << u8("2147483648") << 2147483647 << 2147483647 << QString();
    // Leading zeros are dropped before the number is listed, and of the 30 digits left only the
    // first 20 are shown, followed by an ellipsis.
    QTest::newRow("a number beyond 64 bits")
        << u8("000123456789012345678901234567890") << 6 << 7
        << u8("|7 (file line 4) - Title number · read: 12345678901234567890…, expected: 7");
    // Critical entries carry the running number, 6, while those for a number out of order carry
    // the expected one, 7.
    QTest::newRow("empty") << QString() << 6 << -1
                           << u8("|6 (file line 4) - Title number · unexpected empty line"
                                 "|6 (file line 4) - STOPPED BEFORE END OF FILE");
    QTest::newRow("letter first") << u8("a7") << 6 << -1
                                  << u8("|6 (file line 4) - Title number · expected: 6"
                                        "|6 (file line 4) - STOPPED BEFORE END OF FILE");
    // Qt's own conversion would accept "+7" as 7, so the first character has to be checked
    // separately.
    QTest::newRow("sign first") << u8("+7") << 6 << -1
                                << u8("|6 (file line 4) - Title number · expected: 6"
                                      "|6 (file line 4) - STOPPED BEFORE END OF FILE");
    // Unicode counts this character as a digit; only 0 to 9 are accepted here.
    QTest::newRow("non-ASCII digit first") << u8("٧") << 6 << -1
                                           << u8("|6 (file line 4) - Title number · expected: 6"
                                                 "|6 (file line 4) - STOPPED BEFORE END OF FILE");
}

void tst_SubRipReader::verifyNumber()
{
    QFETCH(QString, line);
    QFETCH(int, running);
    QFETCH(int, result);
    QFETCH(QString, problems);
    SubRipReader reader;
    QCOMPARE(reader.verifyNumber(4, line, running), result);
    QCOMPARE(reader.problems(), problems);
}

// The result is false only for the two faults that stop the read, an empty line and a wrong
// length. The others are listed with true, and in each faulty case the previous time out stays at
// 1000.
void tst_SubRipReader::verifyTimeCode_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("problem"); // after "|2 (file line 7) - Timecode · "
    QTest::addColumn<int>("previous"); // iPrev afterwards, having been 1000

    const QString hours = u8("wrong hours format");
    const QString colon = u8("wrong separator, expected ':'");
    const QString minutes = u8("wrong minutes format");
    const QString seconds = u8("wrong seconds format");
    const QString comma = u8("wrong separator, expected ','");
    const QString millis = u8("wrong milliseconds format");
    const QString arrow = u8("wrong 'time in' - 'time out' separator, expected ' --> '");

    // A time is held as the number its digits form, so 00:00:03,000 becomes 3000.
    QTest::newRow("good") << u8("00:00:02,000 --> 00:00:03,000") << true << QString() << 3000;
    // Starting exactly at the previous time out is allowed, while a time in equal to its own time
    // out, further down, is not.
    QTest::newRow("good, starting at the previous time out")
        << u8("00:00:01,000 --> 00:00:03,000") << true << QString() << 3000;
    QTest::newRow("empty") << QString() << false << u8("unexpected empty line") << 1000;
    QTest::newRow("28 characters") << u8("00:01:10,680 -> 00:01:12,477") << false
                                   << u8("wrong length (should be 29 char.)") << 1000;
    QTest::newRow("30 characters") << u8("00:01:10,680 --> 00:01:12,4770") << false
                                   << u8("wrong length (should be 29 char.)") << 1000;
    // The same text serves the time in and the time out, so an entry does not tell which of them
    // is wrong.
    QTest::newRow("hours in") << u8("0a:00:02,000 --> 00:00:03,000") << true << hours << 1000;
    QTest::newRow("hours out") << u8("00:00:02,000 --> 0a:00:03,000") << true << hours << 1000;
    QTest::newRow("non-ASCII digit")
        << u8("0٣:00:02,000 --> 00:00:03,000") << true << hours << 1000;
    QTest::newRow("first colon") << u8("00-00:02,000 --> 00:00:03,000") << true << colon << 1000;
    QTest::newRow("first colon out")
        << u8("00:00:02,000 --> 00-00:03,000") << true << colon << 1000;
    QTest::newRow("minutes") << u8("00:0x:02,000 --> 00:00:03,000") << true << minutes << 1000;
    QTest::newRow("second colon") << u8("00:00.02,000 --> 00:00:03,000") << true << colon << 1000;
    QTest::newRow("seconds") << u8("00:00:02,000 --> 00:00:0 ,000") << true << seconds << 1000;
    QTest::newRow("comma") << u8("00:00:02,000 --> 00:00:03.000") << true << comma << 1000;
    QTest::newRow("milliseconds") << u8("00:00:02,00x --> 00:00:03,000") << true << millis << 1000;
    QTest::newRow("arrow") << u8("00:00:02,000 ==> 00:00:03,000") << true << arrow << 1000;
    // Checking goes from left to right and ends at the first fault; the bad minutes, seconds,
    // milliseconds and arrow are not listed.
    QTest::newRow("only the first fault")
        << u8("0a:0b:0c,0dx ==> 00:00:03,000") << true << hours << 1000;
    QTest::newRow("time in equals time out")
        << u8("00:00:03,000 --> 00:00:03,000") << true << u8("time in >= time out") << 1000;
    QTest::newRow("time in after time out")
        << u8("00:00:04,000 --> 00:00:03,000") << true << u8("time in >= time out") << 1000;
    QTest::newRow("time in before previous time out")
        << u8("00:00:00,500 --> 00:00:03,000") << true << u8("time in < previous time out") << 1000;
    // The digits give 59999 and 100000, so the order holds although the two times are only a
    // millisecond apart. The numbers serve for comparing, not for working out durations.
    QTest::newRow("minutes beyond 59 compare as digits")
        << u8("00:00:59,999 --> 00:01:00,000") << true << QString() << 100000;
}

void tst_SubRipReader::verifyTimeCode()
{
    QFETCH(QString, line);
    QFETCH(bool, result);
    QFETCH(QString, problem);
    QFETCH(int, previous);

    SubRipReader reader;
    // Sets the previous time out to 1000, the starting point of all rows in the table, without
    // listing anything.
    QVERIFY(reader.verifyTimeCode(3, u8("00:00:00,000 --> 00:00:01,000"), 1));
    QCOMPARE(reader.previousTimeOut(), 1000);
    // Passed as title 2 because title 1 starts the time order afresh, and the row with a time in
    // before the previous time out would then list nothing.
    QCOMPARE(reader.verifyTimeCode(7, line, 2), result);
    QString expected;
    if (!problem.isEmpty())
        expected = u8("|2 (file line 7) - Timecode · ") + problem;
    if (!result)
        expected += u8("|2 (file line 7) - STOPPED BEFORE END OF FILE");
    QCOMPARE(reader.problems(), expected);
    QCOMPARE(reader.previousTimeOut(), previous);
}

void tst_SubRipReader::verifyText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("problems");

    // The position counts from 1 and is filled in for each row.
    const QString nonPrint = u8("|4 (file line 9) - Text line · non-printable character (at %1)");
    QTest::newRow("plain") << u8("Hello there") << QString();
    QTest::newRow("empty") << QString() << QString();
    // These take 198 bytes in UTF-8, so the limit applies to characters, not bytes.
    QTest::newRow("99 characters") << QString(99, u'é') << QString();
    QTest::newRow("100 characters")
        << QString(100, u'x') << u8("|4 (file line 9) - Text line · line length > 99 char.");
    // A line gets at most one entry, and the length is checked before the characters.
    QTest::newRow("long line with a control character: only the length")
        << QString(100, u'\u0001') << u8("|4 (file line 9) - Text line · line length > 99 char.");
    QTest::newRow("control character") << u8("ab\u0007cd") << nonPrint.arg(3);
    QTest::newRow("control character first") << u8("\u001Bab") << nonPrint.arg(1);
    QTest::newRow("only the first is reported") << u8("a\u0001b\u0002") << nonPrint.arg(2);
    QTest::newRow("C1 control character") << u8("It\u0092s") << nonPrint.arg(3);
    QTest::newRow("unassigned code point") << u8("a\u0378b") << nonPrint.arg(2);
    QTest::newRow("no-break space and symbols") << u8("a\u00A0b € ♪ ·") << QString();
    // Each emoji is two UTF-16 units, which must be judged together; either half alone is not
    // printable, as the lone surrogate rows show.
    QTest::newRow("emoji outside the basic plane") << u8("😀 🎭") << QString();
    QTest::newRow("CJK extension B") << u8("\U00020000") << QString();
    // The emoji fills positions 1 and 2, so the control character is at 3 and not at 2.
    QTest::newRow("position counted in UTF-16 units after an emoji")
        << u8("😀\u0007") << nonPrint.arg(3);
    // Made from a QChar, since valid UTF-8 cannot hold half a surrogate pair.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u8("ab") << nonPrint.arg(1);
    QTest::newRow("lone low surrogate") << u8("ab") + QString(QChar(0xDE00)) << nonPrint.arg(3);
    QTest::newRow("unassigned plane-1 point") << u8("x\U0001FFFE") << nonPrint.arg(2);
}

void tst_SubRipReader::verifyText()
{
    QFETCH(QString, line);
    QFETCH(QString, problems);
    SubRipReader reader;
    // True in every row, also where a problem is listed: faults in the text do not stop the read.
    QVERIFY(reader.verifyText(9, line, 4));
    QCOMPARE(reader.problems(), problems);
}

// The good line is checked first and leaves the list empty, so the two entries compared afterwards
// come from the second call alone.
void tst_SubRipReader::verifyClosingLine()
{
    SubRipReader reader;
    QVERIFY(reader.verifyClosingLine(11, QString(), 3));
    QCOMPARE(reader.problems(), QString());
    QVERIFY(!reader.verifyClosingLine(11, u8("4"), 3));
    QCOMPARE(reader.problems(), u8("|3 (file line 11) - Line break not found, empty line expected"
                                   "|3 (file line 11) - STOPPED BEFORE END OF FILE"));
}

void tst_SubRipReader::problemTexts_useMiddleDot()
{
    const QString text = subRipProblemText(SubRipProblem::TimeCodeHours);
    QCOMPARE(text.count(QChar(0x00B7)), 1);
    // %1 and %2 take the title number and the file line later on. The dot is written as an escape
    // so that this comparison does not hang on a typed character.
    QCOMPARE(text, u8("%1 (file line %2) - Timecode \u00B7 wrong hours format"));
    QVERIFY(isCriticalSubRipProblem(SubRipProblem::ClosingLineMissing));
    QVERIFY(!isCriticalSubRipProblem(SubRipProblem::TimeInBeforePrevious));
}

void tst_SubRipReader::previousTimeOut_freshForEveryFile()
{
    SubRipReader reader;
    GridSink first;
    // Numbered 5, and the next file 7, because a title 1 would reset the previous time out by
    // itself and hide a value left over from the first file. 00:20:00,000 gives 2000000; were it
    // kept, the second file's 1000 would be listed as too early.
    readBytes(reader, block(5, "00:10:00,000 --> 00:20:00,000", "late"), first);
    QCOMPARE(reader.previousTimeOut(), 2000000);

    GridSink second;
    const SubRipOutcome outcome =
        readBytes(reader, block(7, "00:00:01,000 --> 00:00:02,000", "early"), second);
    QCOMPARE(outcome.problems, QString());
    QCOMPARE(reader.previousTimeOut(), 2000);
}

void tst_SubRipReader::previousTimeOut_resetAtTitleOne()
{
    // A file that starts its numbering again at 1 starts its time order again too.
    GridSink sink;
    SubRipReader reader;
    const SubRipOutcome outcome = readBytes(reader,
                                            block(1, "00:00:05,000 --> 00:00:06,000", "A") + '\n'
                                                + block(1, "00:00:01,000 --> 00:00:02,000", "B"),
                                            sink);
    QCOMPARE(outcome.problems, u8("|2 (file line 5) - Title number · read: 1, expected: 2"));
}

void tst_SubRipReader::normaliser_freshForEveryFile()
{
    SubRipReader reader;
    GridSink first;
    // Leaves a bold tag open at the end of the file. Carried over, it would turn the next file's
    // text into "<b>plain</b>".
    readBytes(reader, block(1, tc1, "<b>open bold"), first);
    QCOMPARE(first.rows.at(0).lines[0], u8("<b>open bold</b>"));
    GridSink second;
    readBytes(reader, block(1, tc1, "plain"), second);
    QCOMPARE(second.rows.at(0).lines[0], u8("plain"));
}

void tst_SubRipReader::sinkRefusal_stopsInTheMiddle()
{
    SubRipReader reader;
    GridSink sink;
    sink.refuseRow = 2;
    const SubRipOutcome outcome = readBytes(reader, correctFile(), sink);
    // A refusal is kept apart from a critical stop and adds nothing to the problem list. The
    // refused title counts as a row, and title 3 is not handed over.
    QVERIFY(outcome.stoppedBySink);
    QVERIFY(!outcome.stoppedCritical);
    QCOMPARE(outcome.rows, 2);
    QCOMPARE(int(sink.rows.size()), 2);
    QCOMPARE(outcome.lastTimeOut, QString());
    QCOMPARE(outcome.problems, QString());
}

void tst_SubRipReader::sinkRefusal_atTheLastTitle()
{
    SubRipReader reader;
    GridSink sink;
    // With the last title refused, the row count equals that of a full read; stoppedBySink and the
    // empty last time out tell the two apart.
    sink.refuseRow = 3;
    const SubRipOutcome outcome = readBytes(reader, correctFile(), sink);
    QVERIFY(outcome.stoppedBySink);
    QCOMPARE(outcome.rows, 3);
    QCOMPARE(outcome.lastTimeOut, QString());
}

void tst_SubRipReader::sinkProblems_keepFileOrder()
{
    SubRipReader reader;
    GridSink sink;
    // The grid side lists a line too wide while the title is stored.
    sink.onTitle = [&reader](const TitleRow &title) {
        if (title.lines[0].startsWith(u8("wide")))
            reader.appendProblem(QStringLiteral("|%1 - Line is too wide").arg(title.readerLine));
    };
    const QByteArray file = block(1, tc1, "wide\x01") + '\n' + block(4, tc2, "B");
    const SubRipOutcome outcome = readBytes(reader, file, sink);
    QCOMPARE(outcome.problems, u8("|1 (file line 3) - Text line · non-printable character (at 5)"
                                  "|1 - Line is too wide"
                                  "|2 (file line 5) - Title number · read: 4, expected: 2"));
}

void tst_SubRipReader::measuring_lastTitleWithoutTags()
{
    SubRipReader reader;
    GridSink sink;
    // Only the last title has gridWidthWithoutTags set. Known tags are left out of the measured
    // text, but <x> is not one and stays; the stored line keeps them all and loses just its
    // leading blank.
    readBytes(reader, block(1, tc1, "<i>one</i>") + '\n' + block(2, tc2, " <b>two</b> <x>"), sink);
    QCOMPARE(int(sink.rows.size()), 2);
    const TitleRow &first = sink.rows[0];
    QVERIFY(!first.gridWidthWithoutTags);
    QCOMPARE(first.readerLine, 1);
    QCOMPARE(first.measured[0], u8("one"));
    QCOMPARE(first.measured[1], QString());
    // All four are true although the title has one line of text. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    QCOMPARE(first.present, (std::array<bool, 4> {true, true, true, true}));
    const TitleRow &last = sink.rows[1];
    QVERIFY(last.gridWidthWithoutTags);
    QCOMPARE(last.readerLine, 2);
    QCOMPARE(last.lines[0], u8("<b>two</b> <x>"));
    QCOMPARE(last.measured[0], u8("two <x>"));
}

void tst_SubRipReader::progress_reportsEveryFileLine()
{
    SubRipReader reader;
    QList<int> lines;
    reader.setProgress([&lines](int line) { lines << line; });
    GridSink sink;
    readBytes(reader, correctFile(), sink);
    QList<int> expected;
    // Empty lines are reported as well, and each line once, in rising order.
    for (int i = 1; i <= 12; ++i)
        expected << i;
    QCOMPARE(lines, expected);
}

void tst_SubRipReader::unreadableDevice_reportsError()
{
    // The folder does not exist, so opening fails. The outcome then carries an error text and no
    // rows, while the line count still has its minimum of 1.
    QFile missing(u8("no-such-folder/no-such-file.srt"));
    SubRipReader reader;
    GridSink sink;
    const SubRipOutcome outcome = reader.read(missing, sink);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(outcome.rows, 0);
    QCOMPARE(outcome.lineCount, 1);
}

// Runs the tests without creating an application object, as none of them needs an event loop. The
// moc output has to be included below because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_APPLESS_MAIN(tst_SubRipReader)
#include "tst_subripreader.moc"
