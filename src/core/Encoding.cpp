#include "Encoding.h"

#include "TextLines.h"

#include <QStringDecoder>

#include <uchardet.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Index of the first byte of 0x80 or above at or after from, or n: eight bytes
// at a time, since title files are mostly ASCII.
qsizetype skipAscii(const unsigned char *p, qsizetype from, qsizetype n)
{
    qsizetype i = from;
    while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        i += 8;
    }
    while (i < n && p[i] < 0x80)
        ++i;
    return i;
}

// The length of the strict UTF-8 sequence at p[i] (a byte of 0x80 or above), 0 when
// none starts there: a stray continuation byte, C0, C1, F5..FF, an overlong form, a
// surrogate, a point above U+10FFFF or a sequence cut off by the end.
int sequenceLength(const unsigned char *p, qsizetype i, qsizetype n)
{
    const unsigned char c = p[i];
    int follow = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        follow = 2;
        if (c == 0xE0)
            lo = 0xA0; // below is an overlong form
        else if (c == 0xED)
            hi = 0x9F; // above are the surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        follow = 3;
        if (c == 0xF0)
            lo = 0x90; // below is an overlong form
        else if (c == 0xF4)
            hi = 0x8F; // above is beyond U+10FFFF
    } else {
        return 0;
    }
    if (n - i - 1 < follow)
        return 0;
    for (int k = 1; k <= follow; ++k) {
        const unsigned char f = p[i + k];
        const unsigned char min = k == 1 ? lo : 0x80;
        const unsigned char max = k == 1 ? hi : 0xBF;
        if (f < min || f > max)
            return 0;
    }
    return follow + 1;
}

struct Utf8Census
{
    qsizetype sequences = 0; // valid multi-byte sequences
    qsizetype invalid = 0; // bytes in no valid sequence
};

Utf8Census takeUtf8Census(const unsigned char *p, qsizetype from, qsizetype n)
{
    Utf8Census census;
    qsizetype i = from;
    while (true) {
        i = skipAscii(p, i, n);
        if (i >= n)
            break;
        const int length = sequenceLength(p, i, n);
        if (length > 0) {
            ++census.sequences;
            i += length;
        } else {
            ++census.invalid;
            ++i;
        }
    }
    return census;
}

// windows-1252 at 0x80..0x9F; 0 where the code page defines nothing.
constexpr char16_t windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray &bytes, qsizetype from)
{
    QString text = QString::fromLatin1(bytes.constData() + from, bytes.size() - from);
    char16_t *d = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (d[i] >= 0x80 && d[i] <= 0x9F)
            d[i] = windows1252Char(static_cast<unsigned char>(d[i])).unicode();
    }
    return text;
}

// UTF-8 from `from` on with every byte outside a valid sequence taken as its windows-1252
// character, one by one, so that nothing is dropped; *firstInvalid gets the text position
// of the first such byte, or -1.
QString decodeUtf8WithStrayBytes(const QByteArray &bytes, qsizetype from, qsizetype *firstInvalid)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    text.reserve(n - from);
    *firstInvalid = -1;
    qsizetype i = from;
    while (i < n) {
        const qsizetype ascii = skipAscii(p, i, n);
        text.append(QLatin1StringView(bytes.constData() + i, ascii - i));
        i = ascii;
        if (i >= n)
            break;
        const int length = sequenceLength(p, i, n);
        if (length == 0) {
            if (*firstInvalid < 0)
                *firstInvalid = text.size();
            text.append(windows1252Char(p[i]));
            ++i;
            continue;
        }
        char32_t point = p[i] & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = (point << 6) | (p[i + k] & 0x3F);
        if (QChar::requiresSurrogates(point)) {
            text.append(QChar(QChar::highSurrogate(point)));
            text.append(QChar(QChar::lowSurrogate(point)));
        } else {
            text.append(QChar(char16_t(point)));
        }
        i += length;
    }
    return text;
}

