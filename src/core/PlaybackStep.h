#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

// Time in and time out of the grid rows, in ms, as playback reads them: row 0 is
// the start row, rows 1..n the titles, row rowsMaxi() = n + 1 the end row (both
// read as zero). Rows outside the grid read as zero too.
class TitleTimes
{
public:
    virtual ~TitleTimes() = default;
    virtual int rowsMaxi() const = 0;
    virtual qint64 timeInMs(int row) const = 0;
    virtual qint64 timeOutMs(int row) const = 0;
};

// Times held in a list indexed by grid row, start and end row included.
class TitleTimesList : public TitleTimes
{
public:
    using Interval = std::pair<qint64, qint64>;
    explicit TitleTimesList(std::vector<Interval> rows) : m_rows(std::move(rows)) { }
    // Titles 1..n; the start and end rows are added.
    static TitleTimesList fromTitles(const std::vector<Interval> &titles);

    int rowsMaxi() const override { return int(m_rows.size()) - 1; }
    qint64 timeInMs(int row) const override;
    qint64 timeOutMs(int row) const override;

private:
    std::vector<Interval> m_rows;
};

// What one tick of playback does to the grid and the display, in this order:
// when `ended`, select row `rows` (the end row), blank the display and pause;
// otherwise mark the next row (fGridNext) and blank the display if `blank`, then
// select row `showRow`, column 1, and centre it, if showRow >= 0.
struct PlaybackStep
{
    int rows = 0; // gRows afterwards
    bool ended = false;
    bool blank = false; // comes with the next-row mark
    int showRow = -1;
    int passed = 0; // rows whose time out passed in this tick
};

// The display keeps up with the clock: every title whose time out has passed is
// left behind in one tick, then the current title shows if its time in has come.
// The end row and the step past it still take a tick each, as the end of
// playback expects.
PlaybackStep stepPlayback(const TitleTimes &times, int rows, qint64 clockMs);

// After a jump back: the title before `rows` becomes current again when the
// clock landed inside its interval. Only that one title is considered.
int jumpBackRow(const TitleTimes &times, int rows, qint64 clockMs);

// The show time at which the next change of the display is due, between ticks: the time in
// of row `rows` while it is not yet up (now, when it is due but not `shown`), else the
// first millisecond past its time out. -1 when none is due (the start row, the end row and
// past it: the end takes its ticks).
qint64 nextChangeMs(const TitleTimes &times, int rows, qint64 clockMs, bool shown);
