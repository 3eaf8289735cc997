/*
 * Checks how the program's tool buttons and number fields look, repeat and treat the keyboard.
 * Most keyboard tests put the control into a window that records key presses, so a key the control
 * does not keep for itself turns up in that window's list, by whatever way it gets there. Signal
 * spies tell whether the same key also pressed a button or closed a frame. Together they separate
 * three outcomes: the key was used, handed on, or swallowed.
 */
#include "KeyRecorder.h"
#include "Kivra_diaButt.h"
#include "Kivra_diaSkin.h"
#include "Kivra_resources.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

// One key press, without the modifier key presses QTest::keyClick adds.
static void pressKey(QWidget *w, int key, Qt::KeyboardModifiers mods)
{
    // The event carries the text "x" whatever the key is. sendEvent() delivers it before returning
    // and does not take ownership, so the event can live on the stack and the caller can check the
    // result at once.
    QKeyEvent e(QEvent::KeyPress, key, mods, QStringLiteral("x"));
    QCoreApplication::sendEvent(w, &e);
}

class tst_Buttons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kivraInitResources(); }

    void sizeCodeSetsButtonAndIconSize_data();
    void sizeCodeSetsButtonAndIconSize();
    void textAfterCodeIsShownAsToolTip();
    void autoRepeatWaits200ThenEvery50();
    void smallButtonIsFixed17WithRepeat();

    void numberFieldHandsShowKeysOn_data();
    void numberFieldHandsShowKeysOn();
    void numberFieldEditsWithDigitsAndBackspace();
    void decimalFieldRoundsToItsDecimals();

    void spaceOnToolButtonDoesNotPressIt_data();
    void spaceOnToolButtonDoesNotPressIt();
    void shiftSpacePressesToolButton();
    void escapeOnToolButtonKeepsFrameOpen_data();
    void escapeOnToolButtonKeepsFrameOpen();
};

void tst_Buttons::sizeCodeSetsButtonAndIconSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QString>("tip");
    // The first letter is the size code and is not part of the shown text: "LNext" gives "Next".
    // In each row the icon is 3 pixels smaller than the button both ways, such as 32 for 35.
    QTest::newRow("large") << "LNext" << QSize(35, 35) << QSize(32, 32) << "Next";
    QTest::newRow("medium") << "Mxyz" << QSize(28, 28) << QSize(25, 25) << "xyz";
    QTest::newRow("small") << "SHide" << QSize(17, 17) << QSize(14, 14) << "Hide";
    QTest::newRow("wide") << "RStart" << QSize(65, 35) << QSize(62, 32) << "Start";
}

void tst_Buttons::sizeCodeSetsButtonAndIconSize()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(QSize, iconSize);
    QFETCH(QString, tip);
    QWidget parent;
    butToolC button(&parent, QPixmap(QStringLiteral(":/Imag/Kivra_okok.png")), text, false);
    QCOMPARE(button.size(), size);
    QCOMPARE(button.iconSize(), iconSize);
    QCOMPARE(button.text(), tip);
    QVERIFY(!button.autoRepeat());
}

void tst_Buttons::textAfterCodeIsShownAsToolTip()
{
    QWidget parent;
    parent.resize(200, 100);
    butToolC button(&parent, QPixmap(), QStringLiteral("Mxyz"), false);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(button.toolTip().isEmpty());

    // Sent directly, so the test need not move the mouse and wait. The toolTip property was just
    // found empty, so the text that appears must come from the button's own text.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QVERIFY(QCoreApplication::sendEvent(&button, &help));
    QCOMPARE(QToolTip::text(), QStringLiteral("xyz"));
    // The tool tip belongs to the whole application and would otherwise stay up into the next
    // tests.
    QToolTip::hideText();
}

void tst_Buttons::autoRepeatWaits200ThenEvery50()
{
    QWidget parent;
    butToolC button(&parent, QPixmap(), QStringLiteral("LNext"), true);
    QVERIFY(button.autoRepeat());
    QCOMPARE(button.autoRepeatDelay(), 200);
    QCOMPARE(button.autoRepeatInterval(), 50);
}

void tst_Buttons::smallButtonIsFixed17WithRepeat()
{
    QWidget parent;
    butToolX button(&parent);
    QCOMPARE(button.size(), QSize(17, 17));
    // One pixel less than the button, unlike the size code "S", whose button is also 17 wide but
    // has an icon of 14.
    QCOMPARE(button.iconSize(), QSize(16, 16));
    QVERIFY(button.autoRepeat());
    QCOMPARE(button.autoRepeatDelay(), 200);
    QCOMPARE(button.autoRepeatInterval(), 50);
}

