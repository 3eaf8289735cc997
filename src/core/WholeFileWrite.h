#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Writes bytes to the file at path through QSaveFile: the old file is replaced only once
// every byte is on disk, so a failed write leaves it whole. Returns why it failed (the
// system's reason, or a plain one when the system gives none), or an empty text. `mode`
// adds to the write-only opening (QIODevice::Text for the platform's line ends).
QString writeWholeFile(const QString &path, const QByteArray &bytes,
                       QIODevice::OpenMode mode = QIODevice::NotOpen);

// Where a write at path lands: QSaveFile follows a symbolic link and replaces the file it
// points to. The path in canonical form as far as it exists (a folder that does not exist
// yet, or a link to nowhere, keeps the rest of its spelling, made absolute).
QString writeLandingPath(const QString &path);

// The path with its folder in canonical form and its own name as it stands (a link is not
// followed): where the file of that name is, whatever it points to.
QString pathInCanonicalFolder(const QString &path);

// Why a file whose name the program derives from the title file (its log, its settings)
// is not written at path, or an empty text: it is a symbolic link, which would carry the
// write to whatever it points to, or it is the title file itself.
QString derivedFileRefusal(const QString &path, const QString &titleFile);

// writeWholeFile for a file named after the title file, refused as derivedFileRefusal says.
QString writeDerivedFile(const QString &path, const QString &titleFile, const QByteArray &bytes,
                         QIODevice::OpenMode mode = QIODevice::NotOpen);
