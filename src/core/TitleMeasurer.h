#pragma once

#include "LineWidthBound.h"
#include "TitleSink.h"
#include "WidestLines.h"

#include <QFont>
#include <functional>
#include <vector>

// Measures the lines of each title read into the widest-line table: the grid
// width in the grid font, the display width in the display font. Measuring a
// string costs tens of microseconds, so a line is measured only when its width
// bounds say it could change the table or be too wide (the same rule as the
// program's reading, lineMayChangeWidest); the table comes out exactly as if
// every line had been measured.
class TitleMeasurer
{
public:
    TitleMeasurer(const QFont &gridFont, const QFont &displayFont);

    // Feeds the title's lines into the table in position order. A line wider
    // than basW (after the division by 1.25) calls tooWide with the reader's
    // line; when that returns false the title is left there and false returned.
    bool addTitle(const TitleRow &title, WidestLines &table, int basW,
                  const std::function<bool(int readerLine)> &tooWide);

    int gridWidth(const QString &text) const { return m_grid.exact(text); }
    int displayWidth(const QString &text) const { return m_display.exact(text); }

    // How many strings were measured exactly so far (for the benchmark).
    int exactMeasurements() const { return m_exact; }

private:
    int exact(const LineWidthBound &bound, const QString &text);

    LineWidthBound m_grid;
    LineWidthBound m_display;
    int m_exact = 0;
};
