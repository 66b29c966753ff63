// Program entry: construct the application "ORVEX_K7", run its event loop and
// return the loop's exit code.

#include "app/qt/QtHalvexApp.h"

int main(int argc, char** argv) {
    orvex::THalvexApp app(argc, argv);
    return app.Run();
}
