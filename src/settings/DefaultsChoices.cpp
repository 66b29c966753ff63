/*
 * Maps the dialog's radio buttons and check boxes onto the shared settings record in both
 * directions. CheckedRadio reads a group's value and finds its button, while ChooseRadio and
 * ToggleBox store what a click means. The valued groups (mask radius and the training times) turn
 * a button id into an index into MASK_RADII or TRAINING_SECONDS by subtracting the group's first
 * id. Their ids must therefore stay consecutive and in the arrays' order. Letter groups are
 * spelled out case by case, and plain flags go through the BOXES table of member pointers; the two
 * direction swaps are handled apart because they exchange letters instead of flipping a flag.
 */
#include "settings/DefaultsChoices.h"

#include <utility>

#include "imaging/DisplayState.h"
#include "settings/DefaultsControls.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Pairs a check box id with the bool member of SettingsRecord it stands for, so one table and one
// lookup serve every flag box.
struct Box {
    int id;
    bool SettingsRecord::*flag;
};

using S = SettingsRecord;
// Each plain check box appears once; the two swap boxes are absent because a click on them
// exchanges two letters rather than flipping a flag.
constexpr Box BOXES[] = {
    {ID_IGNORE_DRIFT, &S::ignoreDrift},
    {ID_DIRECTION_DELAY, &S::directionChangeDelay},
    {ID_DELAY_FOCUSSING, &S::delayWhenFocussing},
    {ID_DISABLE_INTERRUPTS, &S::disableInterrupts},
    {ID_UNSIGNED, &S::unsignedIntegerFormat},
    {ID_FILTER_WHEEL, &S::filterWheel},
    {ID_LONG_DELAY, &S::controlBoxLongDelay},
    {ID_BEEP, &S::beepAfterExposure},
    {ID_DEBUG_MODE, &S::debugMode},
    {ID_IGNORE_VID_PID, &S::ignoreCameraVidPid},
};

// A linear search of the ten entries; nullptr means the id is no flag box, which IsBoxChecked
// reads as unchecked and ToggleBox as no change.
const Box* FindBox(int id) {
    for (const Box& box : BOXES)
        if (box.id == id) return &box;
    return nullptr;
}

// The button of `value` among `values` (buttons firstId, firstId + 1, ...),
// else `fallbackId`.
template <std::size_t N>
int ButtonOf(const std::array<int, N>& values, int value, int firstId, int fallbackId) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return firstId + static_cast<int>(i);
    return fallbackId;
}

// The index of button `id` in a group of `count` buttons from `firstId`,
// or -1.
int IndexIn(int id, int firstId, std::size_t count) {
    return id >= firstId && id < firstId + static_cast<int>(count) ? id - firstId : -1;
}

int GuidingButton(char letter) {
    switch (letter) {
        case 'n': return ID_GUIDING_NONE;
        case 'l': return ID_GUIDING_LX200;
        case 'b': return ID_GUIDING_BOX;
        // An unknown guiding letter checks no button at all (0).
        default: return 0;
    }
}

// Any letter other than 'l' or 'r', 'g' among them, checks Gray.
int BackgroundButton(char letter) {
    if (letter == 'l') return ID_LT_GRAY;
    if (letter == 'r') return ID_RED;
    return ID_GRAY;
}

// The colour is always derived from the letter here, so the two record fields cannot disagree
// after a click.
void SetBackground(char letter) {
    settings.windowBackground = letter;
    settings.backgroundColour = BackgroundColourFor(letter);
    NoteBackgroundChanged();  // the main window takes a brush of the new colour
}

}  // namespace

