// Opening a large SubRip title file at the core level: the SubRip reader with its
// checks into a sink that keeps the rows, then the same with the widths measured
// into the widest-line table, next to the floor of merely counting the file's
// lines. A second file with a problem in every tenth title shows the cost of a
// long problem list. Prints a table of figures.
#include "BenchSupport.h"
#include "TimeCode.h"
#include "TitleFileReader.h"
#include "TitleMeasurer.h"
#include "WidestLines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Titles of one to three lines of about 40 characters, some in italics, 2.5 s
// apart; with `faulty`, every tenth title has a time code fault.
void writeShow(const QString &path, int titles, bool faulty)
{
    static const char *const words[] = {"the",           "night", "is",       "dark",    "and",
                                        "full",          "of",    "terrors",  "my",      "lord",
                                        "Avant",         "que",   "vous",     "partiez", "Tout",
                                        "\u00E9t\u00E9", "fin",   "\u00A1ay!"};
    QRandomGenerator rng(11);
    QByteArray out;
    for (int t = 1; t <= titles; ++t) {
        const qint64 in = qint64(t) * 2500;
        QString code = msToTimeCode(in) + QStringLiteral(" --> ") + msToTimeCode(in + 2000);
        if (faulty && t % 10 == 0)
            code[8] = u'.';
        out += QByteArray::number(t) + "\r\n" + code.toLatin1() + "\r\n";
        for (const QString &line : randomTitle(rng, words))
            out += line.toUtf8() + "\r\n";
        out += "\r\n";
    }
    if (!writeShowFile(path, out))
        qFatal("cannot write %s", qPrintable(path));
}

class StoringSink : public TitleSink
{
public:
    StoringSink(bool measure, const QFont &grid, const QFont &display)
        : measure(measure), measurer(grid, display)
    {
        rows.reserve(1024);
    }
    bool addTitle(const TitleRow &title) override
    {
        rows.push_back(title);
        if (measure)
            return measurer.addTitle(title, table, 1918, [](int) { return true; });
        return true;
    }

    bool measure;
    TitleMeasurer measurer;
    WidestLines table;
    std::vector<TitleRow> rows;
};

double readMs(const QString &path, StoringSink &sink, TitleFileOutcome *outcome)
{
    QElapsedTimer t;
    t.start();
    TitleFileReader reader;
    *outcome = reader.read(path, sink);
    if (!outcome->error.isEmpty() || !outcome->subRip)
        qFatal("cannot read %s", qPrintable(path));
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    defaultToOffscreen();
    QGuiApplication app(argc, argv);
    QFont gridFont;
    gridFont.setPointSize(9);
    QFont displayFont;
    displayFont.setPointSize(22);

    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");

    std::printf("%8s %7s %10s %10s %10s %10s %9s %10s %9s\n", "titles", "faulty", "floor ms",
                "read ms", "open ms", "us/title", "problems", "file KiB", "VmHWM KiB");
    for (const int titles : {1000, 10000, 100000}) {
        for (const bool faulty : {false, true}) {
            const QString path = dir.filePath(QStringLiteral("show%1%2.srt")
                                                  .arg(titles)
                                                  .arg(faulty ? QStringLiteral("f") : QString()));
            writeShow(path, titles, faulty);
            const double floor = countLinesFloorMs(path);
            TitleFileOutcome outcome;
            StoringSink plain(false, gridFont, displayFont);
            const double read = readMs(path, plain, &outcome);
            StoringSink measured(true, gridFont, displayFont);
            const double open = readMs(path, measured, &outcome);
            if (outcome.rows != titles || outcome.stoppedCritical)
                qFatal("read %d of %d titles", outcome.rows, titles);
            std::printf("%8d %7s %10.1f %10.1f %10.1f %10.2f %9lld %10lld %9ld\n", titles,
                        faulty ? "yes" : "no", floor, read, open, open * 1000.0 / titles,
                        qlonglong(outcome.problems.count(u'|')),
                        qlonglong(QFile(path).size() / 1024), peakKb());
        }
    }
    std::printf("floor: QFile+QTextStream line count; read: SubRip reader with its checks "
                "into a row vector;\nopen: read plus widths into the widest-line table; "
                "problems: entries in the problem list.\n");
    return 0;
}
