#include "TitleFileReader.h"

#include "NativePath.h"
#include "OutsideFile.h"

#include "TextLines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr char32_t lf = 0x0A;
constexpr char32_t cr = 0x0D;
constexpr qsizetype kPiece = 1 << 20;

// Counts the lines of a title file's bytes fed piece by piece, by the rules of
// countTextLines(const QByteArray &): line ends are found in UTF-16/32 units after such a
// byte-order mark, else in bytes; a cut-off unit at the end is one character. A file in
// such a form without a mark is counted in bytes: every line end of it holds the byte of
// an LF or a CR, so the count is never below its lines.
class LineTally
{
public:
    // Holds bytes back until four are there, then lets decide() replay them without the mark; the
    // rest of the piece follows in the same call.
    void feed(const char *data, qsizetype size)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(data);
        if (!m_decided) {
            // The mark is decided on the first four bytes, or on fewer at the end.
            const qsizetype take = qMin<qsizetype>(size, 4 - m_head.size());
            m_head.append(data, take);
            p += take;
            size -= take;
            if (m_head.size() < 4)
                return;
            decide();
        }
        if (m_width == 1)
            feedBytes(p, size);
        else
            feedUnits(p, size);
    }

    qint64 lines()
    {
        if (!m_decided)
            decide();
        if (!m_partial.isEmpty()) {
            unit(QChar::ReplacementCharacter);
            m_partial.clear();
        }
        if (m_units == 0)
            return 0;
        return m_ends + (m_last != cr && m_last != lf);
    }

private:
    void decide()
    {
        // Set before the feed() below, which would otherwise collect the same bytes into the head
        // again.
        m_decided = true;
        const QByteArray head = m_head;
        const auto startsWith = [&](const char *mark, qsizetype n) {
            return head.size() >= n && std::equal(mark, mark + n, head.constData());
        };
        // The UTF-32 little-endian mark starts with the UTF-16 one, so its four-byte test must
        // come first.
        qsizetype skip = 0;
        // The marks in the order decodeTitleFile tests them.
        if (startsWith("\xFF\xFE\0\0", 4)) {
            m_width = 4;
            skip = 4;
        } else if (startsWith("\xFF\xFE", 2)) {
            m_width = 2;
            skip = 2;
        } else if (startsWith("\0\0\xFE\xFF", 4)) {
            m_width = 4;
            m_bigEndian = true;
            skip = 4;
        } else if (startsWith("\xFE\xFF", 2)) {
            m_width = 2;
            m_bigEndian = true;
            skip = 2;
        } else if (startsWith("\xEF\xBB\xBF", 3)) {
            skip = 3;
        }
        feed(head.constData() + skip, head.size() - skip);
    }

    void feedBytes(const unsigned char *p, qsizetype size)
    {
        if (size <= 0)
            return;
        const unsigned char *end = p + size;
        m_ends += std::count(p, end, lf);
        if (m_last == cr && p[0] == lf)
            --m_ends; // a CR LF split between two pieces
        for (const unsigned char *q = p;
             (q = static_cast<const unsigned char *>(std::memchr(q, cr, size_t(end - q)))); ++q)
            m_ends += q + 1 == end || q[1] != lf; // a CR before an LF ends its line with it
        m_units += size;
        m_last = end[-1];
    }

    void feedUnits(const unsigned char *p, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            // The partial unit is kept between calls, so a unit split over two pieces is joined.
            m_partial.append(char(p[i]));
            if (m_partial.size() < m_width)
                continue;
            char32_t u = 0;
            for (int k = 0; k < m_width; ++k) {
                // Big-endian 00 0A is shifted by 8 and 0 and gives 0x000A, an LF; 01 0A gives
                // 0x010A, which is none although it holds the byte 0A.
                const int shift = 8 * (m_bigEndian ? m_width - 1 - k : k);
                u |= char32_t(uchar(m_partial.at(k))) << shift;
            }
            m_partial.clear();
            unit(u);
        }
    }

    void unit(char32_t u)
    {
        ++m_units;
        m_ends += u == cr || (u == lf && m_last != cr);
        m_last = u;
    }

    bool m_decided = false;
    QByteArray m_head;
    int m_width = 1;
    bool m_bigEndian = false;
    QByteArray m_partial;
    qint64 m_units = 0;
    qint64 m_ends = 0; // LF, CR LF and lone CR
    char32_t m_last = 0;
};

