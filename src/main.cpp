// Program entry. Without options Kivra starts full screen; `kivra FILE` opens FILE as if it
// had been chosen in the file chooser once the start-up logo has gone. The command-line
// modes --check and --titles read a title file with the program's own readers and need no
// screen, nor do --help, --version and the report of a wrong command line. --screens lists
// the screens and needs a display, but no show.
#include "CommandLineModes.h"
#include "Kivra_screens.h"
#include "Kivra_winMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Decided before any application object exists: a QApplication cannot start without a
    // display, and the console modes must not need one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLineRequest request = parseCommandLine(arguments);

    if (request.mode == CommandLineRequest::Mode::Screens) {
        QGuiApplication app(argc, argv);
        QTextStream out(stdout);
        out.setEncoding(QStringConverter::Utf8);
        const QList<ScreenInfo> screens = currentScreens();
        for (int n = 0; n < screens.size(); ++n)
            out << screenListLine(n + 1, screens[n]) << '\n';
        out.flush();
        return 0;
    }
    if (request.mode != CommandLineRequest::Mode::Show) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("kivra"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        return runConsoleRequest(request, out, err);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kivra"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    winMain w;
    if (!request.audienceScreen.isEmpty())
        w.fScreLine(request.audienceScreen);
    if (!request.file.isEmpty())
        w.fOpenAtStart(request.file);
    w.show();
    if (request.oscPort > 0 || !request.oscFeedback.isEmpty())
        w.fOscCommandLine(request.oscPort, request.oscFeedback);
    w.fFeedStart(request.feedPort);
    w.fFeedBroker(request.mqttHost, request.mqttPort);
    // Before anything else once the window shows: a show a crashed run left is offered.
    QTimer::singleShot(0, &w, [&w, resume = request.resume] { w.fJourStart(resume); });
    return app.exec();
}
