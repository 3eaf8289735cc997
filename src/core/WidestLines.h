#pragma once

#include <QString>
#include <array>

// The nine widest title lines of the loaded file, widest first, and the widest
// grid width per line position. Entries are in strictly decreasing order of
// their divided display width; empty entries are all 0.
class WidestLines
{
public:
    static constexpr int Entries = 9;
    static constexpr int Positions = 4;
    // The widest a line is taken to be, in pixels: far beyond any screen, and short of
    // where the toolkit's own widths overflow (about 33 million pixels) and turn negative.
    static constexpr int MaxWidth = 1 << 24;

    std::array<int, Entries> leng {}; // display width without tags / 1.25, truncated: the key
    std::array<int, Entries> grid {}; // grid width, tags included
    std::array<int, Entries> chars {}; // characters without tags
    std::array<int, Entries> rows {}; // grid row: the title number
    std::array<int, Entries> colo {}; // grid column 3..6
    std::array<int, Entries> line {}; // the reader's count; 0 marks an empty entry
    std::array<int, Positions> colu {}; // per line position 1..4, the largest grid width

    void reset();

    // Records one line: column is the grid column 3..6, displayWidth the
    // undivided width in display-font pixels. Keeps the first of equal widths.
    // Widths saturate at MaxWidth; one below 0 (an overflowed measurement) is no width,
    // never a reset: only reset() empties the table.
    void add(int gridWidth, int displayWidth, int charCount, int row, int readerLine, int column);

    // A line that changed (an edit): its old entry goes, the entries after it move up,
    // and the line is listed again as it is now.
    void replace(int gridWidth, int displayWidth, int charCount, int row, int readerLine,
                 int column);

    // Raises the widest grid width of the column's line position (column 3..6).
    void raiseColumn(int column, int gridWidth);

    // The display width as the table keys it: divided by 1.25, truncated.
    static int dividedWidth(int displayWidth);

    // A width as the table keeps it: 0 to MaxWidth.
    static int saturated(qint64 width)
    {
        return width < 0 ? 0 : width > MaxWidth ? MaxWidth : int(width);
    }

    // A line the screen cannot take: its divided width is greater than basW.
    // The caller asks the operator whether to go on and records tooWideEntry.
    static bool isTooWide(int displayWidth, int basW) { return dividedWidth(displayWidth) > basW; }
    static QString tooWideEntry(int readerLine);

    // A line changes the list only when its divided width is above this value.
    int listFloor() const { return leng[Entries - 1]; }
};
