/*
 * Holds the one display state and the grey logical palette, with setters that other parts of the
 * program use instead of writing the fields themselves. The redisplay and background flags work as
 * take-once pairs: a setter raises the flag, and its Take function returns it and clears it.
 */
#include "imaging/DisplayState.h"

namespace orvex {

DisplayState display;
LogicalPalette greyPalette;

void ResetDisplayState() { display = DisplayState{}; }

void SetFocusFrameShown(bool shown) { display.focusFrameDisplay = shown ? 1 : 0; }

void SetGuideFrameShown(bool shown) { display.guideFrameDisplay = shown ? 1 : 0; }

void NameShownPicture(const std::string& name) { display.currentFileName = name; }

void RequestRedisplay() { display.redisplayPending = 1; }

bool TakeRedisplayRequest() {
    // Reading and clearing together means several requests before one paint give one Redisplay.
    const bool pending = display.redisplayPending != 0;
    display.redisplayPending = 0;
    return pending;
}

void NoteBackgroundChanged() { display.backgroundChanged = true; }

bool TakeBackgroundChange() {
    const bool changed = display.backgroundChanged;
    display.backgroundChanged = false;
    return changed;
}

void ForgetBackgroundChange() { display.backgroundChanged = false; }

void ShowPictureUnscaled() {
    display.fitToWindow = 0;
    display.vyra7Geometry = 0;
}

void SetDisplayStretchPower(double power) { display.displayStretchPower = power; }

void SetFocusStretchPower(std::int32_t power) { display.focusStretchPower = power; }

void CreateGreyPalette() {
    greyPalette = LogicalPalette{};
    for (int i = 0; i < 256; ++i) {
        auto level = static_cast<std::uint8_t>(i);
        greyPalette.entries[i] = {level, level, level, 1};
    }
}

}  // namespace orvex
