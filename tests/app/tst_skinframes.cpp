/*
 * Drives the skinned frames through synthetic mouse and key events and checks where they end up,
 * what size they take and what they pass on. A small factory builds each frame over one
 * full-desktop recorder window, which is shared by the tests and collects the keys the frames hand
 * on. Drag tests press first, then send moves at global positions. Since some classes act only on
 * every second move and count moves per class, a test has to bring that count to a known state, or
 * repeat a move, before it can expect a result. Most checks are table-driven, with a _data slot
 * supplying the rows.
 */
#include "FifoWatch.h"
#include "KeyRecorder.h"
#include "Kivra_diaButt.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

// Uses the virtual geometry, so with several screens the size spans the whole desktop and not just
// the primary screen.
QSize desktopSize()
{
    return QGuiApplication::primaryScreen()->virtualGeometry().size();
}

// Mouse events with explicit global positions, as the frames measure drags globally.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &local, const QPoint &global)
{
    // A move has no button of its own, but the left button is still reported as held in the next
    // argument, which is what makes the move part of a drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(local), QPointF(global), button, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Starts a drag. The global position is worked out from where the widget is now, so call this
// before any move is sent.
void press(QWidget *w, const QPoint &local)
{
    sendMouse(w, QEvent::MouseButtonPress, local, w->mapToGlobal(local));
}

// Takes a global target and derives the local point from the widget's current position. A frame
// that has already moved under the mouse therefore still gets a consistent pair of positions.
void moveTo(QWidget *w, const QPoint &global)
{
    sendMouse(w, QEvent::MouseMove, w->mapFromGlobal(global), global);
}

// Sends 1-pixel moves until one is handled, so that the class's shared move counter is 0.
// Returns the global mouse position of that handled move.
QPoint syncMoveCounter(QWidget *w, QPoint from)
{
    // Needs a press beforehand and room for the frame to move right, because a changed position is
    // the only sign that a move was handled. If the counter ignores the first move, the second is
    // handled and the result is 2 pixels right of the start; otherwise it is 1 pixel.
    const QPoint start = w->pos();
    for (int i = 0; i < 2 && w->pos() == start; ++i) {
        from += QPoint(1, 0);
        moveTo(w, from);
    }
    return from;
}

// Data tables store these values as int, and the tests cast them back with Kind(kind) before
// building a frame.
enum Kind { Settings, Exit, Conf, Info, Help, Colour, Font };

// The skinned frames under test, built on a stand-in screen window.
std::unique_ptr<QWidget> makeFrame(Kind kind, QWidget *win, int width, int height, int left,
                                   int top, const QString &title = QStringLiteral("Title"))
{
    // The caller owns the frame although win is its parent, so the frame has to be destroyed
    // before win. The second constructor argument is the bar to sit next to, and none is given
    // here.
    switch (kind) {
    case Settings:
        return std::make_unique<diaSkin>(win, nullptr, title, width, height, left, top);
    case Exit:
        return std::make_unique<diaExitSkin>(win, nullptr, title, width, height, left, top);
    case Conf:
        return std::make_unique<diaConfSkin>(win, nullptr, title, width, height, left, top);
    case Info:
        return std::make_unique<diaInfoSkin>(win, nullptr, title, width, height, left, top);
    case Help:
        return std::make_unique<diaHelpSkin>(win, nullptr, title, width, height, left, top);
    // The colour and font choosers take no size or position, so width, height, left and top have
    // no effect for these two kinds.
    case Colour:
        return std::make_unique<diaColoSkin>(win, nullptr, title, QStringLiteral("#123456"));
    case Font:
        return std::make_unique<diaFontSkin>(win, nullptr, title, QApplication::font());
    }
    // Reached only with a value outside the enum; callers use the result without a null check.
    return nullptr;
}

} // namespace

// Qt Test runs initTestCase() first, then each test slot, once per row where a slot of the same
// name ending in _data exists.
class tst_SkinFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dragStopsAtDesktopEdges_data();
    void dragStopsAtDesktopEdges();
    void dragHandlesEverySecondMove_data();
    void dragHandlesEverySecondMove();
    void moveCounterIsSharedByAClass();
    void resizableFrameDragsOnEveryMove();
    void automaticPlacementNextToBar();

    void resizeFromBorders_data();
    void resizeFromBorders();

    void escape_data();
    void escape();
    void otherKeysGoToScreenWindow_data();
    void otherKeysGoToScreenWindow();
    void keyUnusedByFieldReachesScreenWindowThroughFrame();
    void closeButtonClosesAndNotifies();
    void groupFrameIsShownAtOnce();
    void titleShowsAsWritten_data();
    void titleShowsAsWritten();

