/*
 * Feeds byte arrays and small temporary files to the text reader and the file reader, and compares
 * the titles, counts, error texts and problem lists that come back. A sink collects the titles as
 * they are handed over, so a test can also stop the reading or call back into the reader while it
 * runs. The text tests read from memory; the file tests go through a path, where a file is first
 * accepted or refused, then announced with its line count, then read. The last test checks that
 * lines counted from raw bytes agree with lines counted from decoded text, since the acceptance
 * limits rest on such counts.
 */
#include "../app/FifoWatch.h"
#include "TextLines.h"
#include "TextReader.h"
#include "TitleFileReader.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Keeps every title; refuses the title with the row number stopAt.
class RecordingSink : public TitleSink
{
public:
    std::vector<TitleRow> rows;
    // Rows are numbered from 1, so -1 matches no title and the sink accepts everything by default.
    int stopAt = -1;
    // Runs in the middle of a reading, once the title is stored but before the reader gets its
    // answer.
    std::function<void(const TitleRow &)> onTitle;
    bool addTitle(const TitleRow &title) override
    {
        // Stored before the answer is given, so a refused title is still in rows: with stopAt 2
        // the list ends with title 2.
        rows.push_back(title);
        if (onTitle)
            onTitle(title);
        return title.row != stopAt;
    }
};

// Flattens a title for comparison. An absent piece becomes "-" and a present but empty one stays
// "", which lines[] alone might not tell apart.
QStringList cells(const TitleRow &row)
{
    QStringList out;
    for (int k = 0; k < 4; ++k)
        out << (row.present[k] ? row.lines[k] : QStringLiteral("-"));
    return out;
}

// Reads with a new reader on each call, so no state passes from one test row to the next. The
// buffer is handed over unopened; read() sees to that.
TextReadOutcome readBytes(const QByteArray &bytes, RecordingSink &sink)
{
    // QBuffer wants a pointer to an array it may change, so it gets a local copy, which lives as
    // long as the buffer does.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    TextReader reader;
    return reader.read(buffer, sink);
}

// Hands out its bytes one to three at a time, so that every place a piece of a file can
// end at is met: inside a byte-order mark, inside a UTF-16 or UTF-32 unit, between CR and LF.
class TricklingDevice : public QIODevice
{
public:
    // Keeps its own copy of the bytes, so the device does not depend on the caller's array.
    explicit TricklingDevice(const QByteArray &bytes) : m_bytes(bytes) { }
    // As a sequential device it cannot be seeked, so a caller has to take the bytes in order and
    // keep its own state between pieces.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The piece size follows from the offset. With enough room, offset 0 gives 1 byte, offset
        // 1 gives 2, offset 3 gives 1 and offset 4 gives 2, so pieces end at 1, 3, 4 and 6. The
        // last term cuts the final piece to what is left and gives 0 at the end.
        const qint64 n = std::min<qint64>({maxSize, 1 + m_at % 3, m_bytes.size() - m_at});
        std::copy_n(m_bytes.constData() + m_at, n, data);
        m_at += n;
        return n;
    }
    // QIODevice requires this override; -1 reports failure, as the device is only read from.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

// A SubRip file of `titles` titles of the given text lines, each closed by an empty line.
QByteArray subRipTitles(int titles, const QByteArray &text)
{
    QByteArray out;
    // A number of up to 7 digits, the 31 bytes of the time code line with both its line feeds, and
    // the closing line feed make 39 bytes, so 40 a title plus the text avoids growing the array in
    // files of a million titles.
    out.reserve(qsizetype(titles) * (40 + text.size()));
    for (int t = 1; t <= titles; ++t)
        out += QByteArray::number(t) + "\n00:00:01,000 --> 00:00:02,000\n" + text + '\n';
    return out;
}

// Returns the path so that a call can stand inside another expression. The file is closed when f
// goes out of scope, so its bytes are written out before the caller uses the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // QVERIFY returns without a value and so cannot be used in a function that returns a string; a
    // failed write ends the whole test program instead.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Copies the 16-bit units as they lie in memory, two bytes each, so the result is little-endian on
