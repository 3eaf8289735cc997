/*
 * Tests the program's command line from the typed words to the printed bytes and the exit code.
 * The parsing tests look at the request that parseCommandLine returns, while the mode tests call
 * runCheck and runTitles through the helper run, which captures their output in memory. The modes
 * exit with 0 for a file without problems, 1 for problems listed, 2 for a stop before the end and
 * 3 for a file that cannot be read. Fixtures go to one temporary folder shared by the slots, and
 * rows reuse file names, so a path holds only what was written last.
 */
#include "../app/FifoWatch.h"
#include "CommandLineModes.h"
#include "ScreenLayout.h"
#include "Version.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace {

// What one call of a mode produced. The code starts at -1, which no test using this type expects,
// so a value that was not set cannot pass for a result.
struct Run
{
    int code = -1;
    QByteArray out; // the bytes written, to see the encoding and line ends
    QString err;
};

// Takes the mode as a function pointer, so that tests can choose between runCheck and runTitles,
// which share this signature.
Run run(int (*mode)(const QString &, QTextStream &, QTextStream &), const QString &path)
{
    Run r;
    QBuffer outDevice(&r.out);
    // Opened without the Text flag, so line ends reach the byte array untranslated on every
    // platform.
    outDevice.open(QIODevice::WriteOnly);
    QTextStream out(&outDevice);
    QTextStream err(&r.err);
    r.code = mode(path, out, err);
    // The stream holds text back before passing it to the device. Without this flush, r could be
    // returned before the last output has arrived in it.
    out.flush();
    return r;
}

} // namespace

class tst_CommandLineModes : public QObject
{
    Q_OBJECT
private slots:
    // When this first slot fails, Qt Test runs none of the others, so they may rely on the folder
    // being there.
    void initTestCase() { QVERIFY(dir.isValid()); }
    void check_data();
    void check();
    void titles_data();
    void titles();
    void unreadableFile_data();
    void unreadableFile();
    void refusedPathExitsAtOnce_data();
    void refusedPathExitsAtOnce();
    void encodings_data();
    void encodings();
    void parse_data();
    void parse();
    void feedPort_data();
    void feedPort();
    void screenList_data();
    void screenList();
    void consoleExitCodes_data();
    void consoleExitCodes();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Lives as long as the test object and is deleted with its contents afterwards, so the
    // fixtures need no cleaning up.
    QTemporaryDir dir;
};

// Creates or overwrites a fixture in the shared folder and returns its full path. A failure ends
// the program, because the QVERIFY macros return without a value and so cannot be used in a
// function that returns one.
QString tst_CommandLineModes::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    // The file is closed when f goes out of scope on return, so the caller's mode finds the whole
    // content on disk.
    return path;
}

// Two titles without any problem. Several tests expect exit code 0 and exact output from it, so a
// change here has to be followed in their tables.
static const QByteArray goodSrt("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                                "2\n00:00:03,000 --> 00:00:04,000\nTwo\n");

void tst_CommandLineModes::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("printed");

    // An unclosed tag is no problem for the check of a text file, so nothing is printed and the
    // exit code is 0.
    QTest::newRow("text file has no problems") << "a.txt" << QByteArray("a\\b\n<i>c\n") << 0 << "";
    QTest::newRow("empty text file") << "a.txt" << QByteArray() << 0 << "";
    QTest::newRow("good SubRip file") << "a.srt" << goodSrt << 0 << "";
    // The extension is matched regardless of case. Were a.SRT read as a text file, the wrong
    // separator would go unnoticed and the code would be 0.
    QTest::newRow("SubRip in capitals is checked")
        << "a.SRT" << QByteArray("1\n00:00:01.000 --> 00:00:02,000\nOne\n") << 1
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong separator, expected ','\n");
    QTest::newRow("two problems, one per line, file read to its end")
        << "b.srt"
        << QByteArray("1\n00:00:01.000 --> 00:00:02,000\nOne\n\n"
                      "5\n00:00:03,000 --> 00:00:04,000\nTwo\n")
        << 1
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong separator, expected ','\n"
                             "2 (file line 5) - Title number \xC2\xB7 read: 5, expected: 2\n");
    // A full time line has 12 characters, the 5 of the arrow with its blanks, and 12 again, which
    // makes 29. The short arrow gives 28, and this ends the reading with code 2 and a closing line
    // that says so.
    QTest::newRow("critical problem stops")
        << "c.srt" << QByteArray("1\n00:00:01,000 -> 00:00:02,000\nOne\n") << 2
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong length (should be 29 "
                             "char.)\n1 (file line 2) - STOPPED BEFORE END OF FILE\n");
    // The same bytes as in the row above: the name alone decides which rules apply, not the
    // content.
    QTest::newRow("same SubRip bytes as text file are fine")
        << "c.txt" << QByteArray("1\n00:00:01,000 -> 00:00:02,000\nOne\n") << 0 << "";
}

