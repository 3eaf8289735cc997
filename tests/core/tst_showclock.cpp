/*
 * Checks the show clock and the row stepping that follows it, with real time moved by hand so that
 * each expected position can be worked out exactly. FakeTime holds a nanosecond counter and hands
 * ShowClock a function that reads it; Rig moves that counter and then ticks the clock. Player adds
 * a title list and a current row, and feeds the position after each tick to jumpBackRow and
 * stepPlayback. The tests of the clock use Rig or a bare ShowClock, while the stepping tests use
 * Player or call stepPlayback and nextChangeMs directly with chosen positions.
 */
#include "PlaybackStep.h"
#include "ShowClock.h"
#include "TimeCode.h"

#include <QTest>
#include <memory>

namespace {

// The 64-bit type matters: 70680 * msNs is about 7.1e10, which would overflow a 32-bit int.
constexpr qint64 msNs = 1000000;

// Real time that only moves when the test says so.
struct FakeTime
{
    // Shared, so that the function given to the clock and this struct see the same counter. It
    // starts at 5 s rather than 0, so a clock that took the raw reading for its position, instead
    // of the difference between readings, would fail.
    std::shared_ptr<qint64> ns = std::make_shared<qint64>(Q_INT64_C(5000000000));
    ShowClock::MonotonicClock clock() const
    {
        // The lambda captures a copy of the pointer and not "this", so the counter lives on when
        // the FakeTime is gone. Tests that write ShowClock clock(FakeTime().clock()) depend on it,
        // as that FakeTime dies at the end of the statement.
        auto p = ns;
        return [p] { return *p; };
    }
    void advanceMs(double ms) { *ns += qint64(ms * msNs); }
    void advanceNs(qint64 n) { *ns += n; }
};

// A running clock at `startMs` with its ticks driven by the fake time.
struct Rig
{
    // Must stay declared before clock: members are initialised in declaration order, and the
    // clock's initialiser calls time.clock().
    FakeTime time;
    ShowClock clock {time.clock()};
    explicit Rig(qint64 startMs = 0)
    {
        // No fake time passes between setting the position and starting, so the first default tick
        // lands exactly on startMs + 100.
        clock.setMs(startMs);
        clock.start();
    }
    ShowClock::Tick tick(double realMs = 100)
    {
        // Time moves first, then the clock reads it; the other way round each tick would report
        // the interval of the one before.
        time.advanceMs(realMs);
        return clock.tick();
    }
};

// One tick of the app's fAutoClok: clock, jump back, then the stepping decision.
struct Player
{
    // The clock starts at startMs and the row at 1, the first title, whatever startMs is. The row
    // is kept here between ticks because stepPlayback takes it as an argument and returns the new
    // one.
    Rig rig;
    TitleTimesList times;
    int rows = 1;
    bool playing = true;
    Player(std::vector<TitleTimesList::Interval> titles, qint64 startMs)
        : rig(startMs), times(TitleTimesList::fromTitles(titles))
    {
    }
    PlaybackStep tick(double realMs = 100)
    {
        // The jump back is settled before the step, because the step works from the row it is
        // given. With the clock going from 2100 to 1700, jumpBackRow first takes row 2 back to row
        // 1, and stepPlayback can then show title 1 again.
        const ShowClock::Tick t = rig.tick(realMs);
        if (t.jumpedBack)
            rows = jumpBackRow(times, rows, rig.clock.ms());
        const PlaybackStep step = stepPlayback(times, rows, rig.clock.ms());
        rows = step.rows;
        // Pausing the clock here means that further ticks add no time once playback has ended.
        if (step.ended) {
            playing = false;
            rig.clock.pause();
        }
        return step;
    }
};

} // namespace

