// A long show: the real controller plays a generated SubRip show of 100,000 titles at 9.00
// for hours, as a touring production's operator might leave it running, and every 30 s
// notes the resident memory, the heap in use (mallinfo2) and the processor time. The goal:
// memory flat after the first minute, no growth per title shown. When the show ends before
// the time is up, it is played again from the first title.
//
// Usage: bench_app_soak MINUTES [SAMPLE_SECONDS]; SOAK_MINUTES also sets the minutes.
// Without either it only says how to start it, so that running every benchmark stays short
// (`make soak` runs it for 3 hours, `make soak SOAK_MINUTES=15` for a quick look).
#include "AppBenchSupport.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"
#include "TimeCode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int showTitles = 100000;
constexpr int speedAcce = 800; // 9.00

// One or two lines of 2 to 6 words, narrower than the offscreen 800-pixel screen.
QStringList soakTitle(QRandomGenerator &rng)
{
    static const char *const words[] = {"the",   "night",  "is",     "long",       "and",
                                        "we",    "waited", "for",    "you",        "Signora",
                                        "never", "forget", "what",   "she",        "said",
                                        "love",  "été",    "«vite»", "<i>now</i>", "go!"};
    QStringList title;
    const int lines = 1 + int(rng.bounded(2));
    for (int l = 0; l < lines; ++l) {
        QStringList line;
        const int count = 2 + int(rng.bounded(5));
        for (int k = 0; k < count; ++k)
            line += QString::fromUtf8(words[rng.bounded(int(std::size(words)))]);
        title += line.join(u' ');
    }
    return title;
}

// Titles of 0.3 to 1.2 s with gaps of 0.05 to 0.45 s: a second of show per title on
// average, so 100,000 titles last about 28 hours of show, a little over 3 hours at 9.00.
QByteArray generatedShow(int titles, qint64 *lastOutMs)
{
    QRandomGenerator rng(20240923);
    QByteArray srt;
    srt.reserve(qsizetype(titles) * 70);
    qint64 out = 1000;
    for (int k = 1; k <= titles; ++k) {
        const qint64 in = out + 50 + rng.bounded(401);
        out = in + 300 + rng.bounded(901);
        srt += QByteArray::number(k) + '\n';
        srt += (msToTimeCode(in) + QStringLiteral(" --> ") + msToTimeCode(out)).toUtf8() + '\n';
        srt += soakTitle(rng).join(u'\n').toUtf8() + "\n\n";
    }
    *lastOutMs = out;
    return srt;
}

struct Sample
{
    double seconds = 0;
    qint64 titles = 0; // titles passed since the start, over every lap
    double rssMb = 0;
    double heapMb = 0;
    double cpuPercent = 0; // of one core, since the sample before
};

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Bytes handed out by malloc and not yet freed, in the arenas and in mapped blocks.
double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

