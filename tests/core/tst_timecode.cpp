/*
 * Checks the time code helpers against tables of literal values: text to milliseconds and back,
 * the clock text, the number formed by the digits, and the strict format check. Each _data
 * function fills a table, and Qt Test runs the test function of the same name once per row.
 * Reading to milliseconds is lenient where the format check is strict, so the same text can give a
 * number in one table and be refused in another. Codes that the check accepts are also passed
 * through a SubRipReader, which ties the two together.
 */
#include "SubRipReader.h"
#include "TimeCode.h"

#include <QTest>

// Qt Test finds the tests through the private slots. A slot ending in _data is not a test itself;
// it is matched to its test by name alone, so the two must be renamed together.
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
    void wellFormed_data();
    void wellFormed();
};

void tst_TimeCode::toMs_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("ms");

    // The value's type must be the column's type exactly, hence the qint64 around small literals:
    // a plain int would fail at run time.
    QTest::newRow("start row") << QStringLiteral("00:00:00,000") << qint64(0);
    QTest::newRow("ordinary") << QStringLiteral("00:01:10,680") << qint64(70680);
    QTest::newRow("hours") << QStringLiteral("02:03:04,005") << qint64(7384005);
    QTest::newRow("end row reads as zero") << QStringLiteral("99:99:99,999") << qint64(0);
    // Hours of 99 void the other fields too; otherwise 1500 would be left here.
    QTest::newRow("hours 99 zero all fields") << QStringLiteral("99:00:01,500") << qint64(0);
    QTest::newRow("minutes beyond 59 add up")
        << QStringLiteral("00:75:00,000") << qint64(75 * 60000);
    QTest::newRow("hours beyond a day do not wrap")
        << QStringLiteral("30:00:00,000") << qint64(30) * 3600000;
    QTest::newRow("full stop instead of comma") << QStringLiteral("00:01:10.680") << qint64(70680);
    // A bad field counts as zero by itself and the rest still adds up: 60000 + 10000 + 680.
    QTest::newRow("field not a number is zero") << QStringLiteral("0x:01:10,680") << qint64(70680);
    QTest::newRow("negative field is zero") << QStringLiteral("-1:00:01,000") << qint64(1000);
    QTest::newRow("blank inside a field is zero") << QStringLiteral(" 1:00:01,000") << qint64(1000);
    QTest::newRow("empty cell") << QString() << qint64(0);
    // Missing fields count as zero, so the one minute that is there gives 60000.
    QTest::newRow("short text") << QStringLiteral("00:01") << qint64(60000);
    // The digits are a count of milliseconds, not a decimal fraction: ",5" is 5, not 500.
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
    // The 61000 ms are 1 minute and 1 second, and the hours run on past 24 instead of starting
    // again.
    QTest::newRow("past midnight") << qint64(25) * 3600000 + 61000 << QStringLiteral("25:01:01");
    QTest::newRow("negative shows zero") << qint64(-5) << QStringLiteral("00:00:00");
}

void tst_TimeCode::clockReadOut()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    // The leading :: is needed, since the plain name would find this slot instead of the function
    // under test.
    QCOMPARE(::clockReadOut(ms), text);
}

void tst_TimeCode::msToTimeCode_roundTrip_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("code");

    QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00,000");
    QTest::newRow("ordinary") << qint64(70680) << QStringLiteral("00:01:10,680");
    QTest::newRow("milliseconds padded") << qint64(3600007) << QStringLiteral("01:00:00,007");
    // The highest value that can come back: one millisecond more would give hours of 99, which
    // read as zero.
    QTest::newRow("last of 98 hours")
        << (qint64(98) * 3600 + 59 * 60 + 59) * 1000 + 999 << QStringLiteral("98:59:59,999");
}

void tst_TimeCode::msToTimeCode_roundTrip()
{
    QFETCH(qint64, ms);
    QFETCH(QString, code);
    // Each direction is held against the table, not against the other's result, so two errors that
    // cancel out still show.
    QCOMPARE(msToTimeCode(ms), code);
    QCOMPARE(timeCodeToMs(code), ms);
}

