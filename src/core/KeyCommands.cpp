/*
 * Turns a key press into a command by picking a table from the exact set of modifiers, then
 * looking the key up in it. keyCommand is the way in: no modifier, Shift, Control and the keypad
 * flag each lead to their own switch, and other combinations reach a small fallback. isShowKey and
 * isFlagKey judge a press without consulting these tables, so a changed binding may need a change
 * there too.
 */
#include "KeyCommands.h"

namespace {

KeyCommand plainKey(int key, bool subRipLoaded)
{
    switch (key) {
    case Qt::Key_X:
        return KeyCommand::ToggleDisplay;
    case Qt::Key_P:
    case Qt::Key_Plus:
        return KeyCommand::SpeedUp;
    case Qt::Key_M:
    case Qt::Key_Minus:
        return KeyCommand::SpeedDown;
    case Qt::Key_F1:
        return KeyCommand::Help;
    case Qt::Key_PageUp:
        return KeyCommand::MoveUp;
    case Qt::Key_PageDown:
        return KeyCommand::MoveDown;
    case Qt::Key_Home:
        return KeyCommand::MoveLeft;
    case Qt::Key_End:
        return KeyCommand::MoveRight;
    case Qt::Key_Up:
        return KeyCommand::Previous;
    case Qt::Key_Down:
        return KeyCommand::Next;
    case Qt::Key_Left:
        return KeyCommand::JumpBack;
    case Qt::Key_Right:
        return KeyCommand::JumpForward;
    // Without subRipLoaded this steps on like Down. The keypad's 0 follows the same rule, so
    // change both together.
    case Qt::Key_Space:
        return subRipLoaded ? KeyCommand::StartPause : KeyCommand::Next;
    default:
        return KeyCommand::None;
    }
}

KeyCommand shiftKey(int key)
{
    switch (key) {
    // On layouts where plus is typed with Shift, such as the US one, the press arrives here and
    // not in plainKey, so both need the case.
    case Qt::Key_Plus:
        return KeyCommand::SpeedUp;
    case Qt::Key_PageUp:
        return KeyCommand::MoveUpFast;
    case Qt::Key_PageDown:
        return KeyCommand::MoveDownFast;
    case Qt::Key_Home:
        return KeyCommand::MoveLeftFast;
    case Qt::Key_End:
        return KeyCommand::MoveRightFast;
    default:
        return KeyCommand::None;
    }
}

// The arrows give the Move commands that PageUp, PageDown, Home and End give in plainKey. A
// letter's meaning is not shared between tables: M is SpeedDown alone but OperatorView with
// Control.
KeyCommand ctrlKey(int key)
{
    switch (key) {
    case Qt::Key_Q:
        return KeyCommand::ExitDialog;
    case Qt::Key_O:
        return KeyCommand::OpenFile;
    case Qt::Key_S:
        return KeyCommand::Settings;
    case Qt::Key_C:
        return KeyCommand::ClearGrid;
    case Qt::Key_I:
        return KeyCommand::FileInfo;
    case Qt::Key_M:
        return KeyCommand::OperatorView;
    case Qt::Key_E:
        return KeyCommand::EditCell;
    case Qt::Key_T:
        return KeyCommand::TestMessage;
    case Qt::Key_Z:
        return KeyCommand::Undo;
    case Qt::Key_L:
        return KeyCommand::FeedCode;
    case Qt::Key_Up:
        return KeyCommand::MoveUp;
    case Qt::Key_Down:
        return KeyCommand::MoveDown;
    case Qt::Key_Left:
        return KeyCommand::MoveLeft;
    case Qt::Key_Right:
        return KeyCommand::MoveRight;
    default:
        return KeyCommand::None;
    }
}

// The numeric keypad; with NumLock off it sends the navigation keys, which act the same.
KeyCommand keypadKey(int key, bool subRipLoaded)
{
    switch (key) {
    case Qt::Key_Plus:
        return KeyCommand::SpeedUp;
    case Qt::Key_Minus:
        return KeyCommand::SpeedDown;
    case Qt::Key_Period:
    case Qt::Key_Delete:
        return KeyCommand::ToggleDisplay;
    case Qt::Key_9:
    case Qt::Key_PageUp:
        return KeyCommand::MoveUp;
    case Qt::Key_3:
    case Qt::Key_PageDown:
        return KeyCommand::MoveDown;
    case Qt::Key_7:
    case Qt::Key_Home:
        return KeyCommand::MoveLeft;
    case Qt::Key_1:
    case Qt::Key_End:
        return KeyCommand::MoveRight;
    case Qt::Key_8:
    case Qt::Key_Up:
        return KeyCommand::Previous;
    case Qt::Key_2:
    case Qt::Key_Down:
        return KeyCommand::Next;
    case Qt::Key_4:
    case Qt::Key_Left:
        return KeyCommand::JumpBack;
    case Qt::Key_6:
    case Qt::Key_Right:
        return KeyCommand::JumpForward;
    case Qt::Key_0:
    case Qt::Key_Insert:
        return subRipLoaded ? KeyCommand::StartPause : KeyCommand::Next;
    case Qt::Key_Slash:
        return KeyCommand::FlagRow;
    // The keypad's Enter ends here as None, since keyCommand does not try its fallback once a
    // table is chosen.
    default:
        return KeyCommand::None;
    }
}

} // namespace