// a little-endian machine. Callers that want no byte-order mark cut it off with mid(2).
QByteArray utf16le(const QString &text)
{
    return QByteArray("\xFF\xFE")
           + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table of rows.
class tst_TextReader : public QObject
{
    Q_OBJECT
private slots:
    void titles_data();
    void titles();
    void measuredTextIsPieceAsReadWithoutTags();
    void sinkStopsReading();
    void normaliserStartsFreshForEveryReading();
    void progressCountsFileLines();
    void unreadableDevice();
    void dispatchByExtension_data();
    void dispatchByExtension();
    void missingFileIsAnError();
    void sinkProblemJoinsSubRipListInOrder();
    void encodingEntryOpensTheList_data();
    void encodingEntryOpensTheList();
    void refusedBeforeAnythingIsRead_data();
    void refusedBeforeAnythingIsRead();
    void acceptedUpToTheLimits_data();
    void acceptedUpToTheLimits();
    void fileLinesCountedAsTheReaderCountsThem_data();
    void fileLinesCountedAsTheReaderCountsThem();
};

// Each title is listed as its four cells; "-" marks a position without a piece.
void tst_TextReader::titles_data()
{
    // Column names and types have to match the QFETCH calls in titles(). The lineCount column
    // holds the largest number of pieces in one title, at least 1 and at most 4.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("problems");

    // The empty line in the middle is a title with one empty piece, not a gap, and the last line
    // counts although no line end follows it.
    QTest::newRow("three lines with an empty title")
        << QByteArray("X\\Y\n\nZ")
        << QList<QStringList> {{"X", "Y", "-", "-"}, {"", "-", "-", "-"}, {"Z", "-", "-", "-"}} << 2
        << QString();
    // The fifth piece goes without an entry in the problem list, and the line count stops at 4.
    QTest::newRow("fifth piece dropped")
        << QByteArray("a\\b\\c\\d\\e\n") << QList<QStringList> {{"a", "b", "c", "d"}} << 4
        << QString();
    QTest::newRow("empty pieces kept")
        << QByteArray("a\\\\b\\") << QList<QStringList> {{"a", "", "b", ""}} << 4 << QString();
    // A tag left open is closed at the end of its piece and opened again in the next, even across
    // a line end, so each piece stands alone. After the closing tag, "plain" comes through bare.
    QTest::newRow("italic carried across lines and titles")
        << QByteArray("<i>Hello\\World\nAgain</i>\nplain")
        << QList<QStringList> {{"<i>Hello</i>", "<i>World</i>", "-", "-"},
                               {"<i>Again</i>", "-", "-", "-"},
                               {"plain", "-", "-", "-"}}
        << 2 << QString();
    // Pins the order of the added tags: bold is closed before italic, and italic is opened again
    // before bold.
    QTest::newRow("bold and italic opened together")
        << QByteArray("<b><i>x\ny")
        << QList<QStringList> {{"<b><i>x</b></i>", "-", "-", "-"},
                               {"<i><b>y</b></i>", "-", "-", "-"}}
        << 1 << QString();
    // Runs of blanks inside a piece shrink to one and the blanks just inside the brackets go, so "
    // ( d ) " becomes "(d)".
    QTest::newRow("line trimmed before splitting, pieces normalised")
        << QByteArray("  a  \\  b  c  \\ ( d ) ") << QList<QStringList> {{"a", "b c", "(d)", "-"}}
        << 3 << QString();
    QTest::newRow("CR LF line ends and trailing CR")
        << QByteArray("a\\b\r\nc\r")
        << QList<QStringList> {{"a", "b", "-", "-"}, {"c", "-", "-", "-"}} << 2 << QString();
    // A lone E9 byte at the end is not valid UTF-8, so the encoding has to be guessed, and the
    // guess is reported with the file line it was made on.
    QTest::newRow("Latin1 decoded, the guess listed")
        << QByteArray("caf\xE9")
        << QList<QStringList> {{QStringLiteral("caf\u00E9"), "-", "-", "-"}} << 1
        << QStringLiteral("|File line 1 - Encoding \u00B7 read as windows-1252 (guessed)");
    // The length is passed because the data holds NUL bytes, at the first of which the plain
    // constructor would stop. The second line feed ends an empty title.
    QTest::newRow("UTF-16 LE with its mark")
        << QByteArray("\xFF\xFE\x1F\x04\x40\x04\\\0!\0\n\0\n\0", 14)
        << QList<QStringList> {{QStringLiteral("\u041F\u0440"), "!", "-", "-"}, {"", "-", "-", "-"}}
        << 2 << QString();
    QTest::newRow("CR LF, LF and lone CR ends make three titles")
        << QByteArray("Bonsoir\\tous\r\nA demain\rAdieu\r\n")
        << QList<QStringList> {{"Bonsoir", "tous", "-", "-"},
                               {"A demain", "-", "-", "-"},
                               {"Adieu", "-", "-", "-"}}
        << 2 << QString();
    // Without a mark the CR and LF units still form one line end, giving two titles and not three.
    QTest::newRow("UTF-16 without a mark, the guess listed")
        << QByteArray("\x1F\x04\x40\x04\\\0!\0\r\0\n\0B\0y\0e\0", 18)
        << QList<QStringList> {{QStringLiteral("\u041F\u0440"), "!", "-", "-"},
                               {"Bye", "-", "-", "-"}}
        << 2 << QStringLiteral("|File line 1 - Encoding \u00B7 read as UTF-16LE (guessed)");
    QTest::newRow("CR-only line ends")
        << QByteArray("a\\b\rc\r")
        << QList<QStringList> {{"a", "b", "-", "-"}, {"c", "-", "-", "-"}} << 2 << QString();
    // The mark is taken off before the text is split, or it would show up at the start of the
    // first title.
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC 5")
        << QList<QStringList> {{QStringLiteral("\u20AC 5"), "-", "-", "-"}} << 1 << QString();
    // No title at all, yet the line count still starts at 1.
    QTest::newRow("empty file") << QByteArray() << QList<QStringList> {} << 1 << QString();
    QTest::newRow("single line end is one empty title")
        << QByteArray("\n") << QList<QStringList> {{"", "-", "-", "-"}} << 1 << QString();
    QTest::newRow("NUL bytes do not end a line")
        << QByteArray("a\0b", 3)
        << QList<QStringList> {{QString::fromLatin1("a\0b", 3), "-", "-", "-"}} << 1 << QString();
}

// Besides the cells, checks what holds for every row of the table: numbering from 1, no time
// codes, no error and no early stop.
void tst_TextReader::titles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, expected);
    QFETCH(int, lineCount);
    QFETCH(QString, problems);
    RecordingSink sink;
    const TextReadOutcome outcome = readBytes(bytes, sink);
    QList<QStringList> got;
    for (int i = 0; i < int(sink.rows.size()); ++i) {
        QCOMPARE(sink.rows[i].row, i + 1);
        // In a text file each line is one title, so the reader's line number and the title number
        // run together.
        QCOMPARE(sink.rows[i].readerLine, i + 1);
        QVERIFY(sink.rows[i].timeIn.isEmpty() && sink.rows[i].timeOut.isEmpty());
        got << cells(sink.rows[i]);
    }
    QCOMPARE(got, expected);
    QCOMPARE(outcome.rows, int(expected.size()));
    QCOMPARE(outcome.lineCount, lineCount);
    QVERIFY(outcome.error.isEmpty());
    QVERIFY(!outcome.stoppedBySink);
    QVERIFY(!outcome.stoppedCritical);
    QCOMPARE(outcome.problems, problems);
}

