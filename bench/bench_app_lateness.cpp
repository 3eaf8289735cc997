// How late timed titles change on the display during SubRip playback: the real controller
// plays a generated show of 600 titles (0.4 to 3 s, gaps of 0.05 to 1.5 s, some back to
// back, some of only 30 to 80 ms) at 1.00 and 9.00, idle, with all cores but one busy, and
// with the screen stalled for 150 ms every 5 s. Each case runs with the due timer and again
// tick-only (the due timer's signals blocked, so only the 100 ms tick changes titles).
//
// A change is seen right after the slot that made it: the bench connects to the timeout of
// the tick and of the due timer after playback did, and Qt calls the slots of one signal in
// the order they were connected. So a change is seen with the new picture in the label, to
// the microsecond, without polling the event loop. With --poll a zero-interval timer reads
// the display row instead, to compare: it keeps the loop spinning (a core), and it sees a
// change only after the repaint and the drawing ahead that follow it.
//
// Lateness is the show time when seen minus the time in (title up) or time out (title off),
// in real ms at the playing speed. The show time is read from the program's own clock
// without moving it. A title goes off at the first millisecond past its time out, so titles
// off are at least one show ms late by design (1 ms at 1.00, 0.11 ms at 9.00). Changes that
// were waiting while a stall ran are counted apart, as are titles never shown. Each change
// is also split in two: the wake (from the moment the program means to make it to the
// event of the timer that made it) and the slot (from that event to the change seen); a
// change whose timer woke ahead of it (the due timer wakes ahead and waits out the rest)
// has no wake part and is not split.
//
// Usage: bench_app_lateness [seconds per case] [--poll]; KIVRA_BENCH_SECONDS also sets the
// seconds (default 20).
#include "AppBenchSupport.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"
#include "TimeCode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr qint64 msNs = 1000000;

enum class Load { Idle, Busy, Stall };

const char *loadName(Load load)
{
    switch (load) {
    case Load::Idle:
        return "idle";
    case Load::Busy:
        return "busy";
    case Load::Stall:
        return "stall";
    }
    return "";
}

// The show: titles of varied lengths and gaps; every fifth title follows the one before
// with no gap, every sixth lasts only 30 to 80 ms, so that a case of a few titles meets
// both.
QByteArray generatedShow(int titles)
{
    static const char *const words[] = {
        "the",     "night", "is",     "long", "and", "we",   "have", "waited", "for",     "you",
        "Signora", "never", "forget", "what", "she", "said", "love", "été",    "quickly", "go!"};
    QRandomGenerator rng(20240611);
    QByteArray srt;
    qint64 out = 1000;
    for (int k = 1; k <= titles; ++k) {
        const qint64 gap = k % 5 == 2 ? 0 : 50 + rng.bounded(1451);
        const qint64 length = k % 6 == 3 ? 30 + rng.bounded(51) : 400 + rng.bounded(2601);
        const qint64 in = out + gap;
        out = in + length;
        srt += QByteArray::number(k) + '\n';
        srt += (msToTimeCode(in) + QStringLiteral(" --> ") + msToTimeCode(out)).toUtf8() + '\n';
        const QStringList lines = randomTitle(rng, words);
        srt += lines.join(u'\n').toUtf8() + "\n\n";
    }
    return srt;
}

// The show time now, in ns, read from the clock without accruing it: the real time left
// until a point far ahead, turned back into show time.
qint64 showNowNs(const ShowClock &clock)
{
    const qint64 far = clock.ms() + 10000000;
    const qint64 left = clock.realNsUntil(far);
    if (left < 0)
        return clock.ns();
    return far * msNs - left * (ShowClock::gPuls + clock.acce()) / ShowClock::gPuls;
}

struct Interval
{
    qint64 from = 0;
    qint64 to = 0;
};

struct Figures
{
    std::vector<double> up;
    std::vector<double> off;
    std::vector<double> stalled; // changes that waited while a stall ran
    // From the moment the program means to make a change to the timer event that made it.
    std::vector<double> wake;
    std::vector<double> slot; // from that timer event to the change seen
    double earliest = 1e9;
    int missed = 0;
    int missedInStall = 0;
    int shown = 0;
};

// Notes when a playback timer's event arrives, before its slot runs, to split a change's
// lateness into the wake-up and the work of the slot.
class TimerEventTime : public QObject
{
public:
    explicit TimerEventTime(const QElapsedTimer &real) : m_real(real) { }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            last = m_real.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
    qint64 last = 0;

private:
    const QElapsedTimer &m_real;
};

