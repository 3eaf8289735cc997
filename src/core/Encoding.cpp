#include "Encoding.h"

#include <QStringDecoder>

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

} // namespace

bool isStrictUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        i = skipAscii(p, i, n);
        if (i >= n)
            break;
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
            return false; // a stray continuation byte, C0, C1 or F5..FF
        }
        if (n - i - 1 < follow)
            return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char f = p[i + k];
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            if (f < min || f > max)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

TextEncoding detectEncoding(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextEncoding::Utf8;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const bool high = skipAscii(p, 0, bytes.size()) < bytes.size();
    return high && isStrictUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Latin1;
}

QString decodeText(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        // The decoder drops an initial byte-order mark by default.
        QStringDecoder decoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    QStringDecoder decoder(QStringDecoder::Latin1);
    return decoder.decode(bytes);
}