// The class has no fields and each test builds its own clock, so no state passes from one test to
// the next and they may run in any order.
class tst_ShowClock : public QObject
{
    Q_OBJECT

private slots:
    void tick_advancesByScaledRealTime_data();
    void tick_advancesByScaledRealTime();
    void speed_buttonsStopAtBounds();
    void speedReadOut_data();
    void speedReadOut();
    void speedChange_appliesFromNextTick();
    void stall_clockStaysExact();
    void fractions_doNotDriftOverLongShow_data();
    void fractions_doNotDriftOverLongShow();
    void pause_noTimeAccrues();
    void setMs_whileRunning_countsFromNow();
    void jump_appliedOnceWithNextTick();
    void jump_ignoredWhilePaused();
    void jump_cancelled();
    void jump_secondPressReplacesFirst();
    void jump_amountsForEveryStep_data();
    void jump_amountsForEveryStep();
    void jumpReadOut_staysFor25Ticks();
    void jumpBack_pastStartStopsAtZero();
    void readOut_showsWholeSeconds();

    void step_showsAtTimeInAndBlanksAfterTimeOut();
    void step_catchesUpOverSeveralTitles();
    void step_titleBetweenTwoTicksIsNotShown();
    void step_contiguousTitlesNeedNoBlankTick();
    void step_endOfPlaybackTwoTicksAfterLastTitle();
    void jumpBack_intoPreviousTitleShowsItAgain();
    void jumpBack_intoGapKeepsCurrentTitle();
    void jumpBack_onlyOneTitleConsidered();
    void jumpForward_passesTitlesAtOnce();
    void start_firstTitleAtFirstTick();
    void nextChange_data();
    void nextChange();
    void realTimeUntil_followsTheSpeed_data();
    void realTimeUntil_followsTheSpeed();
};

// The speed is an offset in hundredths: the clock runs at (100 + acce) / 100 of real time, so acce
// 800 turns 100 ms into 900 ms. The late and early rows show that the measured interval counts,
// not a nominal 100 ms.
void tst_ShowClock::tick_advancesByScaledRealTime_data()
{
    QTest::addColumn<int>("acce");
    QTest::addColumn<double>("realMs");
    QTest::addColumn<qint64>("advancedNs");

    QTest::newRow("normal speed") << 0 << 100.0 << 100 * msNs;
    QTest::newRow("speed 1.05") << 5 << 100.0 << 105 * msNs;
    QTest::newRow("speed 0.50") << -50 << 100.0 << 50 * msNs;
    QTest::newRow("speed 9.00") << 800 << 100.0 << 900 * msNs;
    QTest::newRow("late tick at normal speed") << 0 << 137.5 << qint64(137.5 * msNs);
    QTest::newRow("late tick at 9.00") << 800 << 120.0 << 1080 * msNs;
    QTest::newRow("early tick") << 0 << 60.0 << 60 * msNs;
}

void tst_ShowClock::tick_advancesByScaledRealTime()
{
    QFETCH(int, acce);
    QFETCH(double, realMs);
    QFETCH(qint64, advancedNs);
    Rig rig(70680);
    rig.clock.setAcce(acce);
    // Both the advance reported by the tick and the absolute position are checked, from a start
    // other than zero, so that neither can be right by accident.
    const ShowClock::Tick t = rig.tick(realMs);
    QCOMPARE(t.advancedNs, advancedNs);
    QCOMPARE(rig.clock.ns(), 70680 * msNs + advancedNs);
}

void tst_ShowClock::speed_buttonsStopAtBounds()
{
    ShowClock clock(FakeTime().clock());
    // More presses than there are steps: 800 lead from 0 to the upper bound and 850 from there
    // down to -50. The surplus presses must change nothing, and setAcce is held to the same upper
    // bound.
    for (int i = 0; i < 1000; ++i)
        clock.faster();
    QCOMPARE(clock.acce(), 800);
    QCOMPARE(clock.speedReadOut(), QStringLiteral("9.00"));
    for (int i = 0; i < 1000; ++i)
        clock.slower();
    QCOMPARE(clock.acce(), -50);
    QCOMPARE(clock.speedReadOut(), QStringLiteral("0.50"));
    clock.setAcce(5000);
    QCOMPARE(clock.acce(), 800);
}

