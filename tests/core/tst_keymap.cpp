// The show's key table: every modifier set, the keypad with NumLock on and off.
#include "KeyCommands.h"

#include <QtTest>

// Qt Test pairs a slot with the slot of the same name plus _data: the _data slot fills a table,
// then the test slot runs once per row. keyTable checks keyCommand, showKeys checks isShowKey and
// flagKey checks isFlagKey, so a new case is a new row and needs no new code.
class tst_KeyMap : public QObject
{
    Q_OBJECT

private slots:
    void keyTable_data();
    void keyTable();
    void showKeys_data();
    void showKeys();
    void flagKey_data();
    void flagKey();
};

namespace {
// These are typed as the flag set Qt::KeyboardModifiers, not as the single enum value. The
// modifiers columns are declared with that type, and Qt Test rejects a row whose value has another
// type than its column. ctrl | shift gives the same type, so combinations can be streamed as they
// are.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers pad = Qt::KeypadModifier;
} // namespace

void tst_KeyMap::keyTable_data()
{
    // The columns are filled by position, so their order here must stay the order in which the row
    // helper below streams its values.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("subRip");
    QTest::addColumn<QByteArray>("command");

    // Taking key as int turns a Qt::Key into the type of its column. The command is stored by its
    // name, so a failing row prints two readable names instead of numbers; two commands can be
    // told apart here as long as keyCommandName gives them different names.
    auto row = [](const char *name, int key, Qt::KeyboardModifiers m, bool srt, KeyCommand c) {
        QTest::newRow(name) << key << m << srt << QByteArray(keyCommandName(c));
    };

    // No modifier.
    row("X toggles the display", Qt::Key_X, none, false, KeyCommand::ToggleDisplay);
    row("P speeds up", Qt::Key_P, none, false, KeyCommand::SpeedUp);
    row("+ speeds up", Qt::Key_Plus, none, false, KeyCommand::SpeedUp);
    row("M slows down", Qt::Key_M, none, false, KeyCommand::SpeedDown);
    row("- slows down", Qt::Key_Minus, none, false, KeyCommand::SpeedDown);
    row("F1 help", Qt::Key_F1, none, false, KeyCommand::Help);
    row("Page Up moves up 1 px", Qt::Key_PageUp, none, false, KeyCommand::MoveUp);
    row("Page Down moves down 1 px", Qt::Key_PageDown, none, false, KeyCommand::MoveDown);
    row("Home moves left 1 px", Qt::Key_Home, none, false, KeyCommand::MoveLeft);
    row("End moves right 1 px", Qt::Key_End, none, false, KeyCommand::MoveRight);
    row("Up previous", Qt::Key_Up, none, false, KeyCommand::Previous);
    row("Down next", Qt::Key_Down, none, false, KeyCommand::Next);
    row("Left jumps back", Qt::Key_Left, none, true, KeyCommand::JumpBack);
    row("Right jumps forward", Qt::Key_Right, none, true, KeyCommand::JumpForward);
    // The same key and modifiers appear twice, here and in the next row, and differ just in the
    // subRip argument: false steps to the next title, true starts or pauses.
    row("Space with a text file steps", Qt::Key_Space, none, false, KeyCommand::Next);
    row("Space with SubRip starts", Qt::Key_Space, none, true, KeyCommand::StartPause);
    row("Q alone nothing", Qt::Key_Q, none, false, KeyCommand::None);
    // None here and Consume for Alt Tab further down are different answers for the same key:
    // without a modifier Tab is left to its default handling.
    row("Tab alone default", Qt::Key_Tab, none, false, KeyCommand::None);
    row("Return alone default", Qt::Key_Return, none, false, KeyCommand::None);

    // Shift alone.
    row("Shift + speeds up", Qt::Key_Plus, shift, false, KeyCommand::SpeedUp);
    row("Shift Page Up fast up", Qt::Key_PageUp, shift, false, KeyCommand::MoveUpFast);
    row("Shift Page Down fast down", Qt::Key_PageDown, shift, false, KeyCommand::MoveDownFast);
    row("Shift Home fast left", Qt::Key_Home, shift, false, KeyCommand::MoveLeftFast);
    row("Shift End fast right", Qt::Key_End, shift, false, KeyCommand::MoveRightFast);
    // Shift is not ignored: X alone toggles the display, but with Shift it must give None.
    row("Shift X nothing", Qt::Key_X, shift, false, KeyCommand::None);
    row("Shift Down nothing", Qt::Key_Down, shift, false, KeyCommand::None);
    row("Shift Space nothing", Qt::Key_Space, shift, true, KeyCommand::None);
    // Plus keeps its command with Shift, since many keyboard layouts need Shift to type it; minus
    // does not, and gives None.
    row("Shift - nothing", Qt::Key_Minus, shift, false, KeyCommand::None);
    // Qt reports Shift and Tab together as Key_Backtab, so this row uses that code and not
    // Key_Tab.
    row("Shift Tab default", Qt::Key_Backtab, shift, false, KeyCommand::None);

    // Ctrl alone.
    row("Ctrl Q exit", Qt::Key_Q, ctrl, false, KeyCommand::ExitDialog);
    row("Ctrl O open", Qt::Key_O, ctrl, false, KeyCommand::OpenFile);
    row("Ctrl S settings", Qt::Key_S, ctrl, false, KeyCommand::Settings);
    row("Ctrl L the feed's code", Qt::Key_L, ctrl, false, KeyCommand::FeedCode);
    // This stands next to Ctrl L to show that the command hangs on the modifier and not on the
    // letter.
    row("L alone does nothing", Qt::Key_L, none, false, KeyCommand::None);
    row("Ctrl C clear", Qt::Key_C, ctrl, false, KeyCommand::ClearGrid);
    row("Ctrl I file info", Qt::Key_I, ctrl, false, KeyCommand::FileInfo);
    // M is bound twice: alone it slows down, with Ctrl it opens the operator's view. A lookup that
    // dropped the modifier would mix the two up.
    row("Ctrl M the operator's view", Qt::Key_M, ctrl, false, KeyCommand::OperatorView);
    row("Ctrl E edit", Qt::Key_E, ctrl, false, KeyCommand::EditCell);
    row("Ctrl T test", Qt::Key_T, ctrl, false, KeyCommand::TestMessage);
    row("Ctrl Z undo", Qt::Key_Z, ctrl, false, KeyCommand::Undo);
    // Ctrl with an arrow gives the same one-pixel commands as Page Up, Page Down, Home and End
    // without a modifier, while the bare arrows step through titles or jump in time.
    row("Ctrl Up 1 px up", Qt::Key_Up, ctrl, false, KeyCommand::MoveUp);
    row("Ctrl Down 1 px down", Qt::Key_Down, ctrl, false, KeyCommand::MoveDown);
    row("Ctrl Left 1 px left", Qt::Key_Left, ctrl, true, KeyCommand::MoveLeft);
    row("Ctrl Right 1 px right", Qt::Key_Right, ctrl, true, KeyCommand::MoveRight);
    row("Ctrl X nothing", Qt::Key_X, ctrl, false, KeyCommand::None);
    row("Ctrl Space nothing", Qt::Key_Space, ctrl, true, KeyCommand::None);
    // The plain Home row gives MoveLeft; with Ctrl the arrows have taken over that job and Home
    // gives None.
    row("Ctrl Home nothing", Qt::Key_Home, ctrl, false, KeyCommand::None);
    row("Ctrl Tab default", Qt::Key_Tab, ctrl, false, KeyCommand::None);

    // Keypad, NumLock on.
    row("pad + speeds up", Qt::Key_Plus, pad, false, KeyCommand::SpeedUp);
    row("pad - slows down", Qt::Key_Minus, pad, false, KeyCommand::SpeedDown);
    row("pad . toggles", Qt::Key_Period, pad, false, KeyCommand::ToggleDisplay);
    // 9, 3, 7 and 1 share their keys with Page Up, Page Down, Home and End. The rows with NumLock
    // off expect the same four commands, so the state of NumLock makes no difference to the
    // operator.
    row("pad 9 up", Qt::Key_9, pad, false, KeyCommand::MoveUp);
    row("pad 3 down", Qt::Key_3, pad, false, KeyCommand::MoveDown);
    row("pad 7 left", Qt::Key_7, pad, false, KeyCommand::MoveLeft);
    row("pad 1 right", Qt::Key_1, pad, false, KeyCommand::MoveRight);
    row("pad 8 previous", Qt::Key_8, pad, false, KeyCommand::Previous);
    row("pad 2 next", Qt::Key_2, pad, false, KeyCommand::Next);
    row("pad 4 jump back", Qt::Key_4, pad, true, KeyCommand::JumpBack);
    row("pad 6 jump forward", Qt::Key_6, pad, true, KeyCommand::JumpForward);
    // Keypad 0 follows the rule of the space bar: Next for a text file, StartPause for SubRip.
    row("pad 0 text file next", Qt::Key_0, pad, false, KeyCommand::Next);
    row("pad 0 SubRip starts", Qt::Key_0, pad, true, KeyCommand::StartPause);
    row("pad / flags", Qt::Key_Slash, pad, false, KeyCommand::FlagRow);
    row("pad * nothing", Qt::Key_Asterisk, pad, false, KeyCommand::None);
    row("pad 5 nothing", Qt::Key_5, pad, false, KeyCommand::None);
    // With the keypad flag alone Enter gives None; once Shift or Ctrl joins the flag, the rows at
    // the end expect Consume.
    row("pad Enter default", Qt::Key_Enter, pad, false, KeyCommand::None);

    // Keypad, NumLock off: the navigation keys with the keypad flag.
    row("pad Delete toggles", Qt::Key_Delete, pad, false, KeyCommand::ToggleDisplay);
    row("pad Page Up up", Qt::Key_PageUp, pad, false, KeyCommand::MoveUp);
    row("pad Page Down down", Qt::Key_PageDown, pad, false, KeyCommand::MoveDown);
    row("pad Home left", Qt::Key_Home, pad, false, KeyCommand::MoveLeft);
    row("pad End right", Qt::Key_End, pad, false, KeyCommand::MoveRight);
    row("pad Up previous", Qt::Key_Up, pad, false, KeyCommand::Previous);
    row("pad Down next", Qt::Key_Down, pad, false, KeyCommand::Next);
    row("pad Left jump back", Qt::Key_Left, pad, true, KeyCommand::JumpBack);
    row("pad Right jump forward", Qt::Key_Right, pad, true, KeyCommand::JumpForward);
    // Insert is the 0 key with NumLock off, so it has to make the same choice by subRip as Key_0
    // does.
    row("pad Insert text file next", Qt::Key_Insert, pad, false, KeyCommand::Next);
    row("pad Insert SubRip starts", Qt::Key_Insert, pad, true, KeyCommand::StartPause);
    // Clear is what the 5 key sends with NumLock off; like Key_5 it has no command.
    row("pad Clear nothing", Qt::Key_Clear, pad, false, KeyCommand::None);

    // Any other combination: Tab, Return and Enter are consumed, everything else default.
    row("Alt Left nothing", Qt::Key_Left, alt, true, KeyCommand::None);
    row("Alt Down nothing", Qt::Key_Down, alt, false, KeyCommand::None);
    row("Alt Tab consumed", Qt::Key_Tab, alt, false, KeyCommand::Consume);
    row("Alt Return consumed", Qt::Key_Return, alt, false, KeyCommand::Consume);
    // The modifiers count as a whole set: Q with Ctrl exits, but Ctrl and Shift together is a
    // different set and must not reach the exit dialog.
    row("Ctrl Shift Q nothing", Qt::Key_Q, ctrl | shift, false, KeyCommand::None);
    row("Ctrl Shift Return consumed", Qt::Key_Return, ctrl | shift, false, KeyCommand::Consume);
    row("Ctrl Shift Tab consumed", Qt::Key_Tab, ctrl | shift, false, KeyCommand::Consume);
    // The keypad flag is part of the set too. Key_2 with the flag alone is Next, with Shift added
    // it is None.
    row("Shift pad 2 nothing", Qt::Key_2, shift | pad, false, KeyCommand::None);
    row("Shift pad Enter consumed", Qt::Key_Enter, shift | pad, false, KeyCommand::Consume);
    row("Ctrl pad Enter consumed", Qt::Key_Enter, ctrl | pad, false, KeyCommand::Consume);
    row("Ctrl pad 0 nothing", Qt::Key_0, ctrl | pad, true, KeyCommand::None);
    row("Alt Space nothing", Qt::Key_Space, alt, true, KeyCommand::None);
}

