#pragma once

#include "SubRipReader.h"
#include "TextReader.h"
#include "TitleSink.h"

#include <QString>
#include <functional>

class QIODevice;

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

    // What no show reaches: a file larger than this, or one that would make more titles.
    static constexpr qint64 MaxFileBytes = qint64(256) * 1024 * 1024;
    static constexpr qint64 MaxTitles = 1000000;

    // Why the file at path is not read, or an empty text when it can be: it does not exist
    // or cannot be opened (the system's text), it is a folder, a device, a pipe or a socket
    // (refused before it is opened, so that a pipe never blocks and a device is never read
    // without end), it is larger than MaxFileBytes, or it makes more than MaxTitles titles.
    // The lines are counted in one pass over the bytes; only where they leave room for more
    // titles than that are the titles counted, in the decoded text. The open flow asks this
    // before it resets anything; read() asks it too.
    static QString refusal(const QString &path);

    // The titles the reader for the file's kind makes of a decoded text: one per line in a
    // text file, SubRipReader::countTitles in a SubRip file.
    static qint64 countTitles(QStringView text, bool subRip);

    // The most titles a file of fileLines lines can make: one per line in a text file; in
    // a SubRip file every title but the last takes a number, a time code and an empty line.
    static qint64 titlesAtMost(qint64 fileLines, bool subRip)
    {
        return subRip ? (fileLines + 2) / 3 : fileLines;
    }

    // The lines of a title file as countTextLines(bytes) counts them, read from the device
    // in pieces and counted in 64 bits; at most maxBytes bytes are read. -1 on a read error.
    // Of a file in UTF-16 or UTF-32 without a byte-order mark, whose form only its whole
    // bytes tell, the lines are counted in bytes: never fewer than it has.
    static qint64 countFileLines(QIODevice &device, qint64 maxBytes);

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

    // A file that is refused (refusal()), cannot be opened or cannot be read gives an
    // outcome whose error says why; nothing is handed to the sink then and the started
    // callback is not called.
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
