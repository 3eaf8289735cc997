/*
 * Checks where the message box and other windows land on the desktop, how large the box grows for
 * its text, and which answer each button or key gives. fMess does not return until its box is
 * closed, so runMess queues a callback beforehand that measures the open box into a SeenBox and
 * then answers it. The test slots compare that record, and fMess's result, after the box has gone.
 * They share one desktop-sized parent widget and one bar near its bottom edge, both prepared by
 * initTestCase before the other slots run.
 */
#include "KeyRecorder.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The virtual geometry spans all screens that form one desktop. Only its size is kept, so the
// tests reckon positions from 0,0.
QSize desktopSize()
{
    return QGuiApplication::primaryScreen()->virtualGeometry().size();
}

// The width rule of the message box for its widest piece.
int boxWidthFor(const QString &widest)
{
    QFont font(QApplication::font().family(), 11, QFont::Normal);
    // The advance is divided by 1.25 and cut to a whole number, and an odd result goes up by one.
    // A piece 203 px wide gives 162 and a box of 182; one 101 px wide gives 80, then 100, which
    // the minimum lifts to 180.
    int lW = int(QFontMetrics(font).horizontalAdvance(widest) / 1.25);
    if (lW % 2 != 0)
        ++lW;
    return std::max(lW + 20, 180);
}

// What the message box looked like while it was open.
struct SeenBox
{
    bool found = false;
    QSize size;
    QPoint pos;
    QString text;
    QRect yes;
    QRect no;
    // While this is false, the second button's rectangle stays null and its focus flag stays
    // false.
    bool hasNo = false;
    bool noHasFocus = false;
    bool yesHasFocus = false;
    int widestNeed = 0; // the widest line of the label, in the label's own face
    int labelWidth = 0;
    int labelHeight = 0;
    QRect labelOnBox; // where the label's visible part lies on the box
    bool scrolls = false;
    QSize textNeeds; // the smallest room the label's text is laid out in
    int textHeight = 0; // the label's own height for its text
};

// Schedules `answer` to run on the open box, then runs fMess; returns fMess's result.
bool runMess(QWidget *parent, QFrame *bar, const QString &text, const QString &b1,
             const QString &b2, const std::function<void(messSkin *)> &answer, SeenBox *seen,
             bool focusFirst = false)
{
    // The zero timer fires once the box's own event loop runs. The record is filled through a
    // pointer to the caller's SeenBox, which lives on because the caller is still blocked in
    // fMess. If no messSkin is the active modal widget, found stays false and the tests stop at
    // that check.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<messSkin *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen->found = true;
        seen->size = box->size();
        seen->pos = box->pos();
        seen->text = box->labMess->text();
        const QFontMetrics fm = box->labMess->fontMetrics();
        for (const QString &line : seen->text.split(QLatin1Char('\n')))
            seen->widestNeed = std::max(seen->widestNeed, fm.horizontalAdvance(line));
        seen->labelWidth = box->labMess->width();
        seen->labelHeight = box->labMess->height();
        seen->textHeight = box->labMess->sizeHint().height();
        // The height is asked for the label's present width, since wrapped text gets taller as it
        // gets narrower. A label without word wrap records 0, which leaves only the width to be
        // checked.
        seen->textNeeds = QSize(
            box->labMess->minimumSizeHint().width(),
            box->labMess->wordWrap() ? box->labMess->heightForWidth(box->labMess->width()) : 0);
        // Inside a scroll area the label's parent is the viewport, so this rectangle is the part
        // of the label that can be seen, not its full height.
        const QWidget *view = box->labMess->parentWidget();
        seen->labelOnBox = QRect(view->mapTo(box, QPoint(0, 0)), view->size());
        // A scroll bar with a maximum above zero has somewhere to go, which means the content is
        // taller than the viewport.
        if (auto *area = box->findChild<QScrollArea *>())
            seen->scrolls = area->verticalScrollBar()->maximum() > 0;
        seen->yes = box->bY->geometry();
        seen->hasNo = box->bN != nullptr;
        if (box->bN)
            seen->no = box->bN->geometry();
        // The box's own focusWidget() is asked because it names the child chosen for focus even
        // when the window is not the active one.
        seen->yesHasFocus = box->focusWidget() == box->bY;
        seen->noHasFocus = box->bN && box->focusWidget() == box->bN;
        // This must come last: the answer normally closes the box, and the readings above need it
        // open and laid out.
        answer(box);
    });
    // A box left open by a failing answer must not hang the run.
    QTimer::singleShot(5000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    // Each call gets a new box, so nothing carries over from one question to the next.
    messSkin box;
    return box.fMess(parent, bar, text, b1, b2, focusFirst);
}

void clickYes(messSkin *box)
{
    QTest::mouseClick(box->bY, Qt::LeftButton);
}

} // namespace

class tst_Placement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void horizontalCentre_data();
    void horizontalCentre();
    void verticalSideOfBar_data();
    void verticalSideOfBar();

    void messageBoxSizing_data();
    void messageBoxSizing();
    void oneButtonIsCentred();
    void twoButtonsSecondHasFocus();
    void boxStandsOnTheBar();
    void answers_data();
    void answers();
    void firstButtonFocusedOnRequest();
    void boxAskedTwiceShowsOnlyItsNewMessage();
    void longTextStaysOnTheScreen_data();
    void longTextStaysOnTheScreen();

private:
    // Parent of the boxes opened through runMess and owner of the bar below.
    QWidget screen;
    QFrame *bar = nullptr;
};

void tst_Placement::initTestCase()
{
    kivraInitResources();
    screen.setGeometry(QRect(QPoint(0, 0), desktopSize()));
    bar = new QFrame(&screen);
    // The bar is 60 px high and leaves 10 px under it: on a desktop 1080 px high it runs from 1010
    // to 1070. Its top lies well past the middle, so boxes are expected above it.
    bar->setGeometry(100, desktopSize().height() - 70, 600, 60);
    screen.show();
}

void tst_Placement::horizontalCentre_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("exit dialog") << 300;
    QTest::newRow("odd width") << 301;
    QTest::newRow("settings window") << 690;
    // The spare room is -100 here, so the left edge must be at -50 and the window overhangs
    // equally on both sides.
    QTest::newRow("wider than the desktop") << desktopSize().width() + 100;
}

void tst_Placement::horizontalCentre()
{
    QFETCH(int, width);
    const int left = fCalcPosX(width);
    const int right = desktopSize().width() - (left + width);
    // When the spare room is odd, the extra pixel must be on the right. With a desktop of 1920 and
    // a width of 301, 1619 px are spare: 809 left and 810 right.
    QVERIFY2(right == left || right == left + 1, qPrintable(QString::number(right - left)));
}

void tst_Placement::verticalSideOfBar_data()
{
    const int h = desktopSize().height();
    QTest::addColumn<int>("barTop");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::newRow("bar at the bottom: above it") << h - 61 << 60 << 150 << h - 61 - 150;
    QTest::newRow("bar at the top: below it") << 10 << 60 << 150 << 70;
    // This row and the next pin the switch to a single pixel. With a height of 1080, a bar top at
    // 541 puts the window above, at 441, while a top at exactly 540 puts it below, at 600.
    QTest::newRow("bar just past the middle: above") << h / 2 + 1 << 60 << 100 << h / 2 + 1 - 100;
    QTest::newRow("bar top on the middle: below") << h / 2 << 60 << 100 << h / 2 + 60;
}

void tst_Placement::verticalSideOfBar()
{
    QFETCH(int, barTop);
    QFETCH(int, barHeight);
    QFETCH(int, height);
    QFETCH(int, top);
    // The parent is declared before the bar so that the bar is destroyed first and leaves its
    // parent's child list; in the other order the parent would try to delete an object on the
    // stack.
    QWidget parent;
    parent.resize(desktopSize());
    QFrame menu(&parent);
    menu.setGeometry(0, barTop, 500, barHeight);
    QCOMPARE(fCalcPosY(height, &menu), top);
}