// The measured text and the stored text differ on purpose: the measured one keeps the double blank
// in "Hello  there" and has no tags, while lines[] holds the normalised piece with its tags.
void tst_TextReader::measuredTextIsPieceAsReadWithoutTags()
{
    RecordingSink sink;
    readBytes("<i>Hello  there\\ <b>World</b> \nAgain</i>", sink);
    QCOMPARE(sink.rows[0].measured[0], QStringLiteral("Hello  there"));
    QCOMPARE(sink.rows[0].measured[1], QStringLiteral("World"));
    // The opening tag here was added by the reader, carried over from the first file line, and it
    // must not reach the measured text below.
    QCOMPARE(sink.rows[1].lines[0], QStringLiteral("<i>Again</i>"));
    QCOMPARE(sink.rows[1].measured[0], QStringLiteral("Again"));
    QVERIFY(!sink.rows[0].gridWidthWithoutTags);
}

// The refused title counts as read, so both the sink and the outcome report 2, and the third line
// never arrives.
void tst_TextReader::sinkStopsReading()
{
    RecordingSink sink;
    sink.stopAt = 2;
    const TextReadOutcome outcome = readBytes("a\nb\nc\\d\\e\n", sink);
    QCOMPARE(int(sink.rows.size()), 2);
    QCOMPARE(outcome.rows, 2);
    QVERIFY(outcome.stoppedBySink);
}

