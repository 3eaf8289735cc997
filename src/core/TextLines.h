#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The lines of a decoded title file: LF, CR LF and a lone CR each end a line, in every
// file (a file whose tools disagreed holds all three), and a final line end does not
// start another line. An empty text has no lines.
QStringList splitTextLines(const QString &text);

// The same lines as views into text, which must outlive them.
QList<QStringView> splitTextLineViews(QStringView text);

// Walks the lines of a text as splitTextLines splits them, one view at a time.
class TextLineCursor
{
public:
    explicit TextLineCursor(QStringView text) : m_text(text) { }

    // The next line, without its line end; false once the text is used up.
    bool next(QStringView &line)
    {
        const qsizetype n = m_text.size();
        if (m_start >= n)
            return false;
        // The next LF and the next CR are each looked for once past the last one found, so
        // that a file with one kind of line end only is scanned once.
        if (m_lf < m_start)
            m_lf = find(u'\n');
        if (m_cr < m_start)
            m_cr = find(u'\r');
        const qsizetype stop = qMin(m_lf, m_cr);
        line = m_text.mid(m_start, stop - m_start);
        m_start = stop + 1;
        if (stop == m_cr && m_lf == stop + 1)
            ++m_start;
        return true;
    }

private:
    qsizetype find(char16_t c) const
    {
        const qsizetype at = m_text.indexOf(QChar(c), m_start);
        return at < 0 ? m_text.size() : at;
    }

    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_lf = -1; // the next LF at or after m_start, or the size; -1 before the first
    qsizetype m_cr = -1;
};

// The number of lines splitTextLines gives: the range of the progress bar.
int countTextLines(QStringView text);

// The same count for the bytes of a title file as decodeTitleFile reads them, without
// decoding them: line ends are found in UTF-16/32 units after such a byte-order mark or
// where the bytes show that form without one (unmarkedUnitForm), else in bytes (every
// other encoding keeps LF and CR as single bytes). A leading byte-order mark is no line.
int countTextLines(const QByteArray &bytes);

// The 1-based line that the character at position pos (an index into text) belongs to,
// as splitTextLines counts lines.
int textLineAt(QStringView text, qsizetype pos);
