// The display's geometry: lines stacked inside the frame and bounded so that every shown
// line stays in it, the frame on its screen, and windows placed clear of the shown lines.
#include "DisplayLayout.h"

#include <QtTest>

using Boxes = QList<QList<int>>; // per line: shown, x, y, width, height, spacing

// Table-driven tests of layDisplayLines(), boundLikeLines(), placeDisplayFrame() and
// placeWindowClear(). Qt Test runs a test slot once per row of the slot with the same name plus
// _data, so column names and types must agree between the two.
class tst_DisplayLayout : public QObject
{
    Q_OBJECT

private slots:
    void linesStayInsideTheFrame_data();
    void linesStayInsideTheFrame();
    void allLinesRecordTakesTheSameBounds_data();
    void allLinesRecordTakesTheSameBounds();
    void frameStaysOnTheScreen_data();
    void frameStaysOnTheScreen();
    void windowsStandClearOfShownLines_data();
    void windowsStandClearOfShownLines();
};

namespace {

// Turns the table's compact form into the input of layDisplayLines(). The boxes must hold four
// lines of six numbers each, in the order given at Boxes, because at() does not accept an index
// out of range.
DisplayLinesRequest request(const QSize &screen, int frameWidth, const Boxes &boxes)
{
    DisplayLinesRequest r;
    r.screen = screen;
    r.frameWidth = frameWidth;
    for (int n = 0; n < 4; ++n) {
        const QList<int> &b = boxes.at(n);
        r.lines[size_t(n)] =
            DisplayLineBox {b.at(0) != 0, b.at(1), b.at(2), b.at(3), b.at(4), b.at(5)};
    }
    return r;
}

// The reverse of request(): flattens the result into the same six numbers per line, so that a
// whole layout is compared with the wanted one in a single step.
Boxes boxesOf(const DisplayLinesLayout &layout)
{
    Boxes out;
    for (const DisplayLineBox &l : layout.lines)
        out << QList<int> {l.shown ? 1 : 0, l.x, l.y, l.width, l.height, l.spacing};
    return out;
}

// Writes a missing bound as -1 in the tables. Zero can't stand for it, since 0 is a real bound: a
// stack that fills the screen has a top of at most 0.
int orNone(int bound)
{
    return bound == DisplayLinesLayout::kNoBound ? -1 : bound;
}

// Four shown lines of one height and spacing, as wide as the frame.
Boxes four(int width, int height, int spacing, int top = 0)
{
    return {{1, 0, top, width, height, spacing},
            {1, 0, 0, width, height, spacing},
            {1, 0, 0, width, height, spacing},
            {1, 0, 0, width, height, 0}};
}

// The frame keeps 1 px free at each screen edge, so the room the rows count with is 1918 x 1078
// here and 1278 x 718 on the small screen.
const QSize hd(1920, 1080);
const QSize small(1280, 720);

} // namespace

