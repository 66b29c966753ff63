/*
 * Each Contrast command goes through Stretch: it fills stretchTable with its curve, maps mainImage
 * through the table and appends one history line. Commands with a parameter take it as an argument
 * from their dialog. Commands without one are bound to command ids in RegisterStretchCommands.
 */
#include "processing/StretchCommands.h"

#include <cstdio>
#include <string>

#include "base/Commands.h"
#include "imaging/ImageStore.h"
#include "imaging/ProcessingHistory.h"
#include "processing/StretchCurves.h"
#include "processing/StretchTable.h"

namespace orvex {
namespace {

// The history line reports the black point as background - 2, so the lowest accepted level, 3, is
// recorded as min 1.
constexpr int LOWEST_REMOVABLE_BACKGROUND = 3;

// The table is applied before the history line is written.
template <typename Build>
void Stretch(Build build, const std::string& history) {
    // The build must come first, because ApplyStretchTable maps the image through whatever
    // stretchTable holds at that moment.
    build();
    ApplyStretchTable();
    AppendHistory(history);
}

// Formats with one decimal, so gamma 2.5 is written as "2.5".
std::string OneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%1.1f", value);
    return text;
}

}  // namespace

void RunNormalStretch(int black, int white) {
    // With white <= black the ramp's scale 255 / (white - black) would divide by zero or go
    // negative, so nothing is built, applied or recorded.
    if (white <= black) return;
    Stretch([&] { BuildNormalTable(black, white); },
            "Normal Stretch : max " + std::to_string(white) + " ,min " + std::to_string(black));
}

void RunPowerStretch(double gamma) {
    // At gamma 1.0 the curve is the identity (i to the power 1, times a norm of 1), so no undo
    // copy or history line is made for a stretch that changes nothing.
    if (gamma == 1.0) return;
    Stretch([&] { BuildPowerTable(gamma); }, "Power Stretch : " + OneDecimal(gamma));
}

void RunNonLinearStretch(int power) {
    Stretch([&] { BuildNonLinearTable(power); }, "Non-Linear Stretch : power " + std::to_string(power));
}

void CmdSineStretch() { Stretch(BuildSineTable, "Sine Stretch"); }

void CmdRemoveBackground() {
    int background = images.backgroundLevel;
    if (background < LOWEST_REMOVABLE_BACKGROUND) return;
    Stretch([&] { BuildRemoveBackgroundTable(background); },
            "Background Removed : min " + std::to_string(background - 2));
}

void CmdLogStretch() { Stretch(BuildLogTable, "Log Stretch"); }
void CmdAntilogStretch() { Stretch(BuildAntilogTable, "Anti-Log Stretch"); }
void CmdInvert() { Stretch(BuildInvertTable, "Invert Image to Negative"); }

void RegisterStretchCommands() {
    RegisterCommand(CM_SINE_STRETCH, CmdSineStretch);
    RegisterCommand(CM_REMOVE_BACKGROUND, CmdRemoveBackground);
    RegisterCommand(CM_LOG_STRETCH, CmdLogStretch);
    RegisterCommand(CM_ANTILOG_STRETCH, CmdAntilogStretch);
    RegisterCommand(CM_INVERT, CmdInvert);
    // The table application is a command of its own and maps mainImage through stretchTable as it
    // stands.
    RegisterCommand(CM_APPLY_STRETCH_TABLE, ApplyStretchTable);
}

}  // namespace orvex
