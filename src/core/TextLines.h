#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a decoded title file, read the way a text-mode stream reads them:
// CR LF ends a line like LF, a CR at the very end is dropped, and a final line end
// does not start another line. A text that holds no LF but CRs (old Mac files) has
// its lines ended by CR instead. An empty text has no lines.
QStringList splitTextLines(const QString &text);

// The same lines as views into text, which must outlive them.
QList<QStringView> splitTextLineViews(QStringView text);

// Walks the lines of a text as splitTextLines splits them, one view at a time.
class TextLineCursor
{
public:
    explicit TextLineCursor(QStringView text)
        : m_text(text), m_end(text.size()),
          m_ending(!text.contains(u'\n') && text.contains(u'\r') ? u'\r' : u'\n')
    {
        if (m_ending == u'\n' && m_end > 0 && text.at(m_end - 1) == u'\r')
            --m_end;
    }

    // The next line, without its line end; false once the text is used up.
    bool next(QStringView &line)
    {
        if (m_start >= m_end)
            return false;
        qsizetype stop = m_text.indexOf(m_ending, m_start);
        if (stop < 0 || stop >= m_end)
            stop = m_end;
        const qsizetype next = stop + 1;
        if (m_ending == u'\n' && stop > m_start && m_text.at(stop - 1) == u'\r')
            --stop;
        line = m_text.mid(m_start, stop - m_start);
        m_start = next;
        return true;
    }

private:
    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_end;
    QChar m_ending;
};

// The number of lines splitTextLines gives: the range of the progress bar.
int countTextLines(QStringView text);

// The same count for the bytes of a title file as decodeTitleFile reads them, without
// decoding them: line ends are found in UTF-16/32 units after such a byte-order mark,
// else in bytes (every encoding read without a mark keeps LF and CR as single bytes).
// A leading byte-order mark is no line.
int countTextLines(const QByteArray &bytes);

// The 1-based line that the character at position pos (an index into text) belongs to,
// as splitTextLines counts lines.
int textLineAt(QStringView text, qsizetype pos);
