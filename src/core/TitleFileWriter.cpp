#include "TitleFileWriter.h"

#include "SettingsFile.h"
#include "WholeFileWrite.h"

#include <QStringEncoder>
#include <algorithm>

namespace {

constexpr int timeInColumn = 1;
constexpr int timeOutColumn = 2;
constexpr int firstTextColumn = 3;
constexpr int textLineCount = 4;

// The size of the whole file is estimated from its first titles, so that the bytes are
// built in one buffer that seldom has to grow.
constexpr int sampledTitles = 256;

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// A cell as it can stand on one file line: every line break inside it (CR, LF or the pair
// CR LF) becomes one blank, since a break would end the title's line in the file.
QString withoutLineBreaks(QString text)
{
    if (std::none_of(text.cbegin(), text.cend(), isLineBreak))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue; // the LF that follows stands for the pair
        out += isLineBreak(c) ? QChar(u' ') : c;
    }
    return out;
}

// Blank in the sense of the readers' trimming: nothing would be left of it.
bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

// Text lines 1..4 of a title as they go into the file: a blank line is empty, and with
// the second-line option an empty line 1 takes line 2's text.
std::array<QString, textLineCount> textLines(const TitleRowSource &rows, int row, bool secoText)
{
    std::array<QString, textLineCount> lines;
    for (int k = 0; k < textLineCount; ++k) {
        QString line = withoutLineBreaks(rows.cell(row, firstTextColumn + k));
        if (!isBlank(line))
            lines[k] = std::move(line);
    }
    if (secoText && lines[0].isEmpty()) {
        lines[0].swap(lines[1]);
        lines[1].clear();
    }
    return lines;
}

// A time code cell as it goes into the file. An empty cell reads as zero in playback; it
// is written so, since an empty time would make the whole time code line unreadable and
// stop the reading of the file there.
QString timeCode(const TitleRowSource &rows, int row, int column)
{
    QString code = withoutLineBreaks(rows.cell(row, column));
    if (isBlank(code))
        return QStringLiteral("00:00:00,000");
    return code;
}

// UTF-8 bytes built in one buffer, each text encoded straight into it.
class Utf8Buffer
{
public:
    void reserve(qsizetype size) { m_bytes.reserve(size); }
    qsizetype size() const { return m_bytes.size(); }

    void append(QStringView text)
    {
        const qsizetype at = m_bytes.size();
        const qsizetype room = m_encoder.requiredSpace(text.size());
        // Grown by a quarter rather than doubled when the estimate falls short.
        if (at + room > m_bytes.capacity())
            m_bytes.reserve(std::max(at + room, m_bytes.capacity() + m_bytes.capacity() / 4));
        m_bytes.resize(at + room);
        const char *end = m_encoder.appendToBuffer(m_bytes.data() + at, text);
        m_bytes.truncate(end - m_bytes.constData());
    }

    void append(const char *ascii, qsizetype length) { m_bytes.append(ascii, length); }
    void append(char c) { m_bytes.append(c); }

    void appendNumber(int value)
    {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0);
        while (n > 0)
            m_bytes.append(digits[--n]);
    }

    QByteArray take() { return std::move(m_bytes); }

private:
    // Stateless: a lone surrogate at the end of one cell never pairs with the next cell.
    QStringEncoder m_encoder {QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
    QByteArray m_bytes;
};

// Text file: line 1 (possibly empty), then a backslash and each further line that is not
// empty.
void appendTextTitle(Utf8Buffer &out, const TitleRowSource &rows, int row, bool secoText)
{
    const std::array<QString, textLineCount> lines = textLines(rows, row, secoText);
    out.append(lines[0]);
    for (int k = 1; k < textLineCount; ++k) {
        if (!lines[k].isEmpty()) {
            out.append('\\');
            out.append(lines[k]);
        }
    }
    out.append('\n');
}

// SubRip block: number, time code line, each text line that is not empty, then the empty
// line that closes the title (the last one included: the reader expects exactly one).
void appendSubRipTitle(Utf8Buffer &out, const TitleRowSource &rows, int row, int number,
                       bool secoText)
{
    out.appendNumber(number);
    out.append('\n');
    out.append(timeCode(rows, row, timeInColumn));
    out.append(" --> ", 5);
    out.append(timeCode(rows, row, timeOutColumn));
    out.append('\n');
    for (const QString &line : textLines(rows, row, secoText)) {
        if (!line.isEmpty()) {
            out.append(line);
            out.append('\n');
        }
    }
    out.append('\n');
}

} // namespace

QByteArray titleFileBytes(const TitleRowSource &rows, const TitleWriteOptions &options)
{
    const int titles = std::max(0, rows.titleCount());
    Utf8Buffer out;
    out.reserve(qsizetype(std::min(titles, sampledTitles)) * 128);
    for (int row = 1; row <= titles; ++row) {
        if (options.subRip)
            appendSubRipTitle(out, rows, row, row, options.secoText);
        else
            appendTextTitle(out, rows, row, options.secoText);
        if (row == sampledTitles && titles > sampledTitles) {
            const double perTitle = double(out.size()) / sampledTitles;
            out.reserve(qsizetype(perTitle * 1.1 * titles) + 4096);
        }
    }
    return out.take();
}

QString writeTitleFile(const QString &path, const TitleRowSource &rows,
                       const TitleWriteOptions &options, const QString &loadedFile)
{
    if (!loadedFile.isEmpty()) {
        const QString landing = writeLandingPath(path);
        // Saving onto the loaded file itself stays allowed, wherever its bytes are.
        if (landing != writeLandingPath(loadedFile)) {
            if (landing == pathInCanonicalFolder(logPathFor(loadedFile)))
                return QStringLiteral("It would replace the log of the loaded title file.");
            if (landing == pathInCanonicalFolder(settingsPathFor(loadedFile)))
                return QStringLiteral(
                    "It would replace the settings file of the loaded title file.");
        }
    }
    return writeWholeFile(path, titleFileBytes(rows, options));
}

QString TitleRowList::cell(int row, int column) const
{
    if (row < 1 || row > titleCount() || column < 1 || column > 6)
        return QString();
    return titles[std::size_t(row - 1)][std::size_t(column - 1)];
}
