#pragma once

#include "SubRipReader.h"
#include "TextReader.h"
#include "TitleSink.h"

#include <QString>
#include <functional>

struct TitleFileOutcome : TitleReadOutcome
{
    bool subRip = false; // read by the SubRip reader
    int fileLines = 0; // lines in the file: the range of the progress bar
    QString problems; // the problem list: entries, each "|" and its text
};

// Opens a title file and hands it to the reader its extension asks for: "srt"
// in any case means SubRip, anything else (none included) plain text. The
// program's open flow and the command-line modes both read through here.
class TitleFileReader
{
public:
    static bool isSubRipPath(const QString &path);

    // Called once the file is open and its bytes are decoded, before the first title:
    // with the line count and the decoded file (its encoding and that encoding's name).
    void setStarted(std::function<void(int fileLines, const DecodedText &decoded)> started)
    {
        m_started = std::move(started);
    }
    // The texts of the entry that opens the problem list after a doubtful decoding (the
    // language table's); English by default.
    void setEncodingTexts(const EncodingProblemTexts &texts)
    {
        m_text.setEncodingTexts(texts);
        m_subRip.setEncodingTexts(texts);
    }
    // Called with each file line number as it is read.
    void setProgress(std::function<void(int fileLine)> progress)
    {
        m_progress = std::move(progress);
    }

    // A file that cannot be opened or read gives an outcome whose error is the
    // system's text; nothing is handed to the sink then.
    TitleFileOutcome read(const QString &path, TitleSink &sink);

    // For a sink that lists a problem of its own while a title is stored (a line
    // too wide): it joins the reader's list in file order.
    void appendProblem(const QString &entry);

private:
    std::function<void(int, const DecodedText &)> m_started;
    std::function<void(int)> m_progress;
    TextReader m_text;
    SubRipReader m_subRip;
    bool m_readingSubRip = false;
};