void tst_ShowClock::speedReadOut_data()
{
    QTest::addColumn<int>("acce");
    QTest::addColumn<QString>("text");
    // At normal speed the read-out is an empty string, not "1.00".
    QTest::newRow("normal speed is empty") << 0 << QString();
    QTest::newRow("one step up") << 1 << QStringLiteral("1.01");
    QTest::newRow("five up") << 5 << QStringLiteral("1.05");
    QTest::newRow("one step down") << -1 << QStringLiteral("0.99");
    QTest::newRow("slowest") << -50 << QStringLiteral("0.50");
    QTest::newRow("double") << 100 << QStringLiteral("2.00");
}

void tst_ShowClock::speedReadOut()
{
    QFETCH(int, acce);
    QFETCH(QString, text);
    ShowClock clock(FakeTime().clock());
    clock.setAcce(acce);
    QCOMPARE(clock.speedReadOut(), text);
}

void tst_ShowClock::speedChange_appliesFromNextTick()
{
    Rig rig(0);
    // The position adds up tick by tick: 100 at normal speed, then 105 at acce 5 gives 205, 104 at
    // acce 4 gives 309, and 100 at acce 0 gives 409. Time already counted is not scaled again when
    // the speed changes.
    rig.tick();
    for (int i = 0; i < 5; ++i)
        rig.clock.faster();
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(205));
    rig.clock.pause();
    rig.clock.slower(); // accepted while paused too
    QCOMPARE(rig.clock.acce(), 4);
    rig.clock.start();
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(309));
    rig.clock.setAcce(0);
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(409));
}

void tst_ShowClock::stall_clockStaysExact()
{
    Rig rig(0);
    // 49 ticks of 100 ms, one of 250 and 50 more of 100 make 4900 + 250 + 5000 = 10150 ms.
    // Counting ticks instead of measuring time would give 10000.
    for (int i = 0; i < 49; ++i)
        rig.tick();
    rig.tick(250); // the event loop was stalled for 150 ms
    for (int i = 0; i < 50; ++i)
        rig.tick();
    QCOMPARE(rig.clock.ns(), 10150 * msNs);

    Rig fast(0);
    fast.clock.setAcce(800);
    fast.tick(250);
    QCOMPARE(fast.clock.ms(), qint64(2250));
}

void tst_ShowClock::fractions_doNotDriftOverLongShow_data()
{
    QTest::addColumn<int>("acce");
    QTest::addColumn<qint64>("tickNs"); // real interval of each tick
    // These intervals do not scale to whole nanoseconds. At 1.01, 100000037 ns becomes
    // 101000037.37, and dropping the 0.37 at each of 72000 ticks would lose 26640 ns.
    QTest::newRow("odd interval at 1.01") << 1 << qint64(100000037);
    QTest::newRow("odd interval at 0.99") << -1 << qint64(99999989);
    QTest::newRow("odd interval at 1.37") << 37 << qint64(100000001);
    QTest::newRow("exact interval at 9.00") << 800 << qint64(100000000);
}

void tst_ShowClock::fractions_doNotDriftOverLongShow()
{
    QFETCH(int, acce);
    QFETCH(qint64, tickNs);
    Rig rig(0);
    rig.clock.setAcce(acce);
    const int ticks = 72000; // two hours of ticks
    for (int i = 0; i < ticks; ++i) {
        rig.time.advanceNs(tickNs);
        rig.clock.tick();
    }
    // Scaled once over the whole show, multiplying before dividing, so that at most one fraction
    // is dropped. The largest product, 7.2e12 * 900, still fits in 64 bits.
    const qint64 realNs = tickNs * ticks;
    // Exact to the nanosecond: the scaled remainder is carried from tick to tick.
    QCOMPARE(rig.clock.ns(), realNs * (100 + acce) / 100);
}

