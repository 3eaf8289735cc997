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

// Three titles: 1.0-3.0 s, 3.5-5.0 s and 9.0-10.0 s.
const QByteArray dueTitles = "1\n00:00:01,000 --> 00:00:03,000\nFirst\n\n"
                             "2\n00:00:03,500 --> 00:00:05,000\nSecond\n\n"
                             "3\n00:00:09,000 --> 00:00:10,000\nThird\n";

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
    // Real time passes without a tick.
    void advance(qint64 realMs) { m_nowNs += realMs * 1000000; }
    // Ticks until the clock has reached ms.
    void runTo(qint64 ms)
    {
        while (w.oShowClock.ms() < ms)
            tick();
    }
    // A real click on a grid cell, through the table's own signals.
    void click(int row, int column)
    {
        QTableWidgetItem *item = w.griText->item(row, column);
        QVERIFY(item);
        w.griText->scrollToItem(item);
        QTest::mouseClick(w.griText->viewport(), Qt::LeftButton, {},
                          w.griText->visualItemRect(item).center());
    }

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

    // A due title shows even when its row is current already, whatever made it due.
    void jumpBack_afterTheTitleWent_showsItAgain()
    {
        Show s(dueTitles);
        s.w.gJumpBase = 1.0;
        s.start();
        s.runTo(5500); // Second has gone: the display is blank in the gap
        QCOMPARE(s.line1(), QString());
        QCOMPARE(s.w.griText->currentRow(), 2);
        s.w.fAutoBack();
        s.tick(); // 5.6 - 1.0 = 4.6 s: inside Second
        QCOMPARE(s.w.gRows, 2);
        QCOMPARE(s.line1(), QStringLiteral("Second"));
        QCOMPARE(s.w.gRowsDisp, 2);
    }

    void jumpBack_beforeTheTimeIn_showsTheTitleWhenItComesAgain()
    {
        Show s(dueTitles);
        s.w.gJumpBase = 1.0;
        s.start();
        s.runTo(5500);
        s.w.fAutoBack();
        s.tick(); // 4.6 s: Second again
        s.w.fAutoBack();
        s.tick(); // 3.7 s
        s.w.fAutoBack();
        s.tick(); // 2.8 s: inside First
        QCOMPARE(s.line1(), QStringLiteral("First"));
        s.runTo(3100); // the gap before Second
        QCOMPARE(s.line1(), QString());
        s.runTo(3500); // Second is due again, its row current all along
        QCOMPARE(s.w.griText->currentRow(), 2);
        QCOMPARE(s.line1(), QStringLiteral("Second"));
    }

    void start_afterABlankStep_showsTheTitle()
    {
        // Down, Down, Down: blank, First, blank; the clock then starts at First's time
        // in and First must come back at the first tick.
        Show s(dueTitles);
        s.w.fButtNext();
        s.w.fButtNext();
        QCOMPARE(s.line1(), QStringLiteral("First"));
        s.w.fButtNext();
        QCOMPARE(s.line1(), QString());
        s.start();
        QCOMPARE(s.w.oShowClock.ms(), 1000);
        s.tick();
        QCOMPARE(s.line1(), QStringLiteral("First"));
        QCOMPARE(s.w.gRowsDisp, 1);
    }

    void clickOnTheCurrentRowInAGap_resynchronisesAndShowsIt_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("clock running") << true;
        QTest::newRow("clock paused") << false;
    }
    void clickOnTheCurrentRowInAGap_resynchronisesAndShowsIt()
    {
        QFETCH(bool, running);
        Show s(dueTitles);
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        s.start();
        s.runTo(3200); // First has gone, Second is not due yet
        QCOMPARE(s.line1(), QString());
        QCOMPARE(s.w.griText->currentRow(), 1);
        if (!running)
            s.w.fAutoStar();
        s.click(1, 1);
        QCOMPARE(s.w.oShowClock.ms(), 1000);
        QCOMPARE(s.line1(), QStringLiteral("First"));
        if (running)
            s.w.tmrAuto->stop();
        s.tick();
        QCOMPARE(s.line1(), QStringLiteral("First"));
    }

    void clickOnAnotherRow_putsItOnTheDisplay()
    {
        // The display shows what the click picked, and the next tick keeps it.
        Show s(dueTitles);
        s.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.w));
        s.start();
        s.runTo(1500);
        QCOMPARE(s.line1(), QStringLiteral("First"));
        s.click(3, 3);
        QCOMPARE(s.line1(), QStringLiteral("Third"));
        QCOMPARE(s.w.oShowClock.ms(), 9000);
        s.w.tmrAuto->stop();
        s.tick();
        QCOMPARE(s.line1(), QStringLiteral("Third"));
        QCOMPARE(s.w.gRowsDisp, 3);
    }

    void dueTimer_changesTitlesAtTheirTimesBetweenTicks_data()
    {
        QTest::addColumn<int>("acce");
        QTest::newRow("1.00") << 0;
        QTest::newRow("2.00") << 100;
        QTest::newRow("0.50") << -50;
    }
    void dueTimer_changesTitlesAtTheirTimesBetweenTicks()
    {
        // No tick at all here: the single shot alone puts titles up and takes them off,
        // each at its time, real time scaled by the speed.
        QFETCH(int, acce);
        // The timer wakes its lead ahead of the change, in whole milliseconds rounded down.
        const auto armed = [acce](qint64 showMs) {
            const qint64 ns = (showMs * 1000000 * 100 + 99 + acce) / (100 + acce);
            return int(qMax<qint64>(ns - winMain::gAutoDueLeadNs, 0) / 1000000);
        };
        const auto real = [acce](qint64 showMs) {
            return (showMs * 100 + 99 + acce) / (100 + acce);
        };
        Show s(dueTitles);
        s.w.oShowClock.setAcce(acce);
        s.start();
        QVERIFY(s.w.tmrDue && s.w.tmrDue->isActive());
        QCOMPARE(s.w.tmrDue->interval(), 0); // title 1 is due at once, not at the first tick
        s.w.fAutoDue();
        QCOMPARE(s.line1(), QStringLiteral("First"));
        QCOMPARE(s.w.tmrDue->interval(), armed(2001)); // just past 3.0 s
        s.advance(real(2001));
        s.w.fAutoDue();
        QCOMPARE(s.line1(), QString());
        // Never early; late at most by the rounding of the wait to whole milliseconds.
        QVERIFY(s.w.oShowClock.ms() >= 3001 && s.w.oShowClock.ms() <= 3002);
        const qint64 left = 3500 - s.w.oShowClock.ms();
        QCOMPARE(s.w.tmrDue->interval(), armed(left)); // Second at 3.5 s
        s.advance(real(left));
        s.w.fAutoDue();
        QCOMPARE(s.line1(), QStringLiteral("Second"));
        s.w.fAutoStar(); // pause: nothing is armed
        QVERIFY(!s.w.tmrDue->isActive());
    }

    void dueTimer_wakesAheadAndWaitsOutTheLead()
    {
        // Woken within its lead, the due timer waits until the change is due and makes it;
        // woken earlier, it only arms again for what is left.
        Show s(dueTitles);
        s.start();
        s.w.fAutoDue(); // First
        s.advance(1500); // woken early, at 2.5 s
        s.w.fAutoDue();
        QCOMPARE(s.line1(), QStringLiteral("First"));
        QCOMPARE(s.w.tmrDue->interval(), 501 - 2);
        s.advance(500); // 3.000 s: woken 1 ms ahead of the title's end
        QElapsedTimer waited;
        waited.start();
        s.w.fAutoDue(); // this clock does not move: the wait gives up after its bound
        QVERIFY(waited.nsecsElapsed() >= winMain::gAutoDueLeadNs);
        QCOMPARE(s.line1(), QStringLiteral("First"));
        s.advance(1);
        s.w.fAutoDue();
        QCOMPARE(s.line1(), QString());
        s.w.fAutoAcce(); // a speed change arms for the new speed
        QCOMPARE(s.w.tmrDue->interval(),
                 int((qint64(499) * 1000000 * 100 + 100) / 101 / 1000000 - 2));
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
