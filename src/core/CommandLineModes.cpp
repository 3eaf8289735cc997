#include "CommandLineModes.h"

#include "TitleFileReader.h"

#include <QStringConverter>
#include <QStringList>
#include <QTextStream>

namespace {

class DiscardingSink : public TitleSink
{
public:
    bool addTitle(const TitleRow &) override { return true; }
};

QString escapeCell(const QString &cell)
{
    QString escaped;
    escaped.reserve(cell.size());
    for (const QChar ch : cell) {
        switch (ch.unicode()) {
        case u'\\':
            escaped += u"\\\\";
            break;
        case u'\t':
            escaped += u"\\t";
            break;
        case u'\r':
            escaped += u"\\r";
            break;
        case u'\n':
            escaped += u"\\n";
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

class PrintingSink : public TitleSink
{
public:
    explicit PrintingSink(QTextStream &out) : m_out(out) { }
    bool addTitle(const TitleRow &title) override
    {
        m_out << title.row << '\t' << escapeCell(title.timeIn) << '\t' << escapeCell(title.timeOut);
        for (const QString &line : title.lines)
            m_out << '\t' << escapeCell(line);
        m_out << '\n';
        return true;
    }

private:
    QTextStream &m_out;
};

int readAndReport(const QString &path, TitleSink &sink, QTextStream &out, QTextStream &err,
                  bool listProblems)
{
    out.setEncoding(QStringConverter::Utf8);
    TitleFileReader reader;
    const TitleFileOutcome outcome = reader.read(path, sink);
    if (!outcome.error.isEmpty()) {
        err << "Cannot read file: " << path << ": " << outcome.error << '\n';
        err.flush();
        return 3;
    }
    // Every entry starts with "|", so the text before the first bar is no entry.
    QStringList entries = outcome.problems.split(u'|');
    entries.removeFirst();
    if (listProblems) {
        for (const QString &entry : entries)
            out << entry << '\n';
    }
    out.flush();
    if (outcome.stoppedCritical)
        return 2;
    return entries.isEmpty() ? 0 : 1;
}

} // namespace

int runCheck(const QString &path, QTextStream &out, QTextStream &err)
{
    DiscardingSink sink;
    return readAndReport(path, sink, out, err, true);
}

int runTitles(const QString &path, QTextStream &out, QTextStream &err)
{
    PrintingSink sink(out);
    return readAndReport(path, sink, out, err, false);
}
