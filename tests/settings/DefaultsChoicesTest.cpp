// The radio buttons and check boxes of Set Program Defaults: the button a
// record value checks, what a click stores, and which clicks take the
// typed numbers over.

#include "settings/DefaultsChoices.h"

#include <functional>
#include <string>
#include <vector>

#include "imaging/DisplayState.h"
#include "settings/DefaultsClicks.h"
#include "settings/DefaultsControls.h"
#include "settings/DefaultsEdits.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Adds nothing to ProgramFixture, which supplies the settings, the ui and display records, and
// ResetSettings.
class DefaultsChoicesTest : public ProgramFixture {};

// Each case changes one field after a reset and checks which button of its group shows as checked
// (0 for none). Mask radius 11 checks +3 but 10 checks +5. A guider time of 3 or an unknown drive
// checks nothing. Com '5' checks Com 2, and an unknown colour falls back to gray.
TEST_F(DefaultsChoicesTest, RecordValuesCheckTheirButtonOrTheGroupsFallback) {
    using G = DefaultsRadioGroup;
    struct Case {
        const char* what;
        std::function<void()> set;
        G group;
        int checked;  // 0: none of the group
    };
    const std::vector<Case> cases = {
        {"radius 11", [] { settings.guideStarMaskRadius = 11; }, G::MaskRadius, ID_MASK_FIRST + 3},
        {"radius 10", [] { settings.guideStarMaskRadius = 10; }, G::MaskRadius, ID_MASK_FIRST + 5},
        {"LX200", [] { settings.telescopeGuiding = 'l'; }, G::TelescopeGuiding, ID_GUIDING_LX200},
        {"unknown drive", [] { settings.telescopeGuiding = 'x'; }, G::TelescopeGuiding, 0},
        {"training 4", [] { settings.mainCameraTrainingTime = 4; }, G::MainTrainingTime, ID_MAIN_TRAINING_FIRST + 2},
        {"training 3", [] { settings.mainCameraTrainingTime = 3; }, G::MainTrainingTime, ID_MAIN_TRAINING_FIRST + 3},
        {"guider 1", [] { settings.guiderTrainingTime = 1; }, G::GuiderTrainingTime, ID_GUIDER_TRAINING_FIRST},
        {"guider 3", [] { settings.guiderTrainingTime = 3; }, G::GuiderTrainingTime, 0},
        {"Com 1", [] { settings.comPortForTelescope = '1'; }, G::ComPort, ID_COM_1},
        {"Com 5", [] { settings.comPortForTelescope = '5'; }, G::ComPort, ID_COM_2},
        {"red", [] { settings.windowBackground = 'r'; }, G::WindowBackground, ID_RED},
        {"unknown colour", [] { settings.windowBackground = 'x'; }, G::WindowBackground, ID_GRAY},
        {"mid exposure", [] { settings.autoSaveStartTime = false; }, G::AutoSaveTiming, ID_MID_EXPOSURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSettings();
        c.set();
        EXPECT_EQ(CheckedRadio(c.group), c.checked);
    }
}

// A value of 3 checks the +3 training button in the test above, yet clicking that same button
// stores 8.
TEST_F(DefaultsChoicesTest, RadioClicksStoreTheirValue) {
    struct Case {
        int id;
        std::function<bool()> stored;
    };
    const std::vector<Case> cases = {
        {ID_MASK_FIRST + 4, [] { return settings.guideStarMaskRadius == 13; }},
        {ID_GUIDING_BOX, [] { return settings.telescopeGuiding == 'b'; }},
        {ID_GUIDING_NONE, [] { return settings.telescopeGuiding == 'n'; }},
        {ID_MAIN_TRAINING_FIRST + 3, [] { return settings.mainCameraTrainingTime == 8; }},
        {ID_GUIDER_TRAINING_FIRST + 2, [] { return settings.guiderTrainingTime == 4; }},
        {ID_COM_2, [] { return settings.comPortForTelescope == '2'; }},
        {ID_MID_EXPOSURE, [] { return !settings.autoSaveStartTime; }},
        {ID_GRAY, [] { return settings.windowBackground == 'g' && settings.backgroundColour == Rgb{90, 90, 90}; }},
        {ID_RED, [] { return settings.windowBackground == 'r' && settings.backgroundColour == Rgb{120, 40, 40}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResetSettings();
        // The drive starts as 'l', so clicks on box or none must really change it.
        settings.telescopeGuiding = 'l';
        ASSERT_TRUE(ChooseRadio(c.id));
        EXPECT_TRUE(c.stored());
    }
    // ChooseRadio returns false for a control that is not a radio button.
    EXPECT_FALSE(ChooseRadio(ID_SET_SLEW_VALUES));
}

// The main window is told to take the colour even when the clicked colour matches the current one.
TEST_F(DefaultsChoicesTest, ABackgroundClickHasTheMainWindowTakeTheColour) {
    ASSERT_TRUE(ChooseRadio(ID_LT_GRAY));  // even the colour already shown
    EXPECT_TRUE(display.backgroundChanged);
}

TEST_F(DefaultsChoicesTest, BoxesToggleTheirFlagAndSwapsExchangeLetters) {
    // Member pointers let one loop check every box: the checked state follows the flag before and
    // after a toggle, and each toggle flips the flag.
    const std::vector<std::pair<int, bool SettingsRecord::*>> flags = {
        {ID_IGNORE_DRIFT, &SettingsRecord::ignoreDrift},
        {ID_DIRECTION_DELAY, &SettingsRecord::directionChangeDelay},
        {ID_DELAY_FOCUSSING, &SettingsRecord::delayWhenFocussing},
        {ID_DISABLE_INTERRUPTS, &SettingsRecord::disableInterrupts},
        {ID_UNSIGNED, &SettingsRecord::unsignedIntegerFormat},
        {ID_FILTER_WHEEL, &SettingsRecord::filterWheel},
        {ID_LONG_DELAY, &SettingsRecord::controlBoxLongDelay},
        {ID_BEEP, &SettingsRecord::beepAfterExposure},
        {ID_DEBUG_MODE, &SettingsRecord::debugMode},
        {ID_IGNORE_VID_PID, &SettingsRecord::ignoreCameraVidPid},
    };
    for (const auto& [id, flag] : flags) {
        SCOPED_TRACE(id);
        const bool before = settings.*flag;
        EXPECT_EQ(IsBoxChecked(id), before);
        ASSERT_TRUE(ToggleBox(id));
        EXPECT_EQ(settings.*flag, !before);
        EXPECT_EQ(IsBoxChecked(id), !before);
    }

    // The letters in the order north, south, east, west, "nsew" after a reset. Swapping n/s gives
    // "snew". Swapping e/w then n/s gives "nswe", and each box's checked state follows its own
    // pair.
    auto directions = [] { return std::string{settings.dirNorth, settings.dirSouth, settings.dirEast, settings.dirWest}; };
    ASSERT_TRUE(ToggleBox(ID_SWAP_NS));
    EXPECT_EQ(directions(), "snew");
    EXPECT_TRUE(IsBoxChecked(ID_SWAP_NS));
    EXPECT_FALSE(IsBoxChecked(ID_SWAP_EW));
    ASSERT_TRUE(ToggleBox(ID_SWAP_EW));
    ASSERT_TRUE(ToggleBox(ID_SWAP_NS));
    EXPECT_EQ(directions(), "nswe");
    EXPECT_FALSE(IsBoxChecked(ID_SWAP_NS));
    EXPECT_TRUE(IsBoxChecked(ID_SWAP_EW));

    // A radio button id is not a box, so ToggleBox refuses it.
    EXPECT_FALSE(ToggleBox(ID_COM_1));
}

// A number typed into an edit reaches the record only through a click on a
// control that takes the numbers over.
TEST_F(DefaultsChoicesTest, OnlySomeClicksTakeTheTypedNumbersOver) {
    // After a reset, raBacklash is 0 and guiderDecPixelsPerSec is 6. Typed values of 5 and -3 show
    // whether a click read the edits first. The first training button takes them, but the +3
    // training button does not.
    const std::vector<int> taking = {ID_MASK_FIRST, ID_GUIDING_NONE, ID_GUIDING_LX200, ID_GUIDING_BOX,
                                     ID_SET_SLEW_VALUES, ID_MAIN_TRAINING_FIRST, ID_IGNORE_DRIFT, ID_DIRECTION_DELAY,
                                     ID_COM_1, ID_COM_2, ID_DELAY_FOCUSSING, ID_DISABLE_INTERRUPTS, ID_SWAP_NS,
                                     ID_SWAP_EW, ID_LT_GRAY, ID_RED, ID_GRAY, ID_UNSIGNED, ID_SET_DIRECTORY,
                                     ID_SET_FILTER_DETAILS};
    const std::vector<int> leaving = {ID_MAIN_TRAINING_FIRST + 3, ID_GUIDER_TRAINING_FIRST,
                                      ID_GUIDER_TRAINING_FIRST + 3, ID_FILTER_WHEEL, ID_LONG_DELAY, ID_BEEP,
                                      ID_DEBUG_MODE, ID_START_TIME, ID_MID_EXPOSURE, ID_IGNORE_VID_PID,
                                      ID_SAVE_CHANGES, ID_CANCEL};
    for (bool takes : {true, false}) {
        for (int id : takes ? taking : leaving) {
            SCOPED_TRACE(id);
            ResetSettings();
            DefaultsEdits edits;
            edits.typed = {{ID_RA_BACKLASH, "5"}, {ID_GUIDER_DEC_RATE, "-3"}};
            ClickDefaultsControl(id, edits);
            EXPECT_EQ(settings.raBacklash, takes ? 5 : 0);
            EXPECT_EQ(settings.guiderDecPixelsPerSec, takes ? -3 : 6);
        }
    }
    // No message appears, because both typed numbers are within range.
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing
