// Screens in, rectangles out: which screen the audience sees, which the operator works on,
// and where saved positions land when the arrangement of screens has changed.
#include "ScreenLayout.h"

#include <QRegularExpression>
#include <QtTest>

// Screens are written as text in the rows and parsed into ScreenInfo or plain rectangles, so no
// real display is needed. The tests go from naming a screen, through choosing the audience's and
// the operator's, to placing windows on them, and compare exact pixels throughout.
class tst_ScreenLayout : public QObject
{
    Q_OBJECT

private slots:
    void identityIsWhatTheScreenSays_data();
    void identityIsWhatTheScreenSays();
    void audienceAndOperatorScreens_data();
    void audienceAndOperatorScreens();
    void savedPositionsLandOnTheirScreen_data();
    void savedPositionsLandOnTheirScreen();
    void savedPositionIsRelativeToItsScreen();
    void nothingIsLeftOffEveryScreen_data();
    void nothingIsLeftOffEveryScreen();
};

namespace {

// "NAME X,Y WxH [P]; ..." — a screen list as the toolkit would report it; P marks the primary.
QList<ScreenInfo> screensOf(const QString &text)
{
    // Anchored at both ends, so a half-readable entry is rejected rather than cut short. Positions
    // may be negative, sizes may not, and a name cannot contain blanks.
    static const QRegularExpression re(
        QStringLiteral("^(\\S+) (-?\\d+),(-?\\d+) (\\d+)x(\\d+)( P)?$"));
    QList<ScreenInfo> screens;
    // A closing semicolon is harmless because empty parts are skipped. Trimming removes the blank
    // after each semicolon, which the anchored pattern would refuse.
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = re.match(part.trimmed());
        // qFatal() ends the whole run, so a typing slip in a row cannot pass for a layout result.
        if (!m.hasMatch())
            qFatal("bad screen fixture");
        ScreenInfo s;
        s.name = m.captured(1);
        s.geometry = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                           m.captured(5).toInt());
        s.primary = m.hasCaptured(6) && !m.captured(6).isEmpty();
        screens << s;
    }
    return screens;
}

// Keeps the order of the list but drops names and the primary mark, so a caller can tell the
// operator's screen only by its place.
QList<QRect> rectsOf(const QString &text)
{
    QList<QRect> rects;
    for (const ScreenInfo &s : screensOf(text))
        rects << s.geometry;
    return rects;
}

} // namespace

void tst_ScreenLayout::identityIsWhatTheScreenSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("identity");
    QTest::newRow("name alone") << "DUMMY1"
                                << ""
                                << ""
                                << ""
                                << "DUMMY1";
    // The order is fixed: name, manufacturer, model, serial number, with one blank between them.
    QTest::newRow("everything it says") << "HDMI-1"
                                        << "Epson"
                                        << "EB-W05"
                                        << "X4K1"
                                        << "HDMI-1 Epson EB-W05 X4K1";
    // Runs of blanks inside a field shrink to one, and a field that is empty or blank leaves no
    // double gap behind.
    QTest::newRow("gaps and blanks dropped") << "DP-2"
                                             << "  "
                                             << " Acme   Beam "
                                             << ""
                                             << "DP-2 Acme Beam";
}

void tst_ScreenLayout::identityIsWhatTheScreenSays()
{
    QFETCH(QString, name);
    QFETCH(QString, manufacturer);
    QFETCH(QString, model);
    QFETCH(QString, serial);
    QFETCH(QString, identity);
    ScreenInfo s;
    s.name = name;
    s.manufacturer = manufacturer;
    s.model = model;
    s.serialNumber = serial;
    QCOMPARE(screenIdentity(s), identity);
}

