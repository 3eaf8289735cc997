#include "TitleMeasurer.h"

#include "StyleTags.h"

#include <algorithm>
#include <climits>

TitleMeasurer::TitleMeasurer(const QFont &gridFont, const QFont &displayFont)
    : m_grid(gridFont), m_display(displayFont)
{
}

int TitleMeasurer::exact(const LineWidthBound &bound, const QString &text)
{
    ++m_exact;
    return bound.exact(text);
}

bool TitleMeasurer::addTitle(const TitleRow &title, WidestLines &table, int basW,
                             const std::function<bool(int)> &tooWide)
{
    for (int k = 0; k < 4; ++k) {
        if (!title.present[size_t(k)])
            continue;
        const QString &shown = title.measured[size_t(k)];
        const QString gridText = title.gridWidthWithoutTags ? stripStyleTags(title.lines[size_t(k)])
                                                            : title.lines[size_t(k)];
        if (!lineMayChangeWidest(m_display, m_grid, shown, gridText, basW, table.listFloor(),
                                 table.colu[size_t(k)]))
            continue;
        const int display = exact(m_display, shown);
        // Asked before table.add, so a line the caller refuses stays out of the table, while the
        // title's earlier lines remain in it.
        if (WidestLines::isTooWide(display, basW) && !tooWide(title.readerLine))
            return false;
        table.add(exact(m_grid, gridText), display, int(shown.size()), title.row, title.readerLine,
                  k + 3);
    }
    return true;
}

WidestLines measureLoadedLines(const std::vector<LoadedLine> &lines, const QFont &gridFont,
                               const QFont &displayFont, const WidestLines &before, int basW,
                               std::vector<int> *tooWide, int *exactMeasurements)
{
    LineWidthBound display(displayFont);
    // Each line's divided width bound; a line the bound does not cover could be any width.
    std::vector<std::pair<int, size_t>> bounds;
    bounds.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].shown.isEmpty())
            continue; // no width: it changes nothing
        const int upper = display.upper(lines[i].shown);
        bounds.emplace_back(upper < 0 ? INT_MAX : WidestLines::dividedWidth(upper), i);
    }
    std::sort(bounds.begin(), bounds.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });

    // Measured widest bound first until no bound reaches the list of what was measured (a
    // width equal to its last entry still counts: in file order it may come first) and
    // none is wider than the screen.
    WidestLines probe;
    std::vector<std::pair<size_t, int>> measured; // line, exact display width
    for (const auto &[bound, i] : bounds) {
        if (bound < probe.listFloor() && bound <= basW)
            break;
        const int width = display.exact(lines[i].shown);
        measured.emplace_back(i, width);
        probe.add(0, width, 0, 0, 1, 3);
    }
    std::sort(measured.begin(), measured.end());
    if (exactMeasurements)
        *exactMeasurements = int(measured.size());

    const QFontMetrics grid(gridFont);
    WidestLines table;
    table.colu = before.colu;
    for (const auto &[i, width] : measured) {
        const LoadedLine &line = lines[i];
        if (tooWide && WidestLines::isTooWide(width, basW))
            tooWide->push_back(line.row);
        // Only a line that enters the list needs its grid width: the widest grid text per
        // position is known already, and a width listed already keeps its first line.
        const int key = WidestLines::dividedWidth(width);
        if (key > table.listFloor()
            && std::find(table.leng.begin(), table.leng.end(), key) == table.leng.end())
            table.add(lineWidth(grid, line.inGrid), width, int(line.shown.size()), line.row,
                      line.row, line.column);
    }
    return table;
}