void tst_Placement::messageBoxSizing_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("widest");
    const QString longLine =
        QStringLiteral("The display may be much too large for this screen now");
    // The fixed heights follow 50 px plus 18 px a line: 68 for one line, 86 for two and 104 for
    // three.
    QTest::newRow("one piece") << "Nothing to edit."
                               << "Nothing to edit." << 68 << "Nothing to edit.";
    QTest::newRow("too-wide question, two pieces")
        << "Line (42) is too wide!|Continue anyway..."
        << "Line (42) is too wide!\nContinue anyway..." << 86 << "Line (42) is too wide!";
    // Past five lines the box is as high as its lines need (-1: checked against the text).
    QTest::newRow("every piece shown") << "a|b|c|d|e|f|g"
                                       << "a\nb\nc\nd\ne\nf\ng" << -1 << "a";
    QTest::newRow("empty pieces kept") << "A||B"
                                       << "A\n\nB" << 104 << "A";
    QTest::newRow("pieces trimmed") << "  left |  right  "
                                    << "left\nright" << 86 << "right";
    QTest::newRow("long line widens the box") << longLine << longLine << 68 << longLine;
    // The piece with the most characters sets the width, unless a shorter one needs more
    // room: then the box grows to that one (below).
    QTest::newRow("a shorter piece needs more room")
        << QString(QString(30, QLatin1Char('W')) + QLatin1Char('|') + QString(31, QLatin1Char('i')))
        << QString(QString(30, QLatin1Char('W')) + QLatin1Char('\n')
                   + QString(31, QLatin1Char('i')))
        << 86 << QString(31, QLatin1Char('i'));
}

// The width is checked in one of two ways. With a rule width of 180, a line needing 140 px fits,
// as 140 + 30 is 170, and the box must be exactly 180 wide. A line needing 160 px comes to 190, so
// the box must be wider than the rule.
void tst_Placement::messageBoxSizing()
{
    QFETCH(QString, message);
    QFETCH(QString, label);
    QFETCH(int, height);
    QFETCH(QString, widest);
    SeenBox seen;
    runMess(&screen, bar, message, QStringLiteral("OK"), QString(), clickYes, &seen);
    QVERIFY(seen.found);
    QCOMPARE(seen.text, label);
    if (height >= 0) {
        QCOMPARE(seen.size.height(), height);
    } else {
        QVERIFY(seen.labelHeight >= seen.textHeight);
        // Past five lines each line takes less than 18 px: the seven-line row has six line breaks,
        // so its label must stay under 126 px while still holding its text.
        QVERIFY(seen.labelHeight < 18 * int(label.count(QLatin1Char('\n')) + 1));
        QCOMPARE(seen.size.height(), seen.labelHeight + 50);
    }
    QVERIFY(seen.size.width() >= 180);
    // An even width lets the buttons be placed from width / 2 without losing half a pixel.
    QCOMPARE(seen.size.width() % 2, 0);
    // Every line is shown whole: the box grows past the width rule only where a line needs it.
    if (seen.widestNeed + 10 + 20 <= boxWidthFor(widest))
        QCOMPARE(seen.size.width(), boxWidthFor(widest));
    else
        QVERIFY(seen.size.width() > boxWidthFor(widest));
    QVERIFY2(seen.widestNeed + 5 <= seen.labelWidth,
             qPrintable(QStringLiteral("%1 px of text in a label of %2 px")
                            .arg(seen.widestNeed)
                            .arg(seen.labelWidth)));
}

void tst_Placement::oneButtonIsCentred()
{
    SeenBox seen;
    runMess(&screen, bar, QStringLiteral("Nothing to edit."), QStringLiteral("OK"), QString(),
            clickYes, &seen);
    QVERIFY(seen.found);
    QVERIFY(!seen.hasNo);
    // Half of the 70 px button lies on each side of the middle, and 10 px stay free below it. In a
    // box 180 px wide it starts at 55.
    QCOMPARE(seen.yes, QRect(seen.size.width() / 2 - 35, seen.size.height() - 30, 70, 20));
    QVERIFY(seen.yesHasFocus);
}

