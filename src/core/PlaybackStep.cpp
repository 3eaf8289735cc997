/*
 * Works out from the row times and a clock which row playback stands on and when the display must
 * change next. stepPlayback keeps no state of its own: the row it returns is the input of the next
 * tick, and jumpBackRow may lower that row in between. The start and end rows read as zero, so the
 * first clock value above zero already passes them.
 */
#include "PlaybackStep.h"

TitleTimesList TitleTimesList::fromTitles(const std::vector<Interval> &titles)
{
    std::vector<Interval> rows;
    rows.reserve(titles.size() + 2);
    rows.emplace_back(0, 0);
    rows.insert(rows.end(), titles.begin(), titles.end());
    rows.emplace_back(0, 0);
    return TitleTimesList(std::move(rows));
}

qint64 TitleTimesList::timeInMs(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].first : 0;
}

qint64 TitleTimesList::timeOutMs(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].second : 0;
}

PlaybackStep stepPlayback(const TitleTimes &times, int rows, qint64 clockMs)
{
    PlaybackStep step;
    const int maxi = times.rowsMaxi();
    if (rows > maxi) {
        step.rows = maxi;
        step.ended = true;
        return step;
    }
    if (clockMs > times.timeOutMs(rows)) {
        step.blank = true;
        ++rows;
        step.passed = 1;
        // Titles already over are skipped in one go: with time outs 1000 and 2000, row 1 at clock
        // 2500 moves to row 3 with passed 2.
        while (rows >= 1 && rows < maxi && clockMs > times.timeOutMs(rows)) {
            ++rows;
            ++step.passed;
        }
        step.rows = rows;
        // The row reached is shown at once when it is a title already due; the
        // end row waits for the next tick.
        if (rows >= 1 && rows < maxi && clockMs >= times.timeInMs(rows))
            step.showRow = rows;
        return step;
    }
    step.rows = rows;
    if (clockMs >= times.timeInMs(rows))
        step.showRow = rows;
    return step;
}

int jumpBackRow(const TitleTimes &times, int rows, qint64 clockMs)
{
    const int p = rows - 1;
    if (p <= 0)
        return rows;
    if (times.timeInMs(p) <= clockMs && clockMs < times.timeOutMs(p))
        return p;
    return rows;
}

qint64 nextChangeMs(const TitleTimes &times, int rows, qint64 clockMs, bool shown)
{
    if (rows < 1 || rows >= times.rowsMaxi())
        return -1;
    const qint64 in = times.timeInMs(rows);
    if (clockMs < in)
        return in;
    if (!shown)
        return clockMs;
    // stepPlayback keeps a title through its time out, so 2000 gives 2001.
    return times.timeOutMs(rows) + 1;
}