// UTF-16 or UTF-32 units of `width` bytes from `from` on. A unit that is no character (a
// lone surrogate, a point above U+10FFFF) and a unit cut off by the end each read as one
// U+FFFD; *firstInvalid gets the text position of the first, or -1.
QString decodeUnits(const QByteArray &bytes, qsizetype from, int width, bool bigEndian,
                    qsizetype *firstInvalid)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + from;
    const qsizetype size = bytes.size() - from;
    const qsizetype whole = size / width;
    const auto unitAt = [&](qsizetype i) {
        char32_t u = 0;
        for (int k = 0; k < width; ++k)
            u |= char32_t(p[i * width + k]) << (8 * (bigEndian ? width - 1 - k : k));
        return u;
    };
    QString text;
    text.reserve(width == 2 ? whole + 1 : whole * 2 + 1);
    *firstInvalid = -1;
    const auto replace = [&] {
        if (*firstInvalid < 0)
            *firstInvalid = text.size();
        text.append(QChar::ReplacementCharacter);
    };
    for (qsizetype i = 0; i < whole; ++i) {
        const char32_t u = unitAt(i);
        if (width == 2) {
            if (QChar::isHighSurrogate(u) && i + 1 < whole
                && QChar::isLowSurrogate(unitAt(i + 1))) {
                text.append(QChar(char16_t(u)));
                text.append(QChar(char16_t(unitAt(++i))));
            } else if (QChar::isSurrogate(u)) {
                replace();
            } else {
                text.append(QChar(char16_t(u)));
            }
        } else if (u > 0x10FFFF || QChar::isSurrogate(u)) {
            replace();
        } else if (QChar::requiresSurrogates(u)) {
            text.append(QChar(QChar::highSurrogate(u)));
            text.append(QChar(QChar::lowSurrogate(u)));
        } else {
            text.append(QChar(char16_t(u)));
        }
    }
    if (size % width != 0)
        replace();
    return text;
}

// Which non-ASCII bytes a file holds: C1 ones (0x80..0x9F) and others.
struct HighBytes
{
    bool c1 = false;
    bool aboveC1 = false;
};

HighBytes scanHighBytes(const QByteArray &bytes)
{
    HighBytes high;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xA0)
            high.aboveC1 = true;
        else if (b >= 0x80)
            high.c1 = true;
        if (high.c1 && high.aboveC1)
            break;
    }
    return high;
}

// A unit a title file's text can hold: a character that is not NUL nor a control other
// than the blanks and line ends.
bool isTextUnit(char32_t u)
{
    return u >= 0x20 || (u >= 0x09 && u <= 0x0D);
}

char32_t unitAtIndex(const unsigned char *p, qsizetype i, int width, bool bigEndian)
{
    char32_t u = 0;
    for (int k = 0; k < width; ++k)
        u |= char32_t(p[i * width + k]) << (8 * (bigEndian ? width - 1 - k : k));
    return u;
}

bool fitsUtf32(const unsigned char *p, qsizetype n, bool bigEndian)
{
    if (n % 4 != 0)
        return false;
    for (qsizetype i = 0, units = n / 4; i < units; ++i) {
        const char32_t u = unitAtIndex(p, i, 4, bigEndian);
        if (u > 0x10FFFF || QChar::isSurrogate(u) || !isTextUnit(u))
            return false;
    }
    return true;
}

// Whether the bytes read as UTF-16 text of that order; *zeroHigh gets the number of units
// whose high byte is NUL.
bool fitsUtf16(const unsigned char *p, qsizetype n, bool bigEndian, qsizetype *zeroHigh)
{
    if (n % 2 != 0)
        return false;
    const qsizetype units = n / 2;
    qsizetype high = 0;
    qsizetype low = 0;
    qsizetype endUnits = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const char32_t u = unitAtIndex(p, i, 2, bigEndian);
        if (QChar::isHighSurrogate(u) && i + 1 < units
            && QChar::isLowSurrogate(unitAtIndex(p, i + 1, 2, bigEndian))) {
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u) || !isTextUnit(u))
            return false;
        high += u < 0x100;
        low += u >= 0x100 && (u & 0xFF) == 0;
        endUnits += u == 0x0A || u == 0x0D;
    }
    if (high <= low)
        return false;
    const qsizetype endBytes = std::count(p, p + n, 0x0A) + std::count(p, p + n, 0x0D);
    if (endBytes > 0 ? 2 * endUnits < endBytes : high < 2 || 4 * high < units)
        return false;
    *zeroHigh = high;
    return true;
}