void tst_Placement::twoButtonsSecondHasFocus()
{
    SeenBox seen;
    runMess(&screen, bar, QStringLiteral("Save changes?"), QStringLiteral("Yes"),
            QStringLiteral("No"), clickYes, &seen);
    QVERIFY(seen.found);
    QVERIFY(seen.hasNo);
    const int w = seen.size.width();
    const int h = seen.size.height();
    // In a box 180 px wide the first button covers 10 to 80 and the second 97 to 167, which leaves
    // a gap of 17 px.
    QCOMPARE(seen.yes, QRect(w / 2 - 80, h - 30, 70, 20));
    QCOMPARE(seen.no, QRect(w / 2 + 7, h - 30, 70, 20));
    QVERIFY(seen.noHasFocus);
}

void tst_Placement::boxStandsOnTheBar()
{
    SeenBox seen;
    runMess(&screen, bar, QStringLiteral("Settings saved."), QStringLiteral("OK"), QString(),
            clickYes, &seen);
    QVERIFY(seen.found);
    // The bar's y can be compared with a desktop position because its parent was placed at 0,0.
    // With the bar at 1010, a box 68 px high must start at 942.
    QCOMPARE(seen.pos.y() + seen.size.height(), bar->y());
    QCOMPARE(seen.pos.x(), fCalcPosX(seen.size.width()));
}

void tst_Placement::answers_data()
{
    // The number picks a branch of the switch in answers(); only the first button is expected to
    // give true.
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("result");
    QTest::newRow("first button") << 0 << true;
    QTest::newRow("second button") << 1 << false;
    QTest::newRow("Escape") << 2 << false;
    QTest::newRow("Return on the focused second button") << 3 << false;
}