void tst_CommandLineModes::check()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, printed);
    const Run r = run(runCheck, write(name, bytes));
    QCOMPARE(QString::fromUtf8(r.out), printed);
    QCOMPARE(r.code, code);
    QCOMPARE(r.err, QString());
    // Output lines end in a bare line feed, whatever the line ends of the file read.
    QVERIFY(!r.out.contains('\r'));
}

void tst_CommandLineModes::titles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("printed");

    // Each row has seven fields: number, two times and four lines. The blank second line still
    // counts as a title, the fifth part g is not printed, and the final line end starts no fourth
    // title.
    QTest::newRow("text titles, missing lines empty")
        << "a.txt" << QByteArray("a\\b\n\nc\\d\\e\\f\\g\r\n") << 0
        << QByteArray("1\t\t\ta\tb\t\t\n2\t\t\t\t\t\t\n3\t\t\tc\td\te\tf\n");
    QTest::newRow("SubRip titles with times")
        << "a.srt" << goodSrt << 0
        << QByteArray("1\t00:00:01,000\t00:00:02,000\tOne\t\t\t\n"
                      "2\t00:00:03,000\t00:00:04,000\tTwo\t\t\t\n");
    // A tab inside a field is printed as \t and a backslash as two, so that splitting a row at its
    // tabs still gives the right fields. The code is 1 because the time itself is faulty.
    QTest::newRow("backslash and tab escaped")
        << "b.srt" << QByteArray("1\n00:00\t01,000 --> 00:00:02,000\na\\b\n") << 1
        << QByteArray("1\t00:00\\t01,000\t00:00:02,000\ta\\\\b\t\t\t\n");
    // The byte E9 is é in Latin-1 but not valid UTF-8 on its own. The output holds its UTF-8 form
    // C3 A9, and having had to guess the encoding is enough for code 1.
    QTest::newRow("Latin1 file printed as UTF-8, the guess listed")
        << "c.txt" << QByteArray("caf\xE9") << 1 << QByteArray("1\t\t\tcaf\xC3\xA9\t\t\t\n");
    // A blank line stands where the second title's number should be, which stops the reading. The
    // first title is still printed, so code 2 does not mean empty output.
    QTest::newRow("rows stored before a critical stop")
        << "c.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n") << 2
        << QByteArray("1\t00:00:01,000\t00:00:02,000\tOne\t\t\t\n");
}

void tst_CommandLineModes::titles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QByteArray, printed);
    const Run r = run(runTitles, write(name, bytes));
    QCOMPARE(r.out, printed);
    QCOMPARE(r.code, code);
    // Seven fields need six tabs. The piece after the last line feed is empty and is skipped.
    for (const QByteArray &line : r.out.split('\n')) {
        if (!line.isEmpty())
            QCOMPARE(line.count('\t'), 6);
    }
}

void tst_CommandLineModes::unreadableFile_data()
{
    QTest::addColumn<bool>("titles");
    QTest::newRow("check") << false;
    QTest::newRow("titles") << true;
}

void tst_CommandLineModes::unreadableFile()
{
    QFETCH(bool, titles);
    // No test may write a file of this name to the shared folder, or the path would no longer be
    // missing.
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    const Run r = run(titles ? runTitles : runCheck, path);
    QCOMPARE(r.code, 3);
    QCOMPARE(r.out, QByteArray());
    // Only the start and the line end are compared; the wording of the reason between them is left
    // open.
    QVERIFY(r.err.startsWith(QStringLiteral("Cannot read file: ") + path));
    QVERIFY(r.err.endsWith(u'\n'));
}

// A pipe would block the console for ever, a device would be read until the memory runs
// out: both modes say why and exit 3 without reading.
void tst_CommandLineModes::refusedPathExitsAtOnce_data()
{
    QTest::addColumn<bool>("titles");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    const QString device = QStringLiteral("Not a regular file (a device, a pipe or a socket)");
    // Each of the four kinds is tried with both modes, which makes eight rows that have to give
    // the same message whichever mode runs.
    for (const bool titles : {false, true}) {
        const char *mode = titles ? "titles" : "check";
        QTest::addRow("%s, named pipe", mode) << titles << "fifo" << device;
        QTest::addRow("%s, endless zeros", mode) << titles << "/dev/zero" << device;
        QTest::addRow("%s, folder", mode) << titles << "folder"
                                          << "A folder, not a title file";
        QTest::addRow("%s, sparse file of 300 MB", mode)
            << titles << "sparse"
            << "Too large for a title file: 300 MB (at most 256 MB)";
    }
}