void tst_ScreenLayout::audienceAndOperatorScreens_data()
{
    QTest::addColumn<QString>("screens");
    QTest::addColumn<QString>("choice");
    // The box around all screens in the coordinates they report. Its top left corner is the zero
    // point of the two columns that follow.
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("audience"); // background coordinates
    QTest::addColumn<QRect>("operatorRect");
    QTest::addColumn<bool>("missing");

    QTest::newRow("one screen: audience and operator share it")
        << "A 0,0 1920x1080 P"
        << "automatic" << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080)
        << QRect(0, 0, 1920, 1080) << false;
    // Widths add up, 1280 + 1024 = 2304, while the height is that of the taller screen, 768.
    QTest::newRow("side by side, laptop primary on the left")
        << "LAP 0,0 1280x720 P; PRO 1280,0 1024x768"
        << "automatic" << QRect(0, 0, 2304, 768) << QRect(1280, 0, 1024, 768)
        << QRect(0, 0, 1280, 720) << false;
    // An empty choice means the same as "automatic".
    QTest::newRow("side by side, primary on the right")
        << "PRO 0,0 1024x768; LAP 1024,0 1280x720 P"
        << "" << QRect(0, 0, 2304, 768) << QRect(0, 0, 1024, 768) << QRect(1024, 0, 1280, 720)
        << false;
    QTest::newRow("the larger screen is primary: the other one is still the audience's")
        << "BIG 0,0 2560x1440 P; PRO 2560,0 800x600"
        << "automatic" << QRect(0, 0, 3360, 1440) << QRect(2560, 0, 800, 600)
        << QRect(0, 0, 2560, 1440) << false;
    // Stacked, the heights add up, 720 + 1080 = 1800, and the wider screen gives the width.
    QTest::newRow("stacked, projector below")
        << "LAP 0,0 1280x720 P; PRO 0,720 1920x1080"
        << "automatic" << QRect(0, 0, 1920, 1800) << QRect(0, 720, 1920, 1080)
        << QRect(0, 0, 1280, 720) << false;
    QTest::newRow("three screens: the largest non-primary")
        << "LAP 0,0 1280x720 P; SIDE 1280,0 1024x768; PRO 2304,0 1920x1080"
        << "automatic" << QRect(0, 0, 4224, 1080) << QRect(2304, 0, 1920, 1080)
        << QRect(0, 0, 1280, 720) << false;
    QTest::newRow("three screens, one chosen by name")
        << "LAP 0,0 1280x720 P; SIDE 1280,0 1024x768; PRO 2304,0 1920x1080"
        << "SIDE" << QRect(0, 0, 4224, 1080) << QRect(1280, 0, 1024, 768) << QRect(0, 0, 1280, 720)
        << false;
    // The box starts at (-1024,-48), so the laptop at (0,0) moves to (1024,48) and the projector
    // lands on (0,0).
    QTest::newRow("negative origin: background coordinates start at the box's corner")
        << "PRO -1024,-48 1024x768; LAP 0,0 1280x720 P"
        << "automatic" << QRect(-1024, -48, 2304, 768) << QRect(0, 0, 1024, 768)
        << QRect(1024, 48, 1280, 720) << false;
    QTest::newRow("chosen by part of its identity, case ignored")
        << "LAP 0,0 1280x720 P; HDMI-1 1280,0 1024x768"
        << "hdmi" << QRect(0, 0, 2304, 768) << QRect(1280, 0, 1024, 768) << QRect(0, 0, 1280, 720)
        << false;
    QTest::newRow("the primary chosen: the operator takes the other one")
        << "LAP 0,0 1280x720 P; PRO 1280,0 1024x768"
        << "LAP" << QRect(0, 0, 2304, 768) << QRect(0, 0, 1280, 720) << QRect(1280, 0, 1024, 768)
        << false;
    QTest::newRow("chosen screen missing: the display stays with the operator")
        << "LAP 0,0 1280x720 P"
        << "PRO" << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720)
        << true;
    // SIDE is free, yet both rectangles are the laptop's. Only the missing flag tells this plan
    // from that of a single screen.
    QTest::newRow("chosen screen missing among two: not another screen instead")
        << "LAP 0,0 1280x720 P; SIDE 1280,0 1024x768"
        << "PRO" << QRect(0, 0, 2304, 768) << QRect(0, 0, 1280, 720) << QRect(0, 0, 1280, 720)
        << true;
    // With no P in the list the first entry takes the operator's part, which leaves the second for
    // the audience.
    QTest::newRow("no primary reported: the first is the operator's")
        << "LAP 0,0 1280x720; PRO 1280,0 1024x768"
        << "automatic" << QRect(0, 0, 2304, 768) << QRect(1280, 0, 1024, 768)
        << QRect(0, 0, 1280, 720) << false;
}

void tst_ScreenLayout::audienceAndOperatorScreens()
{
    QFETCH(QString, screens);
    QFETCH(QString, choice);
    QFETCH(QRect, desktop);
    QFETCH(QRect, audience);
    QFETCH(QRect, operatorRect);
    QFETCH(bool, missing);
    const ScreenPlan plan = planScreens(screensOf(screens), choice);
    QCOMPARE(plan.desktop, desktop);
    QCOMPARE(plan.audienceRect, audience);
    QCOMPARE(plan.operatorRect, operatorRect);
    QCOMPARE(plan.audienceMissing, missing);
    // Two pixels less than the audience screen: 1024 gives 1022.
    QCOMPARE(plan.displayWidthBound(), audience.width() - 2);
    // Follows from the rectangles and not from the number of screens, so a missing chosen screen
    // counts as one screen even when two are connected.
    QCOMPARE(plan.twoScreens(), audience != operatorRect);
}

