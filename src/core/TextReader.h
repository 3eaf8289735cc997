#pragma once

#include "Encoding.h"
#include "TitleSink.h"

#include <QString>
#include <functional>

class QIODevice;

struct TextReadOutcome : TitleReadOutcome
{
    QString problems; // the problem list: entries, each "|" and its text
};

// Reads a plain-text title file: every file line is one title, its lines
// separated by backslashes. Any line is a title, an empty line an empty title;
// malformed content never stops the reading, only the sink can.
class TextReader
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
    TextReadOutcome read(QIODevice &device, TitleSink &sink);
    // Reads a file decoded already.
    TextReadOutcome read(const DecodedText &decoded, TitleSink &sink);

    // The problem list of the current reading. A sink that lists a problem while
    // a title is stored (a line too wide) appends it here.
    const QString &problems() const { return m_problems; }
    void appendProblem(const QString &entry) { m_problems += entry; }

private:
    std::function<void(int)> m_progress;
    EncodingProblemTexts m_encodingTexts;
    QString m_problems;
};