// One reader reads twice into one sink. If the open bold tag of the first reading survived, the
// second title would come out wrapped in bold tags.
void tst_TextReader::normaliserStartsFreshForEveryReading()
{
    QByteArray first("<b>open");
    QByteArray second("plain");
    QBuffer a(&first);
    QBuffer b(&second);
    RecordingSink sink;
    TextReader reader;
    reader.read(a, sink);
    reader.read(b, sink);
    QCOMPARE(sink.rows.back().lines[0], QStringLiteral("plain"));
}

// The callback gets the number of each file line, counted from 1; the empty line counts, and CR LF
// counts once.
void tst_TextReader::progressCountsFileLines()
{
    QByteArray bytes("a\n\nb\r\n");
    QBuffer buffer(&bytes);
    QList<int> seen;
    TextReader reader;
    reader.setProgress([&](int line) { seen << line; });
    RecordingSink sink;
    reader.read(buffer, sink);
    // The extra brackets keep the commas of the list from being taken as separate macro arguments.
    QCOMPARE(seen, (QList<int> {1, 2, 3}));
}

// The device cannot be opened because its folder does not exist; the failure comes back in the
// error text, with no title handed over.
void tst_TextReader::unreadableDevice()
{
    QFile missing(QStringLiteral("/nonexistent-folder/none.txt"));
    RecordingSink sink;
    TextReader reader;
    const TextReadOutcome outcome = reader.read(missing, sink);
    QVERIFY(!outcome.error.isEmpty());
    QCOMPARE(outcome.rows, 0);
    QVERIFY(sink.rows.empty());
}

void tst_TextReader::dispatchByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("subRip");
    QTest::newRow("txt") << "show.txt" << false;
    QTest::newRow("TXT in capitals") << "show.TXT" << false;
    QTest::newRow("no extension") << "show" << false;
    QTest::newRow("srt") << "show.srt" << true;
    QTest::newRow("Srt") << "show.Srt" << true;
    QTest::newRow("SRT") << "show.SRT" << true;
    // Only the last extension decides, so this is a text file; the row below shows that the dot is
    // needed too.
    QTest::newRow("srt before another extension") << "show.srt.txt" << false;
    QTest::newRow("name srt without dot") << "srt" << false;
}

// Checks the decision twice: as a plain question about the path, then by the effect it has on the
// same bytes.
void tst_TextReader::dispatchByExtension()
{
    QFETCH(QString, name);
    QFETCH(bool, subRip);
    QCOMPARE(TitleFileReader::isSubRipPath(name), subRip);

    // The same bytes read as one text title, or as one SubRip title with times.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    // Closed before reading, so that no bytes are still waiting in the write buffer.
    f.close();

    RecordingSink sink;
    TitleFileReader reader;
    // Stays at -1 if the callback is never called, which no real line count could hide.
    int startedLines = -1;
    reader.setStarted([&](int lines, const DecodedText &) { startedLines = lines; });
    const TitleFileOutcome outcome = reader.read(path, sink);
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(outcome.subRip, subRip);
    QCOMPARE(startedLines, 3);
    QCOMPARE(outcome.fileLines, 3);
    // As text the three lines are three titles; as SubRip they are the number, time code and text
    // of a single one.
    QCOMPARE(outcome.rows, subRip ? 1 : 3);
    QCOMPARE(sink.rows[0].timeIn, subRip ? QStringLiteral("00:00:01,000") : QString());
}

