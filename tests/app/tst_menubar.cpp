// The control bar's layouts and dragging, the start-up logo on the clock ticks, and the
// exit dialog.
#include "Kivra_diaButt.h"
#include "Kivra_diaSkin.h"
#include "Kivra_fadShow.h"
#include "Kivra_menuSkin.h"
#include "Kivra_resources.h"
#include "Kivra_winMain.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The tests that need the program's window build a fresh winMain and stop tmrClok at once, so
// fMenuClok runs only when a test calls it and the number of ticks is exact.
class tst_MenuBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void dragStaysOnScreen_data();
    void dragStaysOnScreen();
    void faderPaintsAndDeletesItself();
    void logoFadesAtFirstTickAndGoesAtThird();
    void logoGoneEarlyStaysGone();
    void exitDialogCloses_data();
    void exitDialogCloses();
    void exitConfirmQuits(); // last: a quit makes every later event loop return at once

private:
    QTemporaryDir home;
};

void tst_MenuBar::initTestCase()
{
    QVERIFY(home.isValid());
    // Must come before the first winMain: whatever is then looked up under HOME lands in an empty
    // directory instead of the tester's own files.
    qputenv("HOME", home.path().toLocal8Bit());
    kivraInitResources();
}

void tst_MenuBar::layout_data()
{
    QTest::addColumn<QList<int>>("modes"); // laid out in this order; the last one counts
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("clockX");
    QTest::addColumn<bool>("stepping");
    QTest::addColumn<bool>("playback");

    // The clock keeps 221 pixels to the bar's right end in each mode: 236 - 15, 376 - 155 and 778
    // - 557. The room a mode adds lies to the clock's left and moves it by the same amount, 140
    // for a text file and 542 for SubRip.
    QTest::newRow("no file") << QList<int> {0} << 236 << 15 << false << false;
    QTest::newRow("text file") << QList<int> {1} << 376 << 155 << true << false;
    QTest::newRow("SubRip file") << QList<int> {2} << 778 << 557 << true << true;
    // Rows with two modes check that nothing is left over from the first: after SubRip the
    // playback controls must go again and the bar must shrink from 778 to 376.
    QTest::newRow("text file after SubRip") << QList<int> {2, 1} << 376 << 155 << true << false;
    QTest::newRow("SubRip after text file") << QList<int> {1, 2} << 778 << 557 << true << true;
    QTest::newRow("back to no file") << QList<int> {2, 0} << 236 << 15 << false << false;
}

void tst_MenuBar::layout()
{
    QFETCH(QList<int>, modes);
    QFETCH(int, width);
    QFETCH(int, clockX);
    QFETCH(bool, stepping);
    QFETCH(bool, playback);

    winMain w;
    w.tmrClok->stop();
    for (int m : modes)
        w.fMenuAdapt(m);

    QCOMPARE(w.fraMenu->width(), width);
    QCOMPARE(w.fraMenu->iW, width);
    QCOMPARE(w.fraMenu->height(), 40);
    QCOMPARE(w.fraMenu->iX, (w.objWind.widt - width) / 2);
    QCOMPARE(w.fraMenu->x(), w.fraMenu->iX);
    // The built-in settings read at start-up put the bar at the bottom of the screen.
    QCOMPARE(w.fraMenu->y(), w.objWind.heig - 40);
    QCOMPARE(w.labClok->x(), clockX);
    // QRect::right() is x + width - 1, hence the + 1; the other 10 is the margin between the exit
    // button and the bar's end.
    QCOMPARE(w.butExit->geometry().right() + 1 + 10, width);

    // isVisibleTo asks whether the button would show if the bar did, which gives an answer
    // although this test never shows the window.
    QCOMPARE(w.butRoll->isVisibleTo(w.fraMenu), stepping);
    QCOMPARE(w.butProjDown->isVisibleTo(w.fraMenu), stepping);
    QCOMPARE(w.butProjPlay->isVisibleTo(w.fraMenu), playback);
    QCOMPARE(w.labJump->isVisibleTo(w.fraMenu), playback);
    QVERIFY(w.labClok->isVisibleTo(w.fraMenu));
    QVERIFY(w.butSett->isVisibleTo(w.fraMenu));
}

