#include "TextReader.h"
#include "TitleFileReader.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Keeps every title; refuses the title with the row number stopAt.
class RecordingSink : public TitleSink
{
public:
    std::vector<TitleRow> rows;
    int stopAt = -1;
    std::function<void(const TitleRow &)> onTitle;
    bool addTitle(const TitleRow &title) override
    {
        rows.push_back(title);
        if (onTitle)
            onTitle(title);
        return title.row != stopAt;
    }
};

QStringList cells(const TitleRow &row)
{
    QStringList out;
    for (int k = 0; k < 4; ++k)
        out << (row.present[k] ? row.lines[k] : QStringLiteral("-"));
    return out;
}

TextReadOutcome readBytes(const QByteArray &bytes, RecordingSink &sink)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    TextReader reader;
    return reader.read(buffer, sink);
}

} // namespace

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
};

// Each title is listed as its four cells; "-" marks a position without a piece.
void tst_TextReader::titles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("expected");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("problems");

    QTest::newRow("three lines with an empty title")
        << QByteArray("X\\Y\n\nZ")
        << QList<QStringList> {{"X", "Y", "-", "-"}, {"", "-", "-", "-"}, {"Z", "-", "-", "-"}} << 2
        << QString();
    QTest::newRow("fifth piece dropped")
        << QByteArray("a\\b\\c\\d\\e\n") << QList<QStringList> {{"a", "b", "c", "d"}} << 4
        << QString();
    QTest::newRow("empty pieces kept")
        << QByteArray("a\\\\b\\") << QList<QStringList> {{"a", "", "b", ""}} << 4 << QString();
    QTest::newRow("italic carried across lines and titles")
        << QByteArray("<i>Hello\\World\nAgain</i>\nplain")
        << QList<QStringList> {{"<i>Hello</i>", "<i>World</i>", "-", "-"},
                               {"<i>Again</i>", "-", "-", "-"},
                               {"plain", "-", "-", "-"}}
        << 2 << QString();
    QTest::newRow("bold and italic opened together")
        << QByteArray("<b><i>x\ny")
        << QList<QStringList> {{"<b><i>x</b></i>", "-", "-", "-"},
                               {"<i><b>y</b></i>", "-", "-", "-"}}
        << 1 << QString();
    QTest::newRow("line trimmed before splitting, pieces normalised")
        << QByteArray("  a  \\  b  c  \\ ( d ) ") << QList<QStringList> {{"a", "b c", "(d)", "-"}}
        << 3 << QString();
    QTest::newRow("CR LF line ends and trailing CR")
        << QByteArray("a\\b\r\nc\r")
        << QList<QStringList> {{"a", "b", "-", "-"}, {"c", "-", "-", "-"}} << 2 << QString();
    QTest::newRow("Latin1 decoded, the guess listed")
        << QByteArray("caf\xE9")
        << QList<QStringList> {{QStringLiteral("caf\u00E9"), "-", "-", "-"}} << 1
        << QStringLiteral("|File line 1 - Encoding \u00B7 read as windows-1252 (guessed)");
    QTest::newRow("UTF-16 LE with its mark")
        << QByteArray("\xFF\xFE\x1F\x04\x40\x04\\\0!\0\n\0\n\0", 14)
        << QList<QStringList> {{QStringLiteral("\u041F\u0440"), "!", "-", "-"}, {"", "-", "-", "-"}}
        << 2 << QString();
    QTest::newRow("CR-only line ends")
        << QByteArray("a\\b\rc\r")
        << QList<QStringList> {{"a", "b", "-", "-"}, {"c", "-", "-", "-"}} << 2 << QString();
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF\xE2\x82\xAC 5")
        << QList<QStringList> {{QStringLiteral("\u20AC 5"), "-", "-", "-"}} << 1 << QString();
    QTest::newRow("empty file") << QByteArray() << QList<QStringList> {} << 1 << QString();
    QTest::newRow("single line end is one empty title")
        << QByteArray("\n") << QList<QStringList> {{"", "-", "-", "-"}} << 1 << QString();
    QTest::newRow("NUL bytes do not end a line")
        << QByteArray("a\0b", 3)
        << QList<QStringList> {{QString::fromLatin1("a\0b", 3), "-", "-", "-"}} << 1 << QString();
}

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

void tst_TextReader::measuredTextIsPieceAsReadWithoutTags()
{
    RecordingSink sink;
    readBytes("<i>Hello  there\\ <b>World</b> \nAgain</i>", sink);
    QCOMPARE(sink.rows[0].measured[0], QStringLiteral("Hello  there"));
    QCOMPARE(sink.rows[0].measured[1], QStringLiteral("World"));
    QCOMPARE(sink.rows[1].lines[0], QStringLiteral("<i>Again</i>"));
    QCOMPARE(sink.rows[1].measured[0], QStringLiteral("Again"));
    QVERIFY(!sink.rows[0].gridWidthWithoutTags);
}

void tst_TextReader::sinkStopsReading()
{
    RecordingSink sink;
    sink.stopAt = 2;
    const TextReadOutcome outcome = readBytes("a\nb\nc\\d\\e\n", sink);
    QCOMPARE(int(sink.rows.size()), 2);
    QCOMPARE(outcome.rows, 2);
    QVERIFY(outcome.stoppedBySink);
}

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

void tst_TextReader::progressCountsFileLines()
{
    QByteArray bytes("a\n\nb\r\n");
    QBuffer buffer(&bytes);
    QList<int> seen;
    TextReader reader;
    reader.setProgress([&](int line) { seen << line; });
    RecordingSink sink;
    reader.read(buffer, sink);
    QCOMPARE(seen, (QList<int> {1, 2, 3}));
}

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
    QTest::newRow("srt before another extension") << "show.srt.txt" << false;
    QTest::newRow("name srt without dot") << "srt" << false;
}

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
    f.close();

    RecordingSink sink;
    TitleFileReader reader;
    int startedLines = -1;
    reader.setStarted([&](int lines, const DecodedText &) { startedLines = lines; });
    const TitleFileOutcome outcome = reader.read(path, sink);
    QVERIFY(outcome.error.isEmpty());
    QCOMPARE(outcome.subRip, subRip);
    QCOMPARE(startedLines, 3);
    QCOMPARE(outcome.fileLines, 3);
    QCOMPARE(outcome.rows, subRip ? 1 : 3);
    QCOMPARE(sink.rows[0].timeIn, subRip ? QStringLiteral("00:00:01,000") : QString());
}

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
    sink.onTitle = [&](const TitleRow &t) {
        if (t.row == 1)
            reader.appendProblem(QStringLiteral("|1 - Line is too wide"));
    };
    const TitleFileOutcome outcome = reader.read(path, sink);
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
    QTest::newRow("text") << "show.txt" << QStringLiteral("|3: KOI8-R|1 - Line is too wide");
}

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
    QCOMPARE(sink.rows.back().lines[0], QStringLiteral("\u0413\u0434\u0435 \u043C\u043E\u0439 "
                                                       "\u0431\u0440\u0430\u0442?"));
}

QTEST_APPLESS_MAIN(tst_TextReader)
#include "tst_textreader.moc"
