#include "SubRipReader.h"

#include "LineNormaliser.h"
#include "StyleTags.h"
#include "TextLines.h"

#include <QIODevice>
#include <algorithm>
#include <limits>

namespace {

struct ProblemEntry
{
    SubRipProblem problem;
    const char16_t *text;
    bool critical;
};

// The texts as the problem list and the log show them.
constexpr ProblemEntry problemTable[] = {
    {SubRipProblem::NumberEmpty, u"%1 (file line %2) - Title number \u00B7 unexpected empty line",
     true},
    {SubRipProblem::NumberNotDigit, u"%1 (file line %2) - Title number \u00B7 expected: %1", true},
    {SubRipProblem::NumberUnexpected,
     u"%1 (file line %2) - Title number \u00B7 read: %3, expected: %1", false},
    {SubRipProblem::TimeCodeEmpty, u"%1 (file line %2) - Timecode \u00B7 unexpected empty line",
     true},
    {SubRipProblem::TimeCodeLength,
     u"%1 (file line %2) - Timecode \u00B7 wrong length (should be 29 char.)", true},
    {SubRipProblem::TimeCodeHours, u"%1 (file line %2) - Timecode \u00B7 wrong hours format",
     false},
    {SubRipProblem::TimeCodeColon,
     u"%1 (file line %2) - Timecode \u00B7 wrong separator, expected ':'", false},
    {SubRipProblem::TimeCodeMinutes, u"%1 (file line %2) - Timecode \u00B7 wrong minutes format",
     false},
    {SubRipProblem::TimeCodeSeconds, u"%1 (file line %2) - Timecode \u00B7 wrong seconds format",
     false},
    {SubRipProblem::TimeCodeComma,
     u"%1 (file line %2) - Timecode \u00B7 wrong separator, expected ','", false},
    {SubRipProblem::TimeCodeMilliseconds,
     u"%1 (file line %2) - Timecode \u00B7 wrong milliseconds format", false},
    {SubRipProblem::TimeCodeArrow,
     u"%1 (file line %2) - Timecode \u00B7 wrong 'time in' - 'time out' separator, expected ' --> "
     u"'",
     false},
    {SubRipProblem::TimeInNotBeforeTimeOut,
     u"%1 (file line %2) - Timecode \u00B7 time in >= time out", false},
    {SubRipProblem::TimeInBeforePrevious,
     u"%1 (file line %2) - Timecode \u00B7 time in < previous time out", false},
    {SubRipProblem::TextTooLong, u"%1 (file line %2) - Text line \u00B7 line length > 99 char.",
     false},
    {SubRipProblem::TextNonPrintable,
     u"%1 (file line %2) - Text line \u00B7 non-printable character (at %3)", false},
    {SubRipProblem::ClosingLineMissing,
     u"%1 (file line %2) - Line break not found, empty line expected", true},
    {SubRipProblem::TimeCodeMissingAtEnd,
     u"%1 (file line %2) - Timecode \u00B7 missing, the file ends after the title number", false},
    {SubRipProblem::Stopped, u"%1 (file line %2) - STOPPED BEFORE END OF FILE", false},
};

const ProblemEntry &entryOf(SubRipProblem problem)
{
    for (const ProblemEntry &entry : problemTable) {
        if (entry.problem == problem)
            return entry;
    }
    Q_UNREACHABLE();
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool digitsAt(QStringView line, std::initializer_list<int> positions)
{
    for (const int p : positions) {
        if (!isAsciiDigit(line[p]))
            return false;
    }
    return true;
}

bool charsAt(QStringView line, std::initializer_list<int> positions, QChar c)
{
    for (const int p : positions) {
        if (line[p] != c)
            return false;
    }
    return true;
}

bool hasArrow(QStringView line)
{
    return line.size() == 29 && line[12] == u' ' && line[13] == u'-' && line[14] == u'-'
           && line[15] == u'>' && line[16] == u' ';
}

// Whether a line of 29 characters is a whole time code: every check passes.
bool isWellFormedTimeCode(QStringView line)
{
    static constexpr char16_t pattern[] = u"00:00:00,000 --> 00:00:00,000"; // 0: any digit
    for (int i = 0; i < 29; ++i) {
        if (pattern[i] == u'0' ? !isAsciiDigit(line[i]) : line[i] != pattern[i])
            return false;
    }
    return true;
}

// The first fault of a line of 29 characters that is no whole time code, in the
// order the checks are made.
SubRipProblem timeCodeFault(QStringView line)
{
    if (!digitsAt(line, {0, 1, 17, 18}))
        return SubRipProblem::TimeCodeHours;
    if (!charsAt(line, {2, 19}, u':'))
        return SubRipProblem::TimeCodeColon;
    if (!digitsAt(line, {3, 4, 20, 21}))
        return SubRipProblem::TimeCodeMinutes;
    if (!charsAt(line, {5, 22}, u':'))
        return SubRipProblem::TimeCodeColon;
    if (!digitsAt(line, {6, 7, 23, 24}))
        return SubRipProblem::TimeCodeSeconds;
    if (!charsAt(line, {8, 25}, u','))
        return SubRipProblem::TimeCodeComma;
    if (!digitsAt(line, {9, 10, 11, 26, 27, 28}))
        return SubRipProblem::TimeCodeMilliseconds;
    return SubRipProblem::TimeCodeArrow;
}

// The time code value of the time starting at `from` on a line whose digits have
// all been checked: its digits read as one number, as timeCodeValue gives it.
int checkedTimeCodeValue(QStringView line, int from)
{
    static constexpr int positions[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
    int value = 0;
    for (const int p : positions)
        value = value * 10 + (line[from + p].unicode() - u'0');
    return value;
}

// Appends the decimal form of a number, as QString::number writes it.
void appendNumber(QString &out, qint64 value)
{
    char16_t digits[24];
    int n = 0;
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        digits[n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out += u'-';
    while (n > 0)
        out += QChar(digits[--n]);
}

constexpr int maxTextLength = 99;
constexpr int timeCodeLength = 29;

} // namespace

QString subRipProblemText(SubRipProblem problem)
{
    return QString::fromUtf16(entryOf(problem).text);
}

bool isCriticalSubRipProblem(SubRipProblem problem)
{
    return entryOf(problem).critical;
}

void SubRipReader::add(SubRipProblem problem, qint64 titleNumber, int fileLine, qint64 third)
{
    QString number;
    appendNumber(number, third);
    add(problem, titleNumber, fileLine, number);
}

void SubRipReader::add(SubRipProblem problem, qint64 titleNumber, int fileLine, QStringView third)
{
    // The placeholders filled straight into the list: no number holds a "%".
    const ProblemEntry &entry = entryOf(problem);
    m_problems += u'|';
    for (const char16_t *c = entry.text; *c; ++c) {
        if (*c == u'%' && (c[1] == u'1' || c[1] == u'2')) {
            appendNumber(m_problems, c[1] == u'1' ? titleNumber : fileLine);
            ++c;
        } else if (*c == u'%' && c[1] == u'3') {
            m_problems += third;
            ++c;
        } else {
            m_problems += QChar(*c);
        }
    }
    if (entry.critical)
        add(SubRipProblem::Stopped, titleNumber, fileLine);
}

int SubRipReader::verifyNumber(int fileLine, QStringView text, int titleNumber)
{
    if (text.isEmpty()) {
        add(SubRipProblem::NumberEmpty, titleNumber, fileLine);
        return -1;
    }
    if (!isAsciiDigit(text.at(0))) {
        add(SubRipProblem::NumberNotDigit, titleNumber, fileLine);
        return -1;
    }
    // Plain digits are read in 64 bits, saturating far above any title number; any other
    // text reads as 0, as toInt gives it.
    constexpr qint64 beyond = qint64(1) << 40;
    qint64 read = 0;
    if (std::all_of(text.begin(), text.end(), isAsciiDigit)) {
        for (const QChar c : text)
            read = qMin(read * 10 + (c.unicode() - u'0'), beyond);
    } else {
        bool ok = false;
        read = text.toInt(&ok);
        if (!ok)
            read = 0;
    }
    const bool held = read <= std::numeric_limits<int>::max();
    // In 64 bits, so that a title numbered 2147483647 still has a successor.
    const qint64 expected = titleNumber != 0 ? qint64(titleNumber) + 1 : held ? read : 1;
    if (read != expected) {
        if (held) {
            add(SubRipProblem::NumberUnexpected, expected, fileLine, read);
        } else {
            // Written as the file has it, but for its leading zeros and past 20 digits.
            QStringView digits = text;
            while (digits.size() > 1 && digits.front() == u'0')
                digits = digits.mid(1);
            add(SubRipProblem::NumberUnexpected, expected, fileLine,
                digits.size() <= 20 ? digits.toString()
                                    : digits.left(20).toString() + QChar(0x2026));
        }
    }
    if (held)
        return int(read);
    return int(qMin<qint64>(expected, std::numeric_limits<int>::max()));
}

bool SubRipReader::verifyTimeCode(int fileLine, QStringView text, int titleNumber)
{
    if (titleNumber == 1)
        m_prev = 0;
    if (text.isEmpty()) {
        add(SubRipProblem::TimeCodeEmpty, titleNumber, fileLine);
        return false;
    }
    if (text.size() != timeCodeLength) {
        add(SubRipProblem::TimeCodeLength, titleNumber, fileLine);
        return false;
    }
    if (!isWellFormedTimeCode(text)) {
        add(timeCodeFault(text), titleNumber, fileLine);
        return true;
    }
    const int timeIn = checkedTimeCodeValue(text, 0);
    const int timeOut = checkedTimeCodeValue(text, 17);
    if (timeIn >= timeOut)
        add(SubRipProblem::TimeInNotBeforeTimeOut, titleNumber, fileLine);
    else if (timeIn < m_prev)
        add(SubRipProblem::TimeInBeforePrevious, titleNumber, fileLine);
    else
        m_prev = timeOut;
    return true;
}

bool SubRipReader::verifyText(int fileLine, QStringView text, int titleNumber)
{
    if (text.size() > maxTextLength) {
        add(SubRipProblem::TextTooLong, titleNumber, fileLine);
        return true;
    }
    // Judged per code point: a character outside the basic plane is one, and
    // printable when assigned. Positions count UTF-16 units, as lengths do.
    const char16_t *data = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c >= 0x20 && c < 0x7F)
            continue; // printable ASCII, the common case
        char32_t point = c;
        const qsizetype at = i;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
            point = QChar::surrogateToUcs4(c, data[i + 1]);
            ++i;
        }
        if (!QChar::isPrint(point)) {
            add(SubRipProblem::TextNonPrintable, titleNumber, fileLine, at + 1);
            break;
        }
    }
    return true;
}

