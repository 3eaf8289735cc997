#include "SubRipReader.h"

#include "Encoding.h"
#include "LineNormaliser.h"
#include "StyleTags.h"
#include "TextLines.h"
#include "TimeCode.h"

#include <QIODevice>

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

bool digitsAt(const QString &line, std::initializer_list<int> positions)
{
    for (const int p : positions) {
        if (!isAsciiDigit(line.at(p)))
            return false;
    }
    return true;
}

bool charsAt(const QString &line, std::initializer_list<int> positions, QChar c)
{
    for (const int p : positions) {
        if (line.at(p) != c)
            return false;
    }
    return true;
}

bool hasArrow(const QString &line)
{
    return line.size() == 29 && QStringView(line).mid(12, 5) == u" --> ";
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
    QString text = subRipProblemText(problem);
    text.replace(QStringLiteral("%1"), QString::number(titleNumber));
    text.replace(QStringLiteral("%2"), QString::number(fileLine));
    text.replace(QStringLiteral("%3"), QString::number(third));
    m_problems += u'|' + text;
    if (isCriticalSubRipProblem(problem))
        add(SubRipProblem::Stopped, titleNumber, fileLine);
}

int SubRipReader::verifyNumber(int fileLine, const QString &text, int titleNumber)
{
    if (text.isEmpty()) {
        add(SubRipProblem::NumberEmpty, titleNumber, fileLine);
        return -1;
    }
    if (!isAsciiDigit(text.at(0))) {
        add(SubRipProblem::NumberNotDigit, titleNumber, fileLine);
        return -1;
    }
    bool ok = false;
    int read = text.toInt(&ok);
    if (!ok)
        read = 0;
    // In 64 bits, so that a title numbered 2147483647 still has a successor.
    const qint64 expected = titleNumber == 0 ? read : qint64(titleNumber) + 1;
    if (read != expected)
        add(SubRipProblem::NumberUnexpected, expected, fileLine, read);
    return read;
}

bool SubRipReader::verifyTimeCode(int fileLine, const QString &text, int titleNumber)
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
    SubRipProblem fault;
    if (!digitsAt(text, {0, 1, 17, 18}))
        fault = SubRipProblem::TimeCodeHours;
    else if (!charsAt(text, {2, 19}, u':'))
        fault = SubRipProblem::TimeCodeColon;
    else if (!digitsAt(text, {3, 4, 20, 21}))
        fault = SubRipProblem::TimeCodeMinutes;
    else if (!charsAt(text, {5, 22}, u':'))
        fault = SubRipProblem::TimeCodeColon;
    else if (!digitsAt(text, {6, 7, 23, 24}))
        fault = SubRipProblem::TimeCodeSeconds;
    else if (!charsAt(text, {8, 25}, u','))
        fault = SubRipProblem::TimeCodeComma;
    else if (!digitsAt(text, {9, 10, 11, 26, 27, 28}))
        fault = SubRipProblem::TimeCodeMilliseconds;
    else if (!hasArrow(text))
        fault = SubRipProblem::TimeCodeArrow;
    else {
        const int timeIn = timeCodeValue(text, 0);
        const int timeOut = timeCodeValue(text, 17);
        if (timeIn >= timeOut)
            add(SubRipProblem::TimeInNotBeforeTimeOut, titleNumber, fileLine);
        else if (timeIn < m_prev)
            add(SubRipProblem::TimeInBeforePrevious, titleNumber, fileLine);
        else
            m_prev = timeOut;
        return true;
    }
    add(fault, titleNumber, fileLine);
    return true;
}

bool SubRipReader::verifyText(int fileLine, const QString &text, int titleNumber)
{
    if (text.size() > maxTextLength) {
        add(SubRipProblem::TextTooLong, titleNumber, fileLine);
        return true;
    }
    // Judged per code point: a character outside the basic plane is one, and
    // printable when assigned. Positions count UTF-16 units, as lengths do.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            continue; // printable ASCII, the common case
        char32_t point = c.unicode();
        const qsizetype at = i;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(c, text.at(i + 1));
            ++i;
        }
        if (!QChar::isPrint(point)) {
            add(SubRipProblem::TextNonPrintable, titleNumber, fileLine, at + 1);
            break;
        }
    }
    return true;
}

bool SubRipReader::verifyClosingLine(int fileLine, const QString &text, int titleNumber)
{
    if (text.isEmpty())
        return true;
    add(SubRipProblem::ClosingLineMissing, titleNumber, fileLine);
    return false;
}

namespace {

// The title being read, from its number line on.
struct PendingTitle
{
    QString number; // not empty: a title is pending
    QString timeIn;
    QString timeOut;
    std::array<QString, 4> lines;
};

} // namespace

SubRipOutcome SubRipReader::read(QIODevice &device, TitleSink &sink)
{
    SubRipOutcome outcome;
    m_problems.clear();
    m_prev = 0; // a file's time order never depends on the file read before

    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        outcome.error = device.errorString();
        outcome.lineCount = 1;
        return outcome;
    }
    const QByteArray bytes = device.readAll();
    outcome.encoding = detectEncoding(bytes);
    const QStringList fileLines = splitTextLines(decodeText(bytes, outcome.encoding));

    LineNormaliser normaliser;
    int iStru = 1;
    int iRows = 0;
    int iLine = 0;
    int iGrid = 0;
    int iColo = 0;
    PendingTitle title;
    bool bOk = true;
    bool bStop = false;

    const auto store = [&](bool atEnd) {
        TitleRow row;
        row.row = ++iGrid;
        row.readerLine = iLine;
        row.timeIn = title.timeIn;
        row.timeOut = title.timeOut;
        for (int k = 0; k < 4; ++k) {
            row.lines[k] = title.lines[k];
            row.measured[k] = stripStyleTags(title.lines[k]);
            row.present[k] = true; // every position is measured, also an empty one
        }
        row.gridWidthWithoutTags = atEnd;
        ++outcome.rows;
        const bool go = sink.addTitle(row);
        title = PendingTitle();
        return go;
    };

    for (const QString &raw : fileLines) {
        ++iRows;
        if (m_progress)
            m_progress(iRows);
        if (iStru == 1 && !title.number.isEmpty() && !store(false)) {
            bStop = true;
            break;
        }
        const QString line = raw.trimmed();
        if (iStru == 1) {
            iLine = verifyNumber(iRows, line, iLine);
            if (iLine < 0) {
                bOk = false;
                break;
            }
            title.number = line;
            iStru = 2;
        } else if (iStru == 2) {
            if (!verifyTimeCode(iRows, line, iLine)) {
                bOk = false;
                break;
            }
            // A line without the separator in its place cannot be split into
            // two times: both cells stay empty.
            if (hasArrow(line)) {
                title.timeIn = line.left(12);
                title.timeOut = line.mid(17);
            }
            iStru = 3;
        } else if (iStru <= 6) {
            QString text;
            if (!line.isEmpty()) {
                text = normaliser.form(line);
                verifyText(iRows, text, iLine);
                iColo = qMax(iColo, iStru - 2);
            }
            title.lines[iStru - 3] = text;
            iStru = line.isEmpty() ? 1 : iStru + 1;
        } else {
            if (!verifyClosingLine(iRows, line, iLine)) {
                bOk = false;
                break;
            }
            iStru = 1;
        }
    }

    if (!bStop && !title.number.isEmpty()) {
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