// Watches the display row of a playing controller and times every change.
class Watch
{
public:
    Watch(winMain &w, const QElapsedTimer &real, const TimerEventTime &fired)
        : m_w(w), m_real(real), m_fired(fired)
    {
    }

    // From now on, changes count; titles starting before were under way.
    void begin()
    {
        m_counting = true;
        m_fromShowNs = showNowNs(m_w.oShowClock);
        m_fromRealNs = m_real.nsecsElapsed();
    }

    void look()
    {
        const int now = m_w.gRowsDisp;
        if (now == m_last)
            return;
        const qint64 seenReal = m_real.nsecsElapsed();
        const qint64 seenShow = showNowNs(m_w.oShowClock);
        const int previous = m_last;
        m_last = now;
        if (now >= 1)
            m_shown.push_back(now);
        if (!m_counting)
            return;
        // The earliest the program means to make this change: past the time out of the
        // title going off, at the time in of the one going up.
        qint64 meantMs = 0;
        bool stalled = false;
        if (previous >= 1) {
            stalled = count(false, timeOf(previous, 2), seenShow, seenReal);
            meantMs = timeOf(previous, 2) + 1;
        }
        if (now >= 1) {
            stalled = count(true, timeOf(now, 1), seenShow, seenReal) || stalled;
            meantMs = qMax(meantMs, timeOf(now, 1));
        }
        const qint64 meantReal = seenReal - late(meantMs, seenShow);
        if (!stalled && m_fired.last >= meantReal && m_fired.last <= seenReal) {
            m_figures.wake.push_back(double(m_fired.last - meantReal) / 1e6);
            m_figures.slot.push_back(double(seenReal - m_fired.last) / 1e6);
        }
    }

    void stalled(Interval stall) { m_stalls.push_back(stall); }

    // Titles wholly inside the counted time that never showed.
    Figures finish()
    {
        const qint64 toShowNs = showNowNs(m_w.oShowClock);
        std::vector<bool> seen(size_t(m_w.gRowsMaxi + 1), false);
        for (int r : m_shown)
            seen[size_t(r)] = true;
        for (int r = 1; r < m_w.gRowsMaxi; ++r) {
            const qint64 in = timeOf(r, 1) * msNs;
            const qint64 out = (timeOf(r, 2) + 1) * msNs;
            if (in < m_fromShowNs || out >= toShowNs)
                continue;
            if (seen[size_t(r)]) {
                ++m_figures.shown;
                continue;
            }
            ++m_figures.missed;
            const Interval real {realOfShow(in), realOfShow(out)};
            for (const Interval &s : m_stalls) {
                if (real.from <= s.to && real.to >= s.from) {
                    ++m_figures.missedInStall;
                    break;
                }
            }
        }
        return m_figures;
    }

private:
    qint64 timeOf(int row, int column) const
    {
        const QTableWidgetItem *item = m_w.griText->item(row, column);
        return item ? timeCodeToMs(item->text()) : 0;
    }

    int speed() const { return ShowClock::gPuls + m_w.oShowClock.acce(); }

    qint64 realOfShow(qint64 showNs) const
    {
        return m_fromRealNs + (showNs - m_fromShowNs) * ShowClock::gPuls / speed();
    }

    // Real ns from show time dueMs to a change seen at show time seenShowNs.
    qint64 late(qint64 dueMs, qint64 seenShowNs) const
    {
        return (seenShowNs - dueMs * msNs) * ShowClock::gPuls / speed();
    }

    // Counts one title up or off; whether it waited while a stall ran.
    bool count(bool up, qint64 dueMs, qint64 seenShowNs, qint64 seenRealNs)
    {
        const qint64 lateNs = late(dueMs, seenShowNs);
        const double lateMs = double(lateNs) / 1e6;
        const qint64 dueReal = seenRealNs - lateNs;
        m_figures.earliest = qMin(m_figures.earliest, lateMs);
        for (const Interval &s : m_stalls) {
            if (dueReal < s.to && seenRealNs > s.from) {
                m_figures.stalled.push_back(lateMs);
                return true;
            }
        }
        (up ? m_figures.up : m_figures.off).push_back(lateMs);
        return false;
    }

    winMain &m_w;
    const QElapsedTimer &m_real;
    const TimerEventTime &m_fired;
    int m_last = -1;
    bool m_counting = false;
    qint64 m_fromShowNs = 0;
    qint64 m_fromRealNs = 0;
    std::vector<int> m_shown;
    std::vector<Interval> m_stalls;
    Figures m_figures;
};

