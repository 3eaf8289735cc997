// One title step as the operator makes it: from the next-step call to the new pictures in
// the four labels, for shows of 1,000 and 100,000 titles of four lines of about 40
// characters at 22 pt, with outline 4, with and without a rotation of 2.5 degrees. Between
// two steps the program waits as it does in a show (the event loop runs), so the lines
// of the coming title are drawn ahead. Next to it, the same steps with nothing drawn ahead.
// Also prints the resident memory before and after the steps.
#include "AppBenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

void run(int titles, double rotation, bool ahead)
{
    winMain w;
    loadBenchShow(w, titles);
    w.fRowsDimH(1918);
    w.fRowsDimV(33);
    for (int n = 0; n <= 4; ++n)
        w.fRowsLine(n).outl = 4;
    w.fRowsRota(rotation);
    benchIdle();

    std::vector<double> title;
    std::vector<double> blank;
    long before = 0;
    QElapsedTimer t;
    for (int k = 0; k < 400; ++k) {
        if (!ahead)
            w.oRowsPict.clear();
        const bool showsTitle = w.gShow || w.griText->currentRow() == 0;
        t.start();
        w.fButtNext();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        (showsTitle ? title : blank).push_back(ms);
        if (!ahead)
            w.gRowsPrepQueue.clear();
        benchIdle();
        if (k == 100)
            before = residentKb();
    }
    const long after = residentKb();
    const Spread f = spread(title);
    const Spread b = spread(blank);
    std::printf("%7d titles, rotation %.1f, %-11s title step %6.2f / %6.2f / %6.2f ms,"
                " blank step %5.2f / %5.2f ms, memory +%ld kB over 300 steps\n",
                titles, rotation, ahead ? "drawn ahead" : "not ahead", f.median, f.p99, f.worst,
                b.median, b.p99, after - before);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::printf("figures: median / p99 / worst\n");
    for (int titles : {1000, 100000}) {
        for (double rotation : {0.0, 2.5}) {
            run(titles, rotation, true);
            run(titles, rotation, false);
        }
    }
    return 0;
}
