/*
 * Fixes the numeric control ids that the dialog code compares against; they must match the dialog
 * resource. Several groups are addressed by arithmetic from a first id, so their members must stay
 * consecutive: the six mask radii, the eight filter names and two runs of four training times.
 */
#pragma once
// Control ids of the Set Program Defaults dialog (dialog resource 17). The
// rules of the dialog are keyed on these; the window names its controls
// after them.

namespace orvex {

// Both closing buttons are in LEAVING_NUMBERS, so leaving the dialog never takes over typed
// numbers.
constexpr int ID_SAVE_CHANGES = 1;
constexpr int ID_CANCEL = 2;
constexpr int ID_DEBUG_MODE = 17110;
constexpr int ID_START_TIME = 17111;
constexpr int ID_MID_EXPOSURE = 17112;
constexpr int ID_DISABLE_INTERRUPTS = 17116;
constexpr int ID_HYSTERESIS_RA = 17117;
constexpr int ID_LT_GRAY = 17118;
constexpr int ID_RED = 17119;
constexpr int ID_GRAY = 17120;
constexpr int ID_RA_RATE = 17121;
constexpr int ID_DEC_RATE = 17122;
constexpr int ID_DELAY_FOCUSSING = 17123;
constexpr int ID_SET_SLEW_VALUES = 17124;
constexpr int ID_RA_BACKLASH = 17125;
constexpr int ID_DEC_BACKLASH = 17126;
constexpr int ID_IGNORE_DRIFT = 17127;
constexpr int ID_GUIDING_NONE = 17128;
constexpr int ID_GUIDING_LX200 = 17129;
constexpr int ID_GUIDING_BOX = 17130;
// ChooseRadio maps ID_MASK_FIRST + i to MASK_RADII[i], so 17131 stores 7 and 17136 stores 15.
constexpr int ID_MASK_FIRST = 17131;  // "7 Pixels" .. "15 Pixels": 17131..17136
constexpr int ID_HYSTERESIS_DEC = 17137;
constexpr int ID_SWAP_NS = 17138;
constexpr int ID_SWAP_EW = 17139;
constexpr int ID_BEEP = 17143;
constexpr int ID_UNSIGNED = 17144;
constexpr int ID_DIRECTION_DELAY = 17145;
constexpr int ID_SET_DIRECTORY = 17146;
constexpr int ID_DIR_NAME = 17147;
constexpr int ID_LONG_DELAY = 17148;
constexpr int ID_GUIDER_RA_RATE = 17149;
constexpr int ID_GUIDER_DEC_RATE = 17150;
constexpr int ID_GUIDER_RA_BACKLASH = 17151;
constexpr int ID_GUIDER_DEC_BACKLASH = 17152;
constexpr int ID_GUIDER_HYSTERESIS_RA = 17153;
constexpr int ID_GUIDER_HYSTERESIS_DEC = 17154;
constexpr int ID_FILTER_WHEEL = 17157;
constexpr int ID_FILTER_PORT = 17158;
constexpr int ID_COM_1 = 17160;
constexpr int ID_COM_2 = 17161;
constexpr int ID_FILTER_NAME_FIRST = 17162;  // "Filter 1" .. "Filter 8": 17162..17169
constexpr int ID_FILTER_COUNT = 17170;
constexpr int ID_SET_FILTER_DETAILS = 17171;
// The main camera and AutoGuider runs sit back to back (17176..17183); IndexIn keeps them apart
// through its count of four.
constexpr int ID_MAIN_TRAINING_FIRST = 17176;    // 1, 2, 4, 8 seconds: 17176..17179
constexpr int ID_GUIDER_TRAINING_FIRST = 17180;  // 17180..17183
constexpr int ID_IGNORE_VID_PID = 17194;

}  // namespace orvex
