#pragma once

#include <QString>
#include <Qt>

// What a key press asks of the controller. The key table looks at the set of modifiers
// exactly (none, Shift alone, Ctrl alone, the keypad flag alone, anything else) and then
// at the key code.
enum class KeyCommand {
    None, // the widget's default handling: the key is ignored
    Consume, // taken without action (Tab, Return, Enter under other modifiers)
    ToggleDisplay,
    SpeedUp,
    SpeedDown,
    Help,
    MoveUp, // the display by 1 px
    MoveDown,
    MoveLeft,
    MoveRight,
    MoveUpFast, // the display by 5 px
    MoveDownFast,
    MoveLeftFast,
    MoveRightFast,
    Previous,
    Next,
    JumpBack,
    JumpForward,
    StartPause,
    ExitDialog,
    OpenFile,
    Settings,
    ClearGrid,
    FileInfo,
    EditCell,
    TestMessage,
    Undo,
    FlagRow,
    FeedCode, // the live feed's QR code full screen on the display, until the next title
    OperatorView,
};

// The command for a key press; `subRipLoaded` is whether a SubRip file is loaded
// (Space and keypad 0 start or pause playback then, and step forward otherwise).
KeyCommand keyCommand(int key, Qt::KeyboardModifiers modifiers, bool subRipLoaded);

// Whether a key belongs to the show wherever the focus is: every key with the keypad flag
// (Enter aside, which confirms a dialog) and Space and the arrows, alone or with Ctrl. The
// windows and choosers hand these on to the controller; a field keeps only the keys that
// edit it.
bool isShowKey(int key, Qt::KeyboardModifiers modifiers);

// Whether a key press is the grid's flag key "!", however the keyboard makes it (Shift+1
// on most layouts, a key of its own on others); Ctrl, Alt and Meta make it another key.
bool isFlagKey(int key, Qt::KeyboardModifiers modifiers, const QString &text);

// The command's name as it reads in test output and logs ("MoveLeftFast").
const char *keyCommandName(KeyCommand command);