void tst_DisplayLayout::linesStayInsideTheFrame_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<Boxes>("lines");
    QTest::addColumn<int>("wantWidth");
    QTest::addColumn<int>("wantHeight");
    QTest::addColumn<Boxes>("want");
    QTest::addColumn<QList<int>>("bounds"); // top, spacing, height at most; -1 for none

    // The top bound is the room left under the stack: 1078 - 4 * 30 = 958. Neither spacing nor
    // height had to be cut, so both have no bound.
    QTest::newRow("four lines of 30 stack without gaps")
        << hd << 1918 << four(1918, 30, 0) << 1918 << 120
        << Boxes {{1, 0, 0, 1918, 30, 0},
                  {1, 0, 30, 1918, 30, 0},
                  {1, 0, 60, 1918, 30, 0},
                  {1, 0, 90, 1918, 30, 0}}
        << QList<int> {958, -1, -1};
    QTest::newRow("line 1's top past the screen comes down until the stack fits")
        << hd << 1918 << four(1918, 30, 0, 1080) << 1918 << 1078
        << Boxes {{1, 0, 958, 1918, 30, 0},
                  {1, 0, 988, 1918, 30, 0},
                  {1, 0, 1018, 1918, 30, 0},
                  {1, 0, 1048, 1918, 30, 0}}
        << QList<int> {958, -1, -1};
    // Hidden lines still get a y, here 50 + 30 = 80, but with height 0 they add nothing to the
    // frame. The top may go down to 718 - 30 = 688.
    QTest::newRow("line 1's top with only line 1 shown stays inside the frame")
        << small << 600
        << Boxes {{1, 0, 50, 600, 30, 0},
                  {0, 0, 0, 600, 0, 0},
                  {0, 0, 0, 600, 0, 0},
                  {0, 0, 0, 600, 0, 0}}
        << 600 << 80
        << Boxes {{1, 0, 50, 600, 30, 0},
                  {0, 0, 80, 600, 0, 0},
                  {0, 0, 80, 600, 0, 0},
                  {0, 0, 80, 600, 0, 0}}
        << QList<int> {688, -1, -1};
    // A line as wide as the frame has no play sideways: 800 - 800 = 0 is the largest left it can
    // have.
    QTest::newRow("a left past the frame puts the line back at the frame's left")
        << hd << 800
        << Boxes {{1, 5000, 0, 800, 30, 0},
                  {1, 0, 0, 800, 30, 0},
                  {0, 0, 0, 800, 0, 0},
                  {0, 0, 0, 800, 0, 0}}
        << 800 << 60
        << Boxes {{1, 0, 0, 800, 30, 0},
                  {1, 0, 30, 800, 30, 0},
                  {0, 0, 60, 800, 0, 0},
                  {0, 0, 60, 800, 0, 0}}
        << QList<int> {1018, -1, -1};
    QTest::newRow("a narrower line keeps its left within the frame")
        << hd << 800
        << Boxes {{1, 700, 0, 300, 30, 0},
                  {1, 10, 0, 300, 30, 0},
                  {0, 0, 0, 800, 0, 0},
                  {0, 0, 0, 800, 0, 0}}
        << 800 << 60
        << Boxes {{1, 500, 0, 300, 30, 0},
                  {1, 10, 30, 300, 30, 0},
                  {0, 0, 60, 800, 0, 0},
                  {0, 0, 60, 800, 0, 0}}
        << QList<int> {1018, -1, -1};
    QTest::newRow("a frame and lines wider than the screen are cut to it")
        << small << 5000 << four(5000, 30, 0) << 1278 << 120
        << Boxes {{1, 0, 0, 1278, 30, 0},
                  {1, 0, 30, 1278, 30, 0},
                  {1, 0, 60, 1278, 30, 0},
                  {1, 0, 90, 1278, 30, 0}}
        << QList<int> {598, -1, -1};
    // The stack needs 4 * 100 + 3 * 200 = 1000 of the 1078 px, which leaves 78 for the top.
    QTest::newRow("spacing 200 with heights 100 fits a 1080 screen as it is")
        << hd << 1000 << four(1000, 100, 200) << 1000 << 1000
        << Boxes {{1, 0, 0, 1000, 100, 200},
                  {1, 0, 300, 1000, 100, 200},
                  {1, 0, 600, 1000, 100, 200},
                  {1, 0, 900, 1000, 100, 0}}
        << QList<int> {78, -1, -1};
    QTest::newRow("spacing 200 with heights 100 is cut to fit a 720 screen")
        << small << 1000 << four(1000, 100, 200) << 1000 << 718
        << Boxes {{1, 0, 0, 1000, 100, 106},
                  {1, 0, 206, 1000, 100, 106},
                  {1, 0, 412, 1000, 100, 106},
                  {1, 0, 618, 1000, 100, 0}}
        << QList<int> {0, 106, -1};
    // The spacings ask for 200 + 0 + 150 = 350 but only 318 px are left. One common limit of 168
    // takes the missing 32 from the largest and leaves the other two as they are: 168 + 0 + 150 =
    // 318.
    QTest::newRow("the largest spacings are cut first") << small << 1000
                                                        << Boxes {{1, 0, 0, 1000, 100, 200},
                                                                  {1, 0, 0, 1000, 100, 0},
                                                                  {1, 0, 0, 1000, 100, 150},
                                                                  {1, 0, 0, 1000, 100, 0}}
                                                        << 1000 << 718
                                                        << Boxes {{1, 0, 0, 1000, 100, 168},
                                                                  {1, 0, 268, 1000, 100, 0},
                                                                  {1, 0, 368, 1000, 100, 150},
                                                                  {1, 0, 618, 1000, 100, 0}}
                                                        << QList<int> {0, 168, -1};
    QTest::newRow("the spacing below the lowest shown line takes no room")
        << small << 1000
        << Boxes {{1, 0, 0, 1000, 100, 200},
                  {1, 0, 0, 1000, 100, 200},
                  {0, 0, 0, 1000, 0, 0},
                  {0, 0, 0, 1000, 0, 0}}
        << 1000 << 400
        << Boxes {{1, 0, 0, 1000, 100, 200},
                  {1, 0, 300, 1000, 100, 200},
                  {0, 0, 600, 1000, 0, 0},
                  {0, 0, 600, 1000, 0, 0}}
        << QList<int> {318, -1, -1};
    QTest::newRow("a negative spacing never lifts a line above the frame")
        << hd << 1000
        << Boxes {{1, 0, 0, 1000, 10, -20},
                  {1, 0, 0, 1000, 30, 0},
                  {0, 0, 0, 1000, 0, 0},
                  {0, 0, 0, 1000, 0, 0}}
        << 1000 << 30
        << Boxes {{1, 0, 0, 1000, 10, -10},
                  {1, 0, 0, 1000, 30, 0},
                  {0, 0, 30, 1000, 0, 0},
                  {0, 0, 30, 1000, 0, 0}}
        << QList<int> {1048, -1, -1};
    QTest::newRow("a tall line over a short last one sets the frame's height")
        << hd << 1000
        << Boxes {{1, 0, 0, 1000, 30, 0},
                  {1, 0, 0, 1000, 30, 0},
                  {1, 0, 0, 1000, 100, -20},
                  {1, 0, 0, 1000, 10, 0}}
        << 1000 << 160
        << Boxes {{1, 0, 0, 1000, 30, 0},
                  {1, 0, 30, 1000, 30, 0},
                  {1, 0, 60, 1000, 100, -20},
                  {1, 0, 140, 1000, 10, 0}}
        << QList<int> {918, -1, -1};
    // Four heights of 100 exceed the 298 px even without spacing, so the spacing bound is 0 and
    // each height becomes 298 / 4 = 74, rounded down. The 2 px left over from 4 * 74 = 296 are the
    // top bound.
    QTest::newRow("on a screen lower than four lines the spacings go, then the heights")
        << QSize(800, 300) << 700 << four(700, 100, 10) << 700 << 296
        << Boxes {{1, 0, 0, 700, 74, 0},
                  {1, 0, 74, 700, 74, 0},
                  {1, 0, 148, 700, 74, 0},
                  {1, 0, 222, 700, 74, 0}}
        << QList<int> {2, 0, 74};
}