void tst_MenuBar::dragStaysOnScreen_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("expectedLeft"); // -1: the right bound
    QTest::addColumn<int>("expectedTop"); // -1: the lower bound, -2: unchanged

    QTest::newRow("far left and up stops at 1") << -5000 << -5000 << false << 1 << 1;
    QTest::newRow("far right and down stops at the edge") << 5000 << 5000 << false << -1 << -1;
    QTest::newRow("bound to the grid it stays") << -100 << -100 << true << -2 << -2;
}

void tst_MenuBar::dragStaysOnScreen()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(bool, linked);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedTop);

    winMain w;
    w.tmrClok->stop();
    menuSkin *bar = w.fraMenu;
    bar->bLink = linked;
    const QPoint start(bar->iX, bar->iY);
    QSignalSpy moved(bar, &menuSkin::sMoved);

    const QPointF at(400, 300);
    // Press and move carry the same local point (5, 5) and differ only in the global one, so the
    // bar can learn the distance from nothing else.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    // In a Qt move event button() is NoButton and the held button is found in buttons(), the
    // argument after it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), at + QPointF(dx, dy), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);

    // iX is the left edge, so at the right bound it is iPr less the bar's width; iPb less the
    // height does the same for the top. The linked row expects the start position kept.
    const int left = expectedLeft == -1   ? bar->iPr - bar->iW
                     : expectedLeft == -2 ? start.x()
                                          : expectedLeft;
    const int top = expectedTop == -1   ? bar->iPb - bar->iH
                    : expectedTop == -2 ? start.y()
                                        : expectedTop;
    QCOMPARE(bar->iX, left);
    QCOMPARE(bar->iY, top);
    QCOMPARE(bar->pos(), QPoint(left, top));
    QCOMPARE(moved.count(), linked ? 0 : 1);
}

void tst_MenuBar::faderPaintsAndDeletesItself()
{
    QWidget parent;
    parent.setStyleSheet(QStringLiteral("background-color:#000000;"));
    parent.resize(120, 80);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QPointer<FaderWidget> fader = new FaderWidget(&parent);
    QCOMPARE(fader->fadeDuration(), 2000);
    QCOMPARE(fader->size(), parent.size());
    QCOMPARE(fader->property("fadeColor").value<QColor>(), parent.palette().window().color());
    fader->start();

    // Opacities 0, 6, ..., 252: 43 paints, then it hides and closes.
    int paints = 0;
    // repaint() paints a visible widget before it returns, so each round counts one paint. 252 / 6
    // + 1 gives the 43; the limit of 100 ends the loop if the fader never hides.
    while (fader && fader->isVisible() && paints < 100) {
        fader->repaint();
        ++paints;
    }
    QCOMPARE(paints, 43);
    // Closing only schedules the deletion, so the object is still there until the deferred deletes
    // are sent by hand; no event loop runs here to do it.
    QVERIFY(fader);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fader.isNull());
}

void tst_MenuBar::logoFadesAtFirstTickAndGoesAtThird()
{
    winMain w;
    w.tmrClok->stop();
    QVERIFY(w.gLogo);
    QVERIFY(w.labLogo->isVisibleTo(w.winWind));
    QCOMPARE(w.labLogo->pos(), QPoint((w.objWind.widt - w.labLogo->width()) / 2,
                                      (w.objWind.heig - w.labLogo->height()) / 2));
    QVERIFY(w.faderWidget.isNull());

    w.fMenuClok();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                .match(w.labClok->text())
                .hasMatch());
    QVERIFY(!w.faderWidget.isNull());
    QCOMPARE(w.faderWidget->parentWidget(), w.labLogo);
    QVERIFY(w.gLogo);

    w.fMenuClok();
    QVERIFY(w.gLogo);
    QVERIFY(w.labLogo->isVisibleTo(w.winWind));

    w.fMenuClok();
    QVERIFY(!w.gLogo);
    QVERIFY(!w.labLogo->isVisibleTo(w.winWind));
    // The unfinished fade goes with the logo instead of ticking on unseen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.faderWidget.isNull());

    // iP goes on counting after the logo has gone, and this further tick must not bring the logo
    // back.
    w.fMenuClok();
    QCOMPARE(w.iP, 4);
    QVERIFY(!w.labLogo->isVisibleTo(w.winWind));
}

