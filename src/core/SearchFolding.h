#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// Text as find compares it: Unicode case folding, canonical and compatibility decomposition
// with the combining marks dropped, and the letters that decompose to nothing of their own
// written out ("œ" reads "oe", "ß" "ss", "ø" "o"), so that "ecoutez" finds "Écoutez".
QString foldForSearch(const QString &sText);

// The folded text of every grid row, its cells joined by kFoldedCellGap, kept beside the
// grid for searching, in UTF-8 (half the memory of the grid's own text for most titles,
// and scanned by the C library's fast substring search). It is a cache: the grid holds the titles,
// a row is marked stale when its cells change and folded again from the grid before it is searched.
class FoldedRows
{
public:
    static constexpr QChar kFoldedCellGap = QChar(0x0001);
    static constexpr char kFoldedCellGapByte = 0x01;

    // The grid now has `rows` rows, none of them folded yet.
    void reset(int rows);
    void setStale(int first, int last);
    bool isStale(int row) const { return row >= 0 && row < int(stale.size()) && stale[row]; }
    int staleCount() const { return nStale; }
    int rows() const { return int(folded.size()); }
    // Stores the cells of a row, already folded (cell 0 first).
    void store(int row, const QString &sFolded);
    const QByteArray &text(int row) const { return folded[row]; }

    // Searches rows from `from` towards `to` (inclusive; either direction) for the folded
    // needle, in the cells whose bit is set in `cellMask`; a stale row is first folded
    // again through `refold`. Returns the row and sets `cell`, or -1.
    int find(const QString &sNeedle, int from, int to, unsigned cellMask,
             const std::function<QString(int)> &refold, int *cell);

    // The memory the folded texts take beyond the grid's own.
    qsizetype bytes() const;

private:
    std::vector<QByteArray> folded;
    std::vector<char> stale;
    int nStale = 0;
};
