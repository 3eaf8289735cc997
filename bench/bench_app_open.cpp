// Opening a title file as the operator does: from the start of reading to the grid shown,
// for text and SubRip files of 1,000, 10,000 and 100,000 titles, with the peak memory of
// the process. Each file is opened in a fresh process (this program run again with
// --open), so that each peak is that file's own. Next to it, the floor: counting the
// file's lines with QFile and QTextStream.
#include "BenchSupport.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"
#include "TimeCode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Titles of one or two lines of 2 to 5 words, narrower than the offscreen 800-pixel screen.
QString titleLine(quint32 &seed)
{
    static const char *const words[] = {
        "the",  "night", "is",       "long",      "and",   "we",     "have", "waited",
        "for",  "you",   "Signora",  "tomorrow",  "never", "forget", "what", "she",
        "said", "love",  "darkness", "«quickly»", "été",   "go!"};
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    QString s;
    const int count = 2 + int(next() % 4);
    for (int i = 0; i < count; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QString::fromUtf8(words[next() % (sizeof(words) / sizeof(words[0]))]);
    }
    return s;
}

bool writeTitles(const QString &path, int titles, bool subRip)
{
    QByteArray out;
    quint32 seed = 42;
    for (int i = 1; i <= titles; ++i) {
        const QString one = titleLine(seed);
        const QString two = (seed >> 20) % 2 ? titleLine(seed) : QString();
        if (subRip) {
            const qint64 start = qint64(i) * 3000;
            out += QByteArray::number(i) + '\n' + msToTimeCode(start).toLatin1() + " --> "
                   + msToTimeCode(start + 2500).toLatin1() + '\n' + one.toUtf8() + '\n';
            if (!two.isEmpty())
                out += two.toUtf8() + '\n';
            if (i < titles)
                out += '\n';
        } else {
            out += one.toUtf8();
            if (!two.isEmpty())
                out += '\\' + two.toUtf8();
            out += '\n';
        }
    }
    return writeShowFile(path, out);
}

// Reads into one reused string, so the floor is the stream's own cost without a string made
// for each line.
int lineCountFloor(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&f);
    int lines = 0;
    QString line;
    while (in.readLineInto(&line))
        ++lines;
    return lines;
}

int openOnce(const QString &path)
{
    QElapsedTimer t;
    t.start();
    const int lines = lineCountFloor(path);
    const qint64 floorMs = t.elapsed();

    winMain w;
    w.show();
    QApplication::processEvents();
    const long baseKb = peakKb();

    t.restart();
    w.fFileDialRepo(path);
    QApplication::processEvents(); // the shown grid paints
    const qint64 openMs = t.elapsed();
    const long openPeakKb = peakKb();

    std::printf("RESULT %lld %lld %ld %ld %d %d %d\n", static_cast<long long>(openMs),
                static_cast<long long>(floorMs), openPeakKb, baseKb, w.gRowsMaxi - 1, lines,
                w.gGridShow ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    defaultToOffscreen();

    if (argc == 3 && qstrcmp(argv[1], "--open") == 0) {
        QApplication app(argc, argv);
        return openOnce(QString::fromLocal8Bit(argv[2]));
    }

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    std::printf("%-5s %8s %10s %10s %10s %10s\n", "kind", "titles", "open ms", "floor ms",
                "peak MB", "start MB");
    for (const bool subRip : {false, true}) {
        for (const int titles : {1000, 10000, 100000}) {
            const QString path = dir.filePath(
                QStringLiteral("titles_%1.%2").arg(titles).arg(subRip ? "srt" : "txt"));
            if (!writeTitles(path, titles, subRip)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), path});
            child.waitForFinished(-1);
            const QList<QByteArray> out = child.readAllStandardOutput().split('\n');
            QList<QByteArray> result;
            for (const QByteArray &line : out) {
                if (line.startsWith("RESULT "))
                    result = line.mid(7).split(' ');
            }
            if (result.size() < 7 || result.at(4).toInt() != titles || result.at(6) != "1") {
                std::fprintf(stderr, "%s: the file did not open as expected\n", qPrintable(path));
                return 1;
            }
            std::printf("%-5s %8d %10s %10s %10.1f %10.1f\n", subRip ? "srt" : "txt", titles,
                        result.at(0).constData(), result.at(1).constData(),
                        result.at(2).toDouble() / 1024.0, result.at(3).toDouble() / 1024.0);
            std::fflush(stdout);
        }
    }
    return 0;
}