void tst_CommandLineModes::refusedPathExitsAtOnce()
{
    QFETCH(bool, titles);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir here;
    QVERIFY(here.isValid());
    // The pipe, the folder and the large file all get a name ending in .srt, so the refusal has to
    // come from what the path is and not from its extension.
    const QString named = here.filePath(QStringLiteral("show.srt"));
    // Set in the pipe row only. It has to live until after the run, when it is asked whether the
    // pipe was opened.
    std::unique_ptr<FifoWatch> fifo;
    // The kind doubles as the path: /dev/zero is used as it stands, while the other kinds create
    // something under the name above and point the path there.
    QString path = kind;
    if (kind == u"fifo") {
        fifo = std::make_unique<FifoWatch>(named);
        QVERIFY(fifo->made());
        path = named;
    } else if (kind == u"folder") {
        QVERIFY(QDir().mkdir(named));
        path = named;
    } else if (kind == u"sparse") {
        QFile f(named);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Only the length is set and no data is written, so a file system with sparse files needs
        // hardly any space for it. The 300 MB lie above the limit of 256 MB named in the message.
        QVERIFY(f.resize(qint64(300) * 1024 * 1024));
        path = named;
    }
    const Run r = run(titles ? runTitles : runCheck, path);
    QCOMPARE(r.code, 3);
    QCOMPARE(r.out, QByteArray());
    QCOMPARE(r.err,
             QStringLiteral("Cannot read file: ") + path + QStringLiteral(": ") + reason + u'\n');
    // The message alone would not prove this: a mode could open the pipe first and refuse it
    // afterwards.
    if (fifo)
        QVERIFY2(!fifo->opened(), "the pipe was opened");
}

using Mode = CommandLineRequest::Mode;
// Lets the mode be stored in a QVariant, as the test tables need. The full name is used here,
// while the tables use the alias.
Q_DECLARE_METATYPE(CommandLineRequest::Mode)

