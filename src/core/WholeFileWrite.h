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
