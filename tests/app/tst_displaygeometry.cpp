// The display frame and its lines: stacking, sizes from fonts and widest titles, moves that
// keep the frame on the screen, the drag of the frame, the preview, and the pictures.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// The tests share no members: each builds its own widgets, so no setting leaks from one into the
// next. Many set fields of winMain directly and then call the method that applies them; setting
// the field alone does not move or redraw anything.
class tst_DisplayGeometry : public QObject
{
    Q_OBJECT
private slots:
    void defaultFrameRunsAlongTheTop();
    void linesInUseSetTheFrameHeight_data();
    void linesInUseSetTheFrameHeight();
    void hiddenLineTakesNoRoom();
    void allLinesHeightKeepsHiddenLineEmpty();
    void lineHeightFromPointSize_data();
    void lineHeightFromPointSize();
    void lineHeightForOneAddressedLine();
    void frameWidthFromWidestLine_data();
    void frameWidthFromWidestLine();
    void frameWiderThanScreenIsCutWithMessage();
    void movesStayOnScreen_data();
    void movesStayOnScreen();
    void growingLinesKeepTheCentre();
    void frameAtRightEdgeKeepsItsHeightCentre();
    void frameNearBottomIsPushedUpWithItsCentre();
    void centreMarkToggles();
    void previewTexts_data();
    void previewTexts();
    void dragStaysOnDesktop_data();
    void dragStaysOnDesktop();
    void frameHandsKeysToTheBackground();
    void labelsShowFreshPictures();
    void styleChangeIsNeverShownStale();
    void neighbourRowsAreDrawnAhead();
};

namespace {

// Puts titles into the grid as a reader does and shows the grid, without stepping.
void loadTitles(winMain &w, const QList<QStringList> &titles)
{
    // Stopped first, so that the clock cannot step through the titles while a test checks them.
    w.tmrClok->stop();
    w.fWindLogoHide();
    w.gWork = true;
    w.gManu = true;
    w.fGridShow(false);
    w.fGridZero();
    // Stays at 1 for an empty list, so at least one line is in use.
    int lines = 1;
    for (int k = 1; k <= titles.size(); ++k) {
        // Titles start at grid row 1, below row 0, while the list starts at 0; hence at(k - 1)
        // further down.
        w.griText->insertRow(k);
        // All seven cells are filled with empty text first, so a title with fewer lines leaves
        // blank cells behind its last one.
        for (int c = 0; c < 7; ++c)
            w.fGridItemSetx(QString(), k, c);
        const QStringList &t = titles.at(k - 1);
        // Text lines start at column 3: a title with two lines fills columns 3 and 4. More than
        // four would run past the seven columns prepared above.
        for (int i = 0; i < t.size(); ++i)
            w.fGridItemSetx(t.at(i), k, 3 + i);
        lines = qMax(lines, int(t.size()));
    }
    // Row 0 is not a title: three titles make four rows, and the last title is row 3.
    w.gRowsMaxi = w.griText->rowCount() - 1;
    // The largest number of lines in a single title decides for all. Only the value is set here; a
    // test that needs the frame to follow calls fRowsNumb() afterwards.
    w.objRowsNumb.valu = lines;
    w.fGridInit();
    w.fGridShow(true);
}

QImage labelImage(const QLabel *label)
{
    // QImage treats pictures of different formats as unequal, and the way through a pixmap can
    // change the format. The conversion leaves only the content to compare.
    return label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The width the display takes from a text in the line font: its advance over 1.25.
int measured(const winMain &w, const QString &text)
{
    // The fraction is cut off, not rounded: an advance of 377 gives 301.6 and so 301.
    return int(QFontMetrics(w.gRowsFont).horizontalAdvance(text) / 1.25);
}

// A text whose measured width is exactly `target`, or empty if none is found.
QString textMeasuring(const winMain &w, int target)
{
    // Puts a number of wide letters in front and fills up with narrow characters of one kind.
    // Several kinds are tried because their widths differ, so one may hit a target that another
    // steps over.
    const QString fillers = QStringLiteral("il.x,");
    for (int m = 0; m < 60; ++m) {
        for (const QChar c : fillers) {
            for (int i = 0; i < 120; ++i) {
                const QString t = QString(m, QLatin1Char('m')) + QString(i, c);
                const int v = measured(w, t);
                // A target of 0 is met at once by the empty text, which looks the same as a failed
                // search. The caller therefore handles 0 on its own.
                if (v == target)
                    return t;
                // More of the same character only makes the text wider, so the next kind is tried.
                if (v > target)
                    break;
            }
        }
    }
    return QString();
}

} // namespace

void tst_DisplayGeometry::defaultFrameRunsAlongTheTop()
{
    winMain w;
    QCOMPARE(w.fraRows->iX, 1);
    QCOMPARE(w.fraRows->iY, 1);
    QCOMPARE(w.fraRows->iW, w.objWind.basW);
    QCOMPARE(w.fraRows->iH, 120);
    QCOMPARE(w.fraRows->geometry(), QRect(1, 1, w.objWind.basW, 120));
    // Four lines of 30 pixels stack without gaps at 0, 30, 60 and 90, which adds up to the frame
    // height of 120.
    QCOMPARE(w.objRow2.y, 30);
    QCOMPARE(w.objRow3.y, 60);
    QCOMPARE(w.objRow4.y, 90);
    QCOMPARE(w.objRow4.spac, 0);
    QCOMPARE(w.gRowsHcen, 1 + w.objWind.basW / 2);
    // The frame's top plus half its height: 1 + 120 / 2 = 61.
    QCOMPARE(w.gRowsVcen, 61);
    QVERIFY(w.butRowsCent->isHidden());
}

void tst_DisplayGeometry::linesInUseSetTheFrameHeight_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<bool>>("labelsShown");