void tst_CommandLineModes::parse_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("file");

    QTest::newRow("nothing starts the show") << QStringList {} << Mode::Show << "";
    QTest::newRow("a file to open") << QStringList {"a.srt"} << Mode::Show << "a.srt";
    // A mode's file may follow as the next word or after an equals sign, and the option may have
    // one dash or two. The rows below go through these forms for both modes.
    QTest::newRow("check, value apart")
        << QStringList {"--check", "a.srt"} << Mode::Check << "a.srt";
    QTest::newRow("check, value joined") << QStringList {"--check=a.srt"} << Mode::Check << "a.srt";
    QTest::newRow("check, one dash") << QStringList {"-check", "a.srt"} << Mode::Check << "a.srt";
    QTest::newRow("check, one dash, value joined")
        << QStringList {"-check=a.srt"} << Mode::Check << "a.srt";
    QTest::newRow("titles, value apart")
        << QStringList {"--titles", "a.txt"} << Mode::Titles << "a.txt";
    QTest::newRow("titles, value joined")
        << QStringList {"--titles=a.txt"} << Mode::Titles << "a.txt";
    QTest::newRow("titles, one dash")
        << QStringList {"-titles", "a.txt"} << Mode::Titles << "a.txt";
    // Only the first equals sign separates option and value; the second one belongs to the file
    // name.
    QTest::newRow("file name with an equals sign")
        << QStringList {"--check=a=b.srt"} << Mode::Check << "a=b.srt";
    // After a bare -- nothing is read as an option, so the last word is a file and the show starts
    // with it.
    QTest::newRow("a file named like an option after --")
        << QStringList {"--", "--check"} << Mode::Show << "--check";
    // The parser has to know that -platform takes a value. Otherwise offscreen would count as a
    // file of its own, next to the one for the check.
    QTest::newRow("toolkit option and its value before a mode")
        << QStringList {"-platform", "offscreen", "--check", "a.srt"} << Mode::Check << "a.srt";
    // -style takes a value and -reverse takes none. Mixing them up would either leave fusion as a
    // second file or swallow a.srt.
    QTest::newRow("toolkit options with the show")
        << QStringList {"-style", "fusion", "-reverse", "a.srt"} << Mode::Show << "a.srt";
    QTest::newRow("toolkit option, two dashes and joined")
        << QStringList {"--platform=offscreen", "a.srt"} << Mode::Show << "a.srt";
    QTest::newRow("resume") << QStringList {"--resume"} << Mode::Show << "";
    QTest::newRow("resume, one dash, with a file")
        << QStringList {"-resume", "a.srt"} << Mode::Show << "a.srt";
    QTest::newRow("help") << QStringList {"--help"} << Mode::Help << "";
    QTest::newRow("help, short") << QStringList {"-h"} << Mode::Help << "";
    QTest::newRow("help, one dash") << QStringList {"-help"} << Mode::Help << "";
    QTest::newRow("help with the toolkit's options")
        << QStringList {"--help-all"} << Mode::Help << "";
    // The result is plain help: the file given to the check is dropped from the request, not kept
    // beside it.
    QTest::newRow("help wins over a mode")
        << QStringList {"--check", "a.srt", "--help"} << Mode::Help << "";
    QTest::newRow("version") << QStringList {"--version"} << Mode::Version << "";
    QTest::newRow("version, short") << QStringList {"-v"} << Mode::Version << "";
    QTest::newRow("version, one dash") << QStringList {"-version"} << Mode::Version << "";

    QTest::newRow("check without a file") << QStringList {"--check"} << Mode::UsageError << "";
    // An equals sign with nothing after it counts as a missing file, not as a file with an empty
    // name.
    QTest::newRow("check with an empty file") << QStringList {"--check="} << Mode::UsageError << "";
    QTest::newRow("titles without a file") << QStringList {"-titles"} << Mode::UsageError << "";
    QTest::newRow("unknown option") << QStringList {"--chek", "a.srt"} << Mode::UsageError << "";
    QTest::newRow("unknown option with the show")
        << QStringList {"-x", "a.srt"} << Mode::UsageError << "";
    // Were letters bundled, this would mean -h and -v together; instead the whole word is an
    // unknown option.
    QTest::newRow("letters are not bundled") << QStringList {"-hv"} << Mode::UsageError << "";
    // Help wins over a valid mode but not over a mistake: the unknown option still makes this a
    // usage error.
    QTest::newRow("unknown option beside help")
        << QStringList {"--help", "--bogus"} << Mode::UsageError << "";
    QTest::newRow("both modes") << QStringList {"--check", "a.srt", "--titles", "a.srt"}
                                << Mode::UsageError << "";
    // A repeated mode is refused; neither the first nor the last file silently wins.
    QTest::newRow("a mode twice") << QStringList {"--check=a.srt", "--check=b.srt"}
                                  << Mode::UsageError << "";
    QTest::newRow("a second file after a mode's file")
        << QStringList {"--check", "a.srt", "b.srt"} << Mode::UsageError << "";
    QTest::newRow("two files to open") << QStringList {"a.srt", "b.srt"} << Mode::UsageError << "";
    // Resuming belongs to the show, so together with a console mode it is an error and is not
    // ignored.
    QTest::newRow("resume beside a console mode")
        << QStringList {"--resume", "--titles", "a.srt"} << Mode::UsageError << "";
    QTest::newRow("screens") << QStringList {"--screens"} << Mode::Screens << "";
    // The word :1 is the value of -display. Taken for a file, it would make this a usage error, as
    // in the next row.
    QTest::newRow("screens, one dash, with a toolkit option")
        << QStringList {"-display", ":1", "-screens"} << Mode::Screens << "";
    QTest::newRow("screens with a file")
        << QStringList {"--screens", "a.srt"} << Mode::UsageError << "";
    QTest::newRow("screens beside a console mode")
        << QStringList {"--screens", "--check", "a.srt"} << Mode::UsageError << "";
    QTest::newRow("audience screen with the show")
        << QStringList {"--audience-screen", "HDMI-1", "a.srt"} << Mode::Show << "a.srt";
    QTest::newRow("audience screen, value joined")
        << QStringList {"--audience-screen=DUMMY1"} << Mode::Show << "";
    QTest::newRow("audience screen without a value")
        << QStringList {"--audience-screen"} << Mode::UsageError << "";
    // The value is trimmed before it is judged, so a single blank counts as no value.
    QTest::newRow("audience screen, blank value")
        << QStringList {"--audience-screen= "} << Mode::UsageError << "";
    QTest::newRow("audience screen twice")
        << QStringList {"--audience-screen=A", "--audience-screen=B"} << Mode::UsageError << "";
    QTest::newRow("audience screen beside a console mode")
        << QStringList {"--audience-screen=A", "--titles", "a.srt"} << Mode::UsageError << "";
    QTest::newRow("feed port beside a console mode")
        << QStringList {"--feed-port", "8080", "--check", "a.srt"} << Mode::UsageError << "";
}