void tst_MenuBar::logoGoneEarlyStaysGone()
{
    // The operator opens the file chooser or the settings before the first tick.
    winMain w;
    w.tmrClok->stop();
    w.fWindLogoHide();
    QVERIFY(!w.gLogo);
    QVERIFY(!w.labLogo->isVisibleTo(w.winWind));
    // Four ticks pass both the first, which would start the fade, and the third, which would hide
    // the logo; with gLogo false neither may make a fader.
    for (int tick = 1; tick <= 4; ++tick) {
        w.fMenuClok();
        QVERIFY(w.faderWidget.isNull());
        QVERIFY(!w.labLogo->isVisibleTo(w.winWind));
    }
}

void tst_MenuBar::exitDialogCloses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("fileOption");

    QTest::newRow("cancel, no file") << QString() << "cancel" << false;
    QTest::newRow("Escape, no file") << QString() << "escape" << false;
    QTest::newRow("Ctrl+Q again, no file") << QString() << "ctrlq" << false;
    QTest::newRow("cancel, with a file") << "/shows/a.txt"
                                         << "cancel" << true;
    // Boundary row: the 4 characters of a.tx leave the file choice disabled just as an empty name
    // does, while the 12 of /shows/a.txt enable it. Only gFile is set; the test creates no such
    // file.
    QTest::newRow("four characters count as no file") << "a.tx"
                                                      << "cancel" << false;
}

void tst_MenuBar::exitDialogCloses()
{
    QFETCH(QString, file);
    QFETCH(QString, how);
    QFETCH(bool, fileOption);

    winMain w;
    w.tmrClok->stop();
    w.gFile = file;

    // open starts false and forFile as the opposite of what is expected, so the checks fail if the
    // callback never runs.
    bool open = false, flag = false, none = false, general = true, forFile = !fileOption;
    // Has to be queued before fWindExitDial, which returns only once the dialog is closed: the
    // callback runs inside the dialog's own event loop. The locals it holds by reference outlive
    // that call.
    QTimer::singleShot(0, this, [&] {
        open = QApplication::activeModalWidget() == w.diaExit.data();
        flag = w.gExitDial;
        none = w.radExitSavN->isChecked();
        general = w.radExitSavG->isEnabled();
        forFile = w.radExitSavF->isEnabled();
        if (how == QLatin1String("cancel"))
            w.butExitCanc->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(w.diaExit.data(), Qt::Key_Escape);
        else
            QTest::keyClick(w.diaExit.data(), Qt::Key_Q, Qt::ControlModifier);
    });
    w.fWindExitDial();

    QVERIFY(open);
    QVERIFY(flag);
    QVERIFY(none);
    QVERIFY(general);
    QCOMPARE(forFile, fileOption);
    QVERIFY(!w.gExitDial);
    QVERIFY(w.diaExit.isNull()); // deleted once closed
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_MenuBar::exitConfirmQuits()
{
    winMain w;
    w.tmrClok->stop();
    bool open = false, stillOpen = false;
    QTimer::singleShot(0, this, [&] {
        open = QApplication::activeModalWidget() == w.diaExit.data();
        w.radExitSavN->setChecked(true);
        w.butExitExit->click();
        // Reached only if the confirm did not end the dialog's loop.
        QTimer::singleShot(0, this, [&] {
            stillOpen = !w.diaExit.isNull();
            // Closing the dialog here lets fWindExitDial return, so a confirm that did not work
            // fails the test instead of hanging it.
            if (stillOpen)
                w.diaExit->close();
        });
    });
    w.fWindExitDial();
    QVERIFY(open);
    QVERIFY(!stillOpen);
    QVERIFY(w.diaExit.isNull());
}

QTEST_MAIN(tst_MenuBar)
#include "tst_menubar.moc"