    // Each line in use adds 30 pixels, and a line beyond the count gets no label on the screen.
    QTest::newRow("one line") << 1 << 30 << QList<bool> {true, false, false, false};
    QTest::newRow("two lines") << 2 << 60 << QList<bool> {true, true, false, false};
    QTest::newRow("three lines") << 3 << 90 << QList<bool> {true, true, true, false};
    QTest::newRow("four lines") << 4 << 120 << QList<bool> {true, true, true, true};
}

void tst_DisplayGeometry::linesInUseSetTheFrameHeight()
{
    QFETCH(int, lines);
    QFETCH(int, height);
    QFETCH(QList<bool>, labelsShown);
    winMain w;
    w.objRowsNumb.valu = lines;
    w.fRowsNumb();
    QCOMPARE(w.fraRows->iH, height);
    // iH is the frame's own record and height() the real widget size; the two must not drift
    // apart.
    QCOMPARE(w.fraRows->height(), height);
    QCOMPARE(w.objRowsNumb.valu, lines);
    const QLabel *labels[] = {w.texRow1, w.texRow2, w.texRow3, w.texRow4};
    for (int n = 0; n < 4; ++n)
        QCOMPARE(!labels[n]->isHidden(), labelsShown.at(n));
}

void tst_DisplayGeometry::hiddenLineTakesNoRoom()
{
    winMain w;
    // Only a flag; fRowsNumbAdap() turns it into a height of 0, keeps the old 30 in savH and
    // stacks the lines again.
    w.objRow2.show = false;
    w.fRowsNumbAdap();
    QCOMPARE(w.objRow2.heig, 0);
    QCOMPARE(w.objRow2.savH, 30);
    QCOMPARE(w.objRow3.y, 30);
    QCOMPARE(w.objRow4.y, 60);
    QCOMPARE(w.fraRows->iH, 90);
    QCOMPARE(w.texRow3->geometry(), QRect(0, 30, w.objRow3.widt, 30));

    // Line 1 grows: the lines under it move with it.
    w.objRow1.heig = 40;
    w.fRowsAdapt();
    QCOMPARE(w.objRow3.y, 40);
    QCOMPARE(w.objRow4.y, 70);
    QCOMPARE(w.fraRows->iH, 100);

    // Shown again, line 2 takes the all-lines height.
    w.objRow0.heig = 25;
    w.objRow2.show = true;
    w.fRowsNumbAdap();
    // The height of objRow0 wins over the 30 remembered in savH.
    QCOMPARE(w.objRow2.heig, 25);
}

// The all-lines height applies to the lines in use; a hidden line keeps its room empty and
// only remembers the height.
void tst_DisplayGeometry::allLinesHeightKeepsHiddenLineEmpty()
{
    winMain w;
    w.objRow2.show = false;
    w.fRowsNumbAdap();
    w.fRowsDimV(40);
    QCOMPARE(w.objRow2.heig, 0);
    QCOMPARE(w.objRow2.savH, 40);
    QCOMPARE(w.objRow3.y, 40);
    QCOMPARE(w.fraRows->iH, 120);
    QCOMPARE(w.objRowsHeig.valu, 40);
}

