// Timer playback driven tick by tick with a hand-set clock: what the display and the grid
// show as the show clock passes the titles, jumps, changes speed, pauses and ends.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Three titles with a gap between the second and the third.
const QByteArray threeTitles = "1\n00:00:10,000 --> 00:00:12,000\nFirst\n\n"
                               "2\n00:00:12,500 --> 00:00:14,000\nSecond\n\n"
                               "3\n00:00:20,000 --> 00:00:22,000\nThird\n";

class Show
{
public:
    explicit Show(const QByteArray &srt)
    {
        const QString path = m_dir.filePath(QStringLiteral("show.srt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(srt);
        f.close();
        w.fFileDialRepo(path);
        // Real time is the test's: each tick advances it by hand.
        w.oShowClock = ShowClock([this] { return m_nowNs; });
        w.fAutoInit();
    }
    // Starts playback and leaves the ticking to the test.
    void start()
    {
        w.fAutoStar();
        w.tmrAuto->stop();
    }
    void tick(qint64 realMs = 100)
    {
        m_nowNs += realMs * 1000000;
        w.fAutoClok();
    }
    QString line1() const { return w.objRow1.text; }

    winMain w;

private:
    QTemporaryDir m_dir;
    qint64 m_nowNs = 0;
};

} // namespace

class tst_Playback : public QObject
{
    Q_OBJECT

private slots:
    void start_setsClockToFirstTitleAndShowsIt()
    {
        Show s(threeTitles);
        QCOMPARE(s.w.gRowsMaxi, 4);
        s.start();
        QVERIFY(s.w.gPlay);
        QCOMPARE(s.w.labTime->text(), QStringLiteral("00:00:10"));
        s.tick();
        QCOMPARE(s.w.griText->currentRow(), 1);
        QCOMPARE(s.line1(), QStringLiteral("First"));
    }

    void titles_showAtTimeInAndBlankAfterTimeOut()
    {
        Show s(threeTitles);
        s.start();
        s.tick(); // 10.1 s: First
        for (int i = 0; i < 19; ++i)
            s.tick(); // 12.0 s: still First (time out not passed)
        QCOMPARE(s.line1(), QStringLiteral("First"));
        s.tick(); // 12.1 s: past First's time out, before Second's time in
        QCOMPARE(s.line1(), QString());
        for (int i = 0; i < 4; ++i)
            s.tick(); // 12.5 s
        QCOMPARE(s.line1(), QStringLiteral("Second"));
        QCOMPARE(s.w.griText->currentRow(), 2);
    }

    void speed_scalesTheAdvanceAndShowsTheRatio()
    {
        Show s(threeTitles);
        for (int i = 0; i < 5; ++i)
            s.w.fAutoAcce();
        QCOMPARE(s.w.labPuls->text(), QStringLiteral("1.05"));
        s.start();
        for (int i = 0; i < 20; ++i)
            s.tick(); // 2 s of real time at 105 %
        QCOMPARE(s.w.oShowClock.ms(), 10000 + 2100);
        for (int i = 0; i < 200; ++i)
            s.w.fAutoDece();
        QCOMPARE(s.w.gAcce, -50);
        QCOMPARE(s.w.labPuls->text(), QStringLiteral("0.50"));
    }

    void lateTick_keepsClockOnRealTime()
    {
        // A tick that comes 250 ms late (a stalled screen) still brings the clock to
        // the real elapsed time: nothing is lost.
        Show s(threeTitles);
        s.start();
        s.tick(100);
        s.tick(350);
        s.tick(100);
        QCOMPARE(s.w.oShowClock.ms(), 10000 + 550);
    }

    void jumps_onlyWhilePlaying_andReadOutStays25Ticks()
    {
        Show s(threeTitles);
        s.w.fAutoJump();
        QCOMPARE(s.w.gJump, 0); // paused: nothing
        s.start();
        s.tick();
        s.w.fAutoJump();
        QCOMPARE(s.w.gJump, 200);
        s.tick();
        QCOMPARE(s.w.oShowClock.ms(), 10000 + 200 + 200);
        QCOMPARE(s.w.labJump->text(), QStringLiteral("+0.2"));
        for (int i = 0; i < 25; ++i)
            s.tick();
        QCOMPARE(s.w.labJump->text(), QStringLiteral("+0.2"));
        s.tick();
        QCOMPARE(s.w.labJump->text(), QString());
    }

    void jumpForward_catchesUpOverSeveralTitles()
    {
        // A jump from inside the first title to inside the third passes the second and
        // shows the third at the same tick.
        Show s(threeTitles);
        s.w.gJumpBase = 1.0;
        s.start();
        s.tick();
        QCOMPARE(s.line1(), QStringLiteral("First"));
        for (int i = 0; i < 10; ++i) {
            s.w.fAutoJump();
            s.tick();
        }
        // 10.1 + 10 × (1.0 + 0.1) = 21.1 s
        QCOMPARE(s.w.oShowClock.ms(), 21100);
        QCOMPARE(s.w.griText->currentRow(), 3);
        QCOMPARE(s.line1(), QStringLiteral("Third"));
    }

    void jumpBack_intoPreviousTitle_showsItAgain()
    {
        Show s(threeTitles);
        s.w.gJumpBase = 1.0;
        s.start();
        for (int i = 0; i < 26; ++i)
            s.tick(); // 12.6 s: Second
        QCOMPARE(s.line1(), QStringLiteral("Second"));
        s.w.fAutoBack();
        s.tick(); // 12.6 + 0.1 - 1.0 = 11.7 s: inside First
        QCOMPARE(s.w.oShowClock.ms(), 11700);
        QCOMPARE(s.w.gRows, 1);
        QCOMPARE(s.line1(), QStringLiteral("First"));
    }

    void pause_stopsTheClock_restartContinues()
    {
        Show s(threeTitles);
        s.start();
        s.tick();
        s.w.fAutoStar(); // pause
        QVERIFY(!s.w.gPlay);
        QVERIFY(!s.w.tmrAuto->isActive());
        const qint64 paused = s.w.oShowClock.ms();
        s.tick(5000); // a tick arriving while paused changes nothing of the time
        s.w.fAutoStar(); // restart
        s.w.tmrAuto->stop();
        QCOMPARE(s.w.oShowClock.ms(), paused);
        s.tick();
        QCOMPARE(s.w.oShowClock.ms(), paused + 100);
    }

    void end_blanksThenSelectsEndRowAndPauses()
    {
        Show s(threeTitles);
        s.start();
        s.w.oShowClock.setMs(21950);
        s.tick(); // 22.05 s: Third's time out passed: blank, move to the end row
        QCOMPARE(s.line1(), QString());
        QVERIFY(s.w.gPlay);
        s.tick(); // the end row's times read as zero: passed, marked
        QVERIFY(s.w.gPlay);
        s.tick(); // beyond the end row: select it and stop
        QVERIFY(!s.w.gPlay);
        QCOMPARE(s.w.griText->currentRow(), s.w.gRowsMaxi);
        QVERIFY(!s.w.tmrAuto->isActive());
    }
};

QTEST_MAIN(tst_Playback)
#include "tst_playback.moc"
