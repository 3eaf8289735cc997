#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

// Saving the grid as a title file, in the format of the file that was loaded: a text file
// (one file line per title, its lines joined by backslashes) or a SubRip file (numbered
// blocks). The writers take every title row and nothing else.

// What the writers read: the grid, or a list in tests.
class TitleRowSource
{
public:
    virtual ~TitleRowSource() = default;
    virtual int titleCount() const = 0; // n: rows 1..n are titles
    virtual QString cell(int row, int column) const = 0; // row 1..n, column 1..6
};

struct TitleWriteOptions
{
    bool subRip = false; // SubRip blocks, else one text line per title
    bool secoText = false; // an empty line 1 takes line 2's text (the "second line" option)
};

// The whole file as bytes: UTF-8 without a byte-order mark, LF line ends.
//
// So that the file reads back as the same titles, a cell is written as it stands except
// that a line break inside it (CR, LF or CR LF) becomes one blank, a text line that is
// blank is written as empty, and an empty time code (the reader leaves both empty when a
// time code line cannot be split) is written as "00:00:00,000", the time playback reads it
// as. Empty text lines are skipped, so a later line moves up; in a text file line 1 keeps
// its place even when empty.
QByteArray titleFileBytes(const TitleRowSource &rows, const TitleWriteOptions &options);

// Writes through QSaveFile, so that a failed write leaves the old file whole. Returns an
// empty text on success, else the system's reason (QSaveFile/QFileDevice errorString()).
// A name the operator chose may be a link and is followed, but a write that would land on
// the log or the settings file of `loadedFile` (the title file in the grid) is refused
// with the reason.
QString writeTitleFile(const QString &path, const TitleRowSource &rows,
                       const TitleWriteOptions &options, const QString &loadedFile = QString());

// A list-backed source for tests and benchmarks: titles[i] holds columns 1..6 of title i+1.
class TitleRowList : public TitleRowSource
{
public:
    using Title = std::array<QString, 6>; // time in, time out, text lines 1..4

    TitleRowList() = default;
    explicit TitleRowList(std::vector<Title> titles) : titles(std::move(titles)) { }

    int titleCount() const override { return int(titles.size()); }
    // Outside rows 1..n or columns 1..6 a cell is empty, as in the grid.
    QString cell(int row, int column) const override;

    std::vector<Title> titles;
};