void tst_ScreenLayout::savedPositionsLandOnTheirScreen_data()
{
    // The screen and the placed point are in desktop coordinates; the saved point counts from the
    // screen's top left corner.
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("placed");

    QTest::newRow("one screen at the origin: the saved place as it stands")
        << QRect(0, 0, 1920, 1080) << QPoint(300, 900) << QSize(778, 60) << QPoint(300, 900);
    QTest::newRow("relative to a screen to the right")
        << QRect(1280, 0, 1024, 768) << QPoint(100, 50) << QSize(600, 120) << QPoint(1380, 50);
    // (-1,-1) stands for no saved place. Centred, x is 1280 + (1024 - 600) / 2 = 1492 and y is
    // (768 - 120) / 2 = 324.
    QTest::newRow("centred where no place is saved")
        << QRect(1280, 0, 1024, 768) << QPoint(-1, -1) << QSize(600, 120) << QPoint(1492, 324);
    // One pixel stays free at the right and bottom edges, which gives (501,659).
    QTest::newRow("saved on a wider arrangement: kept inside the smaller screen")
        << QRect(0, 0, 1280, 720) << QPoint(1500, 1000) << QSize(778, 60)
        << QPoint(1280 - 778 - 1, 720 - 60 - 1);
    // Other negative values are real positions: 1024 - 300 = 724 lies left of the screen and
    // becomes 1025, one pixel inside the edge; 48 - 20 = 28 becomes 49.
    QTest::newRow("saved left of the screen: brought in to its edge")
        << QRect(1024, 48, 1280, 720) << QPoint(-300, -20) << QSize(400, 100) << QPoint(1025, 49);
    // The right edge would ask for x = 1280 - 1500 - 1 = -221 and the left edge for at least 1.
    // The left limit has to win, so it must be applied last.
    QTest::newRow("wider than its screen: its left edge stays on the screen")
        << QRect(0, 0, 1280, 720) << QPoint(10, 10) << QSize(1500, 100) << QPoint(1, 10);
}

void tst_ScreenLayout::savedPositionsLandOnTheirScreen()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, saved);
    QFETCH(QSize, size);
    QFETCH(QPoint, placed);
    QCOMPARE(placeOnScreen(screen, saved, size), placed);
}

void tst_ScreenLayout::savedPositionIsRelativeToItsScreen()
{
    // Saved on one arrangement, opened on another: the window keeps its place on its screen.
    const QRect before(1280, 0, 1024, 768);
    const QRect after(0, 0, 1024, 768);
    // 1400 - 1280 = 120 is what gets stored. Storing 1400 would put the window beyond the right
    // edge of the second arrangement.
    const QPoint saved = savedOnScreen(before, QPoint(1400, 60));
    QCOMPARE(saved, QPoint(120, 60));
    QCOMPARE(placeOnScreen(after, saved, QSize(600, 120)), QPoint(120, 60));
}

void tst_ScreenLayout::nothingIsLeftOffEveryScreen_data()
{
    QTest::addColumn<QString>("screens");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("placed");

    QTest::newRow("wholly on a screen: stays") << "LAP 0,0 1280x720 P; PRO 1280,0 1024x768"
                                               << QRect(1500, 100, 400, 100) << QPoint(1500, 100);
    QTest::newRow("off every screen after an unplug: onto the operator's")
        << "LAP 0,0 1280x720 P" << QRect(1500, 100, 400, 100) << QPoint(1280 - 400 - 1, 100);
    // 280 of its 400 pixels are visible, but partly visible is not enough: x goes to 879, as for a
    // window wholly off the screen.
    QTest::newRow("mostly on a screen: pulled onto it")
        << "LAP 0,0 1280x720 P" << QRect(1000, 100, 400, 100) << QPoint(1280 - 400 - 1, 100);
    // The point lies inside the box around both screens but below the laptop's 720 rows, so a test
    // against the box alone would leave the window out of sight.
    QTest::newRow("in the gap below a shorter screen: onto the operator's")
        << "LAP 0,0 1280x720 P; PRO 1280,0 1024x768" << QRect(100, 730, 400, 30)
        << QPoint(100, 720 - 30 - 1);
    // 100 pixels lie on the laptop and 300 on the projector. The larger share decides, and x
    // becomes 1280 + 1.
    QTest::newRow("straddling the seam, mostly on the projector: pulled onto it")
        << "LAP 0,0 1280x720 P; PRO 1280,0 1024x768" << QRect(1180, 10, 400, 100)
        << QPoint(1281, 10);
}

void tst_ScreenLayout::nothingIsLeftOffEveryScreen()
{
    QFETCH(QString, screens);
    QFETCH(QRect, window);
    QFETCH(QPoint, placed);
    const QList<QRect> rects = rectsOf(screens);
    // The first rectangle is passed as the operator's screen and the P mark is not consulted, so
    // every row must name at least one screen and list the operator's first.
    QCOMPARE(keepOnScreens(rects, rects.first(), window), placed);
}

QTEST_APPLESS_MAIN(tst_ScreenLayout)
#include "tst_screenlayout.moc"
