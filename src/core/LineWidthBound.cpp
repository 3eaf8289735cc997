// Upper bounds of line widths from single-character and pair advances.
#include "LineWidthBound.h"

#include "WidestLines.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kSlots = 256; // distinct characters per font and file; more are measured
constexpr char16_t kLastCovered = 0x20CF;

// Scripts whose shaping is a sum of advances and pair kerning: no contextual forms, no
// reordering, no combining marks, no tabs or control characters.
bool covered(char16_t u)
{
    if (u >= 0x20 && u <= 0x7E)
        return true;
    if (u >= 0xA0 && u <= 0x24F)
        return u != 0xAD; // the soft hyphen shows only at a line break
    if (u >= 0x384 && u <= 0x3CE)
        return true; // Greek letters and tonos forms
    if (u >= 0x400 && u <= 0x482)
        return true; // Cyrillic letters before the combining marks
    if (u >= 0x48A && u <= 0x4FF)
        return true;
    if (u >= 0x2010 && u <= 0x2027)
        return true; // dashes, quotes, bullet, ellipsis
    if (u >= 0x2030 && u <= 0x205E)
        return true;
    if (u >= 0x20A0 && u <= kLastCovered)
        return true; // currency signs
    return false;
}

} // namespace

int lineWidth(const QFontMetrics &metrics, const QString &text)
{
    if (text.size() <= kMeasuredPiece)
        return WidestLines::saturated(metrics.horizontalAdvance(text));
    if (text.size() > kMaxMeasuredChars)
        return WidestLines::MaxWidth;
    // Each piece is far too short to overflow; their sum is kept in floating point and
    // rounded once, as the toolkit rounds the width of a whole line.
    const QFontMetricsF piece(metrics);
    const QStringView view(text);
    double sum = 0.0;
    for (qsizetype at = 0; at < view.size();) {
        qsizetype end = qMin(at + kMeasuredPiece, view.size());
        if (end < view.size()) {
            const qsizetype blank = view.lastIndexOf(u' ', end - 1);
            if (blank > at)
                end = blank + 1;
            else if (view.at(end - 1).isHighSurrogate())
                --end;
        }
        const qreal width = piece.horizontalAdvance(view.mid(at, end - at).toString());
        if (width < 0)
            return WidestLines::MaxWidth;
        sum += width;
        if (sum >= WidestLines::MaxWidth)
            return WidestLines::MaxWidth;
        at = end;
    }
    return WidestLines::saturated(qRound64(sum));
}

LineWidthBound::LineWidthBound(const QFont &font)
    : m_fm(font), m_fmf(font), m_index(kLastCovered + 1, 0),
      m_pair(size_t(kSlots) * kSlots, std::numeric_limits<float>::quiet_NaN())
{
    m_chars.reserve(kSlots);
    m_script.reserve(kSlots);
    m_advance.reserve(kSlots);
    m_height = m_fmf.height();
}

int LineWidthBound::indexOf(char16_t u)
{
    if (u > kLastCovered)
        return -1;
    const short known = m_index[u];
    if (known > 0)
        return known - 1;
    if (known < 0 || !covered(u) || int(m_chars.size()) >= kSlots) {
        m_index[u] = -1;
        return -1;
    }
    m_chars.push_back(u);
    m_script.push_back(char(scriptOf(u)));
    m_advance.push_back(m_fmf.horizontalAdvance(QString(QChar(u))));
    m_index[u] = short(m_chars.size());
    return int(m_chars.size()) - 1;
}

// Letters of one script are shaped as one run; a line that mixes scripts is laid out in
// several runs, whose joins the pair advances do not describe.
int LineWidthBound::scriptOf(char16_t u)
{
    if (u >= 0x370 && u <= 0x3FF)
        return 2;
    if (u >= 0x400 && u <= 0x4FF)
        return 3;
    if ((u >= 0x41 && u <= 0x5A) || (u >= 0x61 && u <= 0x7A)
        || (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7))
        return 1;
    return 0; // digits, blanks, punctuation, symbols: they join any run
}

int LineWidthBound::upper(const QString &text)
{
    if (text.isEmpty())
        return 0; // as exact: the many empty lines of a file cost nothing
    if (text.size() > kMaxMeasuredChars)
        return WidestLines::MaxWidth; // as lineWidth takes it, unmeasured
    double width = 0.0;
    int prev = -1;
    char script = 0;
    int ligatures = 0;
    char16_t before = 0;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const int slot = indexOf(u);
        if (slot < 0)
            return -1;
        if (const char s = m_script[size_t(slot)]) {
            if (script && s != script)
                return -1;
            script = s;
        }
        width += m_advance[size_t(slot)];
        if (prev >= 0) {
            float &pair = m_pair[size_t(prev) * kSlots + size_t(slot)];
            if (std::isnan(pair)) {
                const QString two = QString(QChar(m_chars[size_t(prev)])) + ch;
                pair = float(m_fmf.horizontalAdvance(two) - m_advance[size_t(prev)]
                             - m_advance[size_t(slot)]);
            }
            width += double(pair);
            // After an "f" ligature the next pair kerns against the ligature glyph, not
            // against the letters the pairs were measured with.
            if (before == u'f'
                && (u == u'f' || u == u'i' || u == u'j' || u == u'l' || u == u't' || u == u'b'
                    || u == u'k' || u == u'h'))
                ++ligatures;
        }
        prev = slot;
        before = u;
        if (width >= WidestLines::MaxWidth)
            return WidestLines::MaxWidth; // the exact width saturates there too
    }
    const double slack = 1.5 + 0.05 * double(text.size()) + 0.25 * m_height * double(ligatures);
    return int(qMin(std::ceil(width + slack), double(WidestLines::MaxWidth)));
}

bool lineMayChangeWidest(LineWidthBound &display, LineWidthBound &grid, const QString &shown,
                         const QString &inGrid, int basW, int listFloor, int widestInPosition)
{
    // The bounds never fall below the exact widths, so a line decided here as unable to
    // change anything would not change anything when measured.
    const int d = display.upper(shown);
    if (d < 0 || WidestLines::isTooWide(d, basW) || WidestLines::dividedWidth(d) > listFloor)
        return true;
    const int g = grid.upper(inGrid);
    return g < 0 || g > widestInPosition;
}
