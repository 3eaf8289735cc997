#include "TimeCode.h"

#include <QTest>

class tst_TimeCode : public QObject
{
    Q_OBJECT

private slots:
    void toMs_data();
    void toMs();
    void clockReadOut_data();
    void clockReadOut();
    void msToTimeCode_roundTrip_data();
    void msToTimeCode_roundTrip();
    void value_data();
    void value();
};

void tst_TimeCode::toMs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("ms");

    QTest::newRow("start row") << QStringLiteral("00:00:00,000") << qint64(0);
    QTest::newRow("ordinary") << QStringLiteral("00:01:10,680") << qint64(70680);
    QTest::newRow("hours") << QStringLiteral("02:03:04,005") << qint64(7384005);
    QTest::newRow("end row reads as zero") << QStringLiteral("99:99:99,999") << qint64(0);
    QTest::newRow("hours 99 zero all fields") << QStringLiteral("99:00:01,500") << qint64(0);
    QTest::newRow("minutes beyond 59 add up")
        << QStringLiteral("00:75:00,000") << qint64(75 * 60000);
    QTest::newRow("hours beyond a day do not wrap")
        << QStringLiteral("30:00:00,000") << qint64(30) * 3600000;
    QTest::newRow("full stop instead of comma") << QStringLiteral("00:01:10.680") << qint64(70680);
    QTest::newRow("field not a number is zero") << QStringLiteral("0x:01:10,680") << qint64(70680);
    QTest::newRow("negative field is zero") << QStringLiteral("-1:00:01,000") << qint64(1000);
    QTest::newRow("blank inside a field is zero") << QStringLiteral(" 1:00:01,000") << qint64(1000);
    QTest::newRow("empty cell") << QString() << qint64(0);
    QTest::newRow("short text") << QStringLiteral("00:01") << qint64(60000);
    QTest::newRow("milliseconds of one digit") << QStringLiteral("00:00:01,5") << qint64(1005);
}

void tst_TimeCode::toMs()
{
    QFETCH(QString, code);
    QFETCH(qint64, ms);
    QCOMPARE(timeCodeToMs(code), ms);
}

void tst_TimeCode::clockReadOut_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
    QTest::newRow("milliseconds dropped") << qint64(70680) << QStringLiteral("00:01:10");
    QTest::newRow("just before a second") << qint64(999) << QStringLiteral("00:00:00");
    QTest::newRow("past midnight") << qint64(25) * 3600000 + 61000 << QStringLiteral("25:01:01");
    QTest::newRow("negative shows zero") << qint64(-5) << QStringLiteral("00:00:00");
}

void tst_TimeCode::clockReadOut()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(::clockReadOut(ms), text);
}

void tst_TimeCode::msToTimeCode_roundTrip_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("code");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00,000");
    QTest::newRow("ordinary") << qint64(70680) << QStringLiteral("00:01:10,680");
    QTest::newRow("milliseconds padded") << qint64(3600007) << QStringLiteral("01:00:00,007");
    QTest::newRow("last of 98 hours")
        << (qint64(98) * 3600 + 59 * 60 + 59) * 1000 + 999 << QStringLiteral("98:59:59,999");
}

void tst_TimeCode::msToTimeCode_roundTrip()
{
    QFETCH(qint64, ms);
    QFETCH(QString, code);
    QCOMPARE(msToTimeCode(ms), code);
    QCOMPARE(timeCodeToMs(code), ms);
}

void tst_TimeCode::value_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("value");

    const QString line = QStringLiteral("00:01:10,680 --> 00:01:12,477");
    QTest::newRow("time in") << line << 0 << 110680;
    QTest::newRow("time out") << line << 17 << 112477;
    QTest::newRow("largest") << QStringLiteral("99:99:99,999") << 0 << 999999999;
    QTest::newRow("cut short") << QStringLiteral("00:01") << 0 << 100000;
}

void tst_TimeCode::value()
{
    QFETCH(QString, line);
    QFETCH(int, from);
    QFETCH(int, value);
    QCOMPARE(timeCodeValue(line, from), value);
}

QTEST_APPLESS_MAIN(tst_TimeCode)
#include "tst_timecode.moc"