void tst_KeyMap::keyTable()
{
    // QFETCH looks the column up by the name of the variable, so these names and types must match
    // the addColumn calls.
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, subRip);
    QFETCH(QByteArray, command);

    // The result goes through keyCommandName just as the expected value did, so both sides are
    // compared in the same form.
    QCOMPARE(QByteArray(keyCommandName(keyCommand(key, modifiers, subRip))), command);
}

void tst_KeyMap::showKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("show");

    // The cast to int is needed because these rows are streamed directly, without a helper: a bare
    // Qt::Key would not have the type of the key column.
    QTest::newRow("keypad 2 with NumLock on") << int(Qt::Key_2) << pad << true;
    QTest::newRow("keypad 2 with NumLock off") << int(Qt::Key_Down) << pad << true;
    QTest::newRow("keypad minus") << int(Qt::Key_Minus) << pad << true;
    QTest::newRow("keypad Delete") << int(Qt::Key_Delete) << pad << true;
    // isShowKey and keyCommand answer different questions. This pair counts as a show key,
    // although the key table expects None for it.
    QTest::newRow("Shift keypad 2") << int(Qt::Key_2) << (shift | pad) << true;
    // Enter is the exception among the keypad rows here: the keypad flag does not make it a show
    // key.
    QTest::newRow("keypad Enter confirms a dialog") << int(Qt::Key_Enter) << pad << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << true;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << true;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << true;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << true;
    // Ctrl keeps Left a show key and Shift, in the next row, does not, which agrees with the key
    // table: Ctrl Left has a command there.
    QTest::newRow("Ctrl+Left moves the display") << int(Qt::Key_Left) << ctrl << true;
    QTest::newRow("Shift+Left selects in a field") << int(Qt::Key_Left) << shift << false;
    QTest::newRow("Shift+Space types a blank") << int(Qt::Key_Space) << shift << false;
    // Key_2 is a show key with the keypad flag and none without it. The same holds for minus and
    // Delete below, so the flag has to reach isShowKey unchanged.
    QTest::newRow("digit of the main keyboard") << int(Qt::Key_2) << none << false;
    QTest::newRow("minus of the main keyboard") << int(Qt::Key_Minus) << none << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << false;
    QTest::newRow("Delete of the main keyboard") << int(Qt::Key_Delete) << none << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << false;
    QTest::newRow("letter") << int(Qt::Key_A) << none << false;
}

