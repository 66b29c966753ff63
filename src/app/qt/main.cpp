// Program entry: construct the application "ORVEX_K7", run its event loop and
// return the loop's exit code.

#include <QtGlobal>

#include "app/qt/QtHalvexApp.h"

int main(int argc, char** argv) {
    // Qt's own event loop rather than GLib's. While a transfer waits, the
    // window is repainted with the user's input held back; under X11 the
    // GLib loop then looks at held input again only when more input comes,
    // so a key or click made during a frame's read reached the procedure's
    // next pump only after the next mouse move (a training or guiding run
    // went on as if nothing had been pressed). Qt's loop takes it first.
    qputenv("QT_NO_GLIB", "1");
    orvex::THalvexApp app(argc, argv);
    return app.Run();
}
