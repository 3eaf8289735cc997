/*
 * Splits text into lines and finds line counts and line numbers. LF ends a line; CR does so only
 * in text that holds no LF at all. Splitting goes through TextLineCursor, while the counting
 * functions and textLineAt each apply the rule themselves, so a change to it has to reach all of
 * them. The byte overload counts straight from the file's bytes, picking the unit width and byte
 * order from the byte-order mark.
 */
#include "TextLines.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char32_t lf = 0x0A;
constexpr char32_t cr = 0x0D;

// The count of countTextLines over a sequence of n units, unitAt(i) giving each; the
// units are characters or code units that map one to one onto the decoded characters
// as far as LF and CR are concerned.
template<typename UnitAt>
int countLines(qsizetype n, bool hasLf, bool hasCr, UnitAt unitAt)
{
    // Here n is at least 1, since a CR was found, so reading unit n - 1 is in range. "a\rb" gives
    // 1 CR plus 1 unended line, 2 in all; "a\r" gives 1.
    if (!hasLf && hasCr) {
        int count = 0;
        for (qsizetype i = 0; i < n; ++i)
            count += unitAt(i) == cr;
        return count + (unitAt(n - 1) != cr);
    }
    // One CR at the very end is dropped, so it makes no line of its own after the last LF: "a\n\r"
    // counts 1, "a\nb\r" counts 2.
    qsizetype end = n;
    if (end > 0 && unitAt(end - 1) == cr)
        --end;
    if (end <= 0)
        return 0;
    int count = 0;
    for (qsizetype i = 0; i < end; ++i)
        count += unitAt(i) == lf;
    return count + (unitAt(end - 1) != lf);
}

// Counts the lines of UTF-16 or UTF-32 units of `width` bytes after a byte-order mark;
// a cut-off unit at the end is one character (it reads as U+FFFD).
int countUnitLines(const unsigned char *p, qsizetype size, int width, bool bigEndian)
{
    const qsizetype whole = size / width;
    const qsizetype n = whole + (size % width != 0);
    const auto unitAt = [&](qsizetype i) -> char32_t {
        if (i >= whole)
            return 0xFFFD;
        char32_t u = 0;
        for (int k = 0; k < width; ++k) {
            // The bytes 00 0A in big-endian order take shifts 8 and 0 and give 0x0A.
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            u |= char32_t(p[i * width + k]) << shift;
        }
        return u;
    };
    bool hasLf = false;
    bool hasCr = false;
    // Stopping at the first LF can leave hasCr incomplete, which is harmless: countLines looks at
    // it only when there is no LF.
    for (qsizetype i = 0; i < n && !hasLf; ++i) {
        const char32_t u = unitAt(i);
        hasLf = u == lf;
        hasCr = hasCr || u == cr;
    }
    return countLines(n, hasLf, hasCr, unitAt);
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
    const bool hasLf = text.contains(u'\n');
    if (!hasLf && text.contains(u'\r'))
        return int(text.count(u'\r')) + (text.at(n - 1) != u'\r');
    qsizetype end = n;
    if (end > 0 && text.at(end - 1) == u'\r')
        --end;
    if (end <= 0)
        return 0;
    return int(text.left(end).count(u'\n')) + (text.at(end - 1) != u'\n');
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
    // The four-byte mark FF FE 00 00 begins with these two bytes, so it has to be tested first.
    if (startsWith("\xFF\xFE", 2))
        return countUnitLines(p + 2, size - 2, 2, false);
    if (startsWith("\0\0\xFE\xFF", 4))
        return countUnitLines(p + 4, size - 4, 4, true);
    if (startsWith("\xFE\xFF", 2))
        return countUnitLines(p + 2, size - 2, 2, true);
    // Single bytes can be compared in UTF-8, where every byte of a multi-byte character is 0x80 or
    // above.
    const qsizetype start = startsWith("\xEF\xBB\xBF", 3) ? 3 : 0;
    const unsigned char *b = p + start;
    const qsizetype n = size - start;
    const bool hasLf = n > 0 && std::memchr(b, '\n', size_t(n)) != nullptr;
    const bool hasCr = !hasLf && n > 0 && std::memchr(b, '\r', size_t(n)) != nullptr;
    if (!hasLf && hasCr)
        return int(std::count(b, b + n, '\r')) + (b[n - 1] != '\r');
    qsizetype end = n;
    if (end > 0 && b[end - 1] == '\r')
        --end;
    if (end <= 0)
        return 0;
    return int(std::count(b, b + end, '\n')) + (b[end - 1] != '\n');
}

// A line end at pos itself is not counted, so it belongs to the line it ends: in "a\nb", pos 1
// gives 1 and pos 2 gives 2. Positions outside the text are clamped to its ends.
int textLineAt(QStringView text, qsizetype pos)
{
    const bool crEnds = !text.contains(u'\n') && text.contains(u'\r');
    const QStringView before = text.left(qBound<qsizetype>(0, pos, text.size()));
    return 1 + int(before.count(crEnds ? u'\r' : u'\n'));
}
