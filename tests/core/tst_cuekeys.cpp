// The cueing key and the keys presenter remotes send, as a table of key events.
#include "CueKeys.h"

#include <QtTest>

// Checks which command cueKey() returns for a key, its modifiers and the remote switch.
// remoteKeys_data() fills a table with one row per key press, and Qt Test runs remoteKeys() once
// for each row. CueKey is declared as a metatype because the expected command travels through that
// table as a column.
Q_DECLARE_METATYPE(CueKey)

class tst_CueKeys : public QObject
{
    Q_OBJECT

private slots:
    void remoteKeys_data();
    void remoteKeys();
};

void tst_CueKeys::remoteKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<CueKey>("expected");

    // Kept as int because a value streamed into a row must have exactly its column's type;
    // remoteKeys() turns it back into Qt::KeyboardModifiers.
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+B toggles cueing blind")
        << int(Qt::Key_B) << int(Qt::ControlModifier) << false << CueKey::ToggleCueBlind;
    QTest::newRow("remote off: Page Down stays a display move")
        << int(Qt::Key_PageDown) << none << false << CueKey::None;
    QTest::newRow("remote off: b is no key") << int(Qt::Key_B) << none << false << CueKey::None;
    QTest::newRow("Page Down steps next") << int(Qt::Key_PageDown) << none << true << CueKey::Next;
    QTest::newRow("Page Up steps back") << int(Qt::Key_PageUp) << none << true << CueKey::Previous;
    QTest::newRow("b hides or shows") << int(Qt::Key_B) << none << true << CueKey::ToggleDisplay;
    QTest::newRow(". hides or shows")
        << int(Qt::Key_Period) << none << true << CueKey::ToggleDisplay;
    QTest::newRow("F5 is harmless") << int(Qt::Key_F5) << none << true << CueKey::Harmless;
    QTest::newRow("Shift+F5 is harmless") << int(Qt::Key_F5) << shift << true << CueKey::Harmless;
    QTest::newRow("Shift+Page Down stays the fast move")
        << int(Qt::Key_PageDown) << shift << true << CueKey::None;
    // The key code is the same as in the plain Page Down row. KeypadModifier alone changes the
    // result from Next to None, so it must reach cueKey() unmasked.
    QTest::newRow("keypad 3 (Page Down) stays the display move")
        << int(Qt::Key_PageDown) << keypad << true << CueKey::None;
    QTest::newRow("keypad . stays the show's hide key")
        << int(Qt::Key_Period) << keypad << true << CueKey::None;
    QTest::newRow("Down is left to the show's keys")
        << int(Qt::Key_Down) << none << true << CueKey::None;
}

void tst_CueKeys::remoteKeys()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(bool, remote);
    QFETCH(CueKey, expected);
    QCOMPARE(cueKey(key, Qt::KeyboardModifiers(mods), remote), expected);
}

QTEST_APPLESS_MAIN(tst_CueKeys)
#include "tst_cuekeys.moc"