void tst_DisplayGeometry::lineHeightFromPointSize_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("height");

    // Up to 26 points the expected height is one and a half times the size, cut to whole pixels:
    // 13 points give 19.5 and so 19. The 65 point row asks for 99 where that rule would give 97,
    // so replacing the calculation by a plain factor of 1.5 breaks it. From 66 points on, the
    // height stays at 100.
    QTest::newRow("8 pt") << 8 << 12;
    QTest::newRow("13 pt, a multiple of 13") << 13 << 19;
    QTest::newRow("22 pt") << 22 << 33;
    QTest::newRow("26 pt, a multiple of 13") << 26 << 39;
    QTest::newRow("65 pt") << 65 << 99;
    QTest::newRow("66 pt reaches the cap") << 66 << 100;
    QTest::newRow("90 pt stays at the cap") << 90 << 100;
}

void tst_DisplayGeometry::lineHeightFromPointSize()
{
    QFETCH(int, points);
    QFETCH(int, height);
    winMain w;
    w.objRowsNumb.valu = 3;
    w.fRowsNumb();
    // 0 addresses all lines together, a number from 1 upwards a single line, as the next test does
    // with 2.
    w.gShed = 0;
    w.gRowsFont.setPointSize(points);
    w.fRowsHeigCalc();
    QCOMPARE(w.objRowsHeig.valu, height);
    QCOMPARE(w.objRow0.heig, height);
    QCOMPARE(w.objRow1.heig, height);
    QCOMPARE(w.objRow3.heig, height);
    QCOMPARE(w.objRow4.heig, 0); // not in use
}

void tst_DisplayGeometry::lineHeightForOneAddressedLine()
{
    winMain w;
    w.gShed = 2;
    w.gRowsFont.setPointSize(22);
    w.fRowsHeigCalc();
    QCOMPARE(w.objRow2.heig, 33);
    // objRow0 stands for all lines together, so a change to one line leaves it at 30.
    QCOMPARE(w.objRow0.heig, 30);
    QCOMPARE(w.objRow1.heig, 30);
    QCOMPARE(w.objRow3.heig, 30);
}

void tst_DisplayGeometry::frameWidthFromWidestLine_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("width");

    // Odd widths go up to the next even number, which makes half the width a whole number when the
    // frame is centred. Anything under 100 is raised to 100.
    QTest::newRow("odd width grows by one") << 301 << 302;
    QTest::newRow("even width stays") << 400 << 400;
    QTest::newRow("narrow line gives the least width") << 50 << 100;
    QTest::newRow("empty file gives the least width") << 0 << 100;
}

void tst_DisplayGeometry::frameWidthFromWidestLine()
{
    QFETCH(int, measure);
    QFETCH(int, width);
    winMain w;
    const QString text = measure == 0 ? QString() : textMeasuring(w, measure);
    // Whether some text has exactly this width depends on the installed font, so a miss skips the
    // row and does not fail it.
    if (measure != 0 && text.isEmpty())
        QSKIP("no text of that width in this font");
    // Tags do not count: the width is that of the text without them.
    loadTitles(w, {{QStringLiteral("<i>") + text + QStringLiteral("</i>")}});
    w.gFileMaxiRows[0] = 1;
    w.gFileMaxiColo[0] = 3;
    w.fRowsWidtCalc();
    // The measured width is stored as it is, without the rounding: 301 here while the frame
    // becomes 302.
    QCOMPARE(w.gFileMaxiLeng[0], measure);
    QCOMPARE(w.fraRows->iW, width);
    QCOMPARE(w.objRow0.widt, width);
    QCOMPARE(w.objRow4.widt, width);
}

