// A style change as the operator makes it in the settings window, with a four-line title
// of about 40 characters per line at 22 pt on the display and an outline of 4: from the
// control (a choice in the font or colour chooser, a step of the rotation or outline box)
// to the new pictures in the four labels. Each change is checked against a fresh drawing
// of every line, so a stale picture would be counted. Then a spin box dragged through 100
// values: the pictures put up per value, and the resident memory over ten such drags.
#include "AppBenchSupport.h"
#include "Kivra_diaButt.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QLabel>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

int staleLines(winMain &w)
{
    QLabel *labels[] = {w.texRow1, w.texRow2, w.texRow3, w.texRow4};
    int stale = 0;
    for (int n = 1; n <= 4; ++n) {
        const QImage shown =
            labels[n - 1]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage fresh = renderTitleLine(w.fRowsStyle(n, w.fRowsLine(n).text))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (shown != fresh)
            ++stale;
    }
    return stale;
}

struct Change
{
    const char *name;
    std::function<void()> prepare; // what the operator does before (opening a chooser)
    std::function<void(int)> act; // the timed part, k-th time
};

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    winMain w;
    loadBenchShow(w, 1000);
    w.fRowsDimH(1918);
    w.fRowsOutlThik(4);
    w.fGridCentre(5);
    std::printf("on the display: \"%s\" / \"%s\" / \"%s\" / \"%s\"\n", qPrintable(w.objRow1.text),
                qPrintable(w.objRow2.text), qPrintable(w.objRow3.text), qPrintable(w.objRow4.text));
    w.gSett = true;
    w.fSettShow();
    benchIdle();

    const QStringList families {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")};
    const QList<Change> changes {
        {"font, all lines", [&w] { w.fRowsFont(); },
         [&w, &families](int k) {
             QFont f(families.at(k % 2), 22 + k % 3);
             w.diaFont->diaFont->fontSelected(f);
         }},
        {"font, line 2", [&w] { w.fRowsFon2(); },
         [&w, &families](int k) {
             QFont f(families.at(k % 2), 20 + k % 3);
             w.diaFont->diaFont->fontSelected(f);
         }},
        {"text colour, all lines", [&w] { w.fRowsColo(); },
         [&w](int k) {
             w.diaColoText->diaColo->colorSelected(QColor::fromHsv(k * 7 % 360, 200, 255));
         }},
        {"outline colour, line 2", [&w] { w.fRowsOut2(); },
         [&w](int k) {
             w.diaColoOutl->diaColo->colorSelected(QColor::fromHsv(k * 11 % 360, 255, 200));
         }},
        {"rotation, all lines", [] {},
         [&w](int k) { w.diaSett->spiRowsRota->setValue(k % 2 ? 2.5 : -2.5); }},
        {"outline 4 <-> 5, line 3", [] {},
         [&w](int k) { w.diaSett->spiShedOut[3]->setValue(k % 2 ? 5 : 4); }},
    };

    std::printf("figures: median / p99 / worst, ms (goal: median at most 16 ms)\n");
    // Drawn afresh: no picture of the new style kept from an earlier change (the usual case
    // of a new choice); then with the pictures of earlier changes kept (going back and
    // forth between two values).
    for (bool fresh : {true, false})
        for (const Change &c : changes) {
            std::vector<double> ms;
            int stale = 0;
            QElapsedTimer t;
            for (int k = 0; k < 60; ++k) {
                c.prepare();
                benchIdle();
                if (fresh) {
                    w.oRowsPict.clear();
                    w.gRowsPrepQueue.clear();
                }
                t.start();
                c.act(k);
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
                stale += staleLines(w);
                benchIdle();
            }
            const Spread s = spread(ms);
            std::printf("%-24s %-10s %6.2f / %6.2f / %6.2f ms, stale pictures: %d\n", c.name,
                        fresh ? "drawn anew" : "kept", s.median, s.p99, s.worst, stale);
        }

    // A drag through 100 values of a line's height, ten times over.
    butSpin *box = w.diaSett->spiShedHei[2];
    box->setValue(0);
    benchIdle();
    long before = 0;
    quint64 mostPerValue = 0;
    int stale = 0;
    for (int round = 0; round < 10; ++round) {
        for (int v = 1; v <= 100; ++v) {
            const quint64 draws = w.gRowsDraws;
            box->stepUp();
            mostPerValue = qMax(mostPerValue, w.gRowsDraws - draws);
            QCoreApplication::processEvents();
        }
        stale += staleLines(w);
        for (int v = 99; v >= 0; --v)
            box->setValue(v);
        benchIdle();
        if (round == 1)
            before = residentKb();
    }
    std::printf("height box dragged through 100 values: at most %llu line pictures put up per "
                "value (4 lines), stale after a drag: %d, memory %+ld kB over 8 drags\n",
                static_cast<unsigned long long>(mostPerValue), stale, residentKb() - before);
    return 0;
}