void tst_ShowClock::pause_noTimeAccrues()
{
    Rig rig(1000);
    rig.tick();
    rig.time.advanceMs(40); // paused 40 ms after a tick
    // Pausing first counts the 40 ms since the last tick: 1000 + 100 + 40 = 1140.
    rig.clock.pause();
    QCOMPARE(rig.clock.ms(), qint64(1140));
    QVERIFY(!rig.clock.isRunning());
    rig.time.advanceMs(60000); // a minute of pause
    QCOMPARE(rig.clock.ms(), qint64(1140));
    rig.clock.tick(); // a tick that arrives while paused adds nothing
    QCOMPARE(rig.clock.ms(), qint64(1140));
    // Starting takes a new reference reading. Without it the next tick would add the minute of
    // pause as well, instead of ending at 1240.
    rig.clock.start();
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(1240));
}

void tst_ShowClock::setMs_whileRunning_countsFromNow()
{
    Rig rig(0);
    rig.tick();
    rig.time.advanceMs(70); // a grid click 70 ms after a tick
    // Setting the position drops the 70 ms not yet counted, so the next tick gives 5100 and not
    // 5170.
    rig.clock.setMs(5000);
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(5100));
}

void tst_ShowClock::jump_appliedOnceWithNextTick()
{
    Rig rig(1000);
    rig.clock.jumpForward();
    // The jump step is 0.2 s until setJumpBase changes it. The press only records the jump; the
    // tick adds it to the elapsed time, 1000 + 100 + 200 = 1300, and clears it, so the following
    // tick adds 100 alone.
    QCOMPARE(rig.clock.pendingJump(), 200);
    const ShowClock::Tick t = rig.tick();
    QCOMPARE(t.jump, 200);
    QVERIFY(!t.jumpedBack);
    QCOMPARE(rig.clock.ms(), qint64(1300));
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(1400));

    rig.clock.jumpBackward();
    const ShowClock::Tick back = rig.tick();
    QCOMPARE(back.jump, -200);
    QVERIFY(back.jumpedBack);
    QCOMPARE(rig.clock.ms(), qint64(1300));
}

void tst_ShowClock::jump_cancelled()
{
    Rig rig(1000);
    rig.clock.jumpForward();
    // A cancelled jump leaves no trace: the position moves by the tick alone and the read-out
    // stays empty.
    rig.clock.cancelJump();
    QCOMPARE(rig.clock.pendingJump(), 0);
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(1100));
    QCOMPARE(rig.clock.jumpReadOut(), QString());
}

void tst_ShowClock::jump_ignoredWhilePaused()
{
    // Built without Rig, whose constructor starts the clock. A press before the start is dropped,
    // not kept for later, so the first tick gives 1100.
    FakeTime time;
    ShowClock clock(time.clock());
    clock.setMs(1000);
    clock.jumpForward();
    clock.jumpBackward();
    QCOMPARE(clock.pendingJump(), 0);
    clock.start();
    time.advanceMs(100);
    clock.tick();
    QCOMPARE(clock.ms(), qint64(1100));
    QCOMPARE(clock.jumpReadOut(), QString());
}

void tst_ShowClock::jump_secondPressReplacesFirst()
{
    Rig rig(1000);
    rig.clock.setJumpBase(0.5);
    // Two presses before a tick do not add up: 1000 + 100 + 500 = 1600, not 2100. A press the
    // other way replaces the first instead of cancelling it out, so 1600 + 100 - 500 = 1200.
    rig.clock.jumpForward();
    rig.clock.jumpForward();
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(1600));
    rig.clock.jumpForward();
    rig.clock.jumpBackward();
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(1200));
}

