// Opening a large plain-text title file at the core level: the text reader into
// a sink that keeps the rows and measures them into the widest-line table, next
// to the floor of merely counting the file's lines. Prints a table of figures.
#include "BenchSupport.h"
#include "TitleFileReader.h"
#include "TitleMeasurer.h"
#include "WidestLines.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Titles of one to three lines of about 40 characters, some in italics.
QString writeShow(const QString &path, int titles)
{
    static const char *const words[] = {"the",  "night",   "is",   "dark", "and",           "full",
                                        "of",   "terrors", "my",   "lord", "Avant",         "que",
                                        "vous", "partiez", "WAVE", "Tout", "\u00E9t\u00E9", "fin"};
    // The fixed seed makes each call start the same random sequence, so one title count gives the
    // same file in each run and the figures stay comparable.
    QRandomGenerator rng(7);
    QByteArray out;
    // Each title becomes one line of the file, its own lines joined by a backslash.
    for (int t = 0; t < titles; ++t)
        out += randomTitle(rng, words).join(u'\\').toUtf8() + '\n';
    if (!writeShowFile(path, out))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

class StoringSink : public TitleSink
{
public:
    // None only keeps the rows, Fast hands each title to the measurer's own addTitle, and Every
    // measures each line present in both fonts as the reference for Fast.
    enum Measure { None, Fast, Every };
    StoringSink(Measure measure, const QFont &grid, const QFont &display)
        : measure(measure), measurer(grid, display)
    {
        // Room for the first 1,024 rows only; larger shows still pay for the vector's growth
        // inside the timed read.
        rows.reserve(1024);
    }
    bool addTitle(const TitleRow &title) override
    {
        rows.push_back(title);
        const auto goOn = [](int) { return true; };
        if (measure == Fast)
            return measurer.addTitle(title, table, basW, goOn);
        if (measure == Every) {
            for (int k = 0; k < 4; ++k) {
                if (!title.present[k])
                    continue;
                const int display = measurer.displayWidth(title.measured[k]);
                table.add(measurer.gridWidth(title.lines[k]), display,
                          int(title.measured[k].size()), title.row, title.readerLine, k + 3);
            }
        }
        return true;
    }

    Measure measure;
    TitleMeasurer measurer;
    WidestLines table;
    std::vector<TitleRow> rows;
    int basW = 1918;
    // Not updated by the sink itself: main copies the measurer's count here.
    int exact = 0;
};

// Times the reader's construction, the read and all the sink's work per title; the sink is built
// by the caller, outside the timing.
double readMs(const QString &path, StoringSink &sink)
{
    QElapsedTimer t;
    t.start();
    TitleFileReader reader;
    const TitleFileOutcome outcome = reader.read(path, sink);
    if (!outcome.error.isEmpty())
        qFatal("cannot read %s", qPrintable(path));
    return t.nsecsElapsed() / 1e6;
}

// Compares positions and character counts as well as widths, so two tables that agree only in
// their widths still differ.
bool sameTable(const WidestLines &a, const WidestLines &b)
{
    return a.leng == b.leng && a.grid == b.grid && a.chars == b.chars && a.rows == b.rows
           && a.colo == b.colo && a.line == b.line && a.colu == b.colu;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to come before the application object, which picks its platform plugin while it is
    // constructed.
    defaultToOffscreen();
    QGuiApplication app(argc, argv);
    // Measuring every line of 100,000 titles takes seconds; ask for it explicitly.
    const bool everyAtLargest = app.arguments().contains(QStringLiteral("--measure-every"));

    QFont gridFont;
    gridFont.setPointSize(9);
    QFont displayFont;
    displayFont.setPointSize(22);

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    std::printf("%8s %10s %10s %10s %12s %10s %12s %10s %6s %9s\n", "titles", "floor ms", "read ms",
                "open ms", "us/title", "measured", "every ms", "table", "lines", "VmHWM KiB");
    for (const int titles : {1000, 10000, 100000}) {
        const QString path =
            writeShow(dir.filePath(QStringLiteral("show%1.txt").arg(titles)), titles);
        // Best of three: the machine may be busy with other work.
        int lines = 0;
        // Starts above any real time, so the first repetition always replaces it.
        double floor = 1e12;
        double read = 1e12;
        double open = 1e12;
        // Reads no file itself: it carries the table and the count out of the first repetition,
        // whose sinks are gone when the loop ends.
        StoringSink fast(StoringSink::Fast, gridFont, displayFont);
        for (int rep = 0; rep < 3; ++rep) {
            floor = std::min(floor, countLinesFloorMs(path, &lines));
            // New sinks for each repetition, so no rows or widths carry over from an earlier one.
            StoringSink plain(StoringSink::None, gridFont, displayFont);
            read = std::min(read, readMs(path, plain));
            StoringSink measured(StoringSink::Fast, gridFont, displayFont);
            open = std::min(open, readMs(path, measured));
            if (rep == 0) {
                fast.table = measured.table;
                fast.exact = measured.measurer.exactMeasurements();
            }
        }

        QString every = QStringLiteral("-");
        QString same = QStringLiteral("-");
        // When skipped, both columns keep their dash.
        if (titles < 100000 || everyAtLargest) {
            StoringSink all(StoringSink::Every, gridFont, displayFont);
            // A single run, unlike the best of three in the columns before it.
            every = QString::number(readMs(path, all), 'f', 1);
            same = sameTable(fast.table, all.table) ? QStringLiteral("same")
                                                    : QStringLiteral("DIFFERS");
        }
        // Milliseconds times 1,000 over titles: 50 ms for 10,000 titles is 5 us each. The memory
        // figure is the peak of the whole process, so it never falls from one row to the next and
        // includes the reference run.
        std::printf("%8d %10.1f %10.1f %10.1f %12.2f %10d %12s %10s %6d %9ld\n", titles, floor,
                    read, open, open * 1000.0 / titles, fast.exact, qPrintable(every),
                    qPrintable(same), lines, peakKb());
    }
    std::printf("floor: QFile+QTextStream line count; read: reader into a row vector; open: "
                "read plus widths into the widest-line table;\nmeasured: strings measured "
                "exactly; every: measuring every line in both fonts; table: fast table equals "
                "that one.\n");
    return 0;
}
