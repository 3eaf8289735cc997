/*
 * Turns the program's arguments into a request and carries out the requests that need nothing but
 * text output. parseCommandLine hands back its result, errors included, as a CommandLineRequest;
 * runConsoleRequest then prints the answer to the caller's streams and returns the exit code.
 * Checking and listing a title file share one reading routine, and differ in the sink that
 * receives the titles and in whether the problems are printed.
 */
#include "CommandLineModes.h"
#include "OscAddressTable.h"

#include "BrokerTopic.h"

#include "ScreenLayout.h"
#include "TitleFileReader.h"
#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringConverter>
#include <QStringList>
#include <QTextStream>

namespace {

// Drops the titles, so that a check goes through the same reading as a listing while only the
// problems reach the output.
class DiscardingSink : public TitleSink
{
public:
    bool addTitle(const TitleRow &) override { return true; }
};

// Keeps a cell within its column and its line. The backslash is doubled as well, so that the
// output can be turned back without doubt: a tab prints as \t, while a backslash followed by the
// letter t prints as \\t.
QString escapeCell(const QString &cell)
{
    QString escaped;
    escaped.reserve(cell.size());
    for (const QChar ch : cell) {
        switch (ch.unicode()) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'\t':
            escaped += u"\\t";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

// Writes a title as soon as the reader delivers it, so rows can already be in the stream when
// reading stops early. The stream is held by reference and must outlive the sink. The number of
// columns follows the title: two text lines make five columns.
class PrintingSink : public TitleSink
{
public:
    explicit PrintingSink(QTextStream &out) : m_out(out) { }
    bool addTitle(const TitleRow &title) override
    {
        m_out << title.row << '\t' << escapeCell(title.timeIn) << '\t' << escapeCell(title.timeOut);
        for (const QString &line : title.lines)
            m_out << '\t' << escapeCell(line);
        m_out << '\n';
        return true;
    }

private:
    QTextStream &m_out;
};

// Reads the file into the sink and turns the outcome into the exit code that the usage text
// promises. The problems count towards the code even when listProblems is false, so a listing
// still signals them.
int readAndReport(const QString &path, TitleSink &sink, QTextStream &out, QTextStream &err,
                  bool listProblems)
{
    // Set before the read, because a printing sink writes to this same stream while the reader is
    // running.
    out.setEncoding(QStringConverter::Utf8);
    TitleFileReader reader;
    const TitleFileOutcome outcome = reader.read(path, sink);
    if (!outcome.error.isEmpty()) {
        err << "Cannot read file: " << path << ": " << outcome.error << '\n';
        err.flush();
        return 3;
    }
    // Every entry starts with "|", so the text before the first bar is no entry.
    QStringList entries = outcome.problems.split(u'|');
    // "|a|b" splits into an empty string, "a" and "b", which leaves two entries. An empty problem
    // text splits into one empty string, so there is always a first item to remove, and the list
    // is then empty and the code 0.
    entries.removeFirst();
    if (listProblems) {
        for (const QString &entry : entries)
            out << entry << '\n';
    }
    out.flush();
    // Tested before the entries, so a critical stop gives 2 even though its problems would
    // otherwise give 1.
    if (outcome.stoppedCritical)
        return 2;
    return entries.isEmpty() ? 0 : 1;
}

} // namespace

int runCheck(const QString &path, QTextStream &out, QTextStream &err)
{
    DiscardingSink sink;
    return readAndReport(path, sink, out, err, true);
}

int runTitles(const QString &path, QTextStream &out, QTextStream &err)
{
    PrintingSink sink(out);
    return readAndReport(path, sink, out, err, false);
}

namespace {

// The options that QGuiApplication and QApplication take for themselves (on X11 also
// -display, -geometry and the like); QApplication removes them before the show starts.
QList<QCommandLineOption> toolkitOptions()
{
    // The parser fails on options it does not know, so these must be declared though their values
    // are not used here. The value name makes the parser take the next word too: without it,
    // "-platform offscreen" would leave "offscreen" behind as a title file.
    static const char *const withValue[] = {
        "platform",      "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowicon",   "qwindowtitle",       "session",       "style",  "stylesheet",
        "display",       "geometry",           "title",         "name",   "icon",
        "qmljsdebugger", "qdevicepixelratio"};
    // These take no value; given one, "-reverse show.txt" would swallow the file name.
    static const char *const flags[] = {"reverse", "widgetcount", "testability",
                                        "nograb",  "dograb",      "sync"};
    QList<QCommandLineOption> options;
    for (const char *name : withValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const char *name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    return options;
}

// Starts from a fresh request, so nothing parsed before the error was found travels along with it.
CommandLineRequest usageError(const QString &error)
{
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::UsageError;
    request.error = error;
    return request;
}

} // namespace

// The order of the tests decides which answer wins: a parse failure, then help, version, screens,
// check or titles, and last the show. So "--help --version" gives the help, and help also hides a
// clash such as --check with --titles. Later steps rely on the earlier ones having returned.
CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Single-dash words are long options ("-check", "-platform"), never bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList {QStringLiteral("h"), QStringLiteral("help"),
                                               QStringLiteral("help-all"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList {QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption check(QStringLiteral("check"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption titles(QStringLiteral("titles"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption resume(QStringLiteral("resume"));
    const QCommandLineOption oscPort(QStringLiteral("osc-port"), QString(), QStringLiteral("N"));
    const QCommandLineOption oscFeedback(QStringLiteral("osc-feedback"), QString(),
                                         QStringLiteral("HOST:PORT"));
    const QCommandLineOption feedPort(QStringLiteral("feed-port"), QString(), QStringLiteral("N"));
    const QCommandLineOption mqtt(QStringLiteral("mqtt"), QString(), QStringLiteral("HOST:PORT"));
    const QCommandLineOption screens(QStringLiteral("screens"));
    const QCommandLineOption audience(QStringLiteral("audience-screen"), QString(),
                                      QStringLiteral("TEXT"));
    parser.addOptions({help, version, check, titles, resume, oscPort, oscFeedback, feedPort, mqtt,
                       screens, audience});
    parser.addOptions(toolkitOptions());

    // parse() only reports failure, where process() would print a message and end the program. It
    // also fails when an option that needs a value has none, so below, an option that is set has
    // at least one value.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::Help;
        return request;
    }
    if (parser.isSet(version)) {
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::Version;
        return request;
    }

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(screens)) {
        if (parser.isSet(check) || parser.isSet(titles) || parser.isSet(resume)
            || parser.isSet(audience) || !files.isEmpty())
            return usageError(QStringLiteral("--screens goes with nothing else"));
        CommandLineRequest request;
        request.mode = CommandLineRequest::Mode::Screens;
        return request;
    }
    const bool checking = parser.isSet(check);
    const bool listing = parser.isSet(titles);
    if (checking && listing)
        return usageError(QStringLiteral("use either --check or --titles, not both"));
    if (parser.isSet(resume) && (checking || listing))
        return usageError(QStringLiteral("--resume starts a show; it does not go with --%1")
                              .arg(checking ? u"check" : u"titles"));
    if (parser.isSet(mqtt) && (checking || listing))
        return usageError(QStringLiteral("--mqtt starts a show; it does not go with --%1")
                              .arg(checking ? u"check" : u"titles"));
    if (parser.isSet(feedPort) && (checking || listing))
        return usageError(QStringLiteral("--feed-port starts a show; it does not go with --%1")
                              .arg(checking ? u"check" : u"titles"));
    if (parser.isSet(audience) && (checking || listing))
        return usageError(
            QStringLiteral("--audience-screen starts a show; it does not go with --%1")
                .arg(checking ? u"check" : u"titles"));
    // By now --screens, --check and --titles are excluded together with this option, so only a
    // show can carry it. A value of blanks alone is refused, because trimming would leave nothing
    // to look for.
    const QStringList audiences = parser.values(audience);
    if (audiences.size() > 1)
        return usageError(QStringLiteral("--audience-screen takes one screen"));
    if (!audiences.isEmpty() && audiences.constFirst().trimmed().isEmpty())
        return usageError(QStringLiteral("no screen after --audience-screen"));
    if (checking || listing) {
        const QCommandLineOption &option = checking ? check : titles;
        const QString name = option.names().constFirst();
        const QStringList values = parser.values(option);
        // A repeated option is refused rather than letting one file win silently. The value itself
        // can still be empty, as in "--check=", which the parser accepts.
        if (values.size() > 1)
            return usageError(QStringLiteral("--%1 takes one file").arg(name));
        if (values.constFirst().isEmpty())
            return usageError(QStringLiteral("no file after --%1").arg(name));
        // With "--check a.txt b.txt" the option takes a.txt and b.txt is left over. Both texts go
        // into one arg() call, so a file name that contains "%2" is not taken for a place marker.
        if (!files.isEmpty())
            return usageError(QStringLiteral("unexpected argument '%1' after --%2 FILE")
                                  .arg(files.constFirst(), name));
        CommandLineRequest request;
        request.mode =
            checking ? CommandLineRequest::Mode::Check : CommandLineRequest::Mode::Titles;
        request.file = values.constFirst();
        return request;
    }
    if (files.size() > 1)
        return usageError(QStringLiteral("one title file at a time, not %1").arg(files.size()));
    // The mode is not assigned on this path: a show request keeps the mode a new
    // CommandLineRequest has.
    CommandLineRequest request;
    if (parser.isSet(feedPort)) {
        const QStringList values = parser.values(feedPort);
        bool number = false;
        // toInt() clears the flag for text that is not wholly a number, such as "80x", and for one
        // too large for an int. The flag is needed to tell this from a real 0.
        const int port = values.constLast().toInt(&number);
        if (values.size() > 1)
            return usageError(QStringLiteral("--feed-port takes one port"));
        if (!number || port < 1 || port > 65535)
            return usageError(QStringLiteral("--feed-port takes a port from 1 to 65535, not '%1'")
                                  .arg(values.constLast()));
        request.feedPort = port;
    }
    if (parser.isSet(mqtt)) {
        const QStringList values = parser.values(mqtt);
        if (values.size() > 1)
            return usageError(QStringLiteral("--mqtt takes one broker"));
        // The parser writes straight into the request. If it fails, the request is dropped and
        // usageError builds another, so a half-filled address does not get out.
        if (!parseBrokerAddress(values.constLast(), &request.mqttHost, &request.mqttPort))
            return usageError(
                QStringLiteral("--mqtt takes HOST:PORT ([HOST]:PORT for IPv6), not '%1'")
                    .arg(values.constLast()));
    }
    // A show may start without a file; the field then keeps its default.
    if (!files.isEmpty())
        request.file = files.constFirst();
    request.resume = parser.isSet(resume);
    if (parser.isSet(oscPort)) {
        bool number = false;
        // When the option is repeated the last value counts, unlike --feed-port, which refuses a
        // second one. The lower bound is 1024 here, not 1.
        const int port = parser.values(oscPort).constLast().toInt(&number);
        if (!number || port < 1024 || port > 65535)
            return usageError(QStringLiteral("--osc-port takes a UDP port from 1024 to 65535"));
        request.oscPort = port;
    }
    // May be given several times; the targets keep their order. Null pointers are passed because
    // only the verdict is wanted: the request stores the text as typed. The message quotes at most
    // 64 characters of a bad target.
    for (const QString &target : parser.values(oscFeedback)) {
        if (!oscTarget(target, nullptr, nullptr))
            return usageError(
                QStringLiteral("--osc-feedback takes HOST:PORT, not \"%1\"").arg(target.left(64)));
        request.oscFeedback << target;
    }
    if (!audiences.isEmpty())
        request.audienceScreen = audiences.constFirst().trimmed();
    return request;
}

QString commandLineUsage()
{
    // Written by hand and not generated from the parser's options, so a new option or exit code
    // must be entered here as well.
    return QStringLiteral(
        "Usage: kivra [--resume] [--osc-port N] [--osc-feedback HOST:PORT]...\n"
        "             [--feed-port N] [--mqtt HOST:PORT] [--audience-screen TEXT] [FILE]\n"
        "       kivra --check FILE\n"
        "       kivra --titles FILE\n"
        "       kivra --screens\n"
        "       kivra --help | --version\n"
        "\n"
        "Kivra projects surtitles and subtitles live, title by title.\n"
        "\n"
        "  FILE           a title file (.txt or .srt), opened full screen once the start-up\n"
        "                 logo has gone\n"
        "  --check FILE   read FILE as opening it would and list every problem found, one\n"
        "                 per line (whether a line is too wide for the screen is not judged)\n"
        "  --titles FILE  read FILE as opening it would and print one tab-separated line\n"
        "                 per title: number, time in, time out, lines 1 to 4\n"
        "  --resume       resume the show a run that stopped (a crash, a power cut) left,\n"
        "                 without asking\n"
        "  --osc-port N   show control by OSC on UDP port N for this run (listening on\n"
        "                 127.0.0.1 unless the settings name another address)\n"
        "  --osc-feedback HOST:PORT\n"
        "                 send what the audience sees to HOST:PORT as OSC (repeatable)\n"
        "  --feed-port N  serve the live title feed for devices on port N for this run\n"
        "                 (on the address the settings give, 127.0.0.1 unless set)\n"
        "  --mqtt HOST:PORT  publish each title, retained, to the MQTT broker at HOST:PORT\n"
        "                 for this run, as kivra/<show>/shown\n"
        "  --audience-screen TEXT\n"
        "                 show the titles on the screen whose identity is TEXT or holds it\n"
        "                 (as --screens lists them); \"automatic\" takes the largest screen\n"
        "                 that is not the primary one\n"
        "  --screens      list the screens, one per line: number, identity, geometry,\n"
        "                 primary or not\n"
        "  -h, --help     print this help\n"
        "  -v, --version  print the version\n"
        "\n"
        "An option may also be written --check=FILE, or with one dash: -check FILE.\n"
        "Exit codes of --check and --titles: 0 no problem, 1 problems listed, 2 reading\n"
        "stopped at a critical problem, 3 the file cannot be read; 64 a usage error.\n");
}

// One tab-separated line without a line end. A 1920 by 1080 screen to the left of the origin gives
// "1920x1080-1920+0" as its geometry.
QString screenListLine(int number, const ScreenInfo &screen)
{
    // Joined piece by piece: an identity holding "%1" must not become a place marker.
    const QRect &g = screen.geometry;
    // A negative number brings its own minus sign; zero and above need the plus, which also
    // separates the offsets from the size.
    const auto signedNumber = [](int v) -> QString {
        return (v < 0 ? QString() : QStringLiteral("+")) + QString::number(v);
    };
    return QString::number(number) + u'\t' + screenIdentity(screen) + u'\t'
           + QString::number(g.width()) + u'x' + QString::number(g.height()) + signedNumber(g.x())
           + signedNumber(g.y()) + u'\t'
           + (screen.primary ? QStringLiteral("primary") : QStringLiteral("-"));
}

// Returns the exit code of the process. Output that was asked for goes to out; complaints, with
// the usage text after them, go to err.
int runConsoleRequest(const CommandLineRequest &request, QTextStream &out, QTextStream &err)
{
    // Both streams are set, since file names and quoted arguments can hold characters outside
    // ASCII.
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    switch (request.mode) {
    case CommandLineRequest::Mode::Help:
        out << commandLineUsage();
        out.flush();
        return 0;
    case CommandLineRequest::Mode::Version:
        out << "Version " << kivraVersion() << '\n';
        out.flush();
        return 0;
    case CommandLineRequest::Mode::Check:
        return runCheck(request.file, out, err);
    case CommandLineRequest::Mode::Titles:
        return runTitles(request.file, out, err);
    // These leave the switch for the refusal below. Screens and Show share one message there, and
    // only UsageError brings a text of its own.
    case CommandLineRequest::Mode::UsageError:
    case CommandLineRequest::Mode::Show:
    case CommandLineRequest::Mode::Screens:
        break;
    }
    // Show is no console mode: reaching here is as wrong a use as an unknown option.
    const QString error = request.mode == CommandLineRequest::Mode::UsageError
                              ? request.error
                              : QStringLiteral("the show needs a screen");
    err << "kivra: " << error << "\n\n" << commandLineUsage();
    err.flush();
    return kUsageErrorExitCode;
}