void tst_CommandLineModes::feedPort_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program name
    QTest::addColumn<int>("port"); // -1: a usage error

    // Without the option the request holds port 0, which is how the show sees that no feed is
    // wanted. Typing 0 is refused below, so the accepted range runs from 1 to 65535.
    QTest::newRow("no feed port") << QStringList {"a.srt"} << 0;
    QTest::newRow("port apart") << QStringList {"--feed-port", "8080", "a.srt"} << 8080;
    QTest::newRow("port joined, one dash") << QStringList {"-feed-port=9000"} << 9000;
    QTest::newRow("highest port") << QStringList {"--feed-port=65535"} << 65535;
    QTest::newRow("port zero") << QStringList {"--feed-port=0"} << -1;
    QTest::newRow("port too high") << QStringList {"--feed-port=65536"} << -1;
    QTest::newRow("not a number") << QStringList {"--feed-port", "http"} << -1;
    QTest::newRow("no port") << QStringList {"--feed-port"} << -1;
    QTest::newRow("two ports") << QStringList {"--feed-port=1", "--feed-port=2"} << -1;
    // The feed and the broker are independent settings and may be combined in one start of the
    // show.
    QTest::newRow("a broker beside the feed")
        << QStringList {"--feed-port=8080", "--mqtt", "127.0.0.1:1883"} << 8080;
    QTest::newRow("a broker without a port") << QStringList {"--mqtt=127.0.0.1"} << -1;
    QTest::newRow("a broker beside a console mode")
        << QStringList {"--mqtt=127.0.0.1:1883", "--titles", "a.srt"} << -1;
}

void tst_CommandLineModes::feedPort()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, port);
    const CommandLineRequest request =
        parseCommandLine(QStringList {QStringLiteral("kivra")} + arguments);
    // For a refused command line only the mode and the presence of a message matter; the port
    // fields are not looked at.
    if (port < 0) {
        QCOMPARE(request.mode, Mode::UsageError);
        QVERIFY(!request.error.isEmpty());
        return;
    }
    QCOMPARE(request.mode, Mode::Show);
    QCOMPARE(request.feedPort, port);
    const bool broker = arguments.join(u' ').contains(QStringLiteral("--mqtt"));
    QCOMPARE(request.mqttHost, broker ? QStringLiteral("127.0.0.1") : QString());
    QCOMPARE(request.mqttPort, broker ? 1883 : 0);
}

void tst_CommandLineModes::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Mode, mode);
    QFETCH(QString, file);
    const CommandLineRequest request =
        parseCommandLine(QStringList {QStringLiteral("kivra")} + arguments);
    QCOMPARE(request.mode, mode);
    QCOMPARE(request.file, file);
    // A usage error always says what is wrong; nothing else carries an error.
    QCOMPARE(request.error.isEmpty(), mode != Mode::UsageError);
    // Worked out from the arguments, so the table needs no column for it. The flag may be set only
    // when the show starts: a usage error with --resume in its words has to leave it false.
    const bool resume = arguments.contains(QStringLiteral("--resume"))
                        || arguments.contains(QStringLiteral("-resume"));
    QCOMPARE(request.resume, resume && mode == Mode::Show);
    // The audience screen reaches the show as given, without its blanks.
    QString audience;
    for (const QString &a : arguments) {
        // "--audience-screen=" is 18 characters long, so mid(18) leaves just the value: DUMMY1 for
        // the row that names it.
        if (a.startsWith(QStringLiteral("--audience-screen=")))
            audience = a.mid(18).trimmed();
    }
    const int apart = arguments.indexOf(QStringLiteral("--audience-screen"));
    // The value is the word after the option. The bounds check covers the row where the option
    // comes last and has no value.
    if (apart >= 0 && apart + 1 < arguments.size())
        audience = arguments.at(apart + 1);
    // In any other mode the field has to stay empty, even when the arguments named a screen.
    QCOMPARE(request.audienceScreen, mode == Mode::Show ? audience : QString());
}

void tst_CommandLineModes::screenList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("primary");
    QTest::addColumn<QString>("line");
    QTest::newRow("primary at the origin")
        << "DUMMY0"
        << "" << QRect(0, 0, 1280, 720) << true << "1\tDUMMY0\t1280x720+0+0\tprimary";
    QTest::newRow("beside it, with a model")
        << "HDMI-1"
        << "Beam 3" << QRect(1280, 0, 1024, 768) << false << "1\tHDMI-1 Beam 3\t1024x768+1280+0\t-";
    // The minus sign of a negative offset takes the place of the plus, so -1024 and -48 give
    // 1024x768-1024-48 without a plus in front.
    QTest::newRow("negative origin")
        << "DP-1"
        << "" << QRect(-1024, -48, 1024, 768) << false << "1\tDP-1\t1024x768-1024-48\t-";
    // With chained QString::arg calls, a %2 inserted as the name would be filled in by the next
    // call. The name and the model have to come through unchanged.
    QTest::newRow("a place marker in the identity stays as it is")
        << "%2"
        << "%1" << QRect(0, 0, 800, 600) << false << "1\t%2 %1\t800x600+0+0\t-";
}