void tst_ShowClock::jump_amountsForEveryStep_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<int>("jump");
    // The jump step comes from a spin box in steps of 0.1; each must give whole
    // tenths of a second, not one millisecond less.
    for (int tenths = 1; tenths <= 10; ++tenths) {
        // Ten additions of 0.1 give 0.9999999999999999 in a double, which would become 999 ms if
        // the product were cut off instead of rounded.
        double base = 0;
        for (int k = 0; k < tenths; ++k)
            base += 0.1; // the way repeated spin box steps add up
        QTest::addRow("%d tenths summed", tenths) << base << tenths * 100;
        QTest::addRow("%d tenths", tenths) << tenths / 10.0 << tenths * 100;
    }
}

void tst_ShowClock::jump_amountsForEveryStep()
{
    QFETCH(double, base);
    QFETCH(int, jump);
    Rig rig(0);
    rig.clock.setJumpBase(base);
    rig.clock.jumpForward();
    QCOMPARE(rig.clock.pendingJump(), jump);
    // The backward press replaces the pending forward one, so this checks that the amount is
    // rounded alike in both directions.
    rig.clock.jumpBackward();
    QCOMPARE(rig.clock.pendingJump(), -jump);
}

void tst_ShowClock::jumpReadOut_staysFor25Ticks()
{
    Rig rig(5000);
    rig.clock.jumpForward();
    // The tick that applies the jump sets the count to 25 and already shows the text. It then
    // stays for 25 more ticks and is gone at the 26th.
    rig.tick();
    QCOMPARE(rig.clock.jumpReadOut(), QStringLiteral("+0.2"));
    for (int i = 1; i <= 25; ++i) {
        rig.tick();
        QCOMPARE(rig.clock.jumpReadOut(), QStringLiteral("+0.2"));
    }
    rig.tick(); // the 26th tick after the jump
    QCOMPARE(rig.clock.jumpReadOut(), QString());

    rig.clock.setJumpBase(1.0);
    rig.clock.jumpBackward();
    rig.tick();
    QCOMPARE(rig.clock.jumpReadOut(), QStringLiteral("-1.0"));
    QCOMPARE(rig.clock.jumpShowLeft(), 25);
    // Part of the count is used up first, so the 25 found below can only come from the new jump.
    for (int i = 0; i < 10; ++i)
        rig.tick();
    rig.clock.jumpForward(); // a new jump starts the count again
    rig.tick();
    QCOMPARE(rig.clock.jumpReadOut(), QStringLiteral("+1.0"));
    QCOMPARE(rig.clock.jumpShowLeft(), 25);
}

void tst_ShowClock::jumpBack_pastStartStopsAtZero()
{
    Rig rig(100);
    rig.clock.setJumpBase(1.0);
    rig.clock.jumpBackward();
    // 100 + 100 - 1000 would be -800, and the clock stops at 0. The missing 800 ms are not owed:
    // the next tick gives 100.
    rig.tick();
    QCOMPARE(rig.clock.ns(), qint64(0));
    rig.tick();
    QCOMPARE(rig.clock.ms(), qint64(100));
}

void tst_ShowClock::readOut_showsWholeSeconds()
{
    // 70.68 s reads 00:01:10, as the fraction is cut off and not rounded. Four ticks later the
    // position is 71080 ms and the second changes.
    Rig rig(70680);
    QCOMPARE(rig.clock.readOut(), QStringLiteral("00:01:10"));
    for (int i = 0; i < 4; ++i)
        rig.tick();
    QCOMPARE(rig.clock.readOut(), QStringLiteral("00:01:11"));
}

void tst_ShowClock::step_showsAtTimeInAndBlanksAfterTimeOut()
{
    // Rows count from 1, and one end row follows the titles, so two titles give 3. Both bounds of
    // a title belong to it: 999 is too early, 1000 and 2000 show it, 2001 blanks it.
    const TitleTimesList times = TitleTimesList::fromTitles({{1000, 2000}, {3000, 4000}});
    QCOMPARE(times.rowsMaxi(), 3);

    PlaybackStep s = stepPlayback(times, 1, 999);
    QCOMPARE(s.rows, 1);
    QCOMPARE(s.showRow, -1);
    QVERIFY(!s.blank);

    s = stepPlayback(times, 1, 1000);
    QCOMPARE(s.showRow, 1);
    s = stepPlayback(times, 1, 2000); // the time out itself still shows
    QCOMPARE(s.showRow, 1);
    QVERIFY(!s.blank);

    s = stepPlayback(times, 1, 2001);
    QVERIFY(s.blank);
    QCOMPARE(s.passed, 1);
    QCOMPARE(s.rows, 2);
    QCOMPARE(s.showRow, -1); // the gap before title 2
}