void tst_DisplayLayout::linesStayInsideTheFrame()
{
    QFETCH(QSize, screen);
    QFETCH(int, frameWidth);
    QFETCH(Boxes, lines);
    QFETCH(int, wantWidth);
    QFETCH(int, wantHeight);
    QFETCH(Boxes, want);
    QFETCH(QList<int>, bounds);

    const DisplayLinesLayout out = layDisplayLines(request(screen, frameWidth, lines));
    QCOMPARE(out.frameWidth, wantWidth);
    QCOMPARE(out.frameHeight, wantHeight);
    QCOMPARE(boxesOf(out), want);
    // The order must match the bounds column: top, spacing, height.
    QCOMPARE(
        (QList<int> {orNone(out.topAtMost), orNone(out.spacingAtMost), orNone(out.heightAtMost)}),
        bounds);

    // Whatever was asked: every shown line inside the frame, the frame inside the screen.
    const QRect frame(0, 0, out.frameWidth, out.frameHeight);
    // Hidden lines are left out because they may lie below the frame, as in the row where they
    // stand at 600 under a frame 400 high.
    for (const DisplayLineBox &l : out.lines) {
        if (l.shown)
            QVERIFY(frame.contains(QRect(l.x, l.y, l.width, l.height)));
    }
    QVERIFY(out.frameWidth <= screen.width() - 2);
    QVERIFY(out.frameHeight <= screen.height() - 2);
}

// A record is a single box meant for all lines. It is held to the bounds that a finished layout
// reports, instead of being laid out itself.
void tst_DisplayLayout::allLinesRecordTakesTheSameBounds_data()
{
    QTest::addColumn<QList<int>>("record"); // x, y, width, height, spacing
    QTest::addColumn<QList<int>>("want");

    QTest::newRow("within the bounds it stays")
        << QList<int> {0, 0, 1000, 100, 50} << QList<int> {0, 0, 1000, 100, 50};
    // The layout in the test fills the screen, so its top bound is 0 and its spacing bound 106.
    // The left becomes 0 because the record is as wide as the frame, 1000 px.
    QTest::newRow("top, left and spacing come under the lines' bounds")
        << QList<int> {5000, 99999, 1000, 100, 200} << QList<int> {0, 0, 1000, 100, 106};
    // The spacing bound is an upper limit only, so a value below it passes unchanged.
    QTest::newRow("a negative spacing stays")
        << QList<int> {0, 0, 1000, 100, -20} << QList<int> {0, 0, 1000, 100, -20};
}

void tst_DisplayLayout::allLinesRecordTakesTheSameBounds()
{
    QFETCH(QList<int>, record);
    QFETCH(QList<int>, want);
    // Four lines of 100 with spacing 200 on a 720 screen: the spacing is cut to 106.
    const DisplayLinesLayout layout = layDisplayLines(request(small, 1000, four(1000, 100, 200)));
    const DisplayLineBox r = boundLikeLines(
        DisplayLineBox {true, record.at(0), record.at(1), record.at(2), record.at(3), record.at(4)},
        layout);
    QCOMPARE((QList<int> {r.x, r.y, r.width, r.height, r.spacing}), want);
}