private:
    // One window serves all tests, so keys recorded earlier stay in it. Tests that look at them
    // clear the lists first, after showing their frame.
    KeyRecorder win;
};

void tst_SkinFrames::initTestCase()
{
    kivraInitResources();
    // Starting at (0, 0) makes positions inside win equal to desktop positions, so the tests can
    // compare the two directly.
    win.setGeometry(QRect(QPoint(0, 0), desktopSize()));
    // A child widget counts as visible only while its parent is shown, and several tests check
    // isVisible().
    win.show();
}

void tst_SkinFrames::dragStopsAtDesktopEdges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<QPoint>("expected");
    const QSize d = desktopSize();
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {{"settings frame", Settings},
                 {"exit dialog", Exit},
                 {"choice dialog", Conf},
                 {"info frame", Info}};
    // Each kind is dragged past all four edges. The frame has to stop 1 pixel short of the edge
    // while the other coordinate stays at 100. On a desktop 1920 wide, the far right row expects x
    // = 1920 - 1 - 300 = 1619.
    for (const auto &k : kinds) {
        // A 300 x 200 frame starting at (100, 100).
        QTest::addRow("%s far right", k.name)
            << k.kind << QPoint(5000, 0) << QPoint(d.width() - 1 - 300, 100);
        QTest::addRow("%s far left", k.name) << k.kind << QPoint(-5000, 0) << QPoint(1, 100);
        QTest::addRow("%s far up", k.name) << k.kind << QPoint(0, -5000) << QPoint(100, 1);
        QTest::addRow("%s far down", k.name)
            << k.kind << QPoint(0, 5000) << QPoint(100, d.height() - 1 - 200);
        // The boundary case: 100 - 100 gives x = 0, which is still one pixel too far, so the frame
        // lands at 1.
        QTest::addRow("%s exactly to the left edge", k.name)
            << k.kind << QPoint(-100, 0) << QPoint(1, 100);
    }
}

void tst_SkinFrames::dragStopsAtDesktopEdges()
{
    QFETCH(int, kind);
    QFETCH(QPoint, by);
    QFETCH(QPoint, expected);
    auto frame = makeFrame(Kind(kind), &win, 300, 200, 100, 100);
    frame->show();
    const QPoint grip(150, 15);
    press(frame.get(), grip);
    // Computed once before moving, since mapToGlobal() would give another point after the first
    // handled move.
    const QPoint target = frame->mapToGlobal(grip) + by;
    // Two moves to the same point: whichever of them the move counter lets through lands.
    moveTo(frame.get(), target);
    moveTo(frame.get(), target);
    QCOMPARE(frame->pos(), expected);
}

void tst_SkinFrames::dragHandlesEverySecondMove_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("settings frame") << int(Settings);
    QTest::newRow("exit dialog") << int(Exit);
    QTest::newRow("choice dialog") << int(Conf);
    QTest::newRow("colour chooser") << int(Colour);
    QTest::newRow("font chooser") << int(Font);
}

void tst_SkinFrames::dragHandlesEverySecondMove()
{
    QFETCH(int, kind);
    auto frame = makeFrame(Kind(kind), &win, 300, 200, 100, 100);
    frame->show();
    // Needed for the colour and font choosers, which were not given a position and might otherwise
    // start too close to an edge.
    frame->move(100, 100);
    const QPoint grip(150, 15);
    press(frame.get(), grip);
    const QPoint mouse = syncMoveCounter(frame.get(), frame->mapToGlobal(grip));
    const QPoint synced = frame->pos();

    // The counter is 0 after the sync, so this move is the ignored one and the frame has to stay
    // put.
    moveTo(frame.get(), mouse + QPoint(10, 5));
    QCOMPARE(frame->pos(), synced);
    // The handled move measures from the last handled position: nothing is lost.
    moveTo(frame.get(), mouse + QPoint(20, 10));
    QCOMPARE(frame->pos(), synced + QPoint(20, 10));
}