int CheckedRadio(DefaultsRadioGroup group) {
    switch (group) {
        case DefaultsRadioGroup::MaskRadius:
            // A radius without a button, such as 10, is not found in MASK_RADII and checks
            // ID_MASK_FIRST + 5, "15 Pixels".
            return ButtonOf(MASK_RADII, settings.guideStarMaskRadius, ID_MASK_FIRST, ID_MASK_FIRST + 5);
        case DefaultsRadioGroup::TelescopeGuiding: return GuidingButton(settings.telescopeGuiding);
        case DefaultsRadioGroup::MainTrainingTime:
            return ButtonOf(TRAINING_SECONDS, settings.mainCameraTrainingTime, ID_MAIN_TRAINING_FIRST,
                            ID_MAIN_TRAINING_FIRST + 3);
        case DefaultsRadioGroup::GuiderTrainingTime:
            // Fallback 0: an AutoGuider time other than 1, 2, 4 or 8 leaves this group with
            // nothing checked.
            return ButtonOf(TRAINING_SECONDS, settings.guiderTrainingTime, ID_GUIDER_TRAINING_FIRST, 0);
        // Any port letter but '1' checks Com 2, including the '5' the decoder stores for an
        // unknown port number.
        case DefaultsRadioGroup::ComPort: return settings.comPortForTelescope == '1' ? ID_COM_1 : ID_COM_2;
        case DefaultsRadioGroup::WindowBackground: return BackgroundButton(settings.windowBackground);
        case DefaultsRadioGroup::AutoSaveTiming: return settings.autoSaveStartTime ? ID_START_TIME : ID_MID_EXPOSURE;
    }
    // Reached only for a value outside the enum's seven groups.
    return 0;
}

bool ChooseRadio(int id) {
    // All three lookups run, but their ranges do not overlap, so at most one is non-negative. For
    // example, id 17133 gives radius index 2 and stores 9, and id 17178 gives main training index
    // 2 and stores 4 seconds.
    const int radius = IndexIn(id, ID_MASK_FIRST, MASK_RADII.size());
    const int mainTraining = IndexIn(id, ID_MAIN_TRAINING_FIRST, TRAINING_SECONDS.size());
    const int guiderTraining = IndexIn(id, ID_GUIDER_TRAINING_FIRST, TRAINING_SECONDS.size());
    if (radius >= 0) settings.guideStarMaskRadius = MASK_RADII[radius];
    else if (mainTraining >= 0) settings.mainCameraTrainingTime = TRAINING_SECONDS[mainTraining];
    else if (guiderTraining >= 0) settings.guiderTrainingTime = TRAINING_SECONDS[guiderTraining];
    else {
        switch (id) {
            case ID_GUIDING_NONE: settings.telescopeGuiding = 'n'; break;
            case ID_GUIDING_LX200: settings.telescopeGuiding = 'l'; break;
            case ID_GUIDING_BOX: settings.telescopeGuiding = 'b'; break;
            case ID_COM_1: settings.comPortForTelescope = '1'; break;
            case ID_COM_2: settings.comPortForTelescope = '2'; break;
            case ID_LT_GRAY: SetBackground('l'); break;
            case ID_RED: SetBackground('r'); break;
            case ID_GRAY: SetBackground('g'); break;
            case ID_START_TIME: settings.autoSaveStartTime = true; break;
            case ID_MID_EXPOSURE: settings.autoSaveStartTime = false; break;
            // Returning false lets the caller try the same id as a check box.
            default: return false;
        }
    }
    return true;
}

bool IsBoxChecked(int id) {
    // The swap boxes are answered by the record's own letter test, not by the BOXES table.
    if (id == ID_SWAP_NS) return settings.swapNorthSouth();
    if (id == ID_SWAP_EW) return settings.swapEastWest();
    const Box* box = FindBox(id);
    return box && settings.*box->flag;
}

bool ToggleBox(int id) {
    if (id == ID_SWAP_NS) {
        // Exchanging the two letters twice restores them, so this box toggles just like a flag.
        std::swap(settings.dirNorth, settings.dirSouth);
        return true;
    }
    if (id == ID_SWAP_EW) {
        std::swap(settings.dirEast, settings.dirWest);
        return true;
    }
    const Box* box = FindBox(id);
    if (!box) return false;
    settings.*box->flag = !(settings.*box->flag);
    return true;
}

}  // namespace orvex
