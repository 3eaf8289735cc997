#pragma once

#include <QByteArray>
#include <QString>

// How a title file's bytes were read.
enum class TextEncoding {
    Ascii, // no byte of 0x80 or above; shown as "ANSI"
    Utf8, // strict UTF-8, or marked as UTF-8 by a byte-order mark
    Utf8Mixed, // mostly UTF-8: its invalid bytes read as windows-1252
    Utf16LE, // the next four by their byte-order mark, or by the NUL bytes of a file without
             // one (unmarkedUnitForm)
    Utf16BE,
    Utf32LE,
    Utf32BE,
    CodePage, // a legacy code page: the one the detector named, else windows-1252
};

// True for what the program shows as "ANSI" (gFileEnco true): one byte per
// character or a legacy code page.
inline bool isAnsi(TextEncoding encoding)
{
    return encoding == TextEncoding::Ascii || encoding == TextEncoding::CodePage;
}

// The text of a title file and how it was read.
struct DecodedText
{
    QString text; // without the byte-order mark
    TextEncoding encoding = TextEncoding::Ascii;
    // "ANSI", "UTF8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE", or the code page's
    // name ("windows-1251", "KOI8-R", "Big5" ...).
    QString name = QStringLiteral("ANSI");
    bool byteOrderMark = false;
    // What the operator must be told of, with the file line it first shows on.
    enum class Doubt {
        None,
        GuessedCodePage, // read in a code page the bytes do not prove: line of the first byte >=
                         // 0x80
        GuessedUnitForm, // read as UTF-16/32 by the pattern of its NUL bytes, without a mark:
                         // line 1, since every byte was read by the guess
        InvalidUtf8, // invalid bytes read as windows-1252: line of the first one
        InvalidUnits, // UTF-16/32 units that are no character, replaced by U+FFFD: line of the
                      // first
    };
    Doubt doubt = Doubt::None;
    int doubtLine = 0; // 1-based file line, as the readers count lines; 0 without doubt
};

// Reads the bytes of a title file:
// - a byte-order mark decides (UTF-32 LE is tested before UTF-16 LE, whose mark it
//   starts with); the mark is dropped;
// - without a mark, bytes whose NULs show the UTF-16 or UTF-32 pattern are read in that
//   form (unmarkedUnitForm);
// - bytes all below 0x80 are ASCII;
// - strict UTF-8 is UTF-8;
// - mostly valid UTF-8 is UTF-8 with each invalid byte taken as its windows-1252
//   character. Mostly: at least one valid multi-byte sequence, and no more invalid bytes
//   than valid multi-byte sequences. A legacy code page rarely forms a valid sequence by
//   chance (an accented capital right before a symbol), while a UTF-8 file with a few
//   stray Latin bytes has many; a sequence cut off at the end counts as invalid bytes;
// - anything else is in a legacy code page: the one the charset detector names, where an
//   answer may give way to another page (codePageForAnswer); windows-1252 when the
//   detector has no answer or names one that cannot be decoded.
DecodedText decodeTitleFile(const QByteArray &bytes);

// A UTF-16 or UTF-32 form of code units; width 0 is none.
struct UnitForm
{
    int width = 0; // 2 or 4 bytes a unit
    bool bigEndian = false;
};

// The form a file without a byte-order mark is in when its NUL bytes show it: the high
// bytes of the Latin characters, line ends and blanks that every title file holds, at
// every other byte (UTF-16) or in every fourth one (UTF-32). The units must all be
// characters, none NUL and none a control but the blanks and line ends; in UTF-16, more
// units hold a NUL as their high byte than as their low one, at least half of the bytes
// of LF and CR are line ends of that form, and a file without line ends shows at least
// two such NULs, for a quarter of its units or more. Strict UTF-8 with a multi-byte
// sequence stays UTF-8. None for bytes without NUL.
UnitForm unmarkedUnitForm(const QByteArray &bytes);

// The code page (upper-case, as the detector names pages) that bytes are read in when
// the charset detector answers `answer` for them:
// - an ISO-8859 page becomes its Windows sibling when the bytes hold 0x80..0x9F (those
//   are controls in ISO-8859 and printable in the sibling, which is what such a file
//   was written in): ISO-8859-1 and -15 windows-1252, -2 windows-1250, -7 windows-1253,
//   -8 windows-1255, -9 windows-1254, -13 windows-1257;
// - a Latin Mac or DOS page becomes the Windows page of that script: the detector names
//   them for a few Windows words (quotes, dashes) that they would read as accented letters,
//   while title files come from Windows and Unix tools;
// - a single-byte page of the ISO-8859, Windows, KOI8 or Thai families, named for bytes
//   whose non-ASCII ones all lie in 0x80..0x9F, becomes windows-1252: no text in the
//   script of such a page is written with those bytes alone, while they are
//   windows-1252's typography (’ “ ” – … € œ);
// - Cyrillic, Greek, Hebrew, Arabic and East Asian pages are read as named, their Mac
//   and DOS pages too (their letters lie in 0x80..0x9F, where the Windows page of the same
//   script has others).
QByteArray codePageForAnswer(const QByteArray &answer, const QByteArray &bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF and no
// sequence cut off at the end.
bool isStrictUtf8(const QByteArray &bytes);

// windows-1252: ISO-8859-1 plus the printable characters at 0x80..0x9F; the five bytes
// that code page leaves undefined (81, 8D, 8F, 90, 9D) stay the C1 controls U+0081 ...
QChar windows1252Char(unsigned char byte);

// The texts of the problem entry that tells of a doubtful reading, %1 the file line and
// %2 the encoding's name; the English ones unless a language table gives others.
struct EncodingProblemTexts
{
    QString guessed = QStringLiteral("File line %1 - Encoding \u00B7 read as %2 (guessed)");
    QString invalidUtf8 =
        QStringLiteral("File line %1 - Encoding \u00B7 invalid UTF-8 bytes read as windows-1252");
    QString invalidUnits =
        QStringLiteral("File line %1 - Encoding \u00B7 invalid %2 data replaced by U+FFFD");
};

// "|" and the entry for the doubt of this reading; empty without doubt.
QString encodingProblemEntry(const DecodedText &decoded,
                             const EncodingProblemTexts &texts = EncodingProblemTexts());