void tst_SkinFrames::moveCounterIsSharedByAClass()
{
    diaSkin a(&win, nullptr, QStringLiteral("A"), 300, 200, 100, 100);
    diaSkin b(&win, nullptr, QStringLiteral("B"), 300, 200, 500, 300);
    a.show();
    b.show();
    press(&a, QPoint(10, 10));
    // Leaves the count at 0 through a alone. If each frame kept its own count, a's last move below
    // would be an ignored one.
    const QPoint mouse = syncMoveCounter(&a, a.mapToGlobal(QPoint(10, 10)));
    const QPoint aAt = a.pos();
    press(&b, QPoint(10, 10));
    // Asks for 20 pixels to the right, but this is the first move after the sync, so b does not
    // follow.
    moveTo(&b, b.mapToGlobal(QPoint(30, 10)));
    QCOMPARE(b.pos(), QPoint(500, 300));
    // b's ignored move made the count odd, so a's next move is the handled one.
    moveTo(&a, mouse + QPoint(7, 0));
    QCOMPARE(a.pos(), aAt + QPoint(7, 0));
}

void tst_SkinFrames::resizableFrameDragsOnEveryMove()
{
    diaInfoSkin frame(&win, nullptr, QStringLiteral("File info"), 574, 200, 100, 100);
    frame.show();
    press(&frame, QPoint(200, 15));
    // Both targets are offsets from this one starting point, so the second move to (15, 4) leaves
    // the frame at 100 + 15 and 100 + 4, not at the sum of the two moves.
    const QPoint start = frame.mapToGlobal(QPoint(200, 15));
    moveTo(&frame, start + QPoint(10, 0));
    QCOMPARE(frame.pos(), QPoint(110, 100));
    moveTo(&frame, start + QPoint(15, 4));
    QCOMPARE(frame.pos(), QPoint(115, 104));
    // The frame's own record of its position has to follow the drag.
    QCOMPARE(QPoint(frame.iX, frame.iY), QPoint(115, 104));
}

void tst_SkinFrames::automaticPlacementNextToBar()
{
    QFrame bar(&win);
    bar.setGeometry(0, 10, 800, 40);
    // The two -1 values ask for automatic placement. The bar covers y 10 to 49, so the frame
    // starts right below it at 10 + 40 = 50.
    diaSkin frame(&win, &bar, QStringLiteral("Settings"), 300, 150, -1, -1);
    QCOMPARE(frame.geometry(), QRect(fCalcPosX(300), 50, 300, 150));
    // Now only 1 pixel is left under the 40 pixel high bar, so the 150 pixel high frame has to go
    // above it, with its bottom edge touching the bar's top.
    bar.move(0, desktopSize().height() - 41);
    frame.fRePosi();
    QCOMPARE(frame.y() + frame.height(), bar.y());
}

void tst_SkinFrames::resizeFromBorders_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("topBorder");
    // Positive values drag upwards and negative ones downwards, for either border.
    QTest::addColumn<int>("dragUp");
    QTest::addColumn<int>("newTop");
    QTest::addColumn<int>("newHeight");
    // A drag that would break a limit is refused as a whole, not cut to the limit. Raising the top
    // by 50 turns 200 high at y 200 into 250 at 150, but 300 high would become 350, over 308, so
    // nothing changes.
    QTest::newRow("info: top border up 50 from 200")
        << false << 200 << 200 << true << 50 << 150 << 250;
    QTest::newRow("info: top border up 50 from 300 exceeds 308")
        << false << 200 << 300 << true << 50 << 200 << 300;
    QTest::newRow("info: top border down 30") << false << 200 << 200 << true << -30 << 230 << 170;
    QTest::newRow("info: bottom border down 50")
        << false << 200 << 200 << false << -50 << 200 << 250;
    // 200 - 50 = 150 is under 164, so the height stays 200.
    QTest::newRow("info: bottom border up 50 below 164")
        << false << 200 << 200 << false << 50 << 200 << 200;
    // The height of 250 would be allowed, but the top would go to 20 - 50 = -30, so this row tests
    // the desktop limit alone.
    QTest::newRow("info: top border cannot leave the desktop")
        << false << 20 << 200 << true << 50 << 20 << 200;
    // For the help frame the height it was built with is the upper limit: 400 may shrink to 300,
    // but not grow to 450, nor shrink to 200, which is under 236.
    QTest::newRow("help: up to its first height")
        << true << 200 << 400 << false << 100 << 200 << 300;
    QTest::newRow("help: not beyond its first height")
        << true << 200 << 400 << false << -50 << 200 << 400;
    QTest::newRow("help: not below 236") << true << 200 << 400 << false << 200 << 200 << 400;
}

