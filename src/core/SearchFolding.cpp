/*
 * Folds text to a form in which case, accents and ligatures no longer matter, and searches grid
 * rows kept in that form. foldForSearch() is applied to the needle here, while the rows arrive
 * already folded through store() or the refold callback. A row goes from stale to folded when
 * find() reaches it, so a change to the grid costs nothing until the next search.
 */
#include "SearchFolding.h"

#include <algorithm>
#include <functional>

namespace {

// Letters that neither decomposition nor case folding takes apart.
QString writtenOut(char16_t c)
{
    switch (c) {
    case u'\u0153': // œ
        return QStringLiteral("oe");
    case u'\u00e6': // æ
        return QStringLiteral("ae");
    case u'\u00df': // ß
    case u'\u1e9e':
        return QStringLiteral("ss");
    case u'\u00f8': // ø
        return QStringLiteral("o");
    case u'\u0142': // ł
        return QStringLiteral("l");
    case u'\u0111': // đ
        return QStringLiteral("d");
    case u'\u0131': // dotless i
        return QStringLiteral("i");
    case u'\u03c2': // final sigma
        return QStringLiteral("\u03c3");
    default:
        return QString();
    }
}

// Such text is its own folded form: ASCII has no marks to drop, and without capitals case folding
// changes nothing.
bool plainLowerAscii(const QString &s)
{
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'A' && u <= u'Z'))
            return false;
    }
    return true;
}

} // namespace

QString foldForSearch(const QString &sText)
{
    // Most cells need nothing: no copy, no memory.
    if (plainLowerAscii(sText))
        return sText;
    // Folding before and after the decomposition: a compatibility form may decompose to
    // capitals (the Roman numeral "Ⅸ" to "IX").
    const QString d = sText.toCaseFolded().normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString out;
    out.reserve(d.size());
    for (const QChar c : d) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            continue;
        default:
            break;
        }
        const QString w = writtenOut(c.unicode());
        if (w.isEmpty())
            out.append(c);
        else
            out.append(w);
    }
    return out;
}

// nStale is kept equal to the number of set flags in `stale`; here that is each row.
void FoldedRows::reset(int rows)
{
    rows = qMax(0, rows);
    folded.assign(size_t(rows), QByteArray());
    stale.assign(size_t(rows), 1);
    nStale = rows;
}

// The range is cut to the rows there are, and a row already stale is not counted twice.
void FoldedRows::setStale(int first, int last)
{
    first = qMax(0, first);
    last = qMin(last, rows() - 1);
    for (int r = first; r <= last; ++r) {
        if (!stale[r]) {
            stale[r] = 1;
            ++nStale;
        }
    }
}

void FoldedRows::store(int row, const QString &sFolded)
{
    if (row < 0 || row >= rows())
        return;
    folded[row] = sFolded.toUtf8();
    folded[row].squeeze();
    if (stale[row]) {
        stale[row] = 0;
        --nStale;
    }
}

int FoldedRows::find(const QString &sNeedle, int from, int to, unsigned cellMask,
                     const std::function<QString(int)> &refold, int *cell)
{
    // The gap is taken out of the needle, so that a hit cannot reach from one cell into the next.
    QString needle = foldForSearch(sNeedle);
    needle.remove(kFoldedCellGap);
    if (needle.isEmpty() || rows() == 0)
        return -1;
    from = qBound(0, from, rows() - 1);
    to = qBound(0, to, rows() - 1);
    const int step = to >= from ? 1 : -1;
    const QByteArray n = needle.toUtf8();
    // One skip table for the whole search, not one per row.
    const std::boyer_moore_horspool_searcher searcher(n.constBegin(), n.constEnd());
    for (int r = from;; r += step) {
        if (stale[r])
            store(r, refold(r));
        const QByteArray &t = folded[r];
        const char *begin = t.constData();
        const char *end = begin + t.size();
        const char *at = begin;
        // Both sides are whole UTF-8 characters, so a hit starts on a character.
        while (at < end) {
            const char *h = std::search(at, end, searcher);
            if (h == end)
                break;
            // The gaps before the hit give its cell: in "ab", gap, "cd" a hit on "d" has one gap
            // before it and lies in cell 1.
            int c = 0;
            for (const char *k = begin; k < h; ++k) {
                if (*k == kFoldedCellGapByte)
                    ++c;
            }
            // Shifting a 32-bit value by 32 or more is undefined, so cells from 32 on never match.
            if (c < 32 && (cellMask & (1u << c))) {
                if (cell)
                    *cell = c;
                return r;
            }
            // The hit lay in a cell outside the mask; a later one in the same row may still count.
            at = h + 1;
        }
        if (r == to)
            break;
    }
    return -1;
}

// Counts what is reserved, not what is used, since that is the memory taken.
qsizetype FoldedRows::bytes() const
{
    qsizetype n = qsizetype(folded.capacity() * sizeof(QByteArray) + stale.capacity());
    for (const QByteArray &s : folded)
        n += s.capacity();
    return n;
}
