#pragma once
// The radio buttons and check boxes of the Set Program Defaults dialog:
// which button the settings record checks, and what a click stores.

#include <array>

namespace orvex {

// The values behind the buttons, in button order from the group's first id.
constexpr std::array<int, 6> MASK_RADII = {7, 8, 9, 11, 13, 15};  // ID_MASK_FIRST + i
constexpr std::array<int, 4> TRAINING_SECONDS = {1, 2, 4, 8};     // ID_*_TRAINING_FIRST + i

enum class DefaultsRadioGroup {
    MaskRadius,
    TelescopeGuiding,
    MainTrainingTime,
    GuiderTrainingTime,
    ComPort,
    WindowBackground,
    AutoSaveTiming,
};

// The button of `group` that the record's value checks. A value without a
// button of its own checks "15 Pixels", "8 Sec" (main camera), "Com 2" or
// "Gray"; for the drive and the AutoGuider training time it checks none (0).
int CheckedRadio(DefaultsRadioGroup group);

// Stores the value of radio button `id` in the record; false when `id` is
// no radio button. A background button also sets the colour and has the
// main window take it.
bool ChooseRadio(int id);

// The check boxes, the two direction swaps among them: a flag is checked
// when set, a swap when its two letters are exchanged.
bool IsBoxChecked(int id);
// Toggles the flag or exchanges the letters of box `id`; false when `id`
// is no check box.
bool ToggleBox(int id);

}  // namespace orvex