void tst_ShowClock::step_catchesUpOverSeveralTitles()
{
    const TitleTimesList times = TitleTimesList::fromTitles(
        {{1000, 2000}, {2100, 2200}, {2300, 2400}, {2500, 5000}, {6000, 7000}});
    // One step passes as many titles as needed: at 2600 the time outs 2000, 2200 and 2400 are
    // behind, so passed is 3, and row 4 is shown in the same step because its time in was 2500.
    const PlaybackStep s = stepPlayback(times, 1, 2600);
    QVERIFY(s.blank);
    QCOMPARE(s.passed, 3);
    QCOMPARE(s.rows, 4);
    QCOMPARE(s.showRow, 4);

    // Falling into a gap after the catch-up shows nothing.
    const PlaybackStep gap = stepPlayback(times, 1, 5500);
    QCOMPARE(gap.rows, 5);
    QCOMPARE(gap.showRow, -1);
}

void tst_ShowClock::step_titleBetweenTwoTicksIsNotShown()
{
    // Title 2, from 1320 to 1370, fits wholly between the ticks at 1300 and 1400. It is passed
    // without ever being a row to show, yet that step still reports a blank.
    Player p({{1000, 1250}, {1320, 1370}, {1500, 3000}}, 1000);
    QCOMPARE(p.tick().showRow, 1); // 1100
    QCOMPARE(p.tick().showRow, 1); // 1200
    PlaybackStep s = p.tick(); // 1300: title 1 is over, title 2 not yet in
    QVERIFY(s.blank);
    QCOMPARE(s.showRow, -1);
    s = p.tick(); // 1400: title 2 came and went between the ticks
    QVERIFY(s.blank);
    QCOMPARE(s.rows, 3);
    QCOMPARE(s.showRow, -1);
    QCOMPARE(p.tick().showRow, 3); // 1500
}

void tst_ShowClock::step_contiguousTitlesNeedNoBlankTick()
{
    Player p({{1000, 1150}, {1150, 3000}}, 1000);
    QCOMPARE(p.tick().showRow, 1); // 1100
    // A single step reports both the blank for title 1 and row 2 to show, so no tick goes by with
    // an empty display between titles that touch.
    const PlaybackStep s = p.tick(); // 1200
    QVERIFY(s.blank);
    QCOMPARE(s.showRow, 2);
}

void tst_ShowClock::step_endOfPlaybackTwoTicksAfterLastTitle()
{
    // With one title the end row is 2. The steps run: title passed, row 2; end row passed, row 3;
    // then ended, with the row back at 2. Only that last step makes Player pause the clock.
    Player p({{1000, 1150}}, 1000);
    QCOMPARE(p.tick().showRow, 1); // 1100
    PlaybackStep s = p.tick(); // 1200: the last title's time out has passed
    QVERIFY(s.blank);
    QCOMPARE(s.rows, 2); // the end row
    QVERIFY(!s.ended);
    s = p.tick(); // the end row reads as zero and is passed
    QVERIFY(s.blank);
    QCOMPARE(s.rows, 3);
    QVERIFY(!s.ended);
    s = p.tick();
    QVERIFY(s.ended);
    QCOMPARE(s.rows, 2);
    QVERIFY(!p.playing);
    QVERIFY(!p.rig.clock.isRunning());
}