QString tooManyTitles(qint64 titles)
{
    return QStringLiteral("Too many titles for a title file: %1 (a show holds at most %2 titles)")
        .arg(titles)
        .arg(TitleFileReader::MaxTitles);
}

} // namespace

bool TitleFileReader::isSubRipPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == u"srt";
}

qint64 TitleFileReader::countFileLines(QIODevice &device, qint64 maxBytes)
{
    LineTally tally;
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (qint64 total = 0; total < maxBytes;) {
        // The last request shrinks to what maxBytes leaves, so a longer device is counted only up
        // to there.
        const qint64 n = device.read(piece.data(), qMin<qint64>(kPiece, maxBytes - total));
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        tally.feed(piece.constData(), n);
        total += n;
    }
    return tally.lines();
}

QString TitleFileReader::refusal(const QString &path)
{
    const QString refused = outsideFileRefusal(path, MaxFileBytes, QStringLiteral("title file"));
    if (!refused.isEmpty())
        return refused;
    QFile file;
    const QString error = openNativeForReading(file, path);
    if (!error.isEmpty())
        return error;
    const qint64 lines = countFileLines(file, MaxFileBytes + 1);
    if (lines < 0)
        return file.errorString();
    const bool subRip = isSubRipPath(path);
    if (titlesAtMost(lines, subRip) <= MaxTitles)
        return QString();
    // So many lines may still hold fewer titles: those are counted. Only a file this
    // large pays for reading its bytes twice.
    file.close();
    const OutsideFileBytes whole =
        readOutsideFile(path, MaxFileBytes, QStringLiteral("title file"));
    if (!whole.error.isEmpty())
        return whole.error;
    const qint64 titles = countTitles(decodeTitleFile(whole.bytes).text, subRip);
    return titles > MaxTitles ? tooManyTitles(titles) : QString();
}

qint64 TitleFileReader::countTitles(QStringView text, bool subRip)
{
    return subRip ? SubRipReader::countTitles(text) : countTextLines(text);
}

void TitleFileReader::appendProblem(const QString &entry)
{
    if (m_readingSubRip)
        m_subRip.appendProblem(entry);
    else
        m_text.appendProblem(entry);
}

TitleFileOutcome TitleFileReader::read(const QString &path, TitleSink &sink)
{
    TitleFileOutcome outcome;
    outcome.subRip = isSubRipPath(path);
    outcome.error = refusal(path);
    if (!outcome.error.isEmpty())
        return outcome;

    DecodedText decoded;
    {
        // Read up to one byte past the limit, so that a file grown since the check is
        // still refused, never read without end.
        const OutsideFileBytes file =
            readOutsideFile(path, MaxFileBytes, QStringLiteral("title file"));
        if (!file.error.isEmpty()) {
            outcome.error = file.error;
            return outcome;
        }
        decoded = decodeTitleFile(file.bytes); // the bytes go once decoded
    }

    const int fileLines = countTextLines(decoded.text);
    if (titlesAtMost(fileLines, outcome.subRip) > MaxTitles) {
        const qint64 titles = countTitles(decoded.text, outcome.subRip);
        if (titles > MaxTitles) {
            outcome.error = tooManyTitles(titles);
            return outcome;
        }
    }
    outcome.fileLines = fileLines;
    outcome.encoding = decoded.encoding;
    outcome.encodingName = decoded.name;
    if (m_started)
        m_started(outcome.fileLines, decoded);

    m_readingSubRip = outcome.subRip;
    if (outcome.subRip) {
        m_subRip.setProgress(m_progress);
        const SubRipOutcome read = m_subRip.read(decoded, sink);
        static_cast<TitleReadOutcome &>(outcome) = read;
        outcome.problems = read.problems;
    } else {
        m_text.setProgress(m_progress);
        const TextReadOutcome read = m_text.read(decoded, sink);
        static_cast<TitleReadOutcome &>(outcome) = read;
        outcome.problems = read.problems;
    }
    return outcome;
}
