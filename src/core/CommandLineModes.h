#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// The command-line modes read a title file exactly as opening it would, without a
// screen (so no line is too wide). Exit codes: 0 no problem, 1 problems listed and
// the file read to its end, 2 reading stopped at a critical problem, 3 the file
// cannot be read (the message goes to err).

// Prints each entry of the problem list, without its leading "|", one per line.
int runCheck(const QString &path, QTextStream &out, QTextStream &err);

// Prints one line per title: row number, time in, time out and the four lines,
// tab-separated; a backslash in a cell is written "\\", a tab "\t", a CR "\r".
int runTitles(const QString &path, QTextStream &out, QTextStream &err);

// What the command line asks for. It is decided before any application object exists,
// since the console modes must run without a display. Options are accepted as
// "--check FILE", "--check=FILE", "-check FILE" and "-check=FILE"; the toolkit's own
// options (-platform, -style, -display ...) are known, so that they neither count as
// unknown nor lend their values as the file to open.
struct CommandLineRequest
{
    enum class Mode { Show, Check, Titles, Help, Version, UsageError, Screens };
    Mode mode = Mode::Show;
    QString file; // Show: the file to open, maybe empty; Check, Titles: the file to read
    bool resume = false; // Show: a show left by a run that stopped resumes without asking
    int oscPort = 0; // Show: --osc-port, show control on this UDP port for this run
    QStringList oscFeedback; // Show: --osc-feedback targets, host:port
    int feedPort = 0; // Show: the live feed runs on this port for this run; 0 as set
    QString mqttHost; // Show: the titles go to this MQTT broker for this run; empty: none
    int mqttPort = 0;
    QString audienceScreen; // Show: the audience screen's identity text, empty for the settings'
    QString error; // UsageError: what is wrong, in one line
};

// `arguments` as main receives them, the program first.
CommandLineRequest parseCommandLine(const QStringList &arguments);

// The usage printed by --help, and after a usage error.
QString commandLineUsage();

// The exit code of a usage error (EX_USAGE): an unknown option, a missing file, both
// modes at once, more than one file.
constexpr int kUsageErrorExitCode = 64;

// --screens lists the screens (it needs a display, so main answers it, not the console
// modes): one line per screen, tab-separated: number from 1, identity, geometry as
// WxH+X+Y, and "primary" or "-".
struct ScreenInfo;
QString screenListLine(int number, const ScreenInfo &screen);

// Runs every mode but Show and Screens: prints help or version to out, a usage error with the usage
// to err, or reads the file; returns the exit code.
int runConsoleRequest(const CommandLineRequest &request, QTextStream &out, QTextStream &err);