void tst_DisplayGeometry::frameWiderThanScreenIsCutWithMessage()
{
    winMain w;
    loadTitles(w, {{QString(400, QLatin1Char('W'))}});
    w.gFileMaxiRows[0] = 1;
    w.gFileMaxiColo[0] = 3;
    QString shown;
    // The message box is modal and keeps fRowsWidtCalc() from returning, so the answer must be
    // queued beforehand. The timer fires inside the event loop of the box, reads the text and
    // clicks the button. The reference to shown stays valid because all this happens before the
    // call below ends.
    QTimer::singleShot(0, this, [&shown] {
        if (auto *box = qobject_cast<messSkin *>(QApplication::activeModalWidget())) {
            shown = box->labMess->text();
            box->bY->click();
        }
    });
    w.fRowsWidtCalc();
    QCOMPARE(shown, QStringLiteral("Display may be too large for the screen."));
    // The frame is still resized after the message, but only to the base width.
    QCOMPARE(w.fraRows->iW, w.objWind.basW);
    QCOMPARE(w.objRow2.widt, w.objWind.basW);
}

void tst_DisplayGeometry::movesStayOnScreen_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("fromX"); // -1: the rightmost place
    QTest::addColumn<int>("fromY"); // -1: the lowest place
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("toY");

    QTest::newRow("left at the left edge stays") << "L" << 1 << 50 << 1 << 50;
    QTest::newRow("left by one") << "L" << 2 << 50 << 1 << 50;
    // Five steps left from 3 would end at -2, so the frame stops at 1.
    QTest::newRow("fast left from 3 stops at 1") << "LF" << 3 << 50 << 1 << 50;
    QTest::newRow("fast left by five") << "LF" << 20 << 50 << 15 << 50;
    QTest::newRow("up at the top stays") << "U" << 50 << 1 << 50 << 1;
    QTest::newRow("fast up from 4 stops at 1") << "UF" << 50 << 4 << 50 << 1;
    QTest::newRow("right at the right edge stays") << "R" << -1 << 50 << -1 << 50;
    // Starts two pixels before the last place, so a fast move of five would overshoot.
    QTest::newRow("fast right stops at the edge") << "RF" << -3 << 50 << -1 << 50;
    QTest::newRow("down at the bottom stays") << "D" << 50 << -1 << 50 << -1;
    QTest::newRow("fast down stops at the bottom") << "DF" << 50 << -2 << 50 << -1;
    QTest::newRow("down by one") << "D" << 50 << 50 << 50 << 51;
}

void tst_DisplayGeometry::movesStayOnScreen()
{
    QFETCH(QString, move);
    QFETCH(int, fromX);
    QFETCH(int, fromY);
    QFETCH(int, toX);
    QFETCH(int, toY);
    winMain w;
    // The default frame fills the base width; 400 pixels leave room to move sideways.
    w.fRowsDimH(400);
    rowSkin *f = w.fraRows;
    // Negative values count back from the last place on the screen (-1 is the last).
    const int lastX = w.objWind.widt - f->iW - 1;
    const int lastY = w.objWind.heig - f->iH - 1;
    // Turns -1 into the last place and -3 into the one two pixels before it. Values from 0 up pass
    // unchanged.
    auto place = [](int v, int last) { return v < 0 ? last + 1 + v : v; };
    f->iX = place(fromX, lastX);
    f->iY = place(fromY, lastY);
    // Applies the position just written, so that the move starts from there.
    w.fRowsFram();

    if (move == QLatin1String("L"))
        w.fRowsLocL();
    else if (move == QLatin1String("LF"))
        w.fRowsLocLFast();
    else if (move == QLatin1String("R"))
        w.fRowsLocR();
    else if (move == QLatin1String("RF"))
        w.fRowsLocRFast();
    else if (move == QLatin1String("U"))
        w.fRowsLocU();
    else if (move == QLatin1String("UF"))
        w.fRowsLocUFast();
    else if (move == QLatin1String("D"))
        w.fRowsLocD();
    else if (move == QLatin1String("DF"))
        w.fRowsLocDFast();

    QCOMPARE(f->iX, place(toX, lastX));
    QCOMPARE(f->iY, place(toY, lastY));
    // The widget must really stand where the stored numbers say.
    QCOMPARE(f->pos(), QPoint(f->iX, f->iY));
    // Every move carries the centre point with it.
    QCOMPARE(w.gRowsHcen, f->iX + f->iW / 2);
    QCOMPARE(w.gRowsVcen, f->iY + f->iH / 2);
}

