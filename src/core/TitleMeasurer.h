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

// One title line held in the grid, as measureLoadedLines takes it.
struct LoadedLine
{
    int row = 0; // grid row: the title number, which is also the reader's count
    int column = 0; // grid column 3..6
    QString inGrid; // as the grid holds it, tags included
    QString shown; // the text whose display width counts
};

// The widest-line table of lines already loaded, measured again in another display font:
// the very table that measuring every line in file order gives. The grid font is the one
// `before` was measured in, so its widest grid text per position stays. Only the lines whose
// width bound can still reach the list are measured, widest bound first, so that the list
// fills at once and the rest is passed over; on a display font change a show of thousands
// of titles is measured in a few lines. The rows of lines wider than basW (after the
// division by 1.25) go to tooWide, in file order.
WidestLines measureLoadedLines(const std::vector<LoadedLine> &lines, const QFont &gridFont,
                               const QFont &displayFont, const WidestLines &before, int basW,
                               std::vector<int> *tooWide, int *exactMeasurements = nullptr);
