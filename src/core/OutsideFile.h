#pragma once

#include <QByteArray>
#include <QString>

// Files the program reads from outside (title files, settings files, the language file,
// the help page) pass one check before they are opened: a folder, a device, a pipe or a
// socket is refused by what the file system says of it, so that opening a pipe never waits
// for a writer and a device is never read without end; a file larger than the reader's
// limit is refused before its bytes are read.

// Why the file at path is not read, or an empty text when it can be: it is a folder (named
// as "A folder, not a <what>"), not a regular file, cannot be opened (the system's text), or
// is larger than maxBytes ("Too large for a <what>: ...").
QString outsideFileRefusal(const QString &path, qint64 maxBytes, const QString &what);

struct OutsideFileBytes
{
    QByteArray bytes;
    QString error; // why nothing was read; empty when bytes holds the whole file
};

// The whole file at path after outsideFileRefusal() passed it. It is read in pieces up to
// one byte past maxBytes, so a file that grew since the check is refused as well.
OutsideFileBytes readOutsideFile(const QString &path, qint64 maxBytes, const QString &what);

// "Too large for a <what>: 300.5 MB (at most 256 MB)"; sizes below 1 MB are given in KB,
// each rounded down to a tenth; a size that would read as the limit is given in bytes.
QString outsideFileTooLarge(qint64 bytes, qint64 maxBytes, const QString &what);