void tst_Buttons::numberFieldHandsShowKeysOn_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    const struct
    {
        const char *name;
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"decimal point", Qt::Key_Period, Qt::NoModifier},
        {"letter X", Qt::Key_X, Qt::NoModifier},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier},
    };
    for (bool decimal : {false, true}) {
        // Ten keys for both kinds of field give 20 rows, named like "decimal Page Up".
        for (const auto &k : keys) {
            QTest::addRow("%s %s", decimal ? "decimal" : "integer", k.name)
                << decimal << k.key << k.mods;
        }
    }
}

void tst_Buttons::numberFieldHandsShowKeysOn()
{
    QFETCH(bool, decimal);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    KeyRecorder win;
    QAbstractSpinBox *field = nullptr;
    if (decimal)
        field = new butDspi(&win, 6, 32, 0.1, 1.0, 0.1, 0.5, 1);
    else
        field = new butSpin(&win, 6, 32, 0, 100, 1, 30);
    // Kept to show that a key such as Up or Page Down did not also step the value on its way to
    // the window.
    const QString before = field->text();

    pressKey(field, key, mods);

    // Comparing the whole list also catches a key that arrives twice, as it would if the field
    // handed it on and then let it travel to the parent too.
    QCOMPARE(win.keys, QList<int> {key});
    QCOMPARE(win.modifiers.value(0), mods);
    QCOMPARE(field->text(), before);
}

void tst_Buttons::numberFieldEditsWithDigitsAndBackspace()
{
    KeyRecorder win;
    butSpin field(&win, 6, 32, 0, 100, 1, 30);
    QCOMPARE(field.parWin, static_cast<QWidget *>(&win));
    QCOMPARE(field.pos(), QPoint(6, 32));
    // With the 30 selected, the first digit replaces it: 1, then 12, and Backspace leaves 1. These
    // keys are the field's own, so the window must see none of them.
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_1);
    QTest::keyClick(&field, Qt::Key_2);
    QCOMPARE(field.value(), 12);
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.value(), 1);
    QVERIFY(win.keys.isEmpty());
}

void tst_Buttons::decimalFieldRoundsToItsDecimals()
{
    KeyRecorder win;
    butDspi field(&win, 10, 165, 0.1, 1.0, 0.1, 0.46, 1);
    QCOMPARE(field.decimals(), 1);
    // The starting value 0.46 is rounded to the field's one decimal, giving 0.5.
    QCOMPARE(field.value(), 0.5);
    QCOMPARE(field.pos(), QPoint(10, 165));
}

void tst_Buttons::spaceOnToolButtonDoesNotPressIt_data()
{
    QTest::addColumn<bool>("small");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::newRow("size-coded, Space") << false << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("size-coded, keypad Space") << false << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("small, Space") << true << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("small, keypad Space") << true << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void tst_Buttons::spaceOnToolButtonDoesNotPressIt()
{
    QFETCH(bool, small);
    QFETCH(Qt::KeyboardModifiers, mods);
    KeyRecorder win;
    QToolButton *button = small ? static_cast<QToolButton *>(new butToolX(&win))
                                : new butToolC(&win, QPixmap(), QStringLiteral("LNext"), true);
    QSignalSpy pressed(button, &QToolButton::pressed);
    QSignalSpy clicked(button, &QToolButton::clicked);

    QTest::keyClick(button, Qt::Key_Space, mods);

    QCOMPARE(pressed.count(), 0);
    QCOMPARE(clicked.count(), 0);
    // Space is swallowed: it neither presses the button nor reaches the window.
    QVERIFY(!win.keys.contains(Qt::Key_Space));
}

void tst_Buttons::shiftSpacePressesToolButton()
{
    KeyRecorder win;
    butToolC button(&win, QPixmap(), QStringLiteral("MOpen"), false);
    QSignalSpy clicked(&button, &QToolButton::clicked);
    // Only the modifier differs from the test above. keyClick() sends a press of Shift itself as
    // well, which does not matter here because just the clicks are counted.
    QTest::keyClick(&button, Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(clicked.count(), 1);
}

void tst_Buttons::escapeOnToolButtonKeepsFrameOpen_data()
{
    // Return and Enter are tested along with Escape, in spite of the test's name.
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

void tst_Buttons::escapeOnToolButtonKeepsFrameOpen()
{
    QFETCH(int, key);
    KeyRecorder win;
    win.resize(800, 600);
    // The button sits in the frame and the frame in the recording window, so a key the button
    // ignored could act on either. The checks below cover each stop.
    diaSkin frame(&win, nullptr, QStringLiteral("Settings"), 300, 200, 10, 10);
    butToolC button(&frame, QPixmap(), QStringLiteral("MHelp"), false);
    QSignalSpy closed(&frame, &diaSkin::sClosed);
    QSignalSpy clicked(&button, &QToolButton::clicked);
    // Both are shown first, as isVisible() would otherwise be false before any key was pressed.
    win.show();
    frame.show();

    QTest::keyClick(&button, Qt::Key(key));

    QVERIFY(frame.isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(win.keys.isEmpty());
}

QTEST_MAIN(tst_Buttons)
#include "tst_buttons.moc"
