/*
 * Reads the self-guiding window from one field of the main camera while the other field keeps
 * integrating. It then brightens the window by the focus display's stretch factor, unless the
 * display stretches it itself.
 */
#include "camera/SelfGuideExposure.h"

#include "camera/CommandBlock.h"
#include "camera/ImageArithmetic.h"
#include "camera/MainExposure.h"
#include "camera/ReadoutState.h"
#include "imaging/DisplayState.h"
#include "platform/Clock.h"

namespace orvex {

LinkResult SelfGuideExposure(std::span<std::uint16_t> window) {
    KeepSensorClean();
    const std::int64_t start = ProgramNowMs();
    // Below 1000 ms nothing waits here, and the camera delays the read by selfGuideMs. At exactly
    // 1000 ms both waits happen: the program waits, and the read is still camera-timed with a 1000
    // ms delay.
    if (readout.selfGuideMs >= CAMERA_TIMED_LIMIT_MS) ProgramWaitUntil(start + readout.selfGuideMs);
    // This setting stays in readout.readFlags afterwards, so the next main-camera read takes the
    // same field unless the sequencer changes it.
    SetReadFields(readout.midExposureToggled ? READ_FIELD_1 : READ_FIELD_2);
    const LinkResult read = ReadFocusWindowGovernedBy(readout.selfGuideMs, window);
    if (read == LinkResult::Ok) StretchGuidingWindow(window.data());
    return read;
}

std::int32_t FocusStretchFactor(std::int32_t focusStretchPower) {
    switch (focusStretchPower) {
        case 12: return 16;
        case 13: return 8;
        case 14: return 4;
        case 15: return 2;
        default: return 1;
    }
}

void StretchGuidingWindow(std::uint16_t* window) {
    // With display stretching on, the raw window is kept for the display to scale.
    if (display.displayStretch) return;
    MultiplySaturating(window, FOCUS_WINDOW_WORDS, FocusStretchFactor(display.focusStretchPower));
}

}  // namespace orvex
