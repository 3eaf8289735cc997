/*
 * Converts between time code text and milliseconds by fixed character positions, without looking
 * at the separators; only isWellFormedTimeCode checks those. The parsing functions turn bad or
 * missing digits into 0 and the formatting ones raise negative times to 0, so neither reports an
 * error.
 */
#include "TimeCode.h"

namespace {

// A field of the time code; anything but an unsigned decimal number reads as 0.
qint64 field(const QString &code, int from, int length)
{
    // mid() past the end gives an empty text, so a short code such as "00:01" has 0 seconds.
    const QString text = code.mid(from, length);
    if (text.isEmpty())
        return 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return text.toLongLong();
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

qint64 timeCodeToMs(const QString &code)
{
    const qint64 hours = field(code, 0, 2);
    if (hours == 99)
        return 0;
    // 00:01:10,680 gives (0 * 60 + 1) * 60 + 10 = 70 seconds, so 70680.
    return ((hours * 60 + field(code, 3, 2)) * 60 + field(code, 6, 2)) * 1000 + field(code, 9, 3);
}

QString clockReadOut(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    const qint64 seconds = ms / 1000;
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':'
           + twoDigits(seconds % 60);
}

QString msToTimeCode(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    return clockReadOut(ms) + u',' + QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

int timeCodeValue(const QString &line, int from)
{
    static constexpr int positions[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
    // Nine digits reach at most 999999999, which fits an int.
    int value = 0;
    for (const int p : positions) {
        const int at = from + p;
        const QChar c = at < line.size() ? line.at(at) : QChar(u'0');
        value = value * 10 + (c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0);
    }
    return value;
}

bool isWellFormedTimeCode(QStringView text)
{
    static constexpr char16_t pattern[] = u"00:00:00,000"; // 0: any ASCII digit
    if (text.size() != 12)
        return false;
    for (int i = 0; i < 12; ++i) {
        const QChar c = text[i];
        if (pattern[i] == u'0' ? (c < u'0' || c > u'9') : c != pattern[i])
            return false;
    }
    // The loop has proved the digits, so the tens digit alone keeps minutes and seconds below 60.
    return text.left(2) != u"99" && text[3] <= u'5' && text[6] <= u'5';
}