// The start callback must stay silent when nothing can be read, so a caller can take it as a sign
// that titles may follow.
void tst_TextReader::missingFileIsAnError()
{
    QTemporaryDir dir;
    RecordingSink sink;
    TitleFileReader reader;
    bool started = false;
    reader.setStarted([&](int, const DecodedText &) { started = true; });
    const TitleFileOutcome outcome = reader.read(dir.filePath(QStringLiteral("none.txt")), sink);
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(!started);
    QVERIFY(sink.rows.empty());
    // A folder is no title file either.
    QVERIFY(!reader.read(dir.path(), sink).error.isEmpty());
}

// An entry added by the sink during a reading has to land between the reader's own entries in the
// order of events, not before or after them all.
void tst_TextReader::sinkProblemJoinsSubRipListInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.srt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The first title is stored when the second number line is read, before the
    // second title's time code problem is found.
    f.write("1\n00:00:01,000 --> 00:00:02,000\nWide\n\n"
            "2\n00:00:03.000 --> 00:00:04,000\nB\n");
    f.close();
    TitleFileReader reader;
    RecordingSink sink;
    // The lambda calls the same reader whose read() is still running, so appendProblem() must work
    // in the middle of a reading.
    sink.onTitle = [&](const TitleRow &t) {
        if (t.row == 1)
            reader.appendProblem(QStringLiteral("|1 - Line is too wide"));
    };
    const TitleFileOutcome outcome = reader.read(path, sink);
    // Only the start is compared: the second entry's wording is checked in the encoding test.
    QVERIFY(outcome.problems.startsWith(QStringLiteral("|1 - Line is too wide|2 (file line 6)")));
}

void tst_TextReader::encodingEntryOpensTheList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problems");
    // KOI8-R Russian with a wide first title and a time code problem in the second.
    QTest::newRow("SubRip") << "show.srt"
                            << QStringLiteral("|3: KOI8-R|1 - Line is too wide"
                                              "|2 (file line 6) - Timecode \u00B7 wrong separator, "
                                              "expected ','");
    // Read as text, the time code line is an ordinary title, so only the encoding and the sink add
    // entries.
    QTest::newRow("text") << "show.txt" << QStringLiteral("|3: KOI8-R|1 - Line is too wide");
}

// The encoding is known before the first title is handed over, so its entry has to come ahead of
// the one the sink adds on title 1.
void tst_TextReader::encodingEntryOpensTheList()
{
    QFETCH(QString, name);
    QFETCH(QString, problems);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QStringEncoder koi8("KOI8-R");
    f.write(koi8.encode(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n"
                                       "\u0414\u043E\u0431\u0440\u044B\u0439 "
                                       "\u0432\u0435\u0447\u0435\u0440.\n\n"
                                       "2\n00:00:03.000 --> 00:00:04,000\n"
                                       "\u0413\u0434\u0435 \u043C\u043E\u0439 "
                                       "\u0431\u0440\u0430\u0442?\n")));
    f.close();

    TitleFileReader reader;
    EncodingProblemTexts texts;
    texts.guessed = QStringLiteral("%1: %2");
    reader.setEncodingTexts(texts);
    QString startedName;
    reader.setStarted([&](int, const DecodedText &decoded) { startedName = decoded.name; });
    RecordingSink sink;
    sink.onTitle = [&](const TitleRow &t) {
        if (t.row == 1)
            reader.appendProblem(QStringLiteral("|1 - Line is too wide"));
    };
    const TitleFileOutcome outcome = reader.read(path, sink);
    QCOMPARE(outcome.problems, problems);
    QCOMPARE(outcome.encoding, TextEncoding::CodePage);
    QCOMPARE(outcome.encodingName, QStringLiteral("KOI8-R"));
    QCOMPARE(startedName, QStringLiteral("KOI8-R"));
    // The last file line is a title of its own in the text file and the first text line of title 2
    // in the SubRip file, so one check serves both.
    QCOMPARE(sink.rows.back().lines[0], QStringLiteral("\u0413\u0434\u0435 \u043C\u043E\u0439 "
                                                       "\u0431\u0440\u0430\u0442?"));
}

