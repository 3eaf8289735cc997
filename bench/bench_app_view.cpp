// One title step with the operator's view beside the control bar and without it, on a
// laptop with a projector beside it (two offscreen screens): four lines of about 40
// characters at 22 pt with outline 4 on the projector. The view's work is done in the step
// (it follows the display's notification), so the difference is what it costs.
#include "AppBenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

void run(bool view)
{
    winMain w;
    loadBenchShow(w, 1000);
    w.fRowsDimH(w.fScreBasW());
    w.fRowsDimV(33);
    for (int n = 0; n <= 4; ++n)
        w.fRowsLine(n).outl = 4;
    w.fScreChan();
    if (w.gViewShow != view)
        w.fViewTogg();
    benchIdle();

    std::vector<double> title;
    std::vector<double> blank;
    QElapsedTimer t;
    for (int k = 0; k < 400; ++k) {
        const bool showsTitle = w.gShow || w.griText->currentRow() == 0;
        t.start();
        w.fButtNext();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        (showsTitle ? title : blank).push_back(ms);
        benchIdle();
    }
    const Spread f = spread(title);
    const Spread b = spread(blank);
    std::printf("operator's view %-3s title step %6.2f / %6.2f / %6.2f ms,"
                " blank step %5.2f / %5.2f ms\n",
                view ? "on" : "off", f.median, f.p99, f.worst, b.median, b.p99);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "LAPTOP", "x": 0, "y": 0, "width": 1280, "height": 720,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "PROJECTOR", "x": 1280, "y": 0, "width": 1024, "height": 768,
         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    QApplication app(argc, argv);
    std::printf("figures: median / p99 / worst\n");
    run(false);
    run(true);
    run(false);
    run(true);
    return 0;
}