// What the detector reads of a large file: its statistics settle within some thousands
// of letters, and it reads a few megabytes a second.
constexpr qsizetype detectorBudget = 64 * 1024;

// The charset detector's answer for the bytes, in capitals; empty when it has none. Of a
// large file it reads the lines that hold bytes of 0x80 or above, up to its budget.
QByteArray detectorAnswer(const QByteArray &bytes, qsizetype firstHigh)
{
    uchardet_t detector = uchardet_new();
    if (!detector)
        return QByteArray();
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    bool fed = true;
    if (n <= detectorBudget) {
        fed = uchardet_handle_data(detector, bytes.constData(), size_t(n)) == 0;
    } else {
        qsizetype given = 0;
        qsizetype high = firstHigh;
        while (fed && high < n && given < detectorBudget) {
            qsizetype start = bytes.lastIndexOf('\n', high) + 1;
            qsizetype end = bytes.indexOf('\n', high);
            end = end < 0 ? n : end + 1;
            // A line of a CR-only file, or a huge line, is taken in part around its byte.
            start = qMax(start, high - detectorBudget / 4);
            end = qMin(end, start + detectorBudget - given);
            fed =
                uchardet_handle_data(detector, bytes.constData() + start, size_t(end - start)) == 0;
            given += end - start;
            high = skipAscii(p, end, n);
        }
    }
    QByteArray answer;
    if (fed) {
        uchardet_data_end(detector);
        answer = QByteArray(uchardet_get_charset(detector)).toUpper();
    }
    uchardet_delete(detector);
    return answer;
}

// Decodes with a decoder by name. Fed one more LF at the end, a decoder gives out a
// sequence the end cut off (as U+FFFD) instead of keeping it for input that never comes.
QString decodeWith(QStringDecoder &decoder, const QByteArray &bytes)
{
    QString text = decoder.decode(bytes);
    QString rest = decoder.decode(QByteArrayView("\n", 1));
    if (rest.endsWith(u'\n'))
        rest.chop(1);
    return text + rest;
}

// Whether text is what windows-1252 makes of bytes, compared without decoding them again.
bool readsAsWindows1252(const QString &text, const QByteArray &bytes)
{
    if (text.size() != bytes.size())
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (text.at(i) != windows1252Char(static_cast<unsigned char>(bytes.at(i))))
            return false;
    }
    return true;
}

// Reads the bytes in the code page, as the program names it; false when the page
// cannot be decoded here.
bool decodeCodePage(const QByteArray &bytes, const QByteArray &page, DecodedText &out)
{
    // Without C1 bytes (else it would be windows-1252 by now) ISO-8859-1 reads the same.
    if (page == "WINDOWS-1252" || page == "ISO-8859-1") {
        out.text = decodeWindows1252(bytes, 0);
        out.name = QStringLiteral("windows-1252");
        return true;
    }
    QStringDecoder decoder(page.constData());
    if (!decoder.isValid())
        return false;
    out.text = decodeWith(decoder, bytes);
    // The same text in windows-1252 is read as windows-1252, the most common page: the
    // detector tells pages apart by a few letters that this file may not hold.
    if (readsAsWindows1252(out.text, bytes))
        out.name = QStringLiteral("windows-1252");
    else if (page.startsWith("WINDOWS-"))
        out.name = QString::fromLatin1(page).toLower();
    else if (decoder.name())
        out.name = QString::fromLatin1(decoder.name());
    else
        out.name = QString::fromLatin1(page);
    return true;
}

void decodeLegacy(const QByteArray &bytes, qsizetype firstHigh, DecodedText &out)
{
    out.encoding = TextEncoding::CodePage;
    const QByteArray answer = detectorAnswer(bytes, firstHigh);
    // An answer of ASCII or a Unicode form contradicts what was found above.
    const bool usable = !answer.isEmpty() && answer != "ASCII" && !answer.startsWith("UTF")
                        && !answer.startsWith("X-ISO-10646");
    if (!usable || !decodeCodePage(bytes, codePageForAnswer(answer, bytes), out)) {
        out.text = decodeWindows1252(bytes, 0);
        out.name = QStringLiteral("windows-1252");
    }
    out.doubt = DecodedText::Doubt::GuessedCodePage;
    // The bytes before the first high one are ASCII in every code page read here, one
    // character each.
    out.doubtLine = textLineAt(out.text, firstHigh);
}