// Paths no show is read from: refused with their reason before the file is opened or
// read, so that a pipe never blocks, a device is never read without end and a huge file
// never fills the memory.
void tst_TextReader::refusedBeforeAnythingIsRead_data()
{
    // The kind either names a set-up step in the test or, for the two device rows, is itself the
    // path to read.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << "fifo"
                                << "Not a regular file (a device, a pipe or a socket)";
    QTest::newRow("endless zeros") << "/dev/zero"
                                   << "Not a regular file (a device, a pipe or a socket)";
    QTest::newRow("endless noise") << "/dev/urandom"
                                   << "Not a regular file (a device, a pipe or a socket)";
    QTest::newRow("folder") << "folder"
                            << "A folder, not a title file";
    QTest::newRow("sparse file of 300 MB") << "sparse"
                                           << "Too large for a title file: 300 MB (at most 256 MB)";
    QTest::newRow("a million and one text lines")
        << "lines.txt"
        << "Too many titles for a title file: 1000001 (a show holds at most 1000000 titles)";
    QTest::newRow("a million and one SubRip titles")
        << "titles.srt"
        << "Too many titles for a title file: 1000001 (a show holds at most 1000000 titles)";
    QTest::newRow("a million and one UTF-16 lines")
        << "utf16.txt"
        << "Too many titles for a title file: 1000001 (a show holds at most 1000000 titles)";
    QTest::newRow("a million and one UTF-16 lines without a mark")
        << "unmarked.txt"
        << "Too many titles for a title file: 1000001 (a show holds at most 1000000 titles)";
    QTest::newRow("missing") << "missing.txt"
                             << "No such file or directory";
}

void tst_TextReader::refusedBeforeAnythingIsRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Made only for the pipe row, but declared out here because it is asked at the very end
    // whether the pipe was opened.
    std::unique_ptr<FifoWatch> fifo;
    QString path = kind;
    if (kind == u"fifo") {
        fifo = std::make_unique<FifoWatch>(dir.filePath(QStringLiteral("show.srt")));
        QVERIFY(fifo->made());
        path = fifo->path();
    } else if (kind == u"folder") {
        // The folder bears a title file's name, so the refusal cannot come from the extension.
        path = dir.filePath(QStringLiteral("show.srt"));
        QVERIFY(QDir().mkdir(path));
    } else if (kind == u"sparse") {
        path = dir.filePath(QStringLiteral("show.srt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(300) * 1024 * 1024)); // holes: no disk, no time
    } else if (kind == u"lines.txt") {
        path = writeFile(dir, kind, QByteArray(1000001, '\n'));
    } else if (kind == u"titles.srt") {
        path = writeFile(dir, kind, subRipTitles(1000001, ""));
    } else if (kind == u"utf16.txt") {
        // A million line feeds and then one character: the last line has no end but still counts,
        // which makes 1000001.
        path = writeFile(dir, kind, utf16le(QStringLiteral("\n").repeated(1000000) + u'x'));
    } else if (kind == u"unmarked.txt") {
        // Cutting off the two mark bytes leaves the encoding to be recognised from the content,
        // and every line end is now CR LF, which must count once.
        path =
            writeFile(dir, kind, utf16le(QStringLiteral("x\r\n").repeated(1000000) + u'x').mid(2));
    } else if (kind == u"missing.txt") {
        path = dir.filePath(kind);
    }

    // The reason must be the same whether it is asked for beforehand or met by read().
    QCOMPARE(TitleFileReader::refusal(path), reason);
    TitleFileReader reader;
    bool started = false;
    reader.setStarted([&](int, const DecodedText &) { started = true; });
    RecordingSink sink;
    const TitleFileOutcome outcome = reader.read(path, sink);
    QCOMPARE(outcome.error, reason);
    QVERIFY(!started);
    QVERIFY(sink.rows.empty());
    // Checked after both calls, so neither the question nor the reading may have opened the pipe.
    if (fifo)
        QVERIFY2(!fifo->opened(), "the pipe was opened");
}

// The limits are what no show reaches, not less: a file at them is read.
void tst_TextReader::acceptedUpToTheLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a million text lines") << "show.txt" << QByteArray(1000000, '\n');
    // A SubRip title without text takes three lines: number, time code and closing line. Three
    // million lines are thus the least a million titles need.
    QTest::newRow("room for a million SubRip titles") << "show.srt" << QByteArray(3000000, '\n');
    // Lines enough for more, titles not: each is counted.
    QTest::newRow("750,001 one-line SubRip titles") << "show.srt" << subRipTitles(750001, "Ah\n");
    QTest::newRow("a million SubRip titles") << "show.srt" << subRipTitles(1000000, "");
    QTest::newRow("empty lines after a critical problem")
        << "show.srt" << QByteArray("1\n") + QByteArray(3000010, '\n');
    // Every line end twice in bytes (CR, NUL, LF), once in units.
    QTest::newRow("a million UTF-16 lines with CR LF, without a mark")
        << "show.txt" << utf16le(QStringLiteral("x\r\n").repeated(1000000)).mid(2);
    // Every unit holds the byte of a line feed, none is one.
    QTest::newRow("UTF-16 line ends counted in units")
        << "show.txt" << utf16le(QString(1500000, QChar(0x0A0A)));
    QTest::newRow("empty file") << "show.srt" << QByteArray();
}

