#pragma once

#include <QByteArray>
#include <QString>

// The two encodings a title file can be read in. Latin1 is what the program
// shows as "ANSI" (gFileEnco true).
enum class TextEncoding { Latin1, Utf8 };

// UTF-8 when the bytes start with a byte-order mark, or when they hold at least
// one byte of 0x80 or above and are strict UTF-8 throughout; otherwise Latin1.
// Pure ASCII therefore counts as Latin1, which decodes it the same way.
TextEncoding detectEncoding(const QByteArray &bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF and no
// sequence cut off at the end.
bool isStrictUtf8(const QByteArray &bytes);

// Decodes with the given encoding; a byte-order mark at the start is dropped.
QString decodeText(const QByteArray &bytes, TextEncoding encoding);

// True for the encoding shown as "ANSI".
inline bool isAnsi(TextEncoding encoding)
{
    return encoding == TextEncoding::Latin1;
}
