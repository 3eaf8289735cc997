#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// File names are bytes on Linux, and a name that is not valid UTF-8 reaches the program as
// text with U+FFFD in place of each bad byte (the toolkit decodes argv and folder listings
// so), which names no file. These functions find the file such a text stands for, by
// listing each folder of the path and comparing the names as they read, and open it by its
// bytes.

struct NativePath
{
    QByteArray bytes; // the name to hand to the system
    QString error; // why no single file reads as the text; empty when bytes is found
};

// The bytes of path: its plain encoding when that names a file or the text has no U+FFFD;
// else the one entry of each folder that reads as the text. Several entries reading alike
// are an error, as the program cannot tell which one the operator chose.
NativePath nativePath(const QString &path);

// Opens file read-only on the file path stands for (file keeps no name then, so
// QFile::fileName() is empty). Returns the reason it failed, or an empty text.
QString openNativeForReading(QFile &file, const QString &path);

struct NativeKind
{
    bool exists = false;
    bool isDir = false;
    bool isFile = false;
};

// What the file system says of the file path stands for, following links, without opening it.
NativeKind nativeKind(const QString &path);
