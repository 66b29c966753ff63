#pragma once
// The keyboard's lock states, asked of the window system. Kept apart from
// the windows' code: the X headers define names (KeyPress, ...) that clash
// with Qt's.

#include <optional>

namespace orvex {

struct LockStates {
    bool caps = false;
    bool num = false;
};

// The states when the window system tells them (X11); nothing otherwise.
std::optional<LockStates> KeyboardLockStates();

}  // namespace orvex
