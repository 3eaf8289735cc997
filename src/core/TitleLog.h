#pragma once

#include "EditMemory.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The log kept beside a title file: the problems the reader found, the titles flagged
// during the show and the corrections made in the grid, so that the operator can look at
// them after the show.

// A flagged title: its row in the grid (the title number) and its first line as the grid
// holds it.
struct LoggedFlag
{
    int row = 0;
    QString firstLine;
};

// The log's lines, without line ends: first the problems (the reader's list of entries,
// each introduced by "|"), then title by title the flag or the corrections of the title,
// the corrections of one title in the order they were made. The column of a correction is
// the grid column in a SubRip file (1 time in, 2 time out, 3..6 lines 1..4) and the line
// number 1..4 in a text file.
QStringList titleLogLines(const QString &problems, const QList<LoggedFlag> &flags,
                          const std::vector<CellEdit> &edits, bool subRip);

// The lines as the file holds them: UTF-8 without byte-order mark, each line ended by LF
// (the platform's line end is made when the file is written).
QByteArray titleLogBytes(const QStringList &lines);

// The logs written during one run of the program. A log keeps what earlier runs left: the
// first write of a run puts its lines after them, under a line of its own, "[Run]
// yyyy-MM-dd hh:mm" (local time of the run's first write). A file replaced by another (or
// read again) keeps its lines in the log, and what later files of the same log name write
// comes after them. Every write goes through QSaveFile and writes the whole log, so a
// failed write leaves the old log whole, and writing the same file twice (a quit that was
// cancelled) never repeats lines. A log is never written through a symbolic link nor onto
// the title file.
class TitleLogBook
{
public:
    // An earlier log larger than this is not read (nor replaced): the write is refused.
    static constexpr qint64 maxEarlierBytes = qint64(256) * 1024 * 1024;

    // `now` gives the run's time; the clock by default.
    explicit TitleLogBook(std::function<QDateTime()> now = {});

    // Writes the log at `path` of `titleFile`: what earlier runs left, then this run's
    // line and the lines kept from earlier files of this run, then `lines`. Nothing is
    // written (and a log of an earlier run stays as it was) when there is nothing to log
    // and this run has not written the log yet. Returns an empty text on success, else the
    // reason of the failure.
    QString write(const QString &path, const QStringList &lines,
                  const QString &titleFile = QString());

    // The file whose log is `path` is replaced: what was last written for it stays ahead
    // of the lines of the files that follow.
    void keep(const QString &path);

    // The line that opens a run's lines in a log.
    static QString runLine(const QDateTime &time);

private:
    static QString key(const QString &path);

    std::function<QDateTime()> m_now;
    QString m_runLine; // made at the run's first write
    QHash<QString, QByteArray> m_earlier; // what each log held before this run wrote it
    QHash<QString, QByteArray> m_kept; // lines of files replaced earlier in this run
    QHash<QString, QByteArray> m_written; // lines last written for the file still loaded
};