void tst_ShowClock::jumpBack_intoPreviousTitleShowsItAgain()
{
    Player p({{1000, 2000}, {2100, 4000}}, 1000);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(p.tick().showRow, 1); // up to 2000
    // The jump starts from 2100 and the tick adds its own 100 ms: 2100 + 100 - 500 = 1700, inside
    // title 1, so the row goes back from 2 to 1.
    QCOMPARE(p.tick().showRow, 2); // 2100
    p.rig.clock.setJumpBase(0.5);
    p.rig.clock.jumpBackward();
    const PlaybackStep s = p.tick(); // 1700
    QCOMPARE(p.rig.clock.ms(), qint64(1700));
    QCOMPARE(s.rows, 1);
    QCOMPARE(s.showRow, 1);
}

void tst_ShowClock::jumpBack_intoGapKeepsCurrentTitle()
{
    Player p({{1000, 2000}, {2500, 4000}}, 1000);
    // 16 ticks lead from 1000 to 2600, and the jump gives 2600 + 100 - 500 = 2200. Title 1 ended
    // at 2000, so there is no earlier title to return to and the row stays at 2.
    for (int i = 0; i < 16; ++i)
        p.tick(); // up to 2600
    QCOMPARE(p.rows, 2);
    p.rig.clock.setJumpBase(0.5);
    p.rig.clock.jumpBackward();
    PlaybackStep s = p.tick(); // 2200, in the gap before title 2
    QCOMPARE(s.rows, 2);
    QCOMPARE(s.showRow, -1);
    QVERIFY(!s.blank); // title 2 stays on the display
    QCOMPARE(p.tick().showRow, -1); // 2300
    QCOMPARE(p.tick().showRow, -1); // 2400
    QCOMPARE(p.tick().showRow, 2); // 2500
}

void tst_ShowClock::jumpBack_onlyOneTitleConsidered()
{
    Player p({{1000, 3000}, {3100, 3200}, {3300, 5000}}, 1000);
    // 24 ticks lead to 3400, and the jump gives 3400 + 100 - 1000 = 2500. Only the title just
    // before row 3 is tried, and 3100 to 3200 does not hold 2500, so the row stays at 3 and
    // nothing is shown until its time in comes round again.
    for (int i = 0; i < 24; ++i)
        p.tick(); // up to 3400
    QCOMPARE(p.rows, 3);
    p.rig.clock.setJumpBase(1.0);
    p.rig.clock.jumpBackward();
    const PlaybackStep s = p.tick(); // 2500: inside title 1, two titles back
    QCOMPARE(s.rows, 3);
    QCOMPARE(s.showRow, -1);
}

void tst_ShowClock::jumpForward_passesTitlesAtOnce()
{
    Player p({{1000, 1500}, {1600, 1700}, {1800, 1900}, {2000, 9000}}, 1000);
    QCOMPARE(p.tick().showRow, 1);
    p.rig.clock.setJumpBase(1.0);
    // The clock goes from 1100 to 1100 + 100 + 1000 = 2200. Titles 1 to 3 are passed in one step
    // and title 4, in since 2000, shows without a further tick.
    p.rig.clock.jumpForward();
    const PlaybackStep s = p.tick(); // 2200
    QVERIFY(s.blank);
    QCOMPARE(s.passed, 3);
    QCOMPARE(s.rows, 4);
    QCOMPARE(s.showRow, 4);
}

void tst_ShowClock::start_firstTitleAtFirstTick()
{
    const QString timeIn = QStringLiteral("00:01:10,680");
    // The clock starts exactly at the time in, 70680 ms, and the first tick at 70780 is well
    // before the time out at 72477.
    Player p({{timeCodeToMs(timeIn), timeCodeToMs(QStringLiteral("00:01:12,477"))}},
             timeCodeToMs(timeIn));
    QCOMPARE(p.rig.clock.readOut(), QStringLiteral("00:01:10"));
    const PlaybackStep s = p.tick();
    QCOMPARE(s.showRow, 1);
    QCOMPARE(p.rig.clock.ms(), qint64(70780));
}

