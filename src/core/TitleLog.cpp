#include "TitleLog.h"

#include "OutsideFile.h"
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
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            // An entry of a title starts with its number; one of the whole file (its
            // encoding) has none to give.
            const QString &piece = pieces.at(i);
            const bool titled = !piece.isEmpty() && piece.at(0).isDigit();
            lines << (titled ? QStringLiteral("[Error] Row ") : QStringLiteral("[Error] ")) + piece;
        }
    }

    // Title by title: the flag, then the corrections in the order they were made.
    struct TitleEntries
    {
        const LoggedFlag *flag = nullptr;
        std::vector<const CellEdit *> edits;
    };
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

TitleLogBook::TitleLogBook(std::function<QDateTime()> now)
    : m_now(now ? std::move(now) : std::function<QDateTime()>(&QDateTime::currentDateTime))
{
}

QString TitleLogBook::runLine(const QDateTime &time)
{
    return QStringLiteral("[Run] ") + time.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString TitleLogBook::key(const QString &path)
{
    // The same log reached by another spelling of its folder is the same log.
    return pathInCanonicalFolder(path);
}

QString TitleLogBook::write(const QString &path, const QStringList &lines, const QString &titleFile)
{
    if (path.isEmpty())
        return QString();
    const QString k = key(path);
    if (lines.isEmpty() && !m_kept.contains(k) && !m_written.contains(k))
        return QString();

    const QString refusal = derivedFileRefusal(path, titleFile);
    if (!refusal.isEmpty())
        return refusal;
    if (m_runLine.isEmpty())
        m_runLine = runLine(m_now());
    auto earlier = m_earlier.constFind(k);
    if (earlier == m_earlier.constEnd()) {
        // Read before this run first writes the log, and never again: later writes
        // replace this run's part only. A log that cannot be read is not replaced.
        QByteArray before;
        if (QFileInfo::exists(path)) {
            OutsideFileBytes file = readOutsideFile(path, maxEarlierBytes, QStringLiteral("log"));
            if (!file.error.isEmpty())
                return file.error;
            before = std::move(file.bytes);
#ifdef Q_OS_WIN
            before.replace("\r\n", "\n"); // written back in text mode
#endif
            if (!before.isEmpty() && !before.endsWith('\n'))
                before += '\n';
        }
        earlier = m_earlier.insert(k, before);
    }

    const QByteArray fresh = titleLogBytes(lines);
    const QByteArray run = m_kept.value(k) + fresh;
    QByteArray bytes = earlier.value();
    if (!run.isEmpty())
        bytes += m_runLine.toUtf8() + '\n' + run;
    const QString error = writeWholeFile(path, bytes, QIODevice::Text);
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
