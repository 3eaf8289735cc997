#include "TitleMeasurer.h"

#include "StyleTags.h"

#include <cmath>

namespace {

// Characters whose advances add up to a bound of the shaped width: Latin, Greek,
// Cyrillic and general punctuation (quotes, dashes, the euro sign). Scripts that
// shape into other forms are always measured.
constexpr char16_t lowEnd = 0x0530;
constexpr char16_t punctStart = 0x2000;
constexpr char16_t punctEnd = 0x20D0;

int slot(char16_t c)
{
    if (c >= 0x20 && c < lowEnd)
        return c;
    if (c >= punctStart && c < punctEnd)
        return lowEnd + (c - punctStart);
    return -1;
}

} // namespace

TitleMeasurer::Font::Font(const QFont &font)
    : metrics(font), metricsF(font), advance(lowEnd + (punctEnd - punctStart), -1.0f)
{
}

TitleMeasurer::TitleMeasurer(const QFont &gridFont, const QFont &displayFont)
    : m_grid(gridFont), m_display(displayFont)
{
}

int TitleMeasurer::upperBound(Font &font, const QString &text)
{
    double sum = 0;
    for (const QChar ch : text) {
        const int i = slot(ch.unicode());
        if (i < 0)
            return -1;
        float &a = font.advance[i];
        if (a < 0)
            a = float(font.metricsF.horizontalAdvance(ch));
        sum += a;
    }
    // Kerning, rounding and hinting move a shaped string by far less than this.
    return int(std::ceil(sum * 1.05)) + 2;
}

int TitleMeasurer::exact(const Font &font, const QString &text)
{
    ++m_exact;
    return font.metrics.horizontalAdvance(text);
}

bool TitleMeasurer::addTitle(const TitleRow &title, WidestLines &table, int basW,
                             const std::function<bool(int)> &tooWide)
{
    for (int k = 0; k < 4; ++k) {
        if (!title.present[k])
            continue;
        const QString &shown = title.measured[k];
        int display = -1;
        const int displayBound = upperBound(m_display, shown);
        if (displayBound < 0 || WidestLines::isTooWide(displayBound, basW)
            || WidestLines::dividedWidth(displayBound) > table.listFloor())
            display = exact(m_display, shown);

        if (display >= 0 && WidestLines::isTooWide(display, basW) && !tooWide(title.readerLine))
            return false;

        const QString gridText =
            title.gridWidthWithoutTags ? stripStyleTags(title.lines[k]) : title.lines[k];
        const bool mayList = display >= 0 && WidestLines::dividedWidth(display) > table.listFloor();
        int grid = -1;
        if (mayList) {
            grid = exact(m_grid, gridText);
        } else {
            const int gridBound = upperBound(m_grid, gridText);
            if (gridBound < 0 || gridBound > table.colu[k])
                grid = exact(m_grid, gridText);
        }
        if (grid < 0)
            continue; // neither the list nor the widest of this position can change

        const int column = k + 3;
        if (mayList)
            table.add(grid, display, int(shown.size()), title.row, title.readerLine, column);
        else
            table.raiseColumn(column, grid);
    }
    return true;
}
