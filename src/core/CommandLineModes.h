#pragma once

#include <QString>

class QTextStream;

// The command-line modes read a title file exactly as opening it would, without a
// screen (so no line is too wide). Exit codes: 0 no problem, 1 problems listed and
// the file read to its end, 2 reading stopped at a critical problem, 3 the file
// cannot be read (the message goes to err).

// Prints each entry of the problem list, without its leading "|", one per line.
int runCheck(const QString &path, QTextStream &out, QTextStream &err);

// Prints one line per title: row number, time in, time out and the four lines,
// tab-separated; a backslash in a cell is written "\\", a tab "\t", a CR "\r".
int runTitles(const QString &path, QTextStream &out, QTextStream &err);
