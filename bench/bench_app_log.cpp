// The log and the file information window in a show of 100,000 titles: writing the log
// at quitting with nothing, a thousand and every title flagged, and with 10,000 edits; and
// opening the file information window with a problem list of 1,000,000 entries.
#include "AppBenchSupport.h"
#include "Kivra_diaSkin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int titles = 100000;

double msOf(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void logWrites(winMain &w, const QString &log)
{
    // Times one call of fFileLogx and then reads the size of the file at `log`; QFileInfo gives 0
    // bytes if no such file exists.
    const auto write = [&](const char *what) {
        bool ok = false;
        const double ms = msOf([&] { ok = w.fFileLogx(); });
        std::printf("log, %-28s %8.2f ms, %9lld bytes%s\n", what, ms,
                    static_cast<long long>(QFileInfo(log).size()), ok ? "" : "  (FAILED)");
    };
    write("nothing to log:");
    // The step is 100000 / 1000 = 100, so rows 1, 101, 201 up to 99901 are flagged, exactly 1,000.
    for (int r = 1; r <= titles; r += titles / 1000)
        w.fGridMarkSet(r, QStringLiteral("I"));
    write("1,000 titles flagged:");
    for (int r = 1; r <= titles; ++r)
        w.fGridMarkSet(r, QStringLiteral("I"));
    write("every title flagged:");
    // Clears the flags of the previous case, so that only the edited rows carry a mark in the last
    // one.
    for (int r = 1; r <= titles; ++r)
        w.fGridMarkSet(r, QString());
    for (int k = 0; k < 10000; ++k) {
        // 7919 shares no factor with 100000, so the 10,000 rows are all different and scattered:
        // 1, 7920, 15839 and so on.
        const int row = 1 + (k * 7919) % titles;
        // The memo is given the row's mark as it stands before "E" is set below, so this call has
        // to come first.
        w.oEditMemo.record(row, 3, w.griText->fText(row, 3), QStringLiteral("edit %1").arg(k),
                           w.fGridMark(row));
        w.fGridMarkSet(row, QStringLiteral("E"));
    }
    write("10,000 edits:");
}

void infoWindow(winMain &w)
{
    QString problems;
    for (int k = 1; k <= 1000000; ++k)
        problems += QStringLiteral("|%1 (file line %2) - Timecode \u00b7 time in >= time out")
                        .arg(1 + k % titles)
                        .arg(4 * k);
    w.gFileErro = problems;
    for (int i = 0; i < 3; ++i) {
        const double open = msOf([&] { w.fFileInfoDial(); });
        // Pending events run between the two timings, so they count towards neither.
        benchIdle();
        const double close = msOf([&] { w.fFileInfoClos(); });
        benchIdle();
        std::printf("file information with 1,000,000 problems: open %8.2f ms, close %6.2f ms\n",
                    open, close);
    }
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    // Declared before the controller, so the folder is removed only after the controller is
    // destroyed.
    QTemporaryDir dir;
    winMain w;
    loadBenchShow(w, titles);
    w.gFile = dir.filePath(QStringLiteral("bench.txt"));
    w.gFlogFile = w.gFile;
    benchIdle();
    logWrites(w, dir.filePath(QStringLiteral("bench.log")));
    infoWindow(w);
    return 0;
}
