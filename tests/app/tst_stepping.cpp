// Stepping through a small show with the keys: title and blank in turn, the marks of the
// coming row in the grid, hiding the display, and the reset.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Both loaders put titles.at(k - 1) into grid row k, because row 0 stays the empty start row. The
// row numbers in the expected marks, such as "n2", count on this order and on there being three
// titles.
const QStringList titles = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};

// Fills the grid as the text reader does and prepares manual stepping.
void loadTextShow(winMain &w)
{
    // The timer is stopped first, so that none of its timeouts can change the window between two
    // key presses of a test.
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gFile = QStringLiteral("show.txt");
    w.gSrtx = false;
    w.gAuto = false;
    w.gManu = true;
    w.gWork = true;
    w.gGridNext = 0;
    w.fGridShow(false);
    w.fGridZero();
    for (int k = 1; k <= titles.size(); ++k) {
        // Inserting at k keeps the start row above the titles and pushes what stands below further
        // down. The mark "n4" expected after the third title shows that a row remains behind them.
        w.griText->insertRow(k);
        w.fGridItemSetx(QString(), k, 0);
        w.fGridItemSetx(QString(), k, 1);
        w.fGridItemSetx(QString(), k, 2);
        w.fGridItemSetx(titles.at(k - 1), k, 3);
        for (int c = 4; c <= 6; ++c)
            w.fGridItemSetx(QString(), k, c);
    }
    // This is the index of the last row and not a count, which is why seen() loops up to and
    // including it.
    w.gRowsMaxi = w.griText->rowCount() - 1;
    w.objRowsNumb.valu = 1;
    w.fGridInit();
    w.fGridShow(true);
    // Comes last, when the rows, gRowsMaxi and the current title number are in place.
    w.fManuInit();
}

// A SubRip show of the same three titles, prepared for playback (paused).
void loadSubRipShow(winMain &w)
{
    // Start and end times alternate, so title k starts at index 2k - 2 and ends at 2k - 1. For k =
    // 2 these are indexes 2 and 3: 00:01:15,250 to 00:01:17,000.
    static const QStringList times = {
        QStringLiteral("00:01:10,680"), QStringLiteral("00:01:12,000"),
        QStringLiteral("00:01:15,250"), QStringLiteral("00:01:17,000"),
        QStringLiteral("00:01:20,000"), QStringLiteral("00:01:21,500")};
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gFile = QStringLiteral("show.srt");
    // The two flags are the reverse of those in loadTextShow: timed titles on, manual stepping
    // off. They decide that Space plays and pauses here instead of stepping.
    w.gSrtx = true;
    w.gManu = false;
    w.gWork = true;
    w.gGridNext = 0;
    w.fGridShow(false);
    w.fGridZero();
    for (int k = 1; k <= titles.size(); ++k) {
        w.griText->insertRow(k);
        w.fGridItemSetx(QString(), k, 0);
        w.fGridItemSetx(times.at(2 * k - 2), k, 1);
        w.fGridItemSetx(times.at(2 * k - 1), k, 2);
        w.fGridItemSetx(titles.at(k - 1), k, 3);
        for (int c = 4; c <= 6; ++c)
            w.fGridItemSetx(QString(), k, c);
    }
    w.gRowsMaxi = w.griText->rowCount() - 1;
    w.objRowsNumb.valu = 1;
    w.fGridInit();
    w.fGridShow(true);
    w.fAutoInit();
}

bool isGradient(const winMain &w, int row)
{
    // item() gives null for a cell that has no item, so the pointer is tested before its
    // background is read. Column 3 holds the title text and is the one that carries the marks.
    const QTableWidgetItem *item = w.griText->item(row, 3);
    return item && item->background().style() == Qt::LinearGradientPattern;
}

// What the audience and the operator see: the title on the display ("-" blank, "h:" in
// front while the display is hidden) and, on a blank, the marked row ("n2" next mark on
// row 2, "p1" previous mark on row 1).
QString seen(const winMain &w)
{
    // isHidden() tells whether the frame itself was hidden. Testing for "not visible" would also
    // be true when merely its window is not on screen.
    QString s = w.fraRows->isHidden() ? QStringLiteral("h:") : QString();
    // With a title on the display the answer ends here, so a test that expects "Two" says nothing
    // about the marks in the grid.
    if (!w.objRow1.text.isEmpty())
        return s + w.objRow1.text;
    s += QLatin1Char('-');
    // The loop does not stop at the first mark: a leftover one would be added too, giving for
    // example "-p1n3", and the comparison would fail.
    for (int r = 0; r <= w.gRowsMaxi; ++r) {
        if (!isGradient(w, r))
            continue;
        // The cast holds because isGradient has let nothing but linear gradients through to this
        // point.
        const QLinearGradient *g =
            static_cast<const QLinearGradient *>(w.griText->item(r, 3)->background().gradient());
        // The next mark has its colour at the top, the previous mark at the bottom.
        const bool next = g->stops().first().second == QColor(w.gGridSele);
        s += (next ? QStringLiteral("n%1") : QStringLiteral("p%1")).arg(r);
    }
    return s;
}