QString clockText(double seconds)
{
    const qint64 s = qint64(seconds + 0.5);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The least-squares slope of y over x; 0 with fewer than two distinct x.
double slope(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0;
}

void summary(const std::vector<Sample> &samples)
{
    // The first minute is the show settling: the grid filled, the first pictures cached.
    std::vector<Sample> settled;
    for (const Sample &s : samples) {
        if (s.seconds >= 59.5)
            settled.push_back(s);
    }
    if (settled.size() < 2) {
        std::printf("too short to judge growth: run for at least two minutes\n");
        return;
    }
    const Sample &from = settled.front();
    const Sample &to = settled.back();
    const qint64 titles = to.titles - from.titles;
    std::vector<double> x, rss, heap;
    double cpu = 0, rssPeak = 0;
    for (const Sample &s : settled) {
        x.push_back(double(s.titles));
        rss.push_back(s.rssMb);
        heap.push_back(s.heapMb);
        cpu += s.cpuPercent;
        rssPeak = qMax(rssPeak, s.rssMb);
    }
    const auto line = [&](const char *what, double a, double b, const std::vector<double> &y) {
        const double perTitle = titles > 0 ? (b - a) * 1024 * 1024 / double(titles) : 0;
        std::printf("  %-5s %8.1f -> %8.1f MB  (%+.1f MB, %+.2f B per title; fitted %+.2f B per "
                    "title)\n",
                    what, a, b, b - a, perTitle, slope(x, y) * 1024 * 1024);
    };
    std::printf("\nfrom %s to %s, %lld titles shown:\n", qPrintable(clockText(from.seconds)),
                qPrintable(clockText(to.seconds)), static_cast<long long>(titles));
    line("RSS", from.rssMb, to.rssMb, rss);
    line("heap", from.heapMb, to.heapMb, heap);
    std::printf("  RSS peak after the first minute %.1f MB; CPU %.1f%% of one core on average\n",
                rssPeak, cpu / double(settled.size()));
    std::printf("goal: memory flat after the first minute, no growth per title\n");
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    double minutes = qEnvironmentVariable("SOAK_MINUTES").toDouble();
    if (argc > 1)
        minutes = QString::fromLocal8Bit(argv[1]).toDouble();
    const int sampleSeconds = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 30;
    if (minutes <= 0) {
        std::printf("the soak runs for hours: start it with `make soak` (3 hours) or "
                    "`make soak SOAK_MINUTES=15`\n");
        return 0;
    }

    qint64 lastOutMs = 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("soak.srt"));
    if (!dir.isValid() || !writeShowFile(path, generatedShow(showTitles, &lastOutMs))) {
        std::printf("cannot write the show\n");
        return 1;
    }

    QElapsedTimer real;
    real.start();
    winMain w;
    if (!openBenchShow(w, path, showTitles)) {
        std::printf("the show did not open (%d rows)\n", w.gRowsMaxi);
        return 1;
    }
    benchIdle();
    std::printf("soak: %d titles (%s of show) at 9.00 for %g min, opened in %.1f s; a sample "
                "every %d s\n",
                showTitles, qPrintable(clockText(double(lastOutMs) / 1000)), minutes,
                double(real.elapsed()) / 1000, sampleSeconds);
    std::printf("%9s %10s %7s %8s %9s %9s %6s\n", "time", "show time", "title", "titles/s",
                "RSS MB", "heap MB", "CPU %");
    std::fflush(stdout);

    real.restart();
    w.fAutoStar();
    w.oShowClock.setAcce(speedAcce);
    w.fAutoSync();

    int laps = 0;
    // Played to its end: the operator picks the first title and starts again.
    QTimer lap;
    lap.setInterval(1000);
    QObject::connect(&lap, &QTimer::timeout, [&] {
        if (w.gPlay)
            return;
        ++laps;
        w.griText->setCurrentCell(1, 1);
        w.fAutoStarInit();
        w.fAutoStar();
        w.oShowClock.setAcce(speedAcce);
        w.fAutoSync();
    });
    lap.start();

    std::vector<Sample> samples;
    Sample before;
    double cpuBefore = cpuSeconds();
    QTimer sampler;
    sampler.setInterval(sampleSeconds * 1000);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        Sample s;
        s.seconds = double(real.elapsed()) / 1000;
        s.titles = qint64(laps) * (w.gRowsMaxi - 1) + w.gRows;
        s.rssMb = double(residentKb()) / 1024;
        s.heapMb = heapInUseMb();
        const double cpu = cpuSeconds();
        s.cpuPercent = 100 * (cpu - cpuBefore) / qMax(0.001, s.seconds - before.seconds);
        std::printf("%9s %10s %7d %8.1f %9.1f %9.2f %6.1f\n", qPrintable(clockText(s.seconds)),
                    qPrintable(clockText(double(w.oShowClock.ms()) / 1000)), w.gRows,
                    double(s.titles - before.titles) / qMax(0.001, s.seconds - before.seconds),
                    s.rssMb, s.heapMb, s.cpuPercent);
        std::fflush(stdout);
        samples.push_back(s);
        before = s;
        cpuBefore = cpu;
    });
    sampler.start();
    QTimer::singleShot(int(minutes * 60 * 1000), &app, &QCoreApplication::quit);
    app.exec();

    if (laps > 0)
        std::printf("the show was played to its end %d time(s) and started again\n", laps);
    summary(samples);
    return 0;
}