void tst_DisplayLayout::frameStaysOnTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("want");

    // The corner is the centre less half the size: 960 - 400 = 560 and 540 - 60 = 480.
    QTest::newRow("around its centre")
        << hd << QPoint(960, 540) << QSize(800, 120) << QRect(560, 480, 800, 120);
    // Centring would give -300 and -40; both are raised to 1, the free pixel at the edge.
    QTest::newRow("pushed in from the left and top edges")
        << hd << QPoint(100, 20) << QSize(800, 120) << QRect(1, 1, 800, 120);
    // Centring would give 800 and 640. The limits are 1280 - 1 - 800 = 479 and 720 - 1 - 120 =
    // 599, and the size stays as asked.
    QTest::newRow("pushed in from the right and bottom edges")
        << small << QPoint(1200, 700) << QSize(800, 120) << QRect(479, 599, 800, 120);
    QTest::newRow("taller than the screen: cut to it, 1 px from each edge")
        << small << QPoint(640, 500) << QSize(800, 1200) << QRect(240, 1, 800, 718);
    QTest::newRow("wider than the screen: cut to it")
        << small << QPoint(640, 61) << QSize(5000, 120) << QRect(1, 1, 1278, 120);
}

void tst_DisplayLayout::frameStaysOnTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, centre);
    QFETCH(QSize, frame);
    QFETCH(QRect, want);
    const QRect got = placeDisplayFrame(screen, centre, frame);
    QCOMPARE(got, want);
    // Holds for each row whatever its wanted rectangle: the frame leaves 1 px free on all four
    // sides.
    QVERIFY(QRect(QPoint(1, 1), screen - QSize(2, 2)).contains(got));
}

void tst_DisplayLayout::windowsStandClearOfShownLines_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("preferred");
    QTest::addColumn<QList<QRect>>("lines");
    QTest::addColumn<QList<QRect>>("alsoClear");
    QTest::addColumn<QPoint>("want");

    const QRect hdArea(QPoint(0, 0), hd);
    const QRect smallArea(QPoint(0, 0), small);
    const QSize sett(690, 310);
    // Four lines of 100 px at the top of a 1280 x 720 screen, the bar at the bottom.
    const QList<QRect> topLines {QRect(290, 1, 700, 100), QRect(290, 101, 700, 100),
                                 QRect(290, 201, 700, 100), QRect(290, 301, 700, 100)};
    const QList<QRect> bottomBar {QRect(522, 680, 236, 40)};

    // The window ends at 730 + 310 = 1040, just where the bar begins. Touching edges don't count
    // as overlap.
    QTest::newRow("clear where it stands: it stays")
        << hdArea << sett << QPoint(615, 730) << QList<QRect> {QRect(1, 1, 1918, 120)}
        << QList<QRect> {QRect(842, 1040, 236, 40)} << QPoint(615, 730);
    // Up to 500 - 310 = 190 is a move of 540 px. Stepping aside to x 70 or 1160 would take 545,
    // and below the line only 180 px remain.
    QTest::newRow("the nearest place clear of the lines and the bar")
        << hdArea << sett << QPoint(615, 730) << QList<QRect> {QRect(760, 500, 400, 400)}
        << QList<QRect> {QRect(842, 1040, 236, 40)} << QPoint(615, 190);
    // Between the lines' end at 401 and the bar at 680 are 279 px, too few for a height of 310.
    // The bar gives way first: at 401 the window ends at 711, still on the screen.
    QTest::newRow("no room beside the bar: over the bar, under the lines")
        << smallArea << sett << QPoint(295, 370) << topLines << bottomBar << QPoint(295, 401);
    QTest::newRow("an empty line takes no room")
        << smallArea << sett << QPoint(295, 370) << QList<QRect> {QRect(290, 400, 700, 0)}
        << bottomBar << QPoint(295, 370);
    // The line spans the whole width and leaves 100 px above and 120 below, so no place is clear
    // and the preferred one is returned although it overlaps.
    QTest::newRow("no room anywhere: it stays where it was placed")
        << smallArea << sett << QPoint(295, 370) << QList<QRect> {QRect(0, 100, 1280, 500)}
        << bottomBar << QPoint(295, 370);
}

void tst_DisplayLayout::windowsStandClearOfShownLines()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QPoint, preferred);
    QFETCH(QList<QRect>, lines);
    QFETCH(QList<QRect>, alsoClear);
    QFETCH(QPoint, want);
    const QPoint got = placeWindowClear(area, size, preferred, lines, alsoClear);
    QCOMPARE(got, want);
    // Checked only for a window that was moved, since one that stays may overlap a line when there
    // is no room. The bar is not checked, because a moved window may cover it.
    if (got != preferred) {
        const QRect window(got, size);
        QVERIFY(area.contains(window));
        for (const QRect &l : lines)
            QVERIFY(!window.intersects(l));
    }
}

QTEST_APPLESS_MAIN(tst_DisplayLayout)
#include "tst_displaylayout.moc"