void tst_SkinFrames::resizeFromBorders()
{
    QFETCH(bool, help);
    QFETCH(int, top);
    QFETCH(int, height);
    QFETCH(bool, topBorder);
    QFETCH(int, dragUp);
    QFETCH(int, newTop);
    QFETCH(int, newHeight);
    auto frame = makeFrame(help ? Help : Info, &win, 574, height, 100, top);
    // static_cast makes no check at run time, so both kinds built here have to be diaInfoSkin or
    // derive from it.
    auto *info = static_cast<diaInfoSkin *>(frame.get());
    auto *content = new QTextEdit(info);
    // Leaves 30 pixels above the text and 3 below, hence the 33 that the height check further down
    // subtracts again.
    content->setGeometry(1, 30, 572, height - 33);
    info->show();

    // Two pixels inside the border, which puts the lower grip within the 5 pixel high strip at the
    // bottom.
    const QPoint grip(300, topBorder ? 2 : height - 2);
    press(info, grip);
    moveTo(info, info->mapToGlobal(grip) - QPoint(0, dragUp));

    // Geometry, stored values, content and bottom strip all have to agree after the drag. For a
    // new height of 250 the text is 217 high and the strip starts at y 245; after a refused drag
    // they keep their old values.
    QCOMPARE(info->geometry(), QRect(100, newTop, 574, newHeight));
    QCOMPARE(info->iH, newHeight);
    QCOMPARE(info->iY, newTop);
    QCOMPARE(content->height(), newHeight - 33);
    QCOMPARE(info->fraSizB->geometry(), QRect(0, newHeight - 5, 574, 5));
}

void tst_SkinFrames::escape_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("closes");
    QTest::newRow("settings frame closes") << int(Settings) << true;
    QTest::newRow("exit dialog closes") << int(Exit) << true;
    QTest::newRow("choice dialog stays open") << int(Conf) << false;
    QTest::newRow("info frame closes") << int(Info) << true;
    QTest::newRow("help frame closes") << int(Help) << true;
}

void tst_SkinFrames::escape()
{
    QFETCH(int, kind);
    QFETCH(bool, closes);
    auto frame = makeFrame(Kind(kind), &win, 300, 170, -1, -1);
    std::unique_ptr<QSignalSpy> closed;
    // The choice dialog is not expected to close, so no spy is set up for it. The string form of
    // the signal is used because the frame is held as a plain QWidget, which does not declare
    // sClosed().
    if (kind != Conf)
        closed = std::make_unique<QSignalSpy>(frame.get(), SIGNAL(sClosed()));
    frame->show();
    win.keys.clear();

    QTest::keyClick(frame.get(), Qt::Key_Escape);

    QCOMPARE(frame->isVisible(), !closes);
    if (closed)
        QCOMPARE(closed->count(), 1);
    // Escape stops at the frame in every row, even where the dialog stays open.
    QVERIFY(!win.keys.contains(Qt::Key_Escape));
}

void tst_SkinFrames::otherKeysGoToScreenWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {{"settings frame", Settings}, {"exit dialog", Exit}, {"choice dialog", Conf},
                 {"info frame", Info},         {"help frame", Help},  {"colour chooser", Colour},
                 {"font chooser", Font}};
    // Each frame gets a plain key, one with Ctrl and one from the keypad, to show that modifiers
    // arrive unchanged as well.
    for (const auto &k : kinds) {
        QTest::addRow("%s X", k.name)
            << k.kind << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::NoModifier);
        QTest::addRow("%s Ctrl+Q", k.name)
            << k.kind << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::addRow("%s keypad 2", k.name)
            << k.kind << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
}