void press(winMain &w, const QString &token)
{
    // The keypad sends digits with NumLock on and navigation keys with it off, both with
    // KeypadModifier, so each of its keys is listed in both forms.
    static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> keys = {
        {QStringLiteral("Down"), {Qt::Key_Down, Qt::NoModifier}},
        {QStringLiteral("Up"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier}},
        {QStringLiteral("X"), {Qt::Key_X, Qt::NoModifier}},
        {QStringLiteral("KP2"), {Qt::Key_2, Qt::KeypadModifier}},
        {QStringLiteral("KP8"), {Qt::Key_8, Qt::KeypadModifier}},
        {QStringLiteral("KP0"), {Qt::Key_0, Qt::KeypadModifier}},
        {QStringLiteral("KP."), {Qt::Key_Period, Qt::KeypadModifier}},
        {QStringLiteral("KP_Down"), {Qt::Key_Down, Qt::KeypadModifier}},
        {QStringLiteral("KP_Up"), {Qt::Key_Up, Qt::KeypadModifier}},
        {QStringLiteral("KP_Insert"), {Qt::Key_Insert, Qt::KeypadModifier}},
        {QStringLiteral("KP_Delete"), {Qt::Key_Delete, Qt::KeypadModifier}},
        {QStringLiteral("AltDown"), {Qt::Key_Down, Qt::AltModifier}},
        {QStringLiteral("ShiftDown"), {Qt::Key_Down, Qt::ShiftModifier}},
    };
    if (token.startsWith(QLatin1String("pick"))) {
        // A row picked in the grid directly (a click, go to or find).
        w.griText->setCurrentCell(token.mid(4).toInt(), 3);
        return;
    }
    // A failed check leaves this helper alone, not the calling test, but the test still counts as
    // failed. Without it a misspelt token would send key 0 unnoticed.
    QVERIFY2(keys.contains(token), qPrintable(token));
    const auto k = keys.value(token);
    QKeyEvent e(QEvent::KeyPress, k.first, k.second);
    // sendEvent delivers at once and does not take the event over, so the event can live on the
    // stack and the caller can look at the result right after press().
    QApplication::sendEvent(&w, &e);
}

} // namespace

class tst_Stepping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sequences_data();
    void sequences();
    void subRipStepsSetTheShowClock();
    void keysReachStepsFromTheControlBar();
    void resetAnswered_data();
    void resetAnswered();
    void resetBeforeANewFile_placesTheDisplayAndLetsTheChooserGo();

private:
    // The folder is removed when the test object is destroyed, which is after the windows of the
    // test functions are gone.
    QTemporaryDir home;
};

void tst_Stepping::initTestCase()
{
    QVERIFY(home.isValid());
    // Set before the first winMain is built, so that whatever looks up HOME finds the temporary
    // folder and not the user's own.
    qputenv("HOME", home.path().toLocal8Bit());
    kivraInitResources();
}

void tst_Stepping::sequences_data()
{
    // Presses and expected views are lists parted by single blanks, with one view for each press.
    // A title used here must therefore hold no blank itself.
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("expected"); // what is seen after each press

    QTest::newRow("next from the start") << "Down Down Down Down Down Down Down Down Down"
                                         << "One -n2 Two -n3 Three -n4 - - -";
    QTest::newRow("previous at the start does nothing") << "Up Up"
                                                        << "- -";
    // A blank reached backwards marks the title before: "p1" after Two, "p0" after One. Once the
    // start row is reached there is no mark, and further presses change nothing.
    QTest::newRow("previous from title 2 back to the start") << "Down Down Down Up Up Up Up Up"
                                                             << "One -n2 Two -p1 One -p0 - -";
    // The backward blank leaves the position on title 2, so Down uncovers Two again instead of
    // going on to Three.
    QTest::newRow("next after a backward blank brings the title back") << "Down Down Down Up Down"
                                                                       << "One -n2 Two -p1 Two";
    QTest::newRow("previous after a forward blank brings the title back")
        << "Down Down Down Down Up"
        << "One -n2 Two -n3 Two";
    // seen() gives "-" for an empty title as well as for a blank without marks. The second Up is
    // the first press here that shows a change, with the mark back on row 3.
    QTest::newRow("at the end next only toggles") << "Down Down Down Down Down Down Down Down Up Up"
                                                  << "One -n2 Two -n3 Three -n4 - - - -p3";
    QTest::newRow("Space steps with a text file") << "Space Space Space"
                                                  << "One -n2 Two";
    QTest::newRow("keypad with NumLock on") << "KP2 KP2 KP0 KP8 KP8"
                                            << "One -n2 Two -p1 One";
    QTest::newRow("keypad with NumLock off") << "KP_Down KP_Down KP_Insert KP_Up KP_Up"
                                             << "One -n2 Two -p1 One";
    QTest::newRow("other modifiers do not step") << "AltDown ShiftDown Down"
                                                 << "- - One";
    // Hiding and stepping are independent: the steps taken between the two X presses go on from
    // One, and the display comes back with Two already on it.
    QTest::newRow("hidden display keeps stepping") << "Down X Down Down X"
                                                   << "One h:One h:-n2 h:Two Two";
    QTest::newRow("keypad point and Delete hide and show") << "Down KP. KP. KP_Delete KP_Delete"
                                                           << "One h:One One h:One One";
    QTest::newRow("after a pick, next goes on from the picked title") << "Down pick3 Down Down"
                                                                      << "One Three -n4 -";
    // The pick shows Three at once although the display was blank. The first Up must not skip over
    // it, so it gives Three again, and the second Up blanks with the mark on row 2.
    QTest::newRow("after a pick on a forward blank, previous keeps the picked title")
        << "Down Down pick3 Up Up"
        << "One -n2 Three Three -p2";
    QTest::newRow("after a pick on a backward blank, next keeps the picked title")
        << "Down Down Down Up pick3 Down"
        << "One -n2 Two -p1 Three Three";
}