QString unitFormName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TextEncoding::Utf32LE:
        return QStringLiteral("UTF-32LE");
    default:
        return QStringLiteral("UTF-32BE");
    }
}

} // namespace

UnitForm unmarkedUnitForm(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 2 || std::memchr(p, 0, size_t(n)) == nullptr)
        return UnitForm();
    // UTF-16 text hardly ever forms valid multi-byte sequences all through.
    if (skipAscii(p, 0, n) < n && isStrictUtf8(bytes))
        return UnitForm();
    // UTF-32 first: its Latin text holds NULs at every other byte too, and never reads
    // as UTF-16 text (a unit of two NULs).
    for (const bool bigEndian : {false, true}) {
        if (fitsUtf32(p, n, bigEndian))
            return UnitForm {4, bigEndian};
    }
    UnitForm form;
    qsizetype most = 0;
    for (const bool bigEndian : {false, true}) {
        qsizetype zeroHigh = 0;
        if (fitsUtf16(p, n, bigEndian, &zeroHigh) && zeroHigh > most) {
            form = UnitForm {2, bigEndian};
            most = zeroHigh;
        }
    }
    return form;
}

QByteArray codePageForAnswer(const QByteArray &answer, const QByteArray &bytes)
{
    const HighBytes high = scanHighBytes(bytes);
    QByteArray page = answer;
    if (high.c1) {
        static const char *const siblings[][2] = {
            {"ISO-8859-1", "WINDOWS-1252"},  {"ISO-8859-15", "WINDOWS-1252"},
            {"ISO-8859-2", "WINDOWS-1250"},  {"ISO-8859-7", "WINDOWS-1253"},
            {"ISO-8859-8", "WINDOWS-1255"},  {"ISO-8859-9", "WINDOWS-1254"},
            {"ISO-8859-13", "WINDOWS-1257"},
        };
        for (const auto &pair : siblings) {
            if (page == pair[0])
                page = pair[1];
        }
    }
    static const char *const otherScripts[] = {
        "MAC-CYRILLIC", "MAC-UKRAINIAN", "IBM855",     "IBM866",     "MAC-GREEK", "IBM737",
        "IBM869",       "IBM862",        "MAC-HEBREW", "MAC-ARABIC", "IBM864",
    };
    const bool otherScript =
        std::find(std::begin(otherScripts), std::end(otherScripts), page) != std::end(otherScripts);
    if (!otherScript && (page.startsWith("MAC") || page.startsWith("IBM")))
        page = page == "MAC-CENTRALEUROPE" || page == "IBM852" ? "WINDOWS-1250" : "WINDOWS-1252";
    // The detector's name of the Korean Windows page; the decoder knows it by this one.
    if (page == "UHC")
        page = "WINDOWS-949";
    const bool aboveC1Letters = page.startsWith("ISO-8859-") || page.startsWith("WINDOWS-125")
                                || page.startsWith("KOI8") || page == "TIS-620";
    if (high.c1 && !high.aboveC1 && aboveC1Letters)
        page = "WINDOWS-1252";
    return page;
}

QChar windows1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F && windows1252High[byte - 0x80] != 0)
        return QChar(windows1252High[byte - 0x80]);
    return QChar(char16_t(byte));
}

bool isStrictUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (true) {
        i = skipAscii(p, i, n);
        if (i >= n)
            return true;
        const int length = sequenceLength(p, i, n);
        if (length == 0)
            return false;
        i += length;
    }
}

