// The show clock against real time: a real 100 ms precise timer in an event loop
// drives the show clock and the playback stepping over a synthetic title list,
// idle, with every core but one kept busy, and with the event loop stalled for
// 150 ms every 5 s, at speed 1.00 and 9.00. Prints, per case, how far the show
// clock is from real elapsed time x speed at the end (and how far the old fixed
// "100 ms per tick" arithmetic would be), and how late title changes come after
// their time in, in real time.
//
// Usage: bench_core_showclock [seconds per case] [case name filter]
//   or KIVRA_BENCH_SECONDS=10; the default is 60 s per case (6 cases).
#include "PlaybackStep.h"
#include "ShowClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

enum class Load { Idle, Busy, Stall };

struct Case
{
    const char *name;
    int acce;
    Load load;
};

struct Result
{
    int ticks = 0;
    double realMs = 0;
    double clockErrorMs = 0; // show clock - real elapsed x speed
    double fixedTickErrorMs = 0; // what adding (100 + acce) ms per tick would give
    double maxIntervalMs = 0;
    std::vector<double> lateMs; // real time from a title's due moment to its showing
    int titles = 0;
    int skipped = 0;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Busy work on every core but one, as other programs on the show machine might do.
class Spinners
{
public:
    explicit Spinners(bool on)
    {
        if (!on)
            return;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < n; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned long x = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    x = x + 1;
            });
        }
    }
    ~Spinners()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    size_t count() const { return m_threads.size(); }

private:
    std::atomic<bool> m_stop {false};
    std::vector<std::thread> m_threads;
};

Result runCase(const Case &c, double seconds)
{
    Result r;
    const double speed = (100.0 + c.acce) / 100.0;

    // Titles every 1.737 s of show time (so their times in fall at every phase of
    // the tick), 1.2 s long: longer than one tick even at 9.00.
    std::vector<TitleTimesList::Interval> titles;
    const qint64 showSpanMs = qint64(seconds * 1000 * speed) + 10000;
    for (qint64 t = 1000; t < showSpanMs; t += 1737)
        titles.emplace_back(t, t + 1200);
    const TitleTimesList times = TitleTimesList::fromTitles(titles);

    // The clock samples real time through this, so the benchmark knows exactly
    // which real moment each tick stands for.
    QElapsedTimer real;
    real.start();
    auto lastSample = std::make_shared<qint64>(0);
    ShowClock clock([&real, lastSample] { return *lastSample = real.nsecsElapsed(); });
    clock.setAcce(c.acce);
    clock.setMs(0);

    Spinners spinners(c.load == Load::Busy);
    int rows = 1;
    int shownUpTo = 0;
    qint64 previousTickNs = 0;
    clock.start();
    const qint64 clockStartNs = *lastSample;

    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(ShowClock::gPuls);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        clock.tick();
        ++r.ticks;
        const qint64 tickNs = *lastSample;
        if (previousTickNs)
            r.maxIntervalMs = std::max(r.maxIntervalMs, (tickNs - previousTickNs) / 1e6);
        previousTickNs = tickNs;
        const PlaybackStep step = stepPlayback(times, rows, clock.ms());
        rows = step.rows;
        if (step.showRow > shownUpTo) {
            r.skipped += step.showRow - shownUpTo - 1;
            shownUpTo = step.showRow;
            // When the clock reached the time in, in real time since the start.
            const double dueMs = double(times.timeInMs(step.showRow)) / speed;
            const double atMs = (tickNs - clockStartNs) / 1e6;
            r.lateMs.push_back(atMs - dueMs);
        }
    });
    // Another handler that blocks the event loop for 150 ms every 5 s.
    QTimer stall;
    stall.setTimerType(Qt::PreciseTimer);
    stall.setInterval(5000);
    QObject::connect(&stall, &QTimer::timeout,
                     [] { std::this_thread::sleep_for(std::chrono::milliseconds(150)); });
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    timer.start();
    if (c.load == Load::Stall)
        stall.start();
    loop.exec();
    timer.stop();
    stall.stop();

    const double elapsedMs = (*lastSample - clockStartNs) / 1e6; // up to the last tick
    r.realMs = elapsedMs;
    r.clockErrorMs = clock.ns() / 1e6 - elapsedMs * speed;
    r.fixedTickErrorMs = double(r.ticks) * (ShowClock::gPuls + c.acce) - elapsedMs * speed;
    r.titles = shownUpTo;
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double seconds = 60;
    if (qEnvironmentVariableIsSet("KIVRA_BENCH_SECONDS"))
        seconds = qEnvironmentVariable("KIVRA_BENCH_SECONDS").toDouble();
    if (argc > 1)
        seconds = QString::fromLocal8Bit(argv[1]).toDouble();
    if (seconds <= 0)
        seconds = 60;
    const QString filter = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const Case cases[] = {
        {"idle 1.00", 0, Load::Idle},   {"idle 9.00", 800, Load::Idle},
        {"busy 1.00", 0, Load::Busy},   {"busy 9.00", 800, Load::Busy},
        {"stall 1.00", 0, Load::Stall}, {"stall 9.00", 800, Load::Stall},
    };
    std::printf("show clock against real time, %.0f s per case, %u cores\n", seconds,
                std::thread::hardware_concurrency());
    std::printf("%-11s %6s %9s %12s %14s %10s %9s %9s %7s %7s\n", "case", "ticks", "real s",
                "clock err us", "fixed-tick ms", "max gap ms", "late p50", "late p99", "shown",
                "skipped");
    for (const Case &c : cases) {
        if (!filter.isEmpty() && !QString::fromLatin1(c.name).contains(filter))
            continue;
        const Result r = runCase(c, seconds);
        // Below half a nanosecond is the floating-point rounding of the figures.
        const double errorUs = std::abs(r.clockErrorMs) < 5e-7 ? 0.0 : r.clockErrorMs * 1000;
        std::printf("%-11s %6d %9.3f %12.3f %14.1f %10.1f %9.1f %9.1f %7d %7d\n", c.name, r.ticks,
                    r.realMs / 1000, errorUs, r.fixedTickErrorMs, r.maxIntervalMs,
                    percentile(r.lateMs, 0.5), percentile(r.lateMs, 0.99), r.titles, r.skipped);
        std::fflush(stdout);
    }
    return 0;
}
