/*
 * Turns each line of a decoded text into a TitleRow and passes it to the sink before the next line
 * is looked at. The device overload only opens, reads and decodes, then hands over to the other
 * one. The problem list is a member while the reading runs, so that a sink can add to it from
 * inside addTitle.
 */
#include "TextReader.h"

#include "LineNormaliser.h"
#include "StyleTags.h"
#include "TextLines.h"

#include <QIODevice>

TextReadOutcome TextReader::read(QIODevice &device, TitleSink &sink)
{
    TextReadOutcome outcome;
    m_problems.clear();

    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        outcome.error = device.errorString();
        return outcome;
    }
    return read(decodeTitleFile(device.readAll()), sink);
}

TextReadOutcome TextReader::read(const DecodedText &decoded, TitleSink &sink)
{
    TextReadOutcome outcome;
    outcome.encoding = decoded.encoding;
    outcome.encodingName = decoded.name;
    m_problems = encodingProblemEntry(decoded, m_encodingTexts);
    const QList<QStringView> fileLines = splitTextLineViews(decoded.text);

    LineNormaliser normaliser; // open tags never carry over from another file
    int counter = 0;
    int largest = 1;
    for (const QStringView fileLine : fileLines) {
        ++counter;
        if (m_progress)
            m_progress(counter);
        const QList<QStringView> pieces = fileLine.trimmed().split(u'\\');
        TitleRow title;
        title.row = counter;
        title.readerLine = counter;
        const int used = qMin<int>(int(pieces.size()), 4); // later pieces are dropped
        for (int k = 0; k < used; ++k) {
            const QString piece = pieces.at(k).toString();
            title.lines[k] = normaliser.form(piece);
            title.measured[k] = stripStyleTags(piece);
            title.present[k] = true;
        }
        largest = qMax(largest, used);
        ++outcome.rows;
        if (!sink.addTitle(title)) {
            outcome.stoppedBySink = true;
            break;
        }
    }
    outcome.lineCount = largest;
    // Copied after the loop, so that it includes what the sink appended.
    outcome.problems = m_problems;
    return outcome;
}
