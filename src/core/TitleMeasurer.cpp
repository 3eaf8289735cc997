/*
 * Feeds title lines into the widest-line table with as few exact measurements as possible. The
 * bounds are tested against the table as it stands after the lines before, so whether a line gets
 * measured depends on what was added earlier.
 */
#include "TitleMeasurer.h"

#include "StyleTags.h"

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