void tst_DisplayGeometry::growingLinesKeepTheCentre()
{
    winMain w;
    const int cx = w.objWind.midW;
    const int cy = w.objWind.midH;
    w.fRowsDimH(400);
    w.gRowsHcen = cx;
    w.gRowsVcen = cy;
    // Places the frame around the centre point set by hand: four lines of 30 are 120 high, so the
    // top lies 60 above it.
    w.fRowsAdapt();
    QCOMPARE(w.fraRows->iY, cy - 60);
    w.fRowsDimV(40);
    QCOMPARE(w.fraRows->iH, 160);
    // Now 4 x 40 = 160, half of which is 80. The top moves up by 20 and the centre stays.
    QCOMPARE(w.fraRows->iY, cy - 80);
    QCOMPARE(w.fraRows->iX, cx - 200);
    QCOMPARE(w.gRowsHcen, cx);
    QCOMPARE(w.gRowsVcen, cy);
}

// Pushed in from the right edge, the frame's centre moves left; its vertical centre stays.
void tst_DisplayGeometry::frameAtRightEdgeKeepsItsHeightCentre()
{
    winMain w;
    const int cy = w.objWind.midH;
    w.fRowsDimH(400);
    // Only 50 pixels remain to the right of this centre, but half the frame needs 200, so the
    // frame has to be pushed in.
    w.gRowsHcen = w.objWind.widt - 50;
    w.gRowsVcen = cy;
    w.fRowsAdapt();
    QCOMPARE(w.fraRows->iX, w.objWind.widt - 400 - 1);
    // The centre follows the pushed frame, otherwise the next fRowsAdapt() would aim at a point
    // the frame cannot reach.
    QCOMPARE(w.gRowsHcen, w.fraRows->iX + 200);
    QCOMPARE(w.fraRows->iY, cy - 60);
    QCOMPARE(w.gRowsVcen, cy);
    // A second change of size shows that the push sideways left nothing behind in the vertical
    // centre.
    w.fRowsDimV(40);
    QCOMPARE(w.fraRows->iY, cy - 80);
    QCOMPARE(w.gRowsVcen, cy);
}

void tst_DisplayGeometry::frameNearBottomIsPushedUpWithItsCentre()
{
    winMain w;
    w.fRowsDimH(400);
    // 70 pixels above the bottom is enough for now: half of the 120 pixel frame is 60, so nothing
    // is pushed.
    w.gRowsVcen = w.objWind.heig - 70;
    w.fRowsAdapt();
    QCOMPARE(w.fraRows->iY, w.objWind.heig - 70 - 60);
    w.fRowsDimV(50); // 200 px high: it no longer fits around the old centre
    QCOMPARE(w.fraRows->iY, w.objWind.heig - 200 - 1);
    // At 200 pixels high the frame needs 100 below its centre, so the centre rises from 70 to 101
    // above the bottom.
    QCOMPARE(w.gRowsVcen, w.fraRows->iY + 100);
    // bottom() is the last row inside the rectangle, here two less than the screen height, which
    // keeps one row free.
    QVERIFY(w.fraRows->geometry().bottom() < w.objWind.heig - 1);
}

void tst_DisplayGeometry::centreMarkToggles()
{
    winMain w;
    w.fRowsLocC();
    QVERIFY(!w.butRowsCent->isHidden());
    QCOMPARE(w.butRowsCent->pos(), QPoint(w.gRowsHcen - 8, w.gRowsVcen - 8));
    w.fRowsLocC();
    QVERIFY(w.butRowsCent->isHidden());
    // Shown a third time, so that the drag below has a mark to take away.
    w.fRowsLocC();
    w.fRowsStatMove(); // a drag of the frame takes the mark away
    QVERIFY(w.butRowsCent->isHidden());
}

void tst_DisplayGeometry::previewTexts_data()
{
    QTest::addColumn<bool>("settingsOpen");
    QTest::addColumn<bool>("secondText");
    QTest::addColumn<bool>("secondItalic");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("settings closed: blank")
        << false << false << false << QStringList {QString(), QString(), QString(), QString()};
    QTest::newRow("settings open")
        << true << false << false
        << QStringList {"Line 1 - Line 1", "Line 2 - Line 2", "Line 3 - Line 3", "Line 4 - Line 4"};
    QTest::newRow("first line on the second")
        << true << true << false
        << QStringList {"Line 1 - Line 1", "Line 2 / Line 1", "Line 3 - Line 3", "Line 4 - Line 4"};
    QTest::newRow("second line italic") << true << false << true
                                        << QStringList {"Line 1 - Line 1", "<i>Line 2 - Line 2</i>",
                                                        "Line 3 - Line 3", "Line 4 - Line 4"};
    QTest::newRow("both options") << true << true << true
                                  << QStringList {"Line 1 - Line 1", "<i>Line 2 / Line 1</i>",
                                                  "Line 3 - Line 3", "Line 4 - Line 4"};
}