void tst_CommandLineModes::screenList()
{
    QFETCH(QString, name);
    QFETCH(QString, model);
    QFETCH(QRect, geometry);
    QFETCH(bool, primary);
    QFETCH(QString, line);
    ScreenInfo s;
    s.name = name;
    s.model = model;
    s.geometry = geometry;
    s.primary = primary;
    QCOMPARE(screenListLine(1, s), line);
}

// From the words typed to the exit code and what is printed where.
void tst_CommandLineModes::consoleExitCodes_data()
{
    // The words in capitals are replaced in the test itself, since the table cannot know the paths
    // in the temporary folder. The two start columns hold only the beginning of what is expected.
    QTest::addColumn<QStringList>("arguments"); // "GOOD", "BAD" stand for fixture files
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("outStart");
    QTest::addColumn<QString>("errStart");

    const QString usage = QStringLiteral("Usage: kivra");
    QTest::newRow("check a good file") << QStringList {"--check=GOOD"} << 0 << ""
                                       << "";
    QTest::newRow("check, one dash, a file with problems")
        << QStringList {"-check", "BAD"} << 1 << "1 (file line 2)"
        << "";
    QTest::newRow("titles, value joined") << QStringList {"--titles=GOOD"} << 0 << "1\t00:00:01,000"
                                          << "";
    QTest::newRow("check a missing file") << QStringList {"--check", "MISSING"} << 3 << ""
                                          << "Cannot read file: ";
    // Help that was asked for goes to standard output with code 0; the same usage text after a
    // mistake goes to standard error.
    QTest::newRow("help on standard output") << QStringList {"--help"} << 0 << usage << "";
    QTest::newRow("version on standard output")
        << QStringList {"-v"} << 0 << QStringLiteral("Version ") + kivraVersion() + u'\n' << "";
    QTest::newRow("check without a file") << QStringList {"--check"} << kUsageErrorExitCode << ""
                                          << "kivra: Missing value";
    QTest::newRow("unknown option") << QStringList {"--bogus"} << kUsageErrorExitCode << ""
                                    << "kivra: Unknown option";
    QTest::newRow("both modes") << QStringList {"--check=GOOD", "--titles=GOOD"}
                                << kUsageErrorExitCode << ""
                                << "kivra: use either";
}

void tst_CommandLineModes::consoleExitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, outStart);
    QFETCH(QString, errStart);

    // Both files are written anew for every row, so no row depends on what an earlier one left
    // behind.
    const QString good = write(QStringLiteral("good.srt"), goodSrt);
    const QString bad = write(QStringLiteral("bad.srt"), "1\n00:00:01.000 --> 00:00:02,000\nOne\n");
    QStringList words {QStringLiteral("kivra")};
    // The loop takes a copy of each word, because replace changes the string in place and the
    // fetched arguments should stay as they are.
    for (QString word : arguments) {
        word.replace(QStringLiteral("GOOD"), good);
        word.replace(QStringLiteral("BAD"), bad);
        word.replace(QStringLiteral("MISSING"), dir.filePath(QStringLiteral("missing.srt")));
        words << word;
    }
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // Parsing and running are joined as for a real start, so a usage error travels through the
    // request to the exit code.
    QCOMPARE(runConsoleRequest(parseCommandLine(words), outStream, errStream), code);
    outStream.flush();
    errStream.flush();
    // Nothing expected means nothing printed there.
    QVERIFY2(outStart.isEmpty() ? out.isEmpty() : out.startsWith(outStart), qPrintable(out));
    QVERIFY2(errStart.isEmpty() ? err.isEmpty() : err.startsWith(errStart), qPrintable(err));
    // A usage error shows the usage, so that the right words are at hand.
    QCOMPARE(err.contains(QStringLiteral("Usage: kivra")), code == kUsageErrorExitCode);
}