bool SubRipReader::verifyClosingLine(int fileLine, QStringView text, int titleNumber)
{
    if (text.isEmpty())
        return true;
    add(SubRipProblem::ClosingLineMissing, titleNumber, fileLine);
    return false;
}

qint64 SubRipReader::countTitles(QStringView text)
{
    // The states of read(): 1 number, 2 time code, 3 to 6 text lines, 7 closing line.
    // Every number line that passes its check makes a title, stored at the next number
    // line or at the end, also after a critical problem.
    qint64 titles = 0;
    int iStru = 1;
    TextLineCursor lines(text);
    QStringView fileLine;
    while (lines.next(fileLine)) {
        const QStringView line = fileLine.trimmed();
        if (iStru == 1) {
            if (line.isEmpty() || !isAsciiDigit(line.at(0)))
                break;
            ++titles;
            iStru = 2;
        } else if (iStru == 2) {
            if (line.size() != timeCodeLength) // empty included
                break;
            iStru = 3;
        } else if (iStru <= 6) {
            iStru = line.isEmpty() ? 1 : iStru + 1;
        } else {
            if (!line.isEmpty())
                break;
            iStru = 1;
        }
    }
    return titles;
}

SubRipOutcome SubRipReader::read(QIODevice &device, TitleSink &sink)
{
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        m_problems.clear();
        SubRipOutcome outcome;
        outcome.error = device.errorString();
        outcome.lineCount = 1;
        return outcome;
    }
    return read(decodeTitleFile(device.readAll()), sink);
}