void tst_DisplayGeometry::previewTexts()
{
    QFETCH(bool, settingsOpen);
    QFETCH(bool, secondText);
    QFETCH(bool, secondItalic);
    QFETCH(QStringList, texts);
    winMain w;
    w.objRow1.text = QStringLiteral("old");
    w.gSettShow = settingsOpen;
    w.gSecoText = secondText;
    w.gSecoItal = secondItalic;
    w.fRowsShow(0);
    w.fRowsInit();
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    QCOMPARE((QStringList {w.objRow1.text, w.objRow2.text, w.objRow3.text, w.objRow4.text}), texts);
    QCOMPARE(w.sShow, 1);
    QCOMPARE(labelImage(w.texRow2), renderTitleLine(w.fRowsStyle(2, texts.at(1))));
}

void tst_DisplayGeometry::dragStaysOnDesktop_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expected"); // -1: the last place on the desktop

    // The frame starts at (101, 101), so a drag by (30, 40) ends at (131, 141) and one by (-100,
    // -100) exactly at the limit of 1.
    QTest::newRow("inside") << QPoint(30, 40) << QPoint(131, 141);
    QTest::newRow("past the left and top edges") << QPoint(-500, -500) << QPoint(1, 1);
    QTest::newRow("onto the edges exactly") << QPoint(-100, -100) << QPoint(1, 1);
    QTest::newRow("past the right and bottom edges") << QPoint(100000, 100000) << QPoint(-1, -1);
}

void tst_DisplayGeometry::dragStaysOnDesktop()
{
    QFETCH(QPoint, by);
    QFETCH(QPoint, expected);
    QWidget back;
    back.resize(800, 600);
    // Declared after its parent and therefore destroyed before it. In the other order the parent
    // would delete a frame that lives on the stack.
    rowSkin frame(&back, 300, 90);
    frame.iX = 101;
    frame.iY = 101;
    frame.move(101, 101);
    QSignalSpy moved(&frame, &rowSkin::sMoved);

    const QPoint start(500, 500);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &press);
    // The local point stays at (5, 5) and only the global one changes, so the distance has to come
    // from global positions. A move event names no button of its own; the held left button is in
    // the second argument.
    QMouseEvent drag(QEvent::MouseMove, QPointF(5, 5), QPointF(start + by), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frame, &drag);

    // The right and bottom limits of the frame minus its size give the last allowed top left
    // corner.
    const QPoint last(frame.iPr - frame.iW, frame.iPb - frame.iH);
    const QPoint want(expected.x() < 0 ? last.x() : expected.x(),
                      expected.y() < 0 ? last.y() : expected.y());
    QCOMPARE(QPoint(frame.iX, frame.iY), want);
    QCOMPARE(frame.pos(), want);
    QCOMPARE(moved.count(), 1);
    // iCx and iCy follow the pointer itself, even when the frame has stopped at an edge and no
    // longer does.
    QCOMPARE(QPoint(frame.iCx, frame.iCy), start + by);
}

void tst_DisplayGeometry::frameHandsKeysToTheBackground()
{
    struct Background : QWidget
    {
        QList<QPair<int, Qt::KeyboardModifiers>> keys;
        QStringList texts;
        QList<bool> repeats;
        void keyPressEvent(QKeyEvent *e) override
        {
            keys.append(qMakePair(e->key(), e->modifiers()));
            texts.append(e->text());
            repeats.append(e->isAutoRepeat());
        }
    } back;
    rowSkin frame(&back, 300, 90);
    // Forwarded as a fresh press: same key and modifiers, no text, no auto-repeat.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true, 1);
    QApplication::sendEvent(&frame, &down);
    // Text and auto-repeat are set here precisely so that their absence on arrival proves that a
    // new event was made.
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"), true, 2);
    QApplication::sendEvent(&frame, &ctrlA);
    // An ignored key press would also reach the parent on its own, so the count shows that each
    // key arrives just once.
    QCOMPARE(back.keys.size(), 2);
    QCOMPARE(back.keys.at(0).first, int(Qt::Key_Down));
    QCOMPARE(back.keys.at(1).first, int(Qt::Key_A));
    QCOMPARE(back.keys.at(1).second, Qt::KeyboardModifiers(Qt::ControlModifier));
    QCOMPARE(back.texts, (QStringList {QString(), QString()}));
    QCOMPARE(back.repeats, (QList<bool> {false, false}));
}

