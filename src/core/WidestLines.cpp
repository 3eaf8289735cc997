/*
 * Ranks lines by divided display width, widest first and one entry per width, and holds the
 * greatest grid width of each text column beside that. The ranking lives in parallel arrays, where
 * one index describes one line, so every shift must move all six together.
 */
#include "WidestLines.h"

void WidestLines::reset()
{
    leng.fill(0);
    grid.fill(0);
    chars.fill(0);
    rows.fill(0);
    colo.fill(0);
    line.fill(0);
    colu.fill(0);
}

void WidestLines::raiseColumn(int column, int gridWidth)
{
    // Text columns start at 3, so column 3 maps to position 0; a column outside the range is
    // ignored.
    const int position = column - 3;
    gridWidth = saturated(gridWidth);
    if (position >= 0 && position < Positions && gridWidth > colu[position])
        colu[position] = gridWidth;
}

// Widths 100 and 101 both give 80, so add() takes them for the same width.
int WidestLines::dividedWidth(int displayWidth)
{
    // x / 1.25 truncated, in integers so no rounding can creep in.
    return static_cast<int>(static_cast<long long>(displayWidth) * 4 / 5);
}

QString WidestLines::tooWideEntry(int readerLine)
{
    return QStringLiteral("|%1 - Line is too wide").arg(readerLine);
}

void WidestLines::add(int gridWidth, int displayWidth, int charCount, int row, int readerLine,
                      int column)
{
    gridWidth = saturated(gridWidth);
    raiseColumn(column, gridWidth);

    const int key = dividedWidth(saturated(displayWidth));
    for (int i = 0; i < Entries; ++i) {
        // The first line of a given width keeps its entry. A key of 0 equals an empty slot and is
        // not entered.
        if (leng[i] == key)
            return;
        if (leng[i] < key) {
            // Copies from the end backwards so that no entry is overwritten before it has moved.
            // With keys 80, 60, 0 a new 70 pushes 60 down one slot and takes its place.
            for (int k = Entries - 1; k > i; --k) {
                leng[k] = leng[k - 1];
                grid[k] = grid[k - 1];
                chars[k] = chars[k - 1];
                rows[k] = rows[k - 1];
                colo[k] = colo[k - 1];
                line[k] = line[k - 1];
            }
            leng[i] = key;
            grid[i] = gridWidth;
            chars[i] = charCount;
            rows[i] = row;
            colo[i] = column;
            line[i] = readerLine;
            return;
        }
    }
}

void WidestLines::replace(int gridWidth, int displayWidth, int charCount, int row, int readerLine,
                          int column)
{
    for (int i = 0; i < Entries; ++i) {
        // A reader line of 0 marks an empty slot, which must not match.
        if (line[i] == 0 || rows[i] != row || colo[i] != column)
            continue;
        for (int k = i; k + 1 < Entries; ++k) {
            leng[k] = leng[k + 1];
            grid[k] = grid[k + 1];
            chars[k] = chars[k + 1];
            rows[k] = rows[k + 1];
            colo[k] = colo[k + 1];
            line[k] = line[k + 1];
        }
        leng[Entries - 1] = grid[Entries - 1] = chars[Entries - 1] = 0;
        rows[Entries - 1] = colo[Entries - 1] = line[Entries - 1] = 0;
        break;
    }
    add(gridWidth, displayWidth, charCount, row, readerLine, column);
}
