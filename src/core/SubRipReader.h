#pragma once

#include "Encoding.h"
#include "TitleSink.h"

#include <QString>
#include <functional>

class QIODevice;

// Every problem the SubRip check can list, each with its text (placeholders: %1
// the title number, %2 the file line, %3 a number of the problem itself).
enum class SubRipProblem {
    NumberEmpty,
    NumberNotDigit,
    NumberUnexpected,
    TimeCodeEmpty,
    TimeCodeLength,
    TimeCodeHours,
    TimeCodeColon,
    TimeCodeMinutes,
    TimeCodeSeconds,
    TimeCodeComma,
    TimeCodeMilliseconds,
    TimeCodeArrow,
    TimeInNotBeforeTimeOut,
    TimeInBeforePrevious,
    TextTooLong,
    TextNonPrintable,
    ClosingLineMissing,
    TimeCodeMissingAtEnd, // the file ends right after a title number
    Stopped, // follows every critical problem
};

QString subRipProblemText(SubRipProblem problem);
bool isCriticalSubRipProblem(SubRipProblem problem);

struct SubRipOutcome : TitleReadOutcome
{
    QString problems; // the problem list: entries, each "|" and its text
    int largestTextLines = 0; // the most text lines one title had (0..4)
};

// Reads a SubRip file title by title and checks it on the way. Titles go to the
// sink as they are complete; problems are listed with the title number and the
// file line. A critical problem stops the reading at its line, keeping what was
// read before.
class SubRipReader
{
public:
    // Called with each file line number as it is read (the progress bar).
    void setProgress(std::function<void(int fileLine)> progress)
    {
        m_progress = std::move(progress);
    }

    // The texts of the entry that opens the problem list after a doubtful decoding.
    void setEncodingTexts(const EncodingProblemTexts &texts) { m_encodingTexts = texts; }

    // Reads the whole device (opened read-only here unless it is open already).
    SubRipOutcome read(QIODevice &device, TitleSink &sink);
    // Reads a file decoded already.
    SubRipOutcome read(const DecodedText &decoded, TitleSink &sink);

    // The problem list of the current reading. A sink that lists a problem of its
    // own while a title is stored (a line too wide) appends it here, so the list
    // stays in file order.
    const QString &problems() const { return m_problems; }
    void appendProblem(const QString &entry) { m_problems += entry; }

    // The four checks. Each appends its own entries to the problem list.
    // The trimmed number line: the new running title number, or -1 when critical. A number
    // beyond 2,147,483,647 cannot be a running number: it is listed as read, and counting
    // goes on from the number expected (1 for the first title).
    int verifyNumber(int fileLine, QStringView text, int titleNumber);
    // The trimmed time code line: false when critical.
    bool verifyTimeCode(int fileLine, QStringView text, int titleNumber);
    // A normalised text line: never critical.
    bool verifyText(int fileLine, QStringView text, int titleNumber);
    // The trimmed line after a fourth text line: false when it is not empty.
    bool verifyClosingLine(int fileLine, QStringView text, int titleNumber);

    // The titles read() hands to a sink that takes them all, counted without checking
    // or storing them: only the structure that ends a title or stops the reading is
    // followed. Counted in 64 bits.
    static qint64 countTitles(QStringView text);

    // The time out of the last title whose time code passed every check, as a
    // time code value; 0 at the start of each reading and at title number 1.
    int previousTimeOut() const { return m_prev; }

private:
    void add(SubRipProblem problem, qint64 titleNumber, int fileLine, qint64 third = 0);
    void add(SubRipProblem problem, qint64 titleNumber, int fileLine, QStringView third);

    std::function<void(int)> m_progress;
    EncodingProblemTexts m_encodingTexts;
    QString m_problems;
    int m_prev = 0;
};
