#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>

#include <vector>

// The width of a line as QFontMetrics::horizontalAdvance gives it, saturated at
// WidestLines::MaxWidth instead of overflowing into a negative number as the toolkit's own
// sum does past about 33 million pixels. A line longer than kMeasuredPiece characters is
// measured in pieces (cut after a blank where there is one) until the sum saturates; one
// longer than kMaxMeasuredChars is taken as MaxWidth unmeasured: far wider than any screen
// whatever it holds, and measuring ten megabytes would cost seconds.
int lineWidth(const QFontMetrics &metrics, const QString &text);
constexpr qsizetype kMeasuredPiece = 4096;
constexpr qsizetype kMaxMeasuredChars = 1 << 20;

// Cheap upper bounds of line widths in one font. Laying out a line costs tens of
// microseconds, too much for every line of a file of 100,000 titles; a bound built from
// the advances of single characters and of character pairs (which carry the kerning)
// decides most lines without laying them out. Only characters of the simple Latin, Greek
// and Cyrillic scripts and common punctuation are covered; any other text has no bound.
class LineWidthBound
{
public:
    explicit LineWidthBound(const QFont &font);

    // A width that lineWidth(metrics of font, text) cannot exceed, or -1 when the text
    // holds a character the bound does not cover.
    int upper(const QString &text);

    // The exact width, as the reader measures it.
    int exact(const QString &text) const { return lineWidth(m_fm, text); }

private:
    int indexOf(char16_t u);
    static int scriptOf(char16_t u);

    QFontMetrics m_fm;
    QFontMetricsF m_fmf;
    std::vector<short> m_index; // per code point: slot + 1; 0 not seen yet, -1 not covered
    std::vector<char16_t> m_chars; // per slot: its character
    std::vector<char> m_script; // per slot: 1 Latin, 2 Greek, 3 Cyrillic letter, else 0
    std::vector<double> m_advance; // per slot: advance of the character alone
    double m_height = 0.0;
    std::vector<float> m_pair; // slot x slot: pair width less both advances; NaN unknown
};

// Whether a title line can change the widest-line table, the too-wide check or the widest
// grid text of its position: only such lines need measuring. `shown` is the text whose
// display width counts, `inGrid` the text as the grid shows it; listFloor and
// widestInPosition are the table's present figures.
bool lineMayChangeWidest(LineWidthBound &display, LineWidthBound &grid, const QString &shown,
                         const QString &inGrid, int basW, int listFloor, int widestInPosition);
