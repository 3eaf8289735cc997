/*
 * Matches the modifiers exactly, so a key held with an extra modifier, such as Ctrl+Shift+B, falls
 * through to None and is left to the show's key table.
 */
#include "CueKeys.h"

CueKey cueKey(int key, Qt::KeyboardModifiers modifiers, bool remoteKeys)
{
    // Tested before remoteKeys, so Ctrl+B works with the remote keys off.
    if (modifiers == Qt::ControlModifier && key == Qt::Key_B)
        return CueKey::ToggleCueBlind;
    if (!remoteKeys)
        return CueKey::None;
    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_PageDown:
            return CueKey::Next;
        case Qt::Key_PageUp:
            return CueKey::Previous;
        case Qt::Key_B:
        case Qt::Key_Period:
            return CueKey::ToggleDisplay;
        case Qt::Key_F5:
            return CueKey::Harmless;
        default:
            return CueKey::None;
        }
    }
    // Shift+F5 starts a slide show from the current slide; here it does nothing.
    if (modifiers == Qt::ShiftModifier && key == Qt::Key_F5)
        return CueKey::Harmless;
    return CueKey::None;
}
