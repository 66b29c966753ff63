#include "app/PrintCommands.h"

#include "imaging/Redisplay.h"
#include "platform/Paths.h"
#include "platform/ProgramLauncher.h"

namespace orvex {

void CmdPrint() {
    // A print program that cannot be started is not reported.
    static_cast<void>(StartDetached(PRINT_PROGRAM, {PRINT_COMMAND, MapPath(DISPLAY_BITMAP_FILE)}));
}

void CmdPrintSetup() {
    // As above: nothing is said when it cannot be started.
    static_cast<void>(StartDetached(PRINT_PROGRAM, {PRINT_SETUP_COMMAND}));
}

}  // namespace orvex