SubRipOutcome SubRipReader::read(const DecodedText &decoded, TitleSink &sink)
{
    SubRipOutcome outcome;
    outcome.encoding = decoded.encoding;
    outcome.encodingName = decoded.name;
    m_problems = encodingProblemEntry(decoded, m_encodingTexts);
    m_prev = 0; // a file's time order never depends on the file read before

    LineNormaliser normaliser;
    int iStru = 1;
    int iRows = 0;
    int iLine = 0;
    int iGrid = 0;
    int iColo = 0;
    // The title being read, from its number line on, filled in place: the row
    // handed to the sink.
    TitleRow title;
    bool pending = false;
    bool bOk = true;
    bool bStop = false;

    const auto store = [&](bool atEnd) {
        title.row = ++iGrid;
        title.readerLine = iLine;
        for (int k = 0; k < 4; ++k) {
            // An empty line has nothing to strip: it is its own measured text.
            title.measured[k] =
                title.lines[k].isEmpty() ? title.lines[k] : stripStyleTags(title.lines[k]);
            title.present[k] = true; // every position is measured, also an empty one
        }
        title.gridWidthWithoutTags = atEnd;
        ++outcome.rows;
        const bool go = sink.addTitle(title);
        title.timeIn.clear();
        title.timeOut.clear();
        for (int k = 0; k < 4; ++k) {
            title.lines[k].clear();
            title.measured[k].clear();
        }
        pending = false;
        return go;
    };

    // The file lines as views into the decoded text, split as splitTextLines splits
    // them: no string is made for a line that is not stored.
    TextLineCursor lines(decoded.text);
    QStringView fileLine;
    while (lines.next(fileLine)) {
        const QStringView line = fileLine.trimmed();
        ++iRows;
        if (m_progress)
            m_progress(iRows);
        if (iStru == 1 && pending && !store(false)) {
            bStop = true;
            break;
        }
        if (iStru == 1) {
            iLine = verifyNumber(iRows, line, iLine);
            if (iLine < 0) {
                bOk = false;
                break;
            }
            pending = true;
            iStru = 2;
        } else if (iStru == 2) {
            if (!verifyTimeCode(iRows, line, iLine)) {
                bOk = false;
                break;
            }
            // A line without the separator in its place cannot be split into
            // two times: both cells stay empty.
            if (hasArrow(line)) {
                title.timeIn = line.left(12).toString();
                title.timeOut = line.mid(17).toString();
            }
            iStru = 3;
        } else if (iStru <= 6) {
            QString formed;
            if (!line.isEmpty()) {
                formed = normaliser.form(line.toString());
                verifyText(iRows, formed, iLine);
                iColo = qMax(iColo, iStru - 2);
            }
            title.lines[iStru - 3] = std::move(formed);
            iStru = line.isEmpty() ? 1 : iStru + 1;
        } else {
            if (!verifyClosingLine(iRows, line, iLine)) {
                bOk = false;
                break;
            }
            iStru = 1;
        }
    }

    if (!bStop && pending) {
        // A number line as the file's last line still makes a title, an empty one with no
        // time code: the operator is told, as for any other damaged title.
        if (bOk && iStru == 2)
            add(SubRipProblem::TimeCodeMissingAtEnd, iLine, iRows + 1);
        const QString timeOut = title.timeOut;
        if (store(true))
            outcome.lastTimeOut = timeOut;
        else
            bStop = true;
    }
    outcome.stoppedBySink = bStop;
    outcome.stoppedCritical = !bOk;
    outcome.largestTextLines = iColo;
    outcome.lineCount = qMax(1, iColo);
    outcome.problems = m_problems;
    return outcome;
}