void tst_KeyMap::showKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, show);
    QCOMPARE(isShowKey(key, modifiers), show);
}

void tst_KeyMap::flagKey_data()
{
    // Here the typed text is an input of its own beside the key code, because the two can
    // disagree.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");

    // On some layouts the exclamation mark has its own key, so it must work without Shift.
    QTest::newRow("a key of its own") << int(Qt::Key_Exclam) << none << "!" << true;
    QTest::newRow("Shift+1") << int(Qt::Key_Exclam) << shift << "!" << true;
    // The key code still says 1 and the text alone carries the mark; that is enough for a match.
    QTest::newRow("by its text alone") << int(Qt::Key_1) << shift << "!" << true;
    // The same key code as in the row before, now with the text 1, is no flag: Key_1 by itself
    // proves nothing.
    QTest::newRow("1") << int(Qt::Key_1) << none << "1" << false;
    // Key and text both fit here, yet Ctrl rules the flag out. Alt does the same in the next row.
    QTest::newRow("Ctrl+Shift+1") << int(Qt::Key_Exclam) << (ctrl | shift) << "!" << false;
    QTest::newRow("Alt+!") << int(Qt::Key_Exclam) << alt << "!" << false;
}

void tst_KeyMap::flagKey()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, flag);
    QCOMPARE(isFlagKey(key, modifiers, text), flag);
}

// This main creates no application object, so the tested functions must work without one.
QTEST_APPLESS_MAIN(tst_KeyMap)
#include "tst_keymap.moc"
