#include "ShowClock.h"

#include "TimeCode.h"

#include <QElapsedTimer>
#include <memory>

namespace {

// A tick never accounts for more real time than this (about eleven days), which
// keeps the scaled arithmetic far from overflow.
constexpr qint64 maxElapsedNs = Q_INT64_C(1000000000000000);

} // namespace

ShowClock::MonotonicClock ShowClock::systemClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->nsecsElapsed(); };
}

ShowClock::ShowClock(MonotonicClock now) : m_now(std::move(now)) { }

void ShowClock::setMs(qint64 ms)
{
    m_ns = qMax<qint64>(ms, 0) * 1000000;
    m_remainder = 0;
    if (m_running)
        m_reference = m_now();
}

QString ShowClock::readOut() const
{
    return clockReadOut(ms());
}

void ShowClock::start()
{
    if (m_running)
        return;
    m_running = true;
    m_reference = m_now();
}

void ShowClock::pause()
{
    if (!m_running)
        return;
    accrue();
    m_running = false;
}

void ShowClock::accrue()
{
    const qint64 now = m_now();
    const qint64 elapsed = qBound<qint64>(0, now - m_reference, maxElapsedNs);
    m_reference = now;
    // Integer arithmetic with the remainder carried: no drift however long the show.
    const qint64 scaled = elapsed * (gPuls + m_acce) + m_remainder;
    m_ns += scaled / gPuls;
    m_remainder = scaled % gPuls;
}

void ShowClock::update()
{
    if (m_running)
        accrue();
}

qint64 ShowClock::realNsUntil(qint64 showMs) const
{
    if (!m_running)
        return -1;
    const qint64 elapsed = qBound<qint64>(0, m_now() - m_reference, maxElapsedNs);
    const qint64 speed = gPuls + m_acce;
    const qint64 nowNs = m_ns + (elapsed * speed + m_remainder) / gPuls;
    const qint64 left = showMs * 1000000 - nowNs;
    if (left <= 0)
        return 0;
    return (left * gPuls + speed - 1) / speed;
}

void ShowClock::setAcce(int acce)
{
    m_acce = qBound(minAcce, acce, maxAcce);
}

void ShowClock::faster()
{
    if (m_acce < maxAcce)
        ++m_acce;
}

void ShowClock::slower()
{
    if (m_acce > minAcce)
        --m_acce;
}

QString ShowClock::speedReadOut() const
{
    if (m_acce == 0)
        return QString();
    return QString::number(double(gPuls + m_acce) / gPuls, 'f', 2);
}

void ShowClock::setJumpBase(double seconds)
{
    m_jumpBase = seconds >= 0 && seconds <= 3600 ? seconds : (seconds > 3600 ? 3600 : 0);
}

// Rounded to the millisecond: a step of 0.8 s that arrives as 0.7999999 must
// still jump 800 ms.
void ShowClock::jumpForward()
{
    if (m_running)
        m_jump = int(qRound64(m_jumpBase * 1000));
}

void ShowClock::jumpBackward()
{
    if (m_running)
        m_jump = -int(qRound64(m_jumpBase * 1000));
}

ShowClock::Tick ShowClock::tick()
{
    Tick tick;
    const qint64 before = m_ns;
    if (m_running)
        accrue();
    m_ns += qint64(m_jump) * 1000000;
    if (m_ns < 0) {
        // A jump back past the start stops at zero rather than wrapping round.
        m_ns = 0;
        m_remainder = 0;
    }
    tick.advancedNs = m_ns - before;
    tick.jump = m_jump;

    const QString base = QString::number(m_jumpBase, 'f', 1);
    if (m_jump > 0) {
        m_jumpText = u'+' + base;
        m_jumpShow = jumpShowTicks;
    } else if (m_jump < 0) {
        m_jumpText = u'-' + base;
        m_jumpShow = jumpShowTicks;
        tick.jumpedBack = true;
    } else if (m_jumpShow > 0) {
        --m_jumpShow;
    } else {
        m_jumpText.clear();
    }
    m_jump = 0;
    return tick;
}
