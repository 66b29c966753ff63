#pragma once
// "&Print..." and "P&rint setup...": the print program, a small program of
// our own installed beside this one, prints the display bitmap file (the
// picture as the last redisplay drew it) or shows its printer set-up
// dialog. It is started detached and not waited for; when it cannot be
// started nothing is said.

namespace orvex {

// The print program's file name and its two command words.
constexpr const char* PRINT_PROGRAM = "orvex-k7-print";
constexpr const char* PRINT_COMMAND = "PRINT";
constexpr const char* PRINT_SETUP_COMMAND = "SETUP";

void CmdPrint();
void CmdPrintSetup();

}  // namespace orvex