void tst_ShowClock::nextChange_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qint64>("due");

    // Titles 1: 1.0-3.0 s, 2: 3.5-5.0 s; row 3 is the end row.
    QTest::newRow("before the time in") << 1 << qint64(500) << false << qint64(1000);
    // A change already overdue is due at the present clock, not at the time in that has gone by.
    // For a title on display it is 3001 and not 3000, as a title still shows at its time out. The
    // value -1 means that no time can be given, as for the start and end rows.
    QTest::newRow("due, not yet shown: now") << 1 << qint64(1200) << false << qint64(1200);
    QTest::newRow("shown: just past its time out") << 1 << qint64(1200) << true << qint64(3001);
    QTest::newRow("in the gap, the next title's time in")
        << 2 << qint64(3100) << false << qint64(3500);
    QTest::newRow("the end row takes its ticks") << 3 << qint64(6000) << false << qint64(-1);
    QTest::newRow("the start row") << 0 << qint64(0) << false << qint64(-1);
}

void tst_ShowClock::nextChange()
{
    QFETCH(int, rows);
    QFETCH(qint64, clock);
    QFETCH(bool, shown);
    QFETCH(qint64, due);
    const TitleTimesList times = TitleTimesList::fromTitles({{1000, 3000}, {3500, 5000}});
    QCOMPARE(nextChangeMs(times, rows, clock, shown), due);
}

void tst_ShowClock::realTimeUntil_followsTheSpeed_data()
{
    QTest::addColumn<int>("acce");
    QTest::addColumn<qint64>("realNs");

    // 1.5 s of show time ahead.
    QTest::newRow("1.00") << 0 << qint64(1500000000);
    QTest::newRow("2.00") << 100 << qint64(750000000);
    QTest::newRow("0.50") << -50 << qint64(3000000000);
    // Rounding up keeps a wait from ending too early: 1456310679 ns at 1.03 would cover only
    // 1499999999.37 ns of show time, just short of the target.
    QTest::newRow("1.03, rounded up") << 3 << qint64(1456310680); // 1.5e9 / 1.03 = ...679.6
}

void tst_ShowClock::realTimeUntil_followsTheSpeed()
{
    QFETCH(int, acce);
    QFETCH(qint64, realNs);
    Rig rig(1000);
    rig.clock.setAcce(acce);
    // Rig has already started the clock, so it is paused to test the -1. No fake time passes
    // before the restart, so the whole 1.5 s is still ahead.
    rig.clock.pause();
    QCOMPARE(rig.clock.realNsUntil(2500), qint64(-1)); // paused: never
    rig.clock.start();
    QCOMPARE(rig.clock.realNsUntil(2500), realNs);
    QCOMPARE(rig.clock.realNsUntil(900), qint64(0)); // there already
    // Real time passing counts: after half of it, the other half is left.
    rig.time.advanceNs(realNs / 2);
    // The clock has not been ticked since time moved, so realNsUntil itself must take the
    // uncounted time into account. The tolerance of 1 ns covers the rounding and the halving of an
    // odd number.
    QVERIFY(qAbs(rig.clock.realNsUntil(2500) - (realNs - realNs / 2)) <= 1);
    // Counts the elapsed time without a tick: half the wait is 750 ms of show time at each of the
    // speeds.
    rig.clock.update();
    QVERIFY(qAbs(rig.clock.ms() - (1000 + 750)) <= 1);
    // Adds exactly what the first half left over, so that the two parts make up realNs even when
    // it is odd, and the target is reached in full.
    rig.time.advanceNs(realNs - realNs / 2);
    QCOMPARE(rig.clock.realNsUntil(2500), qint64(0));
}

// No application object is created and no event loop runs; the tests need neither, as they call
// tick() themselves.
QTEST_APPLESS_MAIN(tst_ShowClock)
#include "tst_showclock.moc"
