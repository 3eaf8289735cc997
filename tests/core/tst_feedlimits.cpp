/*
 * Checks the limits a feed keeps: how many clients are admitted at once, how many bytes a
 * WebSocket frame takes, and how much may wait unsent. In the table-driven tests Qt Test runs the
 * method once per row of the matching _data method, and QFETCH reads that row's columns by name.
 * Admission and queue objects are built inside the test method, so no count carries over from one
 * row to the next.
 */
#include "FeedLimits.h"

#include <QTest>

class tst_FeedLimits : public QObject
{
    Q_OBJECT
private slots:
    void admissionStopsAtTheLimit_data();
    void admissionStopsAtTheLimit();
    void leavingFreesAPlace();
    void frameBytes_data();
    void frameBytes();
    void queueRefusesWhenFull();
    void writtenBytesEmptyTheQueue_data();
    void writtenBytesEmptyTheQueue();
};

void tst_FeedLimits::admissionStopsAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("admitted");

    QTest::newRow("under the limit") << 2000 << 10 << 10;
    QTest::newRow("3000 attempts against 2000") << 2000 << 3000 << 2000;
    QTest::newRow("limit of one") << 1 << 5 << 1;
    QTest::newRow("no devices allowed") << 0 << 3 << 0;
    QTest::newRow("negative limit takes none") << -4 << 3 << 0;
}

void tst_FeedLimits::admissionStopsAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(int, attempts);
    QFETCH(int, admitted);
    FeedAdmission a(limit);
    int taken = 0;
    for (int i = 0; i < attempts; ++i)
        taken += a.admit() ? 1 : 0;
    // The answers and the kept count must agree: 3000 attempts against 2000 give 2000 true answers
    // and a count of 2000, so a refused attempt must not raise the count.
    QCOMPARE(taken, admitted);
    QCOMPARE(a.count(), admitted);
}

void tst_FeedLimits::leavingFreesAPlace()
{
    FeedAdmission a(2);
    QVERIFY(a.admit());
    QVERIFY(a.admit());
    QVERIFY(!a.admit());
    a.leave();
    QVERIFY(a.admit());
    a.leave();
    a.leave();
    a.leave(); // one too many: the count stays at zero
    QCOMPARE(a.count(), 0);
    // Had the surplus leave() taken the count to -1, three clients would now fit under a limit of
    // 2. The third refusal below rules that out.
    QVERIFY(a.admit());
    QVERIFY(a.admit());
    QVERIFY(!a.admit());
}

void tst_FeedLimits::frameBytes_data()
{
    QTest::addColumn<qint64>("payload");
    QTest::addColumn<qint64>("frame");

    // The expected size is the payload plus an unmasked header: 2 bytes up to 125, 4 up to 65535
    // and 10 from 65536 on. The rows stand on both sides of each step.
    QTest::newRow("empty") << qint64(0) << qint64(2);
    QTest::newRow("largest short length") << qint64(125) << qint64(127);
    QTest::newRow("smallest 16-bit length") << qint64(126) << qint64(130);
    QTest::newRow("largest 16-bit length") << qint64(65535) << qint64(65539);
    QTest::newRow("64-bit length") << qint64(65536) << qint64(65546);
}

void tst_FeedLimits::frameBytes()
{
    QFETCH(qint64, payload);
    QFETCH(qint64, frame);
    QCOMPARE(webSocketFrameBytes(payload), frame);
}

void tst_FeedLimits::queueRefusesWhenFull()
{
    FeedClientQueue q(3);
    QVERIFY(q.push(100));
    QVERIFY(q.push(100));
    QVERIFY(q.push(100));
    QVERIFY(!q.push(100));
    QCOMPARE(q.waiting(), 3);
    QCOMPARE(q.waitingBytes(), qint64(300));
    // The limit counts messages, not bytes: writing out the first message frees one place, and a
    // message of 50 bytes fills it again.
    q.written(100);
    QVERIFY(q.push(50));
    QVERIFY(!q.push(50));
}

void tst_FeedLimits::writtenBytesEmptyTheQueue_data()
{
    QTest::addColumn<QList<qint64>>("writes");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<qint64>("bytes");

    // Three messages of 10, 20 and 30 bytes wait.
    QTest::newRow("nothing written") << QList<qint64> {} << 3 << qint64(60);
    QTest::newRow("part of the first") << QList<qint64> {4} << 3 << qint64(56);
    QTest::newRow("the first in two writes") << QList<qint64> {4, 6} << 2 << qint64(50);
    // 25 bytes finish the first message and take 15 of the second's 20, which leaves 5 + 30 = 35
    // bytes in 2 messages.
    QTest::newRow("a write across two messages") << QList<qint64> {25} << 2 << qint64(35);
    QTest::newRow("everything at once") << QList<qint64> {60} << 0 << qint64(0);
    QTest::newRow("more than was waiting") << QList<qint64> {100} << 0 << qint64(0);
}

void tst_FeedLimits::writtenBytesEmptyTheQueue()
{
    QFETCH(QList<qint64>, writes);
    QFETCH(int, waiting);
    QFETCH(qint64, bytes);
    FeedClientQueue q(8);
    q.push(10);
    q.push(20);
    q.push(30);
    for (const qint64 w : writes)
        q.written(w);
    QCOMPARE(q.waiting(), waiting);
    QCOMPARE(q.waitingBytes(), bytes);
}

QTEST_GUILESS_MAIN(tst_FeedLimits)
#include "tst_feedlimits.moc"
