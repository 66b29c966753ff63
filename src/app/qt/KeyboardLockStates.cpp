/*
 * Asks the X server, through Qt's X11 interface and Xkb, which modifiers are locked and reports
 * Caps and Num Lock. A build without X11, a non-X display or a failed query gives nothing.
 */
#include "app/qt/KeyboardLockStates.h"

#include <QGuiApplication>

#ifdef ORVEX_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace orvex {

std::optional<LockStates> KeyboardLockStates() {
#ifdef ORVEX_HAVE_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return std::nullopt;
    // Num Lock is whichever modifier the keyboard map binds it to.
    const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    // A keyboard map that binds no modifier to Num Lock reads as Num off.
    return LockStates{(state.locked_mods & LockMask) != 0, numMask != 0 && (state.locked_mods & numMask) != 0};
#else
    return std::nullopt;
#endif
}

}  // namespace orvex