namespace {

// A SubRip file of one title per line given, with Windows line ends.
QString subRipOf(const QStringList &titles)
{
    QString text;
    for (int i = 0; i < titles.size(); ++i) {
        // The number serves both as title number and as the seconds digit, so a list may have at
        // most nine titles. Title 2 runs from 00:00:02,000 to 00:00:02,500, clear of its
        // neighbours.
        const QString n = QString::number(i + 1);
        text += n + QStringLiteral("\r\n00:00:0") + n + QStringLiteral(",000 --> 00:00:0") + n
                + QStringLiteral(",500\r\n") + titles.at(i) + QStringLiteral("\r\n\r\n");
    }
    return text;
}

// What --titles prints for that file.
QByteArray printedTitles(const QStringList &titles)
{
    // Has to match subRipOf in numbers and times. The titles go in unescaped, so a fixture with a
    // tab or a backslash would not match the real output.
    QString out;
    for (int i = 0; i < titles.size(); ++i) {
        const QString n = QString::number(i + 1);
        out += n + QStringLiteral("\t00:00:0") + n + QStringLiteral(",000\t00:00:0") + n
               + QStringLiteral(",500\t") + titles.at(i) + QStringLiteral("\t\t\t\n");
    }
    return out.toUtf8();
}

QByteArray encoded(const char *encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    // Beyond the Unicode encodings, Latin-1 and the system's own, Qt takes its converters from
    // ICU. A Qt built without it ends here with a clear message.
    if (!encoder.isValid())
        qFatal("no encoder for %s", encoding);
    // encode returns a proxy, and the conversion runs when this becomes a QByteArray. The error
    // check is therefore only meaningful after this line.
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        qFatal("the fixture does not fit %s", encoding);
    return bytes;
}

// Asks for a byte order mark in front of the text. These encodings can hold any character, so no
// check for a text that does not fit is needed, unlike in encoded.
QByteArray withMark(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

// Every title file a show may come with, read and checked by the command-line modes.
void tst_CommandLineModes::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("printed");
    QTest::addColumn<QString>("entry"); // what --check prints
    QTest::addColumn<int>("code");

    // Builds the line that --check prints when the encoding had to be guessed from the bytes.
    const auto guessed = [](int line, const char *name) {
        return QStringLiteral("File line %1 - Encoding \u00B7 read as %2 (guessed)\n")
            .arg(line)
            .arg(QLatin1StringView(name));
    };
    // One text in one code page. The encoding to write in and the name to expect are kept apart,
    // so a fixture may be read under another name than it was written in.
    struct CodePageFixture
    {
        const char *row;
        const char *encoding; // the fixture written in
        const char *name; // what it is read as
        // This is 3 when the first title already holds such a letter. It is 7 for the titles that
        // begin with the plain "Act one".
        int line; // first line holding a byte of 0x80 or above
        QStringList titles;
    };
    // Russian and Polish appear twice with the same titles in two code pages: the printed text has
    // to be identical and only the name of the guess may differ. The French titles hold œ, ’ and
    // €, which windows-1252 has but Latin-1 lacks.
    const CodePageFixture fixtures[] = {
        {"Russian in windows-1251",
         "windows-1251",
         "windows-1251",
         3,
         {QStringLiteral("Добрый вечер."), QStringLiteral("Где мой брат?"),
          QStringLiteral("Он ушёл домой.")}},
        {"Russian in KOI8-R",
         "KOI8-R",
         "KOI8-R",
         3,
         {QStringLiteral("Добрый вечер."), QStringLiteral("Где мой брат?"),
          QStringLiteral("Он ушёл домой.")}},
        {"a few Cyrillic words in English titles, windows-1251",
         "windows-1251",
         "windows-1251",
         7,
         {QStringLiteral("Act one"), QStringLiteral("Москва, 1905"),
          QStringLiteral("The curtain rises.")}},
        {"a few Cyrillic words in KOI8-R",
         "KOI8-R",
         "KOI8-R",
         3,
         {QStringLiteral("Евгений Онегин"), QStringLiteral("Акт первый"),
          QStringLiteral("Act one")}},
        {"Greek in windows-1253",
         "windows-1253",
         "windows-1253",
         3,
         {QStringLiteral("Καλησπέρα… κύριε."), QStringLiteral("Πού είναι ο αδελφός μου;"),
          QStringLiteral("Πήγε σπίτι.")}},
        {"Polish in windows-1250",
         "windows-1250",
         "windows-1250",
         3,
         {QStringLiteral("Dzień dobry."), QStringLiteral("Gdzie jest mój brat?"),
          QStringLiteral("Poszedł do domu, źle się czuł.")}},
        {"Czech in windows-1250",
         "windows-1250",
         "windows-1250",
         3,
         {QStringLiteral("Dobrý večer."), QStringLiteral("Kde je můj bratr?"),
          QStringLiteral("Šel domů, řekl.")}},
        {"Polish in ISO-8859-2",
         "ISO-8859-2",
         "ISO-8859-2",
         3,
         {QStringLiteral("Dzień dobry."), QStringLiteral("Gdzie jest mój brat?"),
          QStringLiteral("Poszedł do domu, źle się czuł.")}},
        {"Hebrew in windows-1255",
         "windows-1255",
         "windows-1255",
         3,
         {QStringLiteral("ערב טוב."), QStringLiteral("איפה אחי?"),
          QStringLiteral("הוא הלך הביתה.")}},
        {"Arabic in windows-1256",
         "windows-1256",
         "windows-1256",
         3,
         {QStringLiteral("مساء الخير."), QStringLiteral("أين أخي؟"),
          QStringLiteral("ذهب إلى البيت.")}},
        {"Chinese in Big5",
         "Big5",
         "Big5",
         3,
         {QStringLiteral("晚安。"), QStringLiteral("我的哥哥在哪裡？"),
          QStringLiteral("他回家了。")}},
        {"Chinese in GB18030",
         "GB18030",
         "GB18030",
         3,
         {QStringLiteral("晚上好。"), QStringLiteral("我的哥哥在哪里？"),
          QStringLiteral("他回家了。")}},
        {"French in windows-1252",
         "windows-1252",
         "windows-1252",
         3,
         {QStringLiteral("Bonsoir, ma sœur."), QStringLiteral("Où est mon frère ?"),
          QStringLiteral("C’est l’œuvre : 5 €.")}},
    };
    for (const CodePageFixture &f : fixtures) {
        // A guess always counts as something to report, so these rows expect code 1 although the
        // titles come out complete.
        QTest::newRow(f.row) << encoded(f.encoding, subRipOf(f.titles)) << printedTitles(f.titles)
                             << guessed(f.line, f.name) << 1;
    }

    // Three scripts that no single-byte code page holds together, and an emoji that needs a
    // surrogate pair in UTF-16. With a mark in front nothing is guessed, hence no entry and code
    // 0.
    const QStringList unicode {QStringLiteral("Добрый вечер."), QStringLiteral("Καλησπέρα"),
                               QStringLiteral("晚安 😀")};
    QTest::newRow("UTF-16 LE with its mark")
        << withMark(QStringConverter::Utf16LE, subRipOf(unicode)) << printedTitles(unicode)
        << QString() << 0;
    QTest::newRow("UTF-16 BE with its mark")
        << withMark(QStringConverter::Utf16BE, subRipOf(unicode)) << printedTitles(unicode)
        << QString() << 0;
    QTest::newRow("UTF-32 LE with its mark")
        << withMark(QStringConverter::Utf32LE, subRipOf(unicode)) << printedTitles(unicode)
        << QString() << 0;
    QTest::newRow("UTF-32 BE with its mark")
        << withMark(QStringConverter::Utf32BE, subRipOf(unicode)) << printedTitles(unicode)
        << QString() << 0;
    QTest::newRow("UTF-8 with its mark") << withMark(QStringConverter::Utf8, subRipOf(unicode))
                                         << printedTitles(unicode) << QString() << 0;

    const QStringList french {QStringLiteral("Déjà vu."), QStringLiteral("Très bien, merci."),
                              QStringLiteral("L’été est là.")};
    QByteArray stray = subRipOf(french).toUtf8();
    stray.replace("L\xE2\x80\x99", "L\x92"); // one apostrophe typed in windows-1252
    QTest::newRow("UTF-8 with one stray Latin byte")
        << stray << printedTitles(french)
        << QStringLiteral("File line 11 - Encoding \u00B7 invalid UTF-8 bytes read as "
                          "windows-1252\n")
        << 1;

    const QStringList plain {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
    QByteArray crOnly = subRipOf(plain).toLatin1();
    // Line by line the file stays the same and only the separator changes, so a lone carriage
    // return has to end a line just as the pair does.
    crOnly.replace("\r\n", "\r");
    QTest::newRow("CR-only line ends") << crOnly << printedTitles(plain) << QString() << 0;
}

void tst_CommandLineModes::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, printed);
    QFETCH(QString, entry);
    QFETCH(int, code);
    const QString path = write(QStringLiteral("show.srt"), bytes);

    // Both modes read the same file and have to agree on the exit code, but only the check prints
    // the entry about the encoding.
    const Run titles = run(runTitles, path);
    // Compared as text and not as bytes, so that a failure shows readable letters.
    QCOMPARE(QString::fromUtf8(titles.out), QString::fromUtf8(printed));
    QCOMPARE(titles.code, code);

    const Run check = run(runCheck, path);
    QCOMPARE(QString::fromUtf8(check.out), entry);
    QCOMPARE(check.code, code);
    QCOMPARE(check.err, QString());
}

// No application object exists while these tests run, so the code they call must not depend on
// one.
QTEST_APPLESS_MAIN(tst_CommandLineModes)
#include "tst_commandlinemodes.moc"
