// Saving a large grid at the core level: the bytes of the whole file built from the titles,
// then the save through QSaveFile (bytes, write, sync, rename), next to writing the same
// bytes with one plain QFile::write, with and without a sync to disk. The peak memory
// growth of a save is set against the size of the file. Prints a table of figures.
#include "BenchSupport.h"
#include "TimeCode.h"
#include "TitleFileWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int titleCount = 100000;
constexpr int runs = 7;

// Two lines of about 40 characters per title, some accented words, one line in ten in
// italics, time codes 2.5 s apart: what a long show's grid holds.
TitleRowList makeTitles()
{
    static const char *const words[] = {"the",
                                        "night",
                                        "is",
                                        "dark",
                                        "and",
                                        "full",
                                        "of",
                                        "terrors",
                                        "Avant",
                                        "que",
                                        "vous",
                                        "partiez",
                                        "\u00E9t\u00E9",
                                        "d\u00E9j\u00E0",
                                        "na\u00EFve",
                                        "<b>fin</b>",
                                        "\u00A1ay!",
                                        "gr\u00FC\u00DFe"};
    QRandomGenerator rng(23);
    TitleRowList list;
    list.titles.reserve(titleCount);
    for (int t = 1; t <= titleCount; ++t) {
        TitleRowList::Title title;
        const qint64 in = qint64(t) * 2500;
        title[0] = msToTimeCode(in);
        title[1] = msToTimeCode(in + 2000);
        for (int l = 2; l < 4; ++l) {
            QString line;
            while (line.size() < 40)
                line += QString::fromUtf8(words[rng.bounded(int(std::size(words)))]) + u' ';
            line = line.trimmed();
            if (rng.bounded(10) == 0)
                line = QStringLiteral("<i>") + line + QStringLiteral("</i>");
            title[std::size_t(l)] = line;
        }
        list.titles.push_back(title);
    }
    return list;
}

// The peak memory of the process is set back to what it holds now, so that each run
// shows its own peak; false where the system does not allow it.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

struct Run
{
    double ms = 0;
    long growthKb = 0;
};

template<typename F>
Run measure(F &&work)
{
    const bool peakReset = resetPeak();
    const long before = residentKb();
    QElapsedTimer t;
    t.start();
    work();
    Run run;
    run.ms = double(t.nsecsElapsed()) / 1e6;
    run.growthKb = peakReset ? peakKb() - before : -1;
    return run;
}

template<typename F>
void report(const char *format, const char *what, qint64 fileBytes, F &&work)
{
    std::vector<double> ms;
    long growthKb = 0;
    for (int r = 0; r < runs; ++r) {
        const Run run = measure(work);
        ms.push_back(run.ms);
        growthKb = std::max(growthKb, run.growthKb);
    }
    const Spread s = spread(ms);
    std::printf("%-6s %-24s %9.1f %9.1f %10lld %11ld %7.2f\n", format, what, s.median, s.worst,
                qlonglong(fileBytes / 1024), growthKb, double(growthKb) * 1024 / double(fileBytes));
}

void plainWrite(const QString &path, const QByteArray &bytes, bool sync)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("cannot write %s", qPrintable(path));
    if (sync)
        ::fsync(f.handle());
}

} // namespace

int main()
{
    // Large blocks always mapped afresh and given back when freed, so that a run cannot
    // reuse pages an earlier run left resident and hide its own peak.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    const TitleRowList titles = makeTitles();

    std::printf("%d titles of two lines; %d runs each\n", titleCount, runs);
    std::printf("%-6s %-24s %9s %9s %10s %11s %7s\n", "format", "", "median ms", "worst ms",
                "file KiB", "peak +KiB", "x file");
    for (const bool subRip : {false, true}) {
        const TitleWriteOptions options {subRip, false};
        const char *format = subRip ? "srt" : "text";
        const QString path =
            dir.filePath(subRip ? QStringLiteral("show.srt") : QStringLiteral("show.txt"));
        const QByteArray bytes = titleFileBytes(titles, options);
        const qint64 size = bytes.size();

        report(format, "titleFileBytes", size, [&] {
            const QByteArray built = titleFileBytes(titles, options);
            if (built.size() != size)
                qFatal("the bytes differ from one run to the next");
        });
        report(format, "writeTitleFile", size, [&] {
            const QString error = writeTitleFile(path, titles, options);
            if (!error.isEmpty())
                qFatal("cannot save: %s", qPrintable(error));
        });
        report(format, "QFile::write", size, [&] { plainWrite(path, bytes, false); });
        report(format, "QFile::write + fsync", size, [&] { plainWrite(path, bytes, true); });
    }
    std::printf("writeTitleFile: bytes built, then QSaveFile (write, sync, rename). peak +KiB: "
                "largest growth of the peak resident memory in a run; x file: that growth over "
                "the file's size.\n");
    return 0;
}