DecodedText decodeTitleFile(const QByteArray &bytes)
{
    DecodedText out;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();

    struct Mark
    {
        const char *bytes;
        int size;
        TextEncoding encoding;
        int width; // 0: UTF-8
        bool bigEndian;
        const char16_t *name;
    };
    // UTF-32 LE before UTF-16 LE, whose mark is the start of its own.
    static const Mark marks[] = {
        {"\xFF\xFE\0\0", 4, TextEncoding::Utf32LE, 4, false, u"UTF-32LE"},
        {"\xFF\xFE", 2, TextEncoding::Utf16LE, 2, false, u"UTF-16LE"},
        {"\0\0\xFE\xFF", 4, TextEncoding::Utf32BE, 4, true, u"UTF-32BE"},
        {"\xFE\xFF", 2, TextEncoding::Utf16BE, 2, true, u"UTF-16BE"},
        {"\xEF\xBB\xBF", 3, TextEncoding::Utf8, 0, false, u"UTF8"},
    };
    for (const Mark &mark : marks) {
        if (n < mark.size || std::memcmp(p, mark.bytes, size_t(mark.size)) != 0)
            continue;
        out.encoding = mark.encoding;
        out.name = QString::fromUtf16(mark.name);
        out.byteOrderMark = true;
        qsizetype invalidAt = -1;
        if (mark.width != 0) {
            out.text = decodeUnits(bytes, mark.size, mark.width, mark.bigEndian, &invalidAt);
            if (invalidAt >= 0)
                out.doubt = DecodedText::Doubt::InvalidUnits;
        } else if (isStrictUtf8(QByteArray::fromRawData(bytes.constData() + 3, n - 3))) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            out.text = decoder.decode(QByteArrayView(bytes).sliced(3));
        } else {
            out.text = decodeUtf8WithStrayBytes(bytes, 3, &invalidAt);
            out.doubt = DecodedText::Doubt::InvalidUtf8;
        }
        if (invalidAt >= 0)
            out.doubtLine = textLineAt(out.text, invalidAt);
        return out;
    }

    const UnitForm form = unmarkedUnitForm(bytes);
    if (form.width != 0) {
        out.encoding = form.width == 2
                           ? (form.bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE)
                           : (form.bigEndian ? TextEncoding::Utf32BE : TextEncoding::Utf32LE);
        out.name = unitFormName(out.encoding);
        qsizetype invalidAt = -1; // none: every unit was found to be a character
        out.text = decodeUnits(bytes, 0, form.width, form.bigEndian, &invalidAt);
        out.doubt = DecodedText::Doubt::GuessedUnitForm;
        out.doubtLine = 1;
        return out;
    }

    const qsizetype firstHigh = skipAscii(p, 0, n);
    if (firstHigh >= n) {
        out.text = QString::fromLatin1(bytes);
        return out;
    }
    const Utf8Census census = takeUtf8Census(p, firstHigh, n);
    if (census.invalid == 0) {
        out.encoding = TextEncoding::Utf8;
        out.name = QStringLiteral("UTF8");
        QStringDecoder decoder(QStringDecoder::Utf8);
        out.text = decoder.decode(bytes);
        return out;
    }
    if (census.sequences > 0 && census.invalid <= census.sequences) {
        out.encoding = TextEncoding::Utf8Mixed;
        out.name = QStringLiteral("UTF8");
        qsizetype invalidAt = -1;
        out.text = decodeUtf8WithStrayBytes(bytes, 0, &invalidAt);
        out.doubt = DecodedText::Doubt::InvalidUtf8;
        out.doubtLine = textLineAt(out.text, invalidAt);
        return out;
    }
    decodeLegacy(bytes, firstHigh, out);
    return out;
}

QString encodingProblemEntry(const DecodedText &decoded, const EncodingProblemTexts &texts)
{
    QString entry;
    switch (decoded.doubt) {
    case DecodedText::Doubt::None:
        return QString();
    case DecodedText::Doubt::GuessedCodePage:
    case DecodedText::Doubt::GuessedUnitForm:
        entry = texts.guessed;
        break;
    case DecodedText::Doubt::InvalidUtf8:
        entry = texts.invalidUtf8;
        break;
    case DecodedText::Doubt::InvalidUnits:
        entry = texts.invalidUnits;
        break;
    }
    // Filled by hand: a text from a language file need not hold both placeholders.
    entry.replace(QLatin1StringView("%1"), QString::number(decoded.doubtLine));
    entry.replace(QLatin1StringView("%2"), decoded.name);
    return QStringLiteral("|") + entry;
}
