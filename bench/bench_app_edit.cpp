// Correcting titles: one edit through the edit dialog (opened, typed, confirmed) and one
// undo, in shows of 1,000 and 100,000 titles; then 10,000 edits followed by 10,000 undos,
// with the memory held after each half and a check that every text came back.
#include "AppBenchSupport.h"
#include "Kivra_diaGridAsk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// Bytes the program holds from the allocator: unlike the resident size, this sees memory
// that reuses pages freed earlier.
long heapInUseKb()
{
    return long(mallinfo2().uordblks / 1024);
}

// Edits cell (row, 3) to `text` through the dialog, answered as soon as it is open.
void edit(winMain &w, int row, const QString &text)
{
    QTimer::singleShot(0, &w, [&w, text] {
        if (!w.diaEdit)
            return;
        w.diaEdit->ediText->setText(text);
        w.diaEdit->ediText->setModified(true);
        w.fGridEditSave();
    });
    w.fGridEdit(row, 3);
}

void costs(int titles)
{
    winMain w;
    loadBenchShow(w, titles);
    benchIdle();
    std::vector<double> edits;
    std::vector<double> undos;
    QElapsedTimer t;
    for (int k = 0; k < 200; ++k) {
        const int row = 1 + (k * 7919) % titles;
        t.start();
        edit(w, row, QStringLiteral("corrected %1").arg(k));
        edits.push_back(double(t.nsecsElapsed()) / 1e6);
        benchIdle();
        t.start();
        w.fGridUndo();
        undos.push_back(double(t.nsecsElapsed()) / 1e6);
        benchIdle();
    }
    const Spread e = spread(edits);
    const Spread u = spread(undos);
    std::printf("%7d titles: edit (dialog included) %6.2f / %6.2f ms, undo %6.3f / %6.3f ms\n",
                titles, e.median, e.p99, u.median, u.p99);
}

void many(int titles, int count)
{
    winMain w;
    loadBenchShow(w, titles);
    benchIdle();
    const long start = heapInUseKb();
    for (int k = 0; k < count; ++k)
        edit(w, 1 + k % titles, QStringLiteral("edit number %1").arg(k));
    benchIdle();
    const long edited = heapInUseKb();
    const int kept = w.gGridModi;
    for (int k = 0; k < count; ++k)
        w.fGridUndo();
    benchIdle();
    const long undone = heapInUseKb();
    int lost = 0;
    for (int r = 1; r <= titles; ++r) {
        if (w.griText->fText(r, 3) != stepTitleLine(r, 0))
            ++lost;
    }
    std::printf("%7d titles, %d edits: heap +%ld kB after the edits (%.0f bytes an edit),"
                " +%ld kB after the undos; edits kept %d, texts not restored %d\n",
                titles, count, edited - start, double(edited - start) * 1024 / count,
                undone - start, kept, lost);
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    std::printf("figures: median / p99\n");
    costs(1000);
    costs(100000);
    many(1000, 10000);
    many(1000, 20000);
    return 0;
}