// Spinning threads on all cores but one, stopped when it goes.
class BusyCores
{
public:
    explicit BusyCores(bool on)
    {
        if (!on)
            return;
        const unsigned cores = std::thread::hardware_concurrency();
        for (unsigned i = 1; i < cores; ++i) {
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
        }
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop {false};
    std::vector<std::thread> m_threads;
};

QString spreadText(const std::vector<double> &ms)
{
    const Spread s = spread(ms);
    return QStringLiteral("%1 / %2 / %3 (%4)")
        .arg(s.median, 6, 'f', 2)
        .arg(s.p99, 6, 'f', 2)
        .arg(s.worst, 7, 'f', 2)
        .arg(ms.size(), 3);
}

void run(const QString &path, Load load, int acce, bool due, int seconds, bool poll)
{
    QElapsedTimer real;
    real.start();
    winMain w;
    if (!openBenchShow(w, path, 2)) {
        std::printf("the show did not open\n");
        return;
    }
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();

    BusyCores busy(load == Load::Busy);
    TimerEventTime fired(real);
    Watch watch(w, real, fired);
    QEventLoop loop;

    w.fAutoStar();
    w.oShowClock.setAcce(acce);
    w.fAutoSync();
    if (!w.tmrAuto || !w.tmrDue) {
        std::printf("playback did not arm its timers\n");
        return;
    }
    if (!due)
        w.tmrDue->blockSignals(true);
    w.tmrAuto->installEventFilter(&fired);
    if (due)
        w.tmrDue->installEventFilter(&fired);
    auto look = [&] {
        watch.look();
        if (!w.gPlay)
            loop.quit();
    };
    QTimer poller;
    if (poll) {
        poller.setInterval(0);
        QObject::connect(&poller, &QTimer::timeout, look);
        poller.start();
    } else {
        QObject::connect(w.tmrAuto, &QTimer::timeout, look);
        QObject::connect(w.tmrDue, &QTimer::timeout, look);
    }
    QTimer stall;
    stall.setInterval(5000);
    QObject::connect(&stall, &QTimer::timeout, [&] {
        const qint64 from = real.nsecsElapsed();
        while (real.nsecsElapsed() - from < 150 * msNs) { }
        watch.stalled({from, real.nsecsElapsed()});
        look();
    });
    if (load == Load::Stall)
        stall.start();
    // The first title is up by now; the rest are counted.
    QTimer::singleShot(300, [&] { watch.begin(); });
    QTimer::singleShot(300 + seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    stall.stop();
    poller.stop();
    const Figures f = watch.finish();
    if (w.gPlay)
        w.fAutoStar();

    std::printf("%-5s %s %-9s up %s | off %s | missed %2d of %3d (%d in a stall)", loadName(load),
                acce ? "9.00" : "1.00", due ? "due timer" : "tick only",
                qPrintable(spreadText(f.up)), qPrintable(spreadText(f.off)), f.missed,
                f.missed + f.shown, f.missedInStall);
    std::printf(" | wake %s | slot %s", qPrintable(spreadText(f.wake)),
                qPrintable(spreadText(f.slot)));
    if (load == Load::Stall)
        std::printf(" | in a stall %s", qPrintable(spreadText(f.stalled)));
    if (f.earliest < 0)
        std::printf(" | EARLY by %.3f ms", -f.earliest);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();
    QApplication app(argc, argv);
    int seconds = qEnvironmentVariableIntValue("KIVRA_BENCH_SECONDS");
    bool poll = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--poll"))
            poll = true;
        else if (arg.toInt() > 0)
            seconds = arg.toInt();
    }
    if (seconds <= 0)
        seconds = 20;

    // Enough titles that no case reaches the end of the show at 9.00.
    const int titles = qMax(600, seconds * 9 / 2 + 50);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lateness.srt"));
    if (!dir.isValid() || !writeShowFile(path, generatedShow(titles))) {
        std::printf("cannot write the show\n");
        return 1;
    }
    std::printf("%d s per case, %d titles, %d busy threads in the busy case, changes seen %s\n",
                seconds, titles, int(std::thread::hardware_concurrency()) - 1,
                poll ? "by a zero-interval poll" : "right after the slot that made them");
    std::printf("lateness in real ms: median / p99 / worst (changes); goal with the due timer:"
                " median <= 2, p99 <= 16, stalls aside\n");
    for (Load load : {Load::Idle, Load::Busy, Load::Stall}) {
        for (int acce : {0, 800}) {
            for (bool due : {true, false})
                run(path, load, acce, due, seconds, poll);
        }
    }
    return 0;
}
