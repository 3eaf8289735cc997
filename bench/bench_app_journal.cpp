// The show journal in the step path: one title step with and without the journal kept (a
// show of 3,000 titles of four lines at 22 pt with outline 4, drawn ahead as in a show), and
// the journal's own part of a step (the record of what the audience sees, written to the
// file) alone. Then 100,000 steps with the journal kept: its largest size on disk and the
// resident memory before and after, which should stay flat.
#include "AppBenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

void steps(bool journalled)
{
    winMain w;
    loadBenchShow(w, 3000);
    for (int n = 0; n <= 4; ++n)
        w.fRowsLine(n).outl = 4;
    if (journalled) {
        w.fJourStart(true);
        w.gFile = QDir::home().filePath(QStringLiteral("bench.txt"));
        w.fJourBegin();
    }
    benchIdle();
    std::vector<double> step;
    std::vector<double> record;
    QElapsedTimer t;
    for (int k = 0; k < 600; ++k) {
        t.start();
        w.fButtNext();
        step.push_back(double(t.nsecsElapsed()) / 1e6);
        if (journalled) {
            // The journal's part again, alone: a record that differs from the last.
            w.gShowButt = !w.gShowButt;
            t.start();
            w.fJourShown();
            record.push_back(double(t.nsecsElapsed()) / 1e6);
            w.gShowButt = !w.gShowButt;
            w.fJourShown();
        }
        benchIdle();
    }
    const Spread s = spread(step);
    std::printf("journal %-4s step %6.3f / %6.3f / %6.3f ms", journalled ? "kept" : "off", s.median,
                s.p99, s.worst);
    if (journalled) {
        const Spread r = spread(record);
        std::printf(", its record %6.4f / %6.4f / %6.4f ms", r.median, r.p99, r.worst);
    }
    std::printf("\n");
    w.fJourEnd(); // the next run starts without a journal to resume
}

void soak()
{
    winMain w;
    loadBenchShow(w, 3000);
    w.fJourStart(true);
    w.gFile = QDir::home().filePath(QStringLiteral("bench.txt"));
    w.fJourBegin();
    const QString journal = w.oJour->path();
    qint64 largest = 0;
    long before = 0;
    for (int k = 0; k < 100000; ++k) {
        if (w.griText->currentRow() >= 2990) // back to the start, as a rehearsal would
            w.fGridCentre(1);
        w.fButtNext();
        if (k % 1000 == 0) {
            QCoreApplication::processEvents();
            largest = qMax(largest, QFileInfo(journal).size());
        }
        if (k == 5000)
            before = residentKb();
    }
    std::printf("100,000 steps journalled: journal at most %lld bytes, memory %+ld kB after "
                "the first 5,000\n",
                largest, residentKb() - before);
    w.fJourEnd();
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QDir().mkpath(home.filePath(QStringLiteral(".kivra")));
    QFile show(home.filePath(QStringLiteral("bench.txt")));
    if (!show.open(QIODevice::WriteOnly) || show.write("One\nTwo\n") != 8)
        return 1;
    show.close();
    QApplication app(argc, argv);
    std::printf("figures: median / p99 / worst\n");
    steps(false);
    steps(true);
    steps(false);
    steps(true);
    soak();
    return 0;
}
