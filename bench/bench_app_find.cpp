// Finding text in a show of 100,000 titles of four lines: a search whose only match is in
// the last title, and one with no match at all (the time until "End of file reached." is
// up). Next to them, a plain scan of the same cells through the table's own item texts
// (lower-casing each), the per-cell scan find made before the folded rows, the backward
// search, the folded rows' memory and the time only to reach the texts.
#include "AppBenchSupport.h"
#include "Kivra_diaSkin.h"

#include <QStringMatcher>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

double plainScanMs(const diaGridC *grid, const QString &text)
{
    QElapsedTimer t;
    t.start();
    int found = -1;
    for (int r = 0; r < grid->rowCount() && found < 0; ++r) {
        for (int c = 1; c <= 6; ++c) {
            const QTableWidgetItem *it = grid->item(r, c);
            if (it && it->text().toLower().contains(text.toLower())) {
                found = r;
                break;
            }
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The search as it was before the folded rows: every cell through the item's text.
double cellsOnlyMs(const diaGridC *grid, const QString &text)
{
    QElapsedTimer t;
    t.start();
    const QStringMatcher finder(text.toLower(), Qt::CaseInsensitive);
    int found = -1;
    for (int r = 0; r < grid->rowCount() && found < 0; ++r) {
        for (int c = 3; c <= 6; ++c) {
            const auto *it = static_cast<const gridItem *>(grid->item(r, c));
            if (it && finder.indexIn(it->fTextRef()) >= 0) {
                found = r;
                break;
            }
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    const int titles = 100000;
    winMain w;
    loadBenchShow(w, titles);
    const QString needle = QStringLiteral("Needle In The Last Title");
    w.griText->item(titles, 6)->setText(needle);
    // The loader measures nothing: the four line columns get widths, the hidden time
    // columns of a text file stay out of the search.
    for (int c = 3; c <= 6; ++c)
        w.griText->setColumnWidth(c, 200);
    benchIdle();

    // The folded rows are made while the program waits after reading; the first search
    // would otherwise fold them all.
    QElapsedTimer fold;
    w.griText->oFold.reset(w.griText->rowCount());
    fold.start();
    w.griText->fFindFoldAhead();
    while (w.griText->oFold.staleCount() > 0)
        QCoreApplication::processEvents();
    const double foldMs = double(fold.nsecsElapsed()) / 1e6;

    std::vector<double> match, none, back, plainMatch, plainNone, cells;
    QElapsedTimer t;
    for (int k = 0; k < 25; ++k) {
        w.griText->setCurrentCell(0, 3);
        t.start();
        w.griText->fGridFindLoop(QStringLiteral("needle in the LAST"), 0);
        match.push_back(double(t.nsecsElapsed()) / 1e6);
        benchIdle();

        // F3 backward from the end row to a match in the first title.
        w.griText->item(1, 3)->setText(QStringLiteral("Écoutez d'abord"));
        w.griText->setCurrentCell(0, 3);
        t.start();
        w.griText->fGridFindLoop(QStringLiteral("ecoutez d'ABORD"), titles, true);
        back.push_back(double(t.nsecsElapsed()) / 1e6);
        benchIdle();

        // The message box is answered as soon as it is up; the time to that moment is the
        // search the operator waits for.
        double seen = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            auto *box = qobject_cast<messSkin *>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = double(t.nsecsElapsed()) / 1e6;
            poll.stop();
            box->bY->click();
        });
        poll.start(0);
        t.start();
        w.griText->fGridFindLoop(QStringLiteral("no such words anywhere"), 0);
        none.push_back(seen);
        benchIdle();

        plainMatch.push_back(plainScanMs(w.griText, QStringLiteral("needle in the LAST")));
        plainNone.push_back(plainScanMs(w.griText, QStringLiteral("no such words anywhere")));
        cells.push_back(cellsOnlyMs(w.griText, QStringLiteral("no such words anywhere")));
    }
    const Spread m = spread(match);
    const Spread n = spread(none);
    const Spread pm = spread(plainMatch);
    const Spread pn = spread(plainNone);
    const Spread cs = spread(cells);
    std::printf("%d titles, median / p99: match in the last title %.2f / %.2f ms (plain scan"
                " %.2f / %.2f ms); no match, until the message is up %.2f / %.2f ms (plain"
                " scan %.2f / %.2f ms)\n",
                titles, m.median, m.p99, pm.median, pm.p99, n.median, n.p99, pn.median, pn.p99);
    std::printf("the former per-cell scan, no match: %.2f / %.2f ms\n", cs.median, cs.p99);
    const Spread b = spread(back);
    std::printf("backward (Shift+F3) to the first title: %.2f / %.2f ms\n", b.median, b.p99);
    std::printf("folded rows: %.1f MB beside the grid, folded while idle in %.0f ms\n",
                double(w.griText->oFold.bytes()) / (1024.0 * 1024.0), foldMs);
    {
        QElapsedTimer tt;
        tt.start();
        qsizetype total = 0;
        for (int r = 0; r < w.griText->rowCount(); ++r)
            for (int c = 3; c <= 6; ++c)
                if (const auto *it = static_cast<const gridItem *>(w.griText->item(r, c)))
                    total += it->fTextRef().size();
        // The floor: reaching each cell's text through the table, nothing compared.
        std::printf("reaching the cells' texts alone: %.2f ms (%lld characters)\n",
                    double(tt.nsecsElapsed()) / 1e6, (long long)total);
    }
    return 0;
}
