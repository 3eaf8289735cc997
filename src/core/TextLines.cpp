#include "TextLines.h"

QList<QStringView> splitTextLineViews(QStringView text)
{
    QList<QStringView> lines;
    qsizetype end = text.size();
    if (end > 0 && text.at(end - 1) == u'\r')
        --end;
    qsizetype start = 0;
    while (start < end) {
        qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0 || lf >= end)
            lf = end;
        qsizetype stop = lf;
        if (stop > start && text.at(stop - 1) == u'\r')
            --stop;
        lines.append(text.mid(start, stop - start));
        start = lf + 1;
    }
    return lines;
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const QList<QStringView> views = splitTextLineViews(text);
    lines.reserve(views.size());
    for (const QStringView line : views)
        lines.append(line.toString());
    return lines;
}

int countTextLines(const QByteArray &bytes)
{
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype end = bytes.size();
    if (end > start && bytes.at(end - 1) == '\r')
        --end;
    if (end <= start)
        return 0;
    int count = 0;
    for (qsizetype i = start; i < end; ++i) {
        if (bytes.at(i) == '\n')
            ++count;
    }
    if (bytes.at(end - 1) != '\n')
        ++count;
    return count;
}
