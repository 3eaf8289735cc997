// Program entry. Without options Kivra starts full screen; `kivra FILE` opens FILE as if it
// had been chosen in the file chooser once the start-up logo has gone. The command-line
// modes --check and --titles read a title file with the program's own readers and need no
// screen.
#include "CommandLineModes.h"
#include "Kivra_winMain.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStyleFactory>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

// Modes that print and end without a screen are chosen before the GUI application exists,
// since a QApplication cannot start without a display.
bool wantsConsoleOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--check") == 0 || std::strcmp(a, "--titles") == 0
            || std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0
            || std::strcmp(a, "--version") == 0 || std::strcmp(a, "-v") == 0
            || std::strcmp(a, "--help-all") == 0)
            return true;
    }
    return false;
}

void describe(QCommandLineParser &parser, QCommandLineOption &check, QCommandLineOption &titles)
{
    parser.setApplicationDescription(
        QStringLiteral("Kivra projects surtitles and subtitles live, title by title."));
    parser.addHelpOption();
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      QStringLiteral("Displays version information.")});
    parser.addOption(check);
    parser.addOption(titles);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A title file (.txt or .srt) to open."),
                                 QStringLiteral("[file]"));
}

int runConsole(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kivra"));
    QCommandLineParser parser;
    QCommandLineOption check(QStringLiteral("check"),
                             QStringLiteral("Reads FILE as opening it would and lists every "
                                            "problem found, one per line."),
                             QStringLiteral("FILE"));
    QCommandLineOption titles(QStringLiteral("titles"),
                              QStringLiteral("Reads FILE as opening it would and prints one "
                                             "tab-separated line per title."),
                              QStringLiteral("FILE"));
    describe(parser, check, titles);
    parser.process(app); // handles --help itself

    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    if (parser.isSet(QStringLiteral("version"))) {
        out << "Version " << kivraVersion() << '\n';
        return 0;
    }
    if (parser.isSet(check) && parser.isSet(titles)) {
        err << "kivra: use either --check or --titles, not both\n";
        return 3;
    }
    if (parser.isSet(check))
        return runCheck(parser.value(check), out, err);
    return runTitles(parser.value(titles), out, err);
}

} // namespace

int main(int argc, char *argv[])
{
    if (wantsConsoleOnly(argc, argv))
        return runConsole(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivra"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    QCommandLineParser parser;
    QCommandLineOption check(QStringLiteral("check"), QString(), QStringLiteral("FILE"));
    QCommandLineOption titles(QStringLiteral("titles"), QString(), QStringLiteral("FILE"));
    describe(parser, check, titles);
    // Unknown options are the toolkit's own (-platform, -style ...) or passed over; they
    // never stop a show from starting.
    parser.parse(QApplication::arguments());

    winMain w;
    const QStringList files = parser.positionalArguments();
    if (!files.isEmpty())
        w.fOpenAtStart(files.first());
    w.show();
    return app.exec();
}
