#include "TitleFileReader.h"

#include "TextLines.h"

#include <QFile>
#include <QFileInfo>

bool TitleFileReader::isSubRipPath(const QString &path)
{
    return QFileInfo(path).suffix().toLower() == u"srt";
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

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.error = file.errorString();
        return outcome;
    }
    DecodedText decoded;
    {
        const QByteArray bytes = file.readAll(); // let go once decoded
        if (file.error() != QFileDevice::NoError) {
            outcome.error = file.errorString();
            return outcome;
        }
        decoded = decodeTitleFile(bytes);
    }
    file.close();

    outcome.fileLines = countTextLines(decoded.text);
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
