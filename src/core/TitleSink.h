#pragma once

#include "Encoding.h"

#include <QString>
#include <array>

// One title as a reader hands it over: what goes into a grid row, plus what the
// widest-line bookkeeping needs to measure it.
struct TitleRow
{
    int row = 0; // grid row the title goes to (1..n): its title number
    int readerLine = 0; // the reader's own count: file line (text) or title number (SubRip)
    QString timeIn; // column 1, exactly as in the file (SubRip only)
    QString timeOut; // column 2
    std::array<QString, 4> lines; // columns 3..6, normalised, tags included
    std::array<QString, 4> measured; // the text each line's display width is taken from
    std::array<bool, 4> present {}; // whether the title has a piece at that position
    bool gridWidthWithoutTags = false; // measure the grid width on the tag-free text
};

// How one reading ended; both readers fill it.
struct TitleReadOutcome
{
    QString error; // not empty: the file could not be read (the system's text)
    TextEncoding encoding = TextEncoding::Ascii;
    QString encodingName =
        QStringLiteral("ANSI"); // as DecodedText names it: "UTF8", "windows-1251" ...
    int rows = 0; // titles handed to the sink, the refused one included
    int lineCount = 1; // the largest number of lines in one title, 1..4
    bool stoppedBySink = false; // the sink refused a title and the reading stopped there
    bool stoppedCritical = false; // a critical problem stopped the reading (SubRip)
    QString lastTimeOut; // the time out of the title stored at the end (SubRip)
};

// Receives the titles of one reading in file order. The grid is the only store of
// titles, so a reader never keeps them itself. addTitle returns false when the
// reading must stop (the operator refused to go on at a line wider than the screen).
class TitleSink
{
public:
    virtual ~TitleSink() = default;
    virtual bool addTitle(const TitleRow &title) = 0;
};