void tst_Stepping::sequences()
{
    QFETCH(QString, presses);
    QFETCH(QString, expected);

    winMain w;
    loadTextShow(w);
    QCOMPARE(w.griText->currentRow(), 0);
    // The width of the bar tells which layout was prepared: 376 for manual stepping, 778 after
    // loadSubRipShow.
    QCOMPARE(w.fraMenu->width(), 376);

    QStringList got;
    for (const QString &p : presses.split(QLatin1Char(' '))) {
        press(w, p);
        got << seen(w);
        // After a key, gRows and the grid's current row must name the same row. Picks are left
        // out, and so is a grid without a current row, which reports -1.
        if (!p.startsWith(QLatin1String("pick")) && w.griText->currentRow() >= 0)
            QCOMPARE(w.gRows, w.griText->currentRow());
    }
    // Compared as one string, so that a failure prints the whole course of the sequence and not
    // just the first wrong step.
    QCOMPARE(got.join(QLatin1Char(' ')), expected);
}

void tst_Stepping::subRipStepsSetTheShowClock()
{
    winMain w;
    loadSubRipShow(w);
    QCOMPARE(w.fraMenu->width(), 778);

    // No start rule: the first step blanks and marks title 1, the second shows it.
    press(w, QStringLiteral("Down"));
    QCOMPARE(seen(w), QStringLiteral("-n1"));
    press(w, QStringLiteral("Down"));
    QCOMPARE(seen(w), QStringLiteral("One"));
    QCOMPARE(w.labTime->text(), QStringLiteral("00:01:10"));
    // The clock takes the start time of the title in milliseconds: 00:01:10,680 is 70 * 1000 + 680
    // = 70680. The label above shows whole seconds and drops the 680.
    QCOMPARE(w.oShowClock.ms(), 70680);
    press(w, QStringLiteral("Down"));
    press(w, QStringLiteral("Down"));
    QCOMPARE(seen(w), QStringLiteral("Two"));
    QCOMPARE(w.oShowClock.ms(), 75250);
    // Back over the blank: title 1 again, and the clock with it.
    press(w, QStringLiteral("Up"));
    press(w, QStringLiteral("Up"));
    QCOMPARE(seen(w), QStringLiteral("One"));
    QCOMPARE(w.oShowClock.ms(), 70680);
    // Space and keypad 0 start and pause playback instead of stepping.
    press(w, QStringLiteral("Space"));
    QVERIFY(w.gPlay);
    press(w, QStringLiteral("KP0"));
    QVERIFY(!w.gPlay);
    QCOMPARE(seen(w), QStringLiteral("One"));
}

void tst_Stepping::keysReachStepsFromTheControlBar()
{
    winMain w;
    loadTextShow(w);
    // Keys pressed while the bar or the grid has the focus act as on the main window.
    QTest::keyClick(w.fraMenu, Qt::Key_Down);
    QCOMPARE(seen(w), QStringLiteral("One"));
    // The grid would use an arrow key for its own navigation. The blank with a mark on row 2 shows
    // that the key made one step of the show instead.
    QTest::keyClick(w.griText, Qt::Key_Down);
    QCOMPARE(seen(w), QStringLiteral("-n2"));
    QTest::keyClick(w.fraMenu, Qt::Key_X);
    QVERIFY(w.fraRows->isHidden());
    QTest::keyClick(w.fraMenu, Qt::Key_X);
    QVERIFY(!w.fraRows->isHidden());
    // The bar's buttons step too.
    w.butProjDown->click();
    // The two X presses before did not move the position: the blank before title 2 is still the
    // starting point.
    QCOMPARE(seen(w), QStringLiteral("Two"));
    w.butProjUpup->click();
    QCOMPARE(seen(w), QStringLiteral("-p1"));
    w.butRoll->click();
    QVERIFY(w.fraRows->isHidden());
}