void tst_TimeCode::value_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("value");

    const QString line = QStringLiteral("00:01:10,680 --> 00:01:12,477");
    // The digits are read as one number with the separators left out, 00 01 10 680, so this orders
    // time codes but is not a time in milliseconds.
    QTest::newRow("time in") << line << 0 << 110680;
    // The second code starts at 17: 12 characters of the first and 5 of the arrow with its blanks.
    QTest::newRow("time out") << line << 17 << 112477;
    QTest::newRow("largest") << QStringLiteral("99:99:99,999") << 0 << 999999999;
    // Missing digits count as zeros on the right: 00 01 00 000.
    QTest::newRow("cut short") << QStringLiteral("00:01") << 0 << 100000;
}

void tst_TimeCode::value()
{
    QFETCH(QString, line);
    QFETCH(int, from);
    QFETCH(int, value);
    QCOMPARE(timeCodeValue(line, from), value);
}

void tst_TimeCode::wellFormed_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("zero") << QStringLiteral("00:00:00,000") << true;
    QTest::newRow("ordinary") << QStringLiteral("00:01:10,680") << true;
    QTest::newRow("last of 59 minutes and seconds") << QStringLiteral("01:59:59,999") << true;
    QTest::newRow("largest accepted") << QStringLiteral("98:59:59,999") << true;
    QTest::newRow("hours 99 read as zero in playback") << QStringLiteral("99:00:00,000") << false;
    QTest::newRow("end row mark") << QStringLiteral("99:99:99,999") << false;
    QTest::newRow("minutes 60") << QStringLiteral("00:60:00,000") << false;
    QTest::newRow("seconds 60") << QStringLiteral("00:00:60,000") << false;
    // toMs reads this same text as 70680; only the strict check refuses it.
    QTest::newRow("full stop for comma") << QStringLiteral("00:01:10.680") << false;
    QTest::newRow("comma for colon") << QStringLiteral("00,01:10,680") << false;
    QTest::newRow("one hour digit") << QStringLiteral("0:01:10,680") << false;
    QTest::newRow("two millisecond digits") << QStringLiteral("00:01:10,68") << false;
    QTest::newRow("four millisecond digits") << QStringLiteral("00:01:10,6800") << false;
    QTest::newRow("leading blank") << QStringLiteral(" 00:01:10,680") << false;
    QTest::newRow("trailing blank") << QStringLiteral("00:01:10,680 ") << false;
    QTest::newRow("blank for a digit") << QStringLiteral("00:01:1 ,680") << false;
    QTest::newRow("sign") << QStringLiteral("-0:01:10,680") << false;
    QTest::newRow("letter") << QStringLiteral("00:01:1O,680") << false;
    // QChar::isDigit says yes to these digits and to the fullwidth one below, so the check has to
    // accept '0' to '9' only.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0660\u0660:01:10,680") << false;
    QTest::newRow("fullwidth digit") << QStringLiteral("00:01:10,68\uFF10") << false;
    // The first 12 characters are a valid code, so the length must be checked as well.
    QTest::newRow("whole time code line")
        << QStringLiteral("00:00:01,000 --> 00:00:02,000") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_TimeCode::wellFormed()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    QCOMPARE(isWellFormedTimeCode(code), accepted);
    if (accepted) {
        // What the edit accepts reads back from a saved SubRip file without a problem.
        SubRipReader reader;
        // The time out is larger than the largest accepted code, 98:59:59,999, so the order of the
        // two times cannot cause a problem and only the code itself is judged.
        QVERIFY(reader.verifyTimeCode(1, QString(code + QStringLiteral(" --> 99:99:99,999")), 1));
        QCOMPARE(reader.problems(), QString());
    }
}

QTEST_APPLESS_MAIN(tst_TimeCode)
#include "tst_timecode.moc"