void tst_DisplayGeometry::labelsShowFreshPictures()
{
    winMain w;
    w.objRow1.text = QStringLiteral("<i>Where</i> were you?");
    w.objRow2.text = QStringLiteral("<font color=red>Nowhere</font>");
    w.objRow3.text = QStringLiteral("<");
    w.fRowsTextForm();
    const QLabel *labels[] = {w.texRow1, w.texRow2, w.texRow3, w.texRow4};
    for (int n = 1; n <= 4; ++n) {
        const QImage fresh = renderTitleLine(w.fRowsStyle(n, w.fRowsLine(n).text));
        QCOMPARE(fresh.size(), QSize(w.objWind.basW, 30));
        QCOMPARE(labelImage(labels[n - 1]), fresh);
    }
}

void tst_DisplayGeometry::styleChangeIsNeverShownStale()
{
    winMain w;
    w.objRow1.text = QStringLiteral("Same words");
    w.fRowsTextForm();
    const QImage before = labelImage(w.texRow1);

    // The words stay the same throughout, so only the style can tell the pictures apart. A drawing
    // property left out of the key for prepared pictures would bring back the old one here.
    w.objRow1.outl = 4;
    w.fRowsTextForm();
    const QImage outlined = labelImage(w.texRow1);
    QVERIFY(outlined != before);
    QCOMPARE(outlined, renderTitleLine(w.fRowsStyle(1, w.objRow1.text)));

    // Redraws by itself, as does fRowsDimH() below; only the field written directly above needed
    // fRowsTextForm().
    w.fRowsRota(2.5);
    const QImage turned = labelImage(w.texRow1);
    QVERIFY(turned != outlined);
    QCOMPARE(turned, renderTitleLine(w.fRowsStyle(1, w.objRow1.text)));

    w.fRowsDimH(500);
    QCOMPARE(labelImage(w.texRow1), renderTitleLine(w.fRowsStyle(1, w.objRow1.text)));
    QCOMPARE(labelImage(w.texRow1).width(), 500);
}

void tst_DisplayGeometry::neighbourRowsAreDrawnAhead()
{
    winMain w;
    loadTitles(w, {{QStringLiteral("First"), QStringLiteral("one")},
                   {QStringLiteral("Second"), QStringLiteral("two")},
                   {QStringLiteral("Third"), QStringLiteral("three")}});
    w.fRowsNumb();
    // Selecting the cell is enough to put the second title on the display, with a title before and
    // one after it.
    w.griText->setCurrentCell(2, 1);
    QCOMPARE(w.objRow1.text, QStringLiteral("Second"));
    // One line of the following title and one of the preceding title, so that both directions are
    // covered.
    const TitleLineStyle next = w.fRowsStyle(1, QStringLiteral("Third"));
    const TitleLineStyle prev = w.fRowsStyle(2, QStringLiteral("one"));
    // Nothing can be ready yet, as the timers need the event loop and it has not run since the
    // selection.
    QVERIFY(!w.oRowsPict.contains(next));
    // Drawing ahead runs one line per turn of the event loop, on zero timers.
    for (int turn = 0; turn < 20 && !w.oRowsPict.contains(prev); ++turn)
        QCoreApplication::processEvents();
    QVERIFY(w.oRowsPict.contains(next));
    QVERIFY(w.oRowsPict.contains(prev));
    // The list has four entries in any case, with empty texts for lines the title does not have.
    QCOMPARE(w.fRowsTextOfRow(3), (QStringList {"Third", "three", QString(), QString()}));

    // Shown, the prepared picture is the one a fresh draw gives.
    w.griText->setCurrentCell(3, 1);
    // The style was taken while the second title was showing, so this also proves that the key for
    // a line does not depend on the selected row.
    QCOMPARE(labelImage(w.texRow1), renderTitleLine(next));
}

QTEST_MAIN(tst_DisplayGeometry)
#include "tst_displaygeometry.moc"
