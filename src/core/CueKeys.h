#pragma once

#include <Qt>

// The keys for cueing and for presenter remotes, looked at before the show's key table.
// A remote ("clicker") sends Page Down / Page Up for its arrows, "b" or "." for its black
// screen button and F5 / Shift+F5 / Escape for its slide-show button.
enum class CueKey {
    None, // not one of these: the show's key table decides
    Next,
    Previous,
    ToggleDisplay,
    Harmless, // taken without action
    ToggleCueBlind,
};

CueKey cueKey(int key, Qt::KeyboardModifiers modifiers, bool remoteKeys);
