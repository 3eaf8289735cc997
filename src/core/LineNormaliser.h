#pragma once

#include <QString>

// Normalises title lines one after the other: white space, doubled brackets and
// the style tags <b>, <i>, <u>. A tag left open on one line is carried to the
// following lines, so every stored line is balanced on its own. Make a fresh
// object for every file read, so that an open tag never leaks into another file.
class LineNormaliser
{
public:
    QString form(const QString &line);
    // The white-space steps of form alone, which carry nothing from line to line: trimmed,
    // tabs as blanks, doubled blanks, blanks inside brackets and doubled angle brackets
    // collapsed, each in one left-to-right pass.
    static QString blanks(const QString &line);

    bool boldOpen() const { return bB; }
    bool italicOpen() const { return bI; }
    bool underlineOpen() const { return bU; }

private:
    bool bB = false;
    bool bI = false;
    bool bU = false;
};
