#include "CommandLineModes.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

struct Run
{
    int code = -1;
    QByteArray out; // the bytes written, to see the encoding and line ends
    QString err;
};

Run run(int (*mode)(const QString &, QTextStream &, QTextStream &), const QString &path)
{
    Run r;
    QBuffer outDevice(&r.out);
    outDevice.open(QIODevice::WriteOnly);
    QTextStream out(&outDevice);
    QTextStream err(&r.err);
    r.code = mode(path, out, err);
    out.flush();
    return r;
}

} // namespace

class tst_CommandLineModes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void check_data();
    void check();
    void titles_data();
    void titles();
    void unreadableFile_data();
    void unreadableFile();

private:
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir dir;
};

QString tst_CommandLineModes::write(const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture");
    return path;
}

static const QByteArray goodSrt("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n"
                                "2\n00:00:03,000 --> 00:00:04,000\nTwo\n");

void tst_CommandLineModes::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("printed");

    QTest::newRow("text file has no problems") << "a.txt" << QByteArray("a\\b\n<i>c\n") << 0 << "";
    QTest::newRow("empty text file") << "a.txt" << QByteArray() << 0 << "";
    QTest::newRow("good SubRip file") << "a.srt" << goodSrt << 0 << "";
    QTest::newRow("SubRip in capitals is checked")
        << "a.SRT" << QByteArray("1\n00:00:01.000 --> 00:00:02,000\nOne\n") << 1
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong separator, expected ','\n");
    QTest::newRow("two problems, one per line, file read to its end")
        << "b.srt"
        << QByteArray("1\n00:00:01.000 --> 00:00:02,000\nOne\n\n"
                      "5\n00:00:03,000 --> 00:00:04,000\nTwo\n")
        << 1
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong separator, expected ','\n"
                             "2 (file line 5) - Title number \xC2\xB7 read: 5, expected: 2\n");
    QTest::newRow("critical problem stops")
        << "c.srt" << QByteArray("1\n00:00:01,000 -> 00:00:02,000\nOne\n") << 2
        << QString::fromUtf8("1 (file line 2) - Timecode \xC2\xB7 wrong length (should be 29 "
                             "char.)\n1 (file line 2) - STOPPED BEFORE END OF FILE\n");
    QTest::newRow("same SubRip bytes as text file are fine")
        << "c.txt" << QByteArray("1\n00:00:01,000 -> 00:00:02,000\nOne\n") << 0 << "";
}

void tst_CommandLineModes::check()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QString, printed);
    const Run r = run(runCheck, write(name, bytes));
    QCOMPARE(QString::fromUtf8(r.out), printed);
    QCOMPARE(r.code, code);
    QCOMPARE(r.err, QString());
    QVERIFY(!r.out.contains('\r'));
}

void tst_CommandLineModes::titles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("printed");

    QTest::newRow("text titles, missing lines empty")
        << "a.txt" << QByteArray("a\\b\n\nc\\d\\e\\f\\g\r\n") << 0
        << QByteArray("1\t\t\ta\tb\t\t\n2\t\t\t\t\t\t\n3\t\t\tc\td\te\tf\n");
    QTest::newRow("SubRip titles with times")
        << "a.srt" << goodSrt << 0
        << QByteArray("1\t00:00:01,000\t00:00:02,000\tOne\t\t\t\n"
                      "2\t00:00:03,000\t00:00:04,000\tTwo\t\t\t\n");
    QTest::newRow("backslash and tab escaped")
        << "b.srt" << QByteArray("1\n00:00\t01,000 --> 00:00:02,000\na\\b\n") << 1
        << QByteArray("1\t00:00\\t01,000\t00:00:02,000\ta\\\\b\t\t\t\n");
    QTest::newRow("Latin1 file printed as UTF-8")
        << "c.txt" << QByteArray("caf\xE9") << 0 << QByteArray("1\t\t\tcaf\xC3\xA9\t\t\t\n");
    QTest::newRow("rows stored before a critical stop")
        << "c.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n\n") << 2
        << QByteArray("1\t00:00:01,000\t00:00:02,000\tOne\t\t\t\n");
}

void tst_CommandLineModes::titles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    QFETCH(QByteArray, printed);
    const Run r = run(runTitles, write(name, bytes));
    QCOMPARE(r.out, printed);
    QCOMPARE(r.code, code);
    for (const QByteArray &line : r.out.split('\n')) {
        if (!line.isEmpty())
            QCOMPARE(line.count('\t'), 6);
    }
}

void tst_CommandLineModes::unreadableFile_data()
{
    QTest::addColumn<bool>("titles");
    QTest::newRow("check") << false;
    QTest::newRow("titles") << true;
}

void tst_CommandLineModes::unreadableFile()
{
    QFETCH(bool, titles);
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    const Run r = run(titles ? runTitles : runCheck, path);
    QCOMPARE(r.code, 3);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(r.err.startsWith(QStringLiteral("Cannot read file: ") + path));
    QVERIFY(r.err.endsWith(u'\n'));
}

QTEST_APPLESS_MAIN(tst_CommandLineModes)
#include "tst_commandlinemodes.moc"