// Asks only for the refusal, where an empty string means accepted; the titles themselves are not
// read.
void tst_TextReader::acceptedUpToTheLimits()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QCOMPARE(TitleFileReader::refusal(writeFile(dir, name, bytes)), QString());
}

void tst_TextReader::fileLinesCountedAsTheReaderCountsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one line without an end") << QByteArray("a");
    QTest::newRow("line feeds") << QByteArray("a\nb\n\nc\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR only") << QByteArray("a\rb\rc");
    QTest::newRow("CR only, ending in CR") << QByteArray("a\rb\r");
    // Unlike in a file with CR ends only, the last CR here follows LF line ends.
    QTest::newRow("a CR at the very end is dropped") << QByteArray("a\nb\r");
    QTest::newRow("a lone CR") << QByteArray("\r");
    QTest::newRow("a lone LF") << QByteArray("\n");
    QTest::newRow("CR LF CR") << QByteArray("\r\n\r");
    // The literal is split because the letter a is a hex digit and would otherwise become part of
    // the escape before it.
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF"
                                              "a\nb");
    QTest::newRow("UTF-8 mark alone") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE"
                                             "a\0\n\0b\0\r\0",
                                             10);
    QTest::newRow("UTF-16 BE, CR only") << QByteArray("\xFE\xFF\0a\0\r\0b", 8);
    // Seven bytes: the mark, two whole units and half of a third, which holds the byte of a line
    // feed but is no line end.
    QTest::newRow("UTF-16 cut-off unit") << QByteArray("\xFF\xFE"
                                                       "a\0\n\0\n",
                                                       7);
    // These bytes also begin with the UTF-16 LE mark, so the four-byte mark has to be tried before
    // the two-byte one.
    QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0\n\0\0\0a\0\0\0", 12);
    QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF\0\0\0\n\0\0\0\n", 12);
    QTest::newRow("UTF-32 cut-off unit") << QByteArray("\xFF\xFE\0\0\n\0\0\0\r\0", 10);
    QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE");
    QTest::newRow("shorter than any mark") << QByteArray("\xFF");
}

// Four counts have to agree: the raw bytes, the decoded text, the file in one go and the file in
// small pieces. A difference would let the limits be applied to another number of lines than the
// reader meets.
void tst_TextReader::fileLinesCountedAsTheReaderCountsThem()
{
    QFETCH(QByteArray, bytes);
    const int expected = countTextLines(bytes);
    QCOMPARE(expected, countTextLines(decodeTitleFile(bytes).text));
    QBuffer whole(&bytes);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QCOMPARE(TitleFileReader::countFileLines(whole, TitleFileReader::MaxFileBytes), expected);
    TricklingDevice trickle(bytes);
    // countFileLines() gets an open device here, while TextReader::read() above is given a closed
    // one.
    QVERIFY(trickle.open(QIODevice::ReadOnly));
    QCOMPARE(TitleFileReader::countFileLines(trickle, TitleFileReader::MaxFileBytes), expected);
}

// Runs the tests without an application object. The include after it brings in the generated code
// that a Q_OBJECT class defined in a .cpp file needs.
QTEST_APPLESS_MAIN(tst_TextReader)
#include "tst_textreader.moc"
