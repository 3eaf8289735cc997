#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// The show clock of timer playback. Each tick advances it by the real time that
// passed since the previous tick, scaled by the speed, plus a pending jump. Real
// time comes from an injected monotonic clock, so a late or stalled tick does not
// make the show fall behind, and tests drive time by hand.
class ShowClock
{
public:
    // Nanoseconds from a monotonic source; only differences are used.
    using MonotonicClock = std::function<qint64()>;
    static MonotonicClock systemClock(); // QElapsedTimer

    static constexpr int gPuls = 100; // tick interval in ms and base of the speed
    static constexpr int minAcce = -50;
    static constexpr int maxAcce = 800;
    static constexpr int jumpShowTicks = 25; // ticks a jump read-out stays

    explicit ShowClock(MonotonicClock now = systemClock());

    // Show time (timAuto), in whole milliseconds and exactly.
    qint64 ms() const { return m_ns / 1000000; }
    qint64 ns() const { return m_ns; }
    // Sets the show time; while running, real time counts on from this moment.
    void setMs(qint64 ms);
    QString readOut() const; // labTime, "hh:mm:ss"

    // Brings the show time up to now while running, as a tick does but without applying
    // a jump or counting the jump read-out down.
    void update();
    // Real nanoseconds until the show time reaches showMs at the present speed, rounded
    // up; 0 when it is there already, -1 while paused.
    qint64 realNsUntil(qint64 showMs) const;

    // Running takes a fresh reference of real time; while paused no time accrues.
    // Pausing adds the real time since the last tick, so the clock stops where the
    // show stood.
    void start();
    void pause();
    bool isRunning() const { return m_running; }

    // Speed in 1 % steps (gAcce): the clock runs at (100 + acce) %.
    int acce() const { return m_acce; }
    void setAcce(int acce); // kept within minAcce..maxAcce
    void faster(); // fAutoAcce
    void slower(); // fAutoDece
    QString speedReadOut() const; // labPuls: "1.05", empty at 1.00

    // Jumps on the time line, applied at the next tick; only while running.
    double jumpBase() const { return m_jumpBase; } // seconds (gJumpBase)
    void setJumpBase(double seconds); // kept within 0..3600 s
    void jumpForward(); // fAutoJump
    void jumpBackward(); // fAutoBack
    int pendingJump() const { return m_jump; } // gJump, ms
    void cancelJump() { m_jump = 0; } // a new file drops a jump not yet applied
    QString jumpReadOut() const { return m_jumpText; } // labJump
    int jumpShowLeft() const { return m_jumpShow; } // iJumpShow

    struct Tick
    {
        qint64 advancedNs = 0; // show time added by this tick, jump included
        int jump = 0; // the jump applied, ms
        bool jumpedBack = false; // the app looks one title back (fAutoJumpBack)
    };
    // One tick of the playback timer (the clock part of fAutoClok).
    Tick tick();

private:
    void accrue(); // adds the scaled real time since the reference

    MonotonicClock m_now;
    qint64 m_ns = 0; // show time
    qint64 m_reference = 0; // real time of the last tick, start or setting
    qint64 m_remainder = 0; // scaled nanoseconds short of a whole one (0..99)
    bool m_running = false;
    int m_acce = 0;
    double m_jumpBase = 0.2;
    int m_jump = 0;
    int m_jumpShow = 0;
    QString m_jumpText;
};