void tst_Stepping::resetAnswered_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No changes nothing") << false;
    QTest::newRow("Yes blanks and goes back to the start") << true;
}

void tst_Stepping::resetAnswered()
{
    QFETCH(bool, yes);

    winMain w;
    loadTextShow(w);
    press(w, QStringLiteral("Down"));
    press(w, QStringLiteral("Down"));
    press(w, QStringLiteral("Down"));
    press(w, QStringLiteral("X"));
    // Five calls raise the speed by five steps of one percent, which the label shows as 1.05.
    for (int i = 0; i < 5; ++i)
        w.fAutoAcce();
    QCOMPARE(w.labPuls->text(), QStringLiteral("1.05"));
    // Written by hand, so that the reset has a time to set back to zero and "No" has one to leave
    // alone.
    w.labTime->setText(QStringLiteral("00:01:10"));
    QCOMPARE(seen(w), QStringLiteral("h:Two"));

    // Must be queued before the key is sent: the key opens a modal box that holds up this function
    // until it is answered. The timer fires in the box's own event loop and clicks there.
    QTimer::singleShot(0, this, [yes] {
        auto *box = qobject_cast<messSkin *>(QApplication::activeModalWidget());
        QVERIFY(box);
        (yes ? box->bY : box->bN)->click();
    });
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);

    if (!yes) {
        QCOMPARE(seen(w), QStringLiteral("h:Two"));
        QCOMPARE(w.griText->currentRow(), 2);
        QCOMPARE(w.labTime->text(), QStringLiteral("00:01:10"));
        return;
    }
    // No "h:" in front: the reset also brings the hidden display back.
    QCOMPARE(seen(w), QStringLiteral("-"));
    QCOMPARE(w.griText->currentRow(), 0);
    QCOMPARE(w.labTime->text(), QStringLiteral("00:00:00"));
    QCOMPARE(w.gAcce, 5); // the speed stays; only a new file resets it
    QCOMPARE(w.oShowClock.acce(), 5);
    QCOMPARE(w.labPuls->text(), QStringLiteral("1.05"));
    // Stepping starts again at title 1.
    press(w, QStringLiteral("Down"));
    QCOMPARE(seen(w), QStringLiteral("One"));

    // Called directly it needs no answer. Unlike the reset by key it also clears the speed.
    w.fClearAll(false);
    QCOMPARE(w.gAcce, 0);
    QCOMPARE(w.oShowClock.acce(), 0);
    QVERIFY(w.labPuls->text().isEmpty());
}

void tst_Stepping::resetBeforeANewFile_placesTheDisplayAndLetsTheChooserGo()
{
    winMain w;
    loadTextShow(w);
    // A frame that stands off its centre point (as a drag or a settings file can leave it)
    // goes back around the centre.
    const int hcen = w.objWind.widt / 2;
    const int vcen = w.objWind.heig / 2;
    w.fraRows->iX = 5;
    w.fraRows->iY = 5;
    w.fRowsFram();
    // The centre is set after fRowsFram has placed the frame at 5, 5, so frame and centre disagree
    // when fClearAll runs.
    w.gRowsHcen = hcen;
    w.gRowsVcen = vcen;
    w.fWindBackDial();
    QVERIFY(w.gWindDial);
    // A QPointer turns null when its object is destroyed, which is what the last check relies on.
    // The spy has to be connected before fClearAll, or the closing signal would be missed.
    QPointer<diaColoSkin> chooser = w.diaWind;
    QVERIFY(chooser);
    QSignalSpy closed(chooser.data(), &diaColoSkin::sClosed);

    w.fClearAll(false);
    // The left edge is kept at 1 or more. With a centre of 400 and a width of 900, 400 - 450 = -50
    // would become 1. The expected top edge has no such limit.
    QCOMPARE(w.fraRows->iX, qMax(1, hcen - w.fraRows->iW / 2));
    QCOMPARE(w.fraRows->iY, vcen - w.fraRows->iH / 2);
    QCOMPARE(w.fraRows->y(), w.fraRows->iY);
    QVERIFY(!w.gWindDial);
    QCOMPARE(closed.count(), 1);
    QTest::qWait(0);
    // Objects given to deleteLater wait for an event loop. This delivers the deletions still
    // pending, so that the pointer can be checked here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!chooser); // let go, not only hidden
}

QTEST_MAIN(tst_Stepping)
#include "tst_stepping.moc"
