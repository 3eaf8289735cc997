#pragma once

#include <QString>

// A correction typed into the grid's edit dialog, checked and put in the form the reader
// gives back from the saved file, so that what the grid shows after the edit is what the
// file holds when it is opened again.

enum class CorrectedCellKind {
    TimeCode, // time in or time out of a SubRip title
    TextFileLine, // a line of a title in a text file (the lines of a title are joined by "\")
    SubRipLine, // a text line of a SubRip title
};

enum class CellRefusal {
    None,
    TimeCode, // not a time code hh:mm:ss,mmm
    Backslash, // a "\" in a text file line would split the title there
    OpenTag, // a style tag left open would run on into the titles after it
};

struct CellCorrection
{
    QString text; // what the cell stores when the correction is taken
    CellRefusal refusal = CellRefusal::None;
    QString openTags; // with OpenTag: the tags left open, in the order opened ("<b><i>")
    QString closingTags; // the tags that close them, in closing order ("</i></b>")
};

CellCorrection correctCell(const QString &typed, CorrectedCellKind kind);