void tst_Placement::answers()
{
    QFETCH(int, how);
    QFETCH(bool, result);
    SeenBox seen;
    auto answer = [how](messSkin *box) {
        switch (how) {
        case 0:
            QTest::mouseClick(box->bY, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(box->bN, Qt::LeftButton);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        default:
            QTest::keyClick(box->bN, Qt::Key_Return);
            break;
        }
    };
    const bool answered = runMess(&screen, bar, QStringLiteral("Clear display?"),
                                  QStringLiteral("Yes"), QStringLiteral("No"), answer, &seen);
    QVERIFY(seen.found);
    QCOMPARE(answered, result);
}

void tst_Placement::firstButtonFocusedOnRequest()
{
    SeenBox seen;
    // Return goes to whichever child has the focus, so a true result shows that the request moved
    // the focus to the first button and that Return presses it.
    auto pressReturn = [](messSkin *box) { QTest::keyClick(box->focusWidget(), Qt::Key_Return); };
    const bool answered =
        runMess(&screen, bar, QStringLiteral("The title file has been edited.|Save changes?"),
                QStringLiteral("Yes"), QStringLiteral("No"), pressReturn, &seen, true);
    QVERIFY(seen.found);
    QVERIFY(seen.yesHasFocus);
    QVERIFY(answered);
}

void tst_Placement::boxAskedTwiceShowsOnlyItsNewMessage()
{
    KeyRecorder show;
    show.setGeometry(QRect(QPoint(0, 0), desktopSize()));
    // One object is asked twice on purpose, unlike in runMess, to show that the second question
    // starts without the first one's buttons and text.
    messSkin box;
    QTimer::singleShot(0, [] {
        if (auto *open = qobject_cast<messSkin *>(QApplication::activeModalWidget()))
            open->bN->click();
    });
    QVERIFY(!box.fMess(&show, bar, QStringLiteral("Replace it?"), QStringLiteral("Yes"),
                       QStringLiteral("No")));
    int buttons = 0;
    QString text;
    // Capturing locals by reference works because fMess below keeps this function waiting until
    // the callback has run.
    QTimer::singleShot(0, [&] {
        auto *open = qobject_cast<messSkin *>(QApplication::activeModalWidget());
        if (!open)
            return;
        // The search goes through all descendants, so a button kept from the first question would
        // raise the count above one.
        buttons = int(open->findChildren<QPushButton *>().size());
        text = open->labMess->text();
        QTest::keyClick(open->bY, Qt::Key_Down); // the show's key, handed on once
        open->bY->click();
    });
    QVERIFY(
        box.fMess(&show, bar, QStringLiteral("Settings saved."), QStringLiteral("OK"), QString()));
    QCOMPARE(buttons, 1);
    QCOMPARE(text, QStringLiteral("Settings saved."));
    // The whole list is compared, so a key that arrives twice fails as surely as one that never
    // arrives.
    QCOMPARE(show.keys, QList<int> {Qt::Key_Down});
}

void tst_Placement::longTextStaysOnTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("scrolls");
    QStringList words;
    for (int i = 0; i < 120; ++i)
        words << QStringLiteral("settings");
    // These 324 characters contain no blank, so wrapping at blanks cannot help and the text needs
    // other places to break.
    const QString path = QStringLiteral("/home/operator/") + QString(300, QLatin1Char('x'))
                         + QStringLiteral("/show.cfg");
    QStringList problems;
    for (int i = 1; i <= 150; ++i)
        problems << QStringLiteral("Line %1: Row1-H=abc is not a number").arg(i);
    QTest::newRow("a line wider than the screen wraps at its blanks")
        << QStringLiteral("Not a settings file:|") + words.join(QLatin1Char(' ')) << false;
    QTest::newRow("a name wider than the screen breaks anywhere")
        << QStringLiteral("Not a settings file:|") + path << false;
    QTest::newRow("a list taller than the screen scrolls")
        << QStringLiteral("Problems in the settings file:|") + problems.join(QLatin1Char('|'))
        << true;
}

void tst_Placement::longTextStaysOnTheScreen()
{
    QFETCH(QString, message);
    QFETCH(bool, scrolls);
    SeenBox seen;
    runMess(&screen, bar, message, QStringLiteral("OK"), QString(), clickYes, &seen);
    QVERIFY(seen.found);
    const QRect desk(QPoint(0, 0), desktopSize());
    QVERIFY2(desk.contains(QRect(seen.pos, seen.size)),
             qPrintable(QStringLiteral("box %1x%2 at %3,%4")
                            .arg(seen.size.width())
                            .arg(seen.size.height())
                            .arg(seen.pos.x())
                            .arg(seen.pos.y())));
    // The label's visible part lies inside the box and the label is no wider than it.
    QVERIFY(QRect(QPoint(0, 0), seen.size).contains(seen.labelOnBox));
    // A label wider than its view would have parts that can be reached only by scrolling sideways.
    QVERIFY(seen.labelWidth <= seen.labelOnBox.width());
    // No unbreakable run is wider than the label, and the wrapped text fits its height.
    QVERIFY2(seen.textNeeds.width() <= seen.labelWidth,
             qPrintable(QStringLiteral("%1 px needed, %2 px given")
                            .arg(seen.textNeeds.width())
                            .arg(seen.labelWidth)));
    QVERIFY(seen.textNeeds.height() <= seen.labelHeight);
    QCOMPARE(seen.scrolls, scrolls);
    // The whole text is there, piece by piece (break marks aside).
    QString shown = seen.text;
    // U+200B is the zero-width space, which permits a line break without showing anything. It has
    // to go before the text can equal the message.
    shown.remove(QChar(0x200B));
    QCOMPARE(shown, message.split(QLatin1Char('|')).join(QLatin1Char('\n')));
}

// Creates the application object, which widgets need, and runs the slots. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_Placement)
#include "tst_placement.moc"
