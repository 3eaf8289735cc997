// What the benchmarks share: the memory figures of the process, generated titles and show
// files, the line-count floor and the spread of a set of timings. Qt Core only, so that the
// core and the app benchmarks can both use it.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstddef>
#include <vector>

// A field of /proc/self/status in kB ("VmHWM:" or "VmRSS:"), -1 if it cannot be read.
inline long procStatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The file reports a size of 0, so read it whole instead of line by line.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The peak resident memory of the process so far.
inline long peakKb()
{
    return procStatusKb("VmHWM:");
}

inline long residentKb()
{
    return procStatusKb("VmRSS:");
}

// Benchmarks that draw run on the offscreen platform unless told otherwise; call before the
// application object is made.
inline void defaultToOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Line `line` of title `title`: about 40 characters, one word in italics now and then, and
// a different text for every title, so that no two steps draw the same picture.
inline QString stepTitleLine(int title, int line)
{
    static const char *const words[] = {"where",  "were",   "you", "when",         "the",
                                        "lights", "went",   "out", "<i>again</i>", "tonight",
                                        "my",     "friend", "said"};
    QString s;
    for (int k = 0; s.size() < 40; ++k) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += QLatin1String(words[(title * 7 + line * 3 + k * 5) % 13]);
    }
    return s + QString::number(title);
}

// One to three lines of 30 to 50 characters drawn from `words`, one line in ten in italics.
template<std::size_t N>
QStringList randomTitle(QRandomGenerator &rng, const char *const (&words)[N])
{
    QStringList title;
    const int lines = 1 + int(rng.bounded(3));
    for (int l = 0; l < lines; ++l) {
        QString line;
        const int target = 30 + int(rng.bounded(20));
        while (line.size() < target)
            line += QString::fromUtf8(words[rng.bounded(int(N))]) + u' ';
        line = line.trimmed();
        if (rng.bounded(10) == 0)
            line = QStringLiteral("<i>") + line + QStringLiteral("</i>");
        title += line;
    }
    return title;
}

// Whether the whole of `bytes` went into the file at `path`.
inline bool writeShowFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The time in ms of counting a file's lines with QFile and QTextStream: the floor under any
// reader of it. The count goes to `lines` (-1 if the file cannot be opened).
inline double countLinesFloorMs(const QString &path, int *lines = nullptr)
{
    QElapsedTimer t;
    t.start();
    int n = -1;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&f);
        for (n = 0; !in.atEnd(); ++n)
            in.readLine();
    }
    if (lines)
        *lines = n;
    return double(t.nsecsElapsed()) / 1e6;
}

struct Spread
{
    double median = 0;
    double p99 = 0;
    double worst = 0;
};

// Median, 99th percentile (nearest rank) and worst of a set of timings; all 0 if it is empty.
inline Spread spread(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    const std::size_t n = ms.size();
    return {ms[n / 2], ms[std::min(n - 1, std::size_t(double(n) * 0.99))], ms.back()};
}