KeyCommand keyCommand(int key, Qt::KeyboardModifiers modifiers, bool subRipLoaded)
{
    // These tests compare the whole set with ==, so a press matches at most one of them.
    // Control+Shift, or Control with the keypad flag, matches none and falls through to the switch
    // below.
    if (modifiers == Qt::NoModifier)
        return plainKey(key, subRipLoaded);
    if (modifiers == Qt::ShiftModifier)
        return shiftKey(key);
    if (modifiers == Qt::ControlModifier)
        return ctrlKey(key);
    if (modifiers == Qt::KeypadModifier)
        return keypadKey(key, subRipLoaded);
    // Alt+Return gives Consume, while Alt+X gives None. A bare Tab or Return does not get here:
    // plainKey answers None for it.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCommand::Consume;
    default:
        return KeyCommand::None;
    }
}

bool isShowKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Must come before the keypad test, as the keypad's Enter carries KeypadModifier and would
    // otherwise count as a show key.
    if (key == Qt::Key_Enter || key == Qt::Key_Return)
        return false;
    // Holds whatever else is held, even for keys such as 5 that keypadKey maps to None.
    if (modifiers.testFlag(Qt::KeypadModifier))
        return true;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // An exact match again: Control+Up passes, Shift+Up and Control+Shift+Up do not.
        return modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier;
    default:
        return false;
    }
}

bool isFlagKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Shift is not in this mask because many layouts need it to type the exclamation mark.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The text catches a press that typed "!" but reports another key code, say Key_1.
    return key == Qt::Key_Exclam || text == QLatin1String("!");
}

const char *keyCommandName(KeyCommand command)
{
    // With no default label, a compiler that warns about unhandled enumerators can point at a
    // command added without a name.
    switch (command) {
    case KeyCommand::None:
        return "None";
    case KeyCommand::Consume:
        return "Consume";
    case KeyCommand::ToggleDisplay:
        return "ToggleDisplay";
    case KeyCommand::SpeedUp:
        return "SpeedUp";
    case KeyCommand::SpeedDown:
        return "SpeedDown";
    case KeyCommand::Help:
        return "Help";
    case KeyCommand::MoveUp:
        return "MoveUp";
    case KeyCommand::MoveDown:
        return "MoveDown";
    case KeyCommand::MoveLeft:
        return "MoveLeft";
    case KeyCommand::MoveRight:
        return "MoveRight";
    case KeyCommand::MoveUpFast:
        return "MoveUpFast";
    case KeyCommand::MoveDownFast:
        return "MoveDownFast";
    case KeyCommand::MoveLeftFast:
        return "MoveLeftFast";
    case KeyCommand::MoveRightFast:
        return "MoveRightFast";
    case KeyCommand::Previous:
        return "Previous";
    case KeyCommand::Next:
        return "Next";
    case KeyCommand::JumpBack:
        return "JumpBack";
    case KeyCommand::JumpForward:
        return "JumpForward";
    case KeyCommand::StartPause:
        return "StartPause";
    case KeyCommand::ExitDialog:
        return "ExitDialog";
    case KeyCommand::OpenFile:
        return "OpenFile";
    case KeyCommand::Settings:
        return "Settings";
    case KeyCommand::ClearGrid:
        return "ClearGrid";
    case KeyCommand::FileInfo:
        return "FileInfo";
    case KeyCommand::OperatorView:
        return "OperatorView";
    case KeyCommand::EditCell:
        return "EditCell";
    case KeyCommand::TestMessage:
        return "TestMessage";
    case KeyCommand::Undo:
        return "Undo";
    case KeyCommand::FlagRow:
        return "FlagRow";
    case KeyCommand::FeedCode:
        return "FeedCode";
    }
    return "?";
}