void tst_SkinFrames::otherKeysGoToScreenWindow()
{
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    auto frame = makeFrame(Kind(kind), &win, 300, 170, -1, -1);
    frame->show();
    win.keys.clear();
    win.modifiers.clear();

    // An auto-repeat event with a count of 3 is still one event, so win has to record the key
    // exactly once.
    QKeyEvent e(QEvent::KeyPress, key, mods, QStringLiteral("x"), true, 3);
    // Sent straight to the frame, so the result does not depend on which widget has the keyboard
    // focus.
    QCoreApplication::sendEvent(frame.get(), &e);

    QCOMPARE(win.keys, QList<int> {key});
    // value(0) gives a default value instead of failing if the list is empty.
    QCOMPARE(win.modifiers.value(0), mods);
    QVERIFY(frame->isVisible());
}

void tst_SkinFrames::keyUnusedByFieldReachesScreenWindowThroughFrame()
{
    // Each widget is the parent of the next. As locals they are destroyed in reverse order, so no
    // parent is left to delete a child that lives on the stack.
    diaSkin frame(&win, nullptr, QStringLiteral("Settings"), 690, 310, -1, -1);
    grpSkin group(&frame, 200, 100, 10, 40);
    butSpin field(&group, 6, 32, 10, 100, 1, 30);
    frame.show();
    win.keys.clear();
    QKeyEvent e(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&field, &e);
    QCOMPARE(win.keys, QList<int> {Qt::Key_X});
    // The key must pass through without altering the field, which starts at 30, the last
    // constructor argument.
    QCOMPARE(field.value(), 30);
    QVERIFY(frame.isVisible());
}

void tst_SkinFrames::closeButtonClosesAndNotifies()
{
    diaSkin frame(&win, nullptr, QStringLiteral("Settings"), 300, 200, 10, 10);
    QSignalSpy closed(&frame, &diaSkin::sClosed);
    frame.show();
    auto *close = frame.findChild<QToolButton *>();
    QVERIFY(close);
    // The button keeps to the right edge: x = 300 - 22 = 278, and its 16 pixels leave 6 free
    // beside it.
    QCOMPARE(close->geometry(), QRect(300 - 22, 7, 16, 16));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!frame.isVisible());
}

void tst_SkinFrames::groupFrameIsShownAtOnce()
{
    QWidget page;
    grpSkin group(&page, 200, 80, 10, 20);
    // The page is never shown, so isVisible() would be false in any case. isHidden() tells whether
    // the group itself was shown by its constructor.
    QVERIFY(!group.isHidden());
    QCOMPARE(group.geometry(), QRect(10, 20, 200, 80));
    // Equal limits mean that a layout or the user cannot resize the group.
    QCOMPARE(group.minimumSize(), group.maximumSize());
}

void tst_SkinFrames::titleShowsAsWritten_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("settings frame") << int(Settings);
    QTest::newRow("exit dialog") << int(Exit);
    QTest::newRow("settings choice") << int(Conf);
    QTest::newRow("information frame") << int(Info);
    QTest::newRow("help frame") << int(Help);
    QTest::newRow("colour chooser") << int(Colour);
    QTest::newRow("font chooser") << int(Font);
}

// Titles come from the language table and may name a file: never read as markup.
void tst_SkinFrames::titleShowsAsWritten()
{
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared after the directory, so it is destroyed first, while the directory still exists.
    FifoWatch fifo(dir.filePath(QStringLiteral("fifo")));
    QVERIFY(fifo.made());
    // Holds a tag, an image source and an entity. Read as rich text, the title would lose its
    // literal form and the image would be loaded from the watched path.
    const QString title =
        QStringLiteral("<b>File</b> <img src=\"") + fifo.path() + QStringLiteral("\"> &amp;");
    auto frame = makeFrame(Kind(kind), &win, 400, 240, -1, -1, title);
    frame->show();
    QLabel *label = nullptr;
    const auto labels = frame->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        // Compares the raw text, so a title that was escaped or altered on the way finds no label
        // and fails the next check.
        if (l->text() == title)
            label = l;
    }
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    (void)frame->grab();
    // Only meaningful after grab(), which renders the frame and would make a rich text label load
    // its image.
    QVERIFY(!fifo.opened());
}

// Creates the QApplication before the test object, which matters because win is a widget member
// and cannot be built without one.
QTEST_MAIN(tst_SkinFrames)
#include "tst_skinframes.moc"
