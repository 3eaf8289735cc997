#pragma once

#include "WidestLines.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The rows of the file information window: what is known of the loaded title file, its
// widest lines and the problems found in it. Each widest line and each problem leads to a
// cell of the grid.

struct FileFacts
{
    QString path; // the title file
    QDateTime modified; // its last modification; invalid when the file is gone
    QString encoding; // the encoding it was read in: "ANSI", "UTF8", "windows-1251" ...
    int linesPerTitle = 0;
    int titles = 0;
    bool subRip = false;
    QString lastTimeOut; // SubRip: the time out of the last title, "hh:mm:ss,zzz"
    WidestLines widest;
    QString problems; // the reader's list of entries, each introduced by "|"
};

struct FileInfoRow
{
    enum class Kind {
        Fact, // a fact of the file; nothing to click
        Widest, // a widest line: leads to its cell
        Problem, // a problem: leads to its title
        MoreProblems, // how many problems are not listed (value: the number)
    };
    Kind kind = Kind::Fact;
    QString labelKey; // the language key of the label; empty on the rows after the first
    QString value;
    int gotoRow = -1; // the grid cell a click leads to (Widest, Problem)
    int gotoColumn = -1;
};

// From the top: name, folder, last modification, encoding, lines per title, number of
// titles, for a SubRip file the last time code; then the widest lines and the problems.
// Of the widest lines the first is always listed; each further one only when it is not
// empty and comes from another reader line than the one before it. Of the problems the
// first maxProblems are listed, then one row tells how many more there are: a broken file
// can list a problem for each of a million titles, which the window would take seconds to
// build, in the middle of a show. The log lists them all.
constexpr int FileInfoMaxProblems = 1000;
QList<FileInfoRow> fileInfoRows(const FileFacts &facts, int maxProblems = FileInfoMaxProblems);

// The title a problem entry belongs to: the number it begins with; 0 (the start row) when
// it begins with none; -1 (no title) when the number is beyond any grid.
int problemTitle(const QString &entry);
