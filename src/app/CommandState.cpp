/*
 * Answers the main frame's enabler queries by reading the shared global records: settings, images,
 * display, pointer, viewZoom and viewPreferences. CommandStateOf joins three private tests per
 * command id (Enabled, Checked and Shown), and HasCheckMark tells which ids have a check mark at
 * all. Nothing here changes state, so the frame may ask in any order and as often as it likes.
 */
#include "app/CommandState.h"

#include "base/Commands.h"
#include "base/PointerModes.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Any value other than 'n' counts as set, not only the two values the header names.
bool TelescopeGuidingSet() { return settings.telescopeGuiding != 'n'; }

bool Enabled(int id, bool hasPicture) {
    // A command with no registered handler is disabled before any of the state tests below are
    // made.
    if (!HasCommandHandler(id)) return false;
    switch (id) {
        case CM_COPY: return hasPicture;
        case CM_UNDO: return images.undoIsOfCurrentImage;
        case CM_START_AUTO_GUIDING:
        case CM_TRAIN_AUTO_GUIDING:
        case CM_TELESCOPE_CONTROL: return TelescopeGuidingSet();
        default: return true;
    }
}

bool Checked(int id) {
    switch (id) {
        case CM_FIT_TO_WINDOW: return display.fitToWindow != 0;
        case CM_VYRA7_GEOMETRY: return display.vyra7Geometry != 0;
        case CM_PICK_GUIDE_STAR: return pointer.pickGuideStarMode != 0;
        case CM_FALSE_COLOUR: return display.falseColour != 0;
        case CM_AUTO_CONTRAST: return display.autoContrast != 0;
        case CM_AUTO_STRETCH: return viewPreferences.autoStretch;
        case CM_ZOOM_FIT: return display.fitToWindow != 0;
        // The factors are compared exactly, so a factor that is none of 0.5, 1, 2 or 4 (for
        // example 1.5) leaves every one of these zoom items unchecked.
        case CM_ZOOM_1: return !display.fitToWindow && viewZoom.factor == 1.0;
        case CM_ZOOM_2: return !display.fitToWindow && viewZoom.factor == 2.0;
        case CM_ZOOM_4: return !display.fitToWindow && viewZoom.factor == 4.0;
        case CM_ZOOM_HALF: return !display.fitToWindow && viewZoom.factor == 0.5;
        default: return false;
    }
}

// Exactly one of the two buttons is shown for any displayStretch value: 0 shows the Use button and
// any other value shows the No button.
bool Shown(int id) {
    // The display-stretch button shows what a click would do.
    if (id == CM_USE_DISPLAY_STRETCH) return display.displayStretch == 0;
    if (id == CM_NO_DISPLAY_STRETCH) return display.displayStretch != 0;
    return true;
}

}  // namespace

bool HasCheckMark(int id) {
    switch (id) {
        case CM_FIT_TO_WINDOW:
        case CM_VYRA7_GEOMETRY:
        case CM_PICK_GUIDE_STAR:
        case CM_FALSE_COLOUR:
        case CM_AUTO_CONTRAST:
        case CM_AUTO_STRETCH:
        case CM_ZOOM_FIT:
        case CM_ZOOM_1:
        case CM_ZOOM_2:
        case CM_ZOOM_4:
        case CM_ZOOM_HALF: return true;
        default: return false;
    }
}

CommandState CommandStateOf(int id, bool hasPicture) { return {Enabled(id, hasPicture), Checked(id), Shown(id)}; }

bool TelescopeButtonShown() { return TelescopeGuidingSet(); }

}  // namespace orvex
