/*
 * Builds the log text from reader problems, flags and grid corrections, and remembers per log what
 * this run has put into it. A write that goes ahead emits the kept bytes followed by the current
 * lines; keep() moves the last written bytes over to the kept ones when another file takes the
 * log.
 */
#include "TitleLog.h"

#include "WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

#include <map>

QStringList titleLogLines(const QString &problems, const QList<LoggedFlag> &flags,
                          const std::vector<CellEdit> &edits, bool subRip)
{
    QStringList lines;
    if (!problems.isEmpty()) {
        const QStringList pieces = problems.split(QLatin1Char('|'));
        // The text before the first bar is empty.
        for (qsizetype i = 1; i < pieces.size(); ++i)
            lines << QStringLiteral("[Error] Row ") + pieces.at(i);
    }

    // Title by title: the flag, then the corrections in the order they were made.
    struct TitleEntries
    {
        const LoggedFlag *flag = nullptr;
        std::vector<const CellEdit *> edits;
    };
    // The ordered map gives the titles by ascending row, whatever the order of flags and edits. Of
    // two flags for one row the later one counts.
    std::map<int, TitleEntries> titles;
    for (const LoggedFlag &flag : flags)
        titles[flag.row].flag = &flag;
    for (const CellEdit &edit : edits)
        titles[edit.row].edits.push_back(&edit);

    for (const auto &[row, entries] : titles) {
        if (entries.flag) {
            lines << QStringLiteral("[Flag] Row %1 Col 1 : Text [%2...]")
                         .arg(row)
                         .arg(entries.flag->firstLine);
        }
        for (const CellEdit *edit : entries.edits) {
            // Outside SubRip, grid column 3 is logged as 1 and column 6 as 4.
            const int column = subRip ? edit->column : edit->column - 2;
            // Built by concatenation: a title's text may hold "%1" itself.
            lines << QStringLiteral("[Edit] Row %1 Col %2 : [").arg(row).arg(column) + edit->before
                         + QStringLiteral("]? [") + edit->after + QLatin1Char(']');
        }
    }
    return lines;
}

QByteArray titleLogBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QString TitleLogBook::key(const QString &path)
{
    // The same log reached by another spelling of its folder is the same log.
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

QString TitleLogBook::write(const QString &path, const QStringList &lines)
{
    if (path.isEmpty())
        return QString();
    const QString k = key(path);
    // Once this run has written the log, an empty list is written too, so that lines no longer
    // reported leave the file.
    if (lines.isEmpty() && !m_kept.contains(k) && !m_written.contains(k))
        return QString();

    const QByteArray fresh = titleLogBytes(lines);
    const QString error = writeWholeFile(path, m_kept.value(k) + fresh, QIODevice::Text);
    // Recorded only on success, so keep() never carries over lines that failed to reach the file.
    if (error.isEmpty())
        m_written.insert(k, fresh);
    return error;
}

void TitleLogBook::keep(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString k = key(path);
    const auto written = m_written.constFind(k);
    if (written == m_written.constEnd())
        return;
    m_kept[k] += written.value();
    // Without the erase, a second keep() would append the same lines again.
    m_written.erase(written);
}
