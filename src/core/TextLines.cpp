#include "TextLines.h"

#include "Encoding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char32_t lf = 0x0A;
constexpr char32_t cr = 0x0D;

// The count of countTextLines over a sequence of n units, unitAt(i) giving each; the
// units are characters or code units that map one to one onto the decoded characters
// as far as LF and CR are concerned.
template<typename UnitAt>
int countLines(qsizetype n, UnitAt unitAt)
{
    int ends = 0;
    char32_t previous = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t u = unitAt(i);
        ends += u == cr || (u == lf && previous != cr);
        previous = u;
    }
    return ends + (n > 0 && previous != cr && previous != lf);
}

// Counts the lines of UTF-16 or UTF-32 units of `width` bytes; a cut-off unit at the end
// is one character (it reads as U+FFFD).
int countUnitLines(const unsigned char *p, qsizetype size, int width, bool bigEndian)
{
    const qsizetype whole = size / width;
    const qsizetype n = whole + (size % width != 0);
    return countLines(n, [&](qsizetype i) -> char32_t {
        if (i >= whole)
            return 0xFFFD;
        char32_t u = 0;
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            u |= char32_t(p[i * width + k]) << shift;
        }
        return u;
    });
}

} // namespace

// The views point into the caller's characters, which must outlive the list.
QList<QStringView> splitTextLineViews(QStringView text)
{
    QList<QStringView> lines;
    TextLineCursor cursor(text);
    QStringView line;
    while (cursor.next(line))
        lines.append(line);
    return lines;
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const QList<QStringView> views = splitTextLineViews(text);
    lines.reserve(views.size());
    for (const QStringView line : views)
        lines.append(line.toString());
    return lines;
}

int countTextLines(QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return 0;
    qsizetype ends = text.count(u'\n');
    for (qsizetype at = text.indexOf(u'\r'); at >= 0; at = text.indexOf(u'\r', at + 1))
        ends += at + 1 == n || text.at(at + 1) != u'\n'; // a CR before an LF ends a line with it
    const QChar last = text.at(n - 1);
    return int(ends) + (last != u'\n' && last != u'\r');
}

int countTextLines(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    const auto startsWith = [&](const char *mark, qsizetype n) {
        return size >= n && std::memcmp(p, mark, size_t(n)) == 0;
    };
    // The marks in the order decodeTitleFile tests them.
    if (startsWith("\xFF\xFE\0\0", 4))
        return countUnitLines(p + 4, size - 4, 4, false);
    if (startsWith("\xFF\xFE", 2))
        return countUnitLines(p + 2, size - 2, 2, false);
    if (startsWith("\0\0\xFE\xFF", 4))
        return countUnitLines(p + 4, size - 4, 4, true);
    if (startsWith("\xFE\xFF", 2))
        return countUnitLines(p + 2, size - 2, 2, true);
    const qsizetype start = startsWith("\xEF\xBB\xBF", 3) ? 3 : 0;
    if (start == 0) {
        const UnitForm form = unmarkedUnitForm(bytes);
        if (form.width != 0)
            return countUnitLines(p, size, form.width, form.bigEndian);
    }
    const unsigned char *b = p + start;
    const unsigned char *end = p + size;
    if (b == end)
        return 0;
    qsizetype ends = std::count(b, end, '\n');
    for (const unsigned char *q = b;
         (q = static_cast<const unsigned char *>(std::memchr(q, '\r', size_t(end - q)))); ++q)
        ends += q + 1 == end || q[1] != '\n';
    return int(ends) + (end[-1] != '\n' && end[-1] != '\r');
}

int textLineAt(QStringView text, qsizetype pos)
{
    const qsizetype end = qBound<qsizetype>(0, pos, text.size());
    const char16_t *d = text.utf16();
    int line = 1;
    for (qsizetype i = 0; i < end; ++i) {
        // A CR before an LF is one line end with it, counted at its LF.
        line += d[i] == u'\n' || (d[i] == u'\r' && (i + 1 >= text.size() || d[i + 1] != u'\n'));
    }
    return line;
}
