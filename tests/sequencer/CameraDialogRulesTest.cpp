// The camera control dialog's rules: units and their arrows, the stretch
// bar, Take Photo and AutoGuide reading the exposure edit, Goto Guider, the
// self-guide and matching-dark boxes, the filter wheel buttons with the
// bytes they send, and what every control shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraLinkFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "guiding/GuidingState.h"
#include "imaging/DisplayState.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each TEST_F gets a new fixture object, as gtest builds one per test. The tests set and read
// program state through the ProgramFixture members, such as exposure, cameraDialog, guidingLoop,
// settings and ui.
class CameraDialogRulesTest : public ProgramFixture {
protected:
    // Presses the same bar action on one handler `times` times. The counts are set well past each
    // range so the result shows the clamp, not the count: 100 LineDown presses in minutes end on
    // 90, not 101.
    static void Repeat(int times, void (*scroll)(BarAction), BarAction action) {
        for (int i = 0; i < times; ++i) scroll(action);
    }
    // Counts the entries in ui.events that equal "beep", where each match adds 1. Tests that may
    // also see other events use this count; the tests that expect only a beep compare the whole
    // list instead.
    int Beeps() const {
        int beeps = 0;
        for (const std::string& event : ui.events) beeps += event == "beep";
        return beeps;
    }
};

// ---- Units and the arrows ----

TEST_F(CameraDialogRulesTest, EachUnitSetsItsLimitAndStartValue) {
    // Each row holds a unit radio id, the letter it stores in exposureUnit, the bar limit it sets
    // and the value it resets to.
    const struct {
        int radio;
        char unit;
        std::int32_t max;
        std::int32_t value;
    } cases[] = {
        {701, 'q', 500, 5}, {702, 'h', 500, 5}, {703, 't', 100, 1}, {704, 's', 300, 1}, {705, 'm', 90, 1},
    };
    for (const auto& c : cases) {
        // 77 matches none of the start values, so a passing value check can only come from the
        // unit choice resetting the value.
        exposure.exposureValue = 77;
        ChooseExposureUnit(c.radio);
        EXPECT_EQ(exposure.exposureUnit, c.unit) << c.radio;
        EXPECT_EQ(cameraDialog.exposureMaxValue, c.max) << c.radio;
        EXPECT_EQ(exposure.exposureValue, c.value) << c.radio;
        // Both mappings are checked so the radio id and the letter convert each way, as in 705 to
        // 'm' and back.
        EXPECT_EQ(UnitRadioOf(c.unit), c.radio);
        EXPECT_EQ(UnitOfRadio(c.radio), c.unit);
    }
    EXPECT_EQ(UnitRadioOf('x'), 705);  // any other letter shows as minutes
}

TEST_F(CameraDialogRulesTest, MinutesRunFromOneToNinety) {
    ChooseExposureUnit(ID_CAM_UNIT_MINUTES);
    EXPECT_EQ(exposure.exposureValue, 1);
    EXPECT_EQ(cameraDialog.exposureMaxValue, 90);

    Repeat(100, ScrollExposureValue, BarAction::LineDown);  // the down arrow adds
    EXPECT_EQ(exposure.exposureValue, 90);
    // The up arrow takes one away and stops at 1, never 0, after 100 presses from 90.
    Repeat(100, ScrollExposureValue, BarAction::LineUp);
    EXPECT_EQ(exposure.exposureValue, 1);
}

// The three counting bars move only on LineUp and LineDown. The stretch bar, tested below, also
// honours page and thumb actions.
TEST_F(CameraDialogRulesTest, ArrowBarsIgnoreEverythingButTheArrows) {
    exposure.exposureValue = 10;
    cameraDialog.numberOfExposures = 10;
    cameraDialog.delayBetweenExposures = 10;
    // Every non-arrow action goes to all three bars. The values start at 10, inside each range, so
    // a clamp could not hide a change.
    for (BarAction action : {BarAction::PageUp, BarAction::PageDown, BarAction::ThumbPosition,
                             BarAction::ThumbTrack, BarAction::Other}) {
        ScrollExposureValue(action);
        ScrollNumberOfExposures(action);
        ScrollDelayBetweenExposures(action);
    }
    EXPECT_EQ(exposure.exposureValue, 10);
    EXPECT_EQ(cameraDialog.numberOfExposures, 10);
    EXPECT_EQ(cameraDialog.delayBetweenExposures, 10);
}

TEST_F(CameraDialogRulesTest, NumberOfExposuresRunsFromOneTo99) {
    // From the starting count of 1, the up arrow cannot go lower, so 1 is the floor.
    ScrollNumberOfExposures(BarAction::LineUp);
    EXPECT_EQ(cameraDialog.numberOfExposures, 1);
    // Going from 1 to 99 takes 98 steps, so 120 presses show the cap.
    Repeat(120, ScrollNumberOfExposures, BarAction::LineDown);
    EXPECT_EQ(cameraDialog.numberOfExposures, 99);
}

TEST_F(CameraDialogRulesTest, DelayBetweenExposuresRunsFromZeroTo20) {
    // The delay may be 0, unlike the exposure count, and LineUp holds there.
    ScrollDelayBetweenExposures(BarAction::LineUp);
    EXPECT_EQ(cameraDialog.delayBetweenExposures, 0);
    Repeat(30, ScrollDelayBetweenExposures, BarAction::LineDown);
    EXPECT_EQ(cameraDialog.delayBetweenExposures, 20);
    // One LineUp from the cap moves back by exactly one, so the cap holds no extra state.
    ScrollDelayBetweenExposures(BarAction::LineUp);
    EXPECT_EQ(cameraDialog.delayBetweenExposures, 19);
}

// The stretch bar runs from 1 to 50. LineUp subtracts one and LineDown adds one, clamped at each
// end. PageUp jumps to 1 and PageDown to 50. ThumbTrack and ThumbPosition take the thumb value as
// given. Other keeps the value even with a thumb of 40.
TEST_F(CameraDialogRulesTest, StretchBarStepsJumpsAndFollowsTheThumb) {
    const struct {
        std::int32_t before;
        BarAction action;
        std::int32_t thumb;
        std::int32_t after;
    } cases[] = {
        {14, BarAction::LineUp, 0, 13},       {1, BarAction::LineUp, 0, 1},
        {14, BarAction::LineDown, 0, 15},     {50, BarAction::LineDown, 0, 50},
        {14, BarAction::PageUp, 0, 1},        {14, BarAction::PageDown, 0, 50},
        {14, BarAction::ThumbTrack, 33, 33},  {14, BarAction::ThumbPosition, 7, 7},
        {14, BarAction::Other, 40, 14},
    };
    for (const auto& c : cases) {
        display.focusStretchPower = c.before;
        ScrollFocusStretch(c.action, c.thumb);
        // The thumb is printed because it decides the thumb rows and is ignored by the rest.
        EXPECT_EQ(display.focusStretchPower, c.after) << c.before << " thumb " << c.thumb;
    }
}

// ---- Take Photo, AutoGuide, Goto Guider ----

TEST_F(CameraDialogRulesTest, TypedExposureValueReadsOnlyWholeNumbers) {
    // Only a plain run of digits, optionally with surrounding spaces and leading zeros, gives a
    // value. A sign, a decimal point, trailing letters, blank text, or a number past 2147483647
    // (the int32 maximum) all give 0. So 0 stands for both a typed zero and text that could not be
    // read.
    const struct {
        const char* typed;
        std::int32_t value;
    } cases[] = {
        {"7", 7}, {" 12 ", 12}, {"0300", 300}, {"0", 0}, {"", 0}, {"  ", 0}, {"abc", 0}, {"12x", 0},
        {"-3", 0}, {"+3", 0}, {"1.5", 0}, {"2147483647", 2147483647}, {"2147483648", 0}, {"99999999999", 0},
    };
    // The typed text is quoted in failure output so that "" and "  " can be told apart.
    for (const auto& c : cases) EXPECT_EQ(TypedExposureValue(c.typed), c.value) << '"' << c.typed << '"';
}

// "0", "" and "none" all read as 0. Take Photo then leaves the dialog open, keeps the stored 4 and
// shows no message box.
TEST_F(CameraDialogRulesTest, TakePhotoWithZeroStaysOpenAndKeepsTheValue) {
    exposure.exposureValue = 4;
    for (const char* typed : {"0", "", "none"}) {
        EXPECT_EQ(PressTakePhoto(typed), CameraDialogEnd::StaysOpen) << typed;
        EXPECT_EQ(exposure.exposureValue, 4);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// A nonzero reading replaces exposureValue and closes the dialog for exposures. A plain Take Photo
// never asks for the guide camera.
TEST_F(CameraDialogRulesTest, TakePhotoTakesTheTypedValueAndCloses) {
    EXPECT_EQ(PressTakePhoto("25"), CameraDialogEnd::TakeExposures);
    EXPECT_EQ(exposure.exposureValue, 25);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
}

// With no guide star selected, AutoGuide acts exactly like Take Photo, showing no box and setting
// no guide flag.
TEST_F(CameraDialogRulesTest, AutoGuideWithoutAGuideStarIsTakePhoto) {
    EXPECT_EQ(PressAutoGuide("3"), CameraDialogEnd::TakeExposures);
    EXPECT_EQ(exposure.exposureValue, 3);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
    EXPECT_TRUE(ui.boxes.empty());
}

// A selected guide star is what turns on guideCameraGuiding, alongside the usual exposure end.
TEST_F(CameraDialogRulesTest, AutoGuideWithAGuideStarGuidesWithTheGuideCamera) {
    pickedStar.guideStarSelected = 1;
    EXPECT_EQ(PressAutoGuide("3"), CameraDialogEnd::TakeExposures);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 1);
}

// An active self-guide overrides the guide star, so the exposure still goes ahead but without the
// guide camera.
TEST_F(CameraDialogRulesTest, AutoGuideWhileSelfGuidingDoesNotGuideWithTheGuideCamera) {
    pickedStar.guideStarSelected = 1;
    guidingLoop.selfGuidingActive = 1;
    EXPECT_EQ(PressAutoGuide("3"), CameraDialogEnd::TakeExposures);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
}

// The guide-camera request is recorded before the typed value is checked. A zero therefore leaves
// the dialog open with the old value 4 while guideCameraGuiding is already 1.
TEST_F(CameraDialogRulesTest, AutoGuideWithZeroAsksForGuidingButStaysOpen) {
    pickedStar.guideStarSelected = 1;
    exposure.exposureValue = 4;
    EXPECT_EQ(PressAutoGuide("0"), CameraDialogEnd::StaysOpen);
    EXPECT_EQ(exposure.exposureValue, 4);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 1);
}

// External guiding is checked first of all. It shows one box and leaves both the value and
// guideCameraGuiding untouched, even with a guide star selected and a valid typed 9.
TEST_F(CameraDialogRulesTest, AutoGuideWhileGuidingExternallyOnlySaysSo) {
    guidingLoop.externalGuidingActive = 1;
    pickedStar.guideStarSelected = 1;
    exposure.exposureValue = 4;
    EXPECT_EQ(PressAutoGuide("9"), CameraDialogEnd::StaysOpen);
    EXPECT_EQ(exposure.exposureValue, 4);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Sorry, already guiding with external camera"});
}

// Goto Guider refuses in two ways, each showing one box. External guiding is refused whatever the
// drive setting is. With no external guiding, telescopeGuiding 'n' is refused as well. Neither
// refusal sets gotoGuiderRequested.
TEST_F(CameraDialogRulesTest, GotoGuiderNeedsADriveMethodAndNoExternalGuiding) {
    guidingLoop.externalGuidingActive = 1;
    settings.telescopeGuiding = 'l';
    EXPECT_EQ(PressGotoGuider(), CameraDialogEnd::StaysOpen);
    guidingLoop.externalGuidingActive = 0;
    settings.telescopeGuiding = 'n';
    EXPECT_EQ(PressGotoGuider(), CameraDialogEnd::StaysOpen);
    EXPECT_EQ(cameraDialog.gotoGuiderRequested, 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Sorry, already guiding with external camera",
                                                       "Please select a telescope drive method before using "
                                                       "autoguider"}));
    // The second box, the drive-method refusal, carries its own caption, which this line checks.
    EXPECT_EQ(ui.boxes[1].caption, "ORVEX_K7");

    // With drive method 'b', the dialog ends with NoExposure rather than TakeExposures and records
    // the request.
    settings.telescopeGuiding = 'b';
    EXPECT_EQ(PressGotoGuider(), CameraDialogEnd::NoExposure);
    EXPECT_EQ(cameraDialog.gotoGuiderRequested, 1);
    // The box count stays at 2, so the successful press adds no message.
    EXPECT_EQ(ui.boxes.size(), 2u);
}

// ---- Check boxes ----

TEST_F(CameraDialogRulesTest, EachSwitchTogglesItsOwnFlag) {
    // Every id in CAMERA_DIALOG_SWITCHES maps to its own int32 flag, and each flag starts at 0. A
    // toggle flips only its own flag, which the inner loop checks against every other id, and a
    // second toggle restores 0.
    for (int id : CAMERA_DIALOG_SWITCHES) {
        const std::int32_t* flag = CameraDialogSwitchFlag(id);
        ASSERT_NE(flag, nullptr) << id;
        EXPECT_EQ(*flag, 0) << id;
        ToggleCameraDialogSwitch(id);
        EXPECT_EQ(*flag, 1) << id;
        for (int other : CAMERA_DIALOG_SWITCHES) {
            if (other != id) {
                EXPECT_EQ(*CameraDialogSwitchFlag(other), 0) << id << " moved " << other;
            }
        }
        ToggleCameraDialogSwitch(id);
        EXPECT_EQ(*flag, 0) << id;
    }
    // The self-guide box has no flag in this mapping, and the generic toggle leaves
    // selfGuidingActive at 0. Self guiding changes only through ClickSelfGuide in these tests.
    EXPECT_EQ(CameraDialogSwitchFlag(ID_CAM_SELF_GUIDE), nullptr);
    ToggleCameraDialogSwitch(ID_CAM_SELF_GUIDE);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    // The auto-exposure switch points into the exposure settings, not cameraDialog, so toggling it
    // changes exposure.autoExposureMode directly.
    EXPECT_EQ(CameraDialogSwitchFlag(ID_CAM_AUTO_EXPOSURE), &exposure.autoExposureMode);
}

// The limits all equal 12 seconds, given the unit words checked below: 12000 thousandths, 1200
// hundredths, 120 tenths and 12 seconds. Anything at or above the limit is long, and even 1 minute
// never counts as short.
TEST_F(CameraDialogRulesTest, ShortExposuresAreBelowTheLimitOfTheirUnit) {
    EXPECT_TRUE(IsShortExposure('q', 11999));
    EXPECT_FALSE(IsShortExposure('q', 12000));
    EXPECT_TRUE(IsShortExposure('h', 1199));
    EXPECT_FALSE(IsShortExposure('h', 1200));
    EXPECT_TRUE(IsShortExposure('t', 119));
    EXPECT_FALSE(IsShortExposure('t', 120));
    EXPECT_TRUE(IsShortExposure('s', 11));
    EXPECT_FALSE(IsShortExposure('s', 12));
    EXPECT_FALSE(IsShortExposure('m', 1));
}

// 5 s is under the 12 s limit, so the first click copies the exposure unit and value into the
// self-guide fields and turns self guiding on. The second click turns it off but keeps the copied
// 's' and 5.
TEST_F(CameraDialogRulesTest, SelfGuideWithFiveSecondsCopiesAndSetsThenClears) {
    exposure.exposureUnit = 's';
    exposure.exposureValue = 5;
    readout.selfGuideUnit = 'h';
    readout.selfGuideValue = 50;

    ClickSelfGuide();
    EXPECT_EQ(guidingLoop.selfGuidingActive, 1);
    EXPECT_EQ(readout.selfGuideUnit, 's');
    EXPECT_EQ(readout.selfGuideValue, 5);

    ClickSelfGuide();
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(readout.selfGuideUnit, 's');
    EXPECT_EQ(readout.selfGuideValue, 5);
    EXPECT_EQ(Beeps(), 0);
}

// 30 s is too long to copy. The stored 50 hundredths (0.5 s) is short, though, so self guiding
// starts with the existing guide setting unchanged.
TEST_F(CameraDialogRulesTest, SelfGuideWithALongExposureKeepsAShortGuidingExposure) {
    exposure.exposureUnit = 's';
    exposure.exposureValue = 30;
    readout.selfGuideUnit = 'h';
    readout.selfGuideValue = 50;

    ClickSelfGuide();
    EXPECT_EQ(guidingLoop.selfGuidingActive, 1);
    EXPECT_EQ(readout.selfGuideUnit, 'h');
    EXPECT_EQ(readout.selfGuideValue, 50);
    EXPECT_EQ(Beeps(), 0);
}

// Both 2 minutes and 20 s are long, so nothing qualifies. The click only beeps, which the exact
// event list confirms, and changes no state.
TEST_F(CameraDialogRulesTest, SelfGuideWithNothingShortOnlyBeeps) {
    exposure.exposureUnit = 'm';
    exposure.exposureValue = 2;
    readout.selfGuideUnit = 's';
    readout.selfGuideValue = 20;

    ClickSelfGuide();
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(readout.selfGuideUnit, 's');
    EXPECT_EQ(readout.selfGuideValue, 20);
    EXPECT_EQ(ui.events, std::vector<std::string>{"beep"});
}

// The first click sets the port from comPortForTelescope, here '2' giving port 1, and marks
// selfGuideReady. A later click with the setting changed to '1' keeps port 1, so the port is
// picked once.
TEST_F(CameraDialogRulesTest, FirstSelfGuideClickSelectsTheTelescopePortOnce) {
    settings.comPortForTelescope = '2';
    ClickSelfGuide();
    EXPECT_EQ(telescopeLink.telescopePort, 1);
    EXPECT_EQ(cameraDialog.selfGuideReady, 1);

    settings.comPortForTelescope = '1';
    ClickSelfGuide();
    EXPECT_EQ(telescopeLink.telescopePort, 1);
}

// An already connected telescope keeps port 1 and is still marked ready.
TEST_F(CameraDialogRulesTest, ConnectedTelescopeKeepsItsPort) {
    telescopeLink.telescopeConnected = 1;
    telescopeLink.telescopePort = 1;
    settings.comPortForTelescope = '1';
    ClickSelfGuide();
    EXPECT_EQ(telescopeLink.telescopePort, 1);
    EXPECT_EQ(cameraDialog.selfGuideReady, 1);
}

// Before self guiding is ready, Matching Dark still sets the port from the setting, here '2'
// giving 1, but shows one box and changes nothing else. In particular, continuousMode stays 1 and
// guideFramesNeeded stays 0 despite a frame count of 12.
TEST_F(CameraDialogRulesTest, MatchingDarkBeforeSelfGuidingOnlySaysNoControlBox) {
    settings.comPortForTelescope = '2';
    sequencer.guideFrameCount = 12;
    cameraDialog.continuousMode = 1;

    ClickMatchingDark();
    EXPECT_EQ(ui.BoxTexts(),
              std::vector<std::string>{"Sorry! Mk 2 Controlbox not present. Self-guiding not available"});
    EXPECT_EQ(telescopeLink.telescopePort, 1);
    EXPECT_EQ(cameraDialog.selfGuideReady, 0);
    EXPECT_EQ(cameraDialog.matchingDark, 0);
    EXPECT_EQ(cameraDialog.guideFramesNeeded, 0);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(cameraDialog.continuousMode, 1);
}

// Once selfGuideReady is set, the first click copies the sequencer's guide frame count of 12,
// turns on matching dark and self guiding, and turns off continuous mode.
TEST_F(CameraDialogRulesTest, MatchingDarkAfterSelfGuidingTakesTheFramesOfTheLastExposure) {
    cameraDialog.selfGuideReady = 1;
    sequencer.guideFrameCount = 12;
    cameraDialog.continuousMode = 1;

    ClickMatchingDark();
    EXPECT_EQ(cameraDialog.matchingDark, 1);
    EXPECT_EQ(cameraDialog.guideFramesNeeded, 12);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 1);
    EXPECT_EQ(cameraDialog.continuousMode, 0);

    // The second click turns matching dark off but keeps 12 frames, not the new count of 3, and
    // leaves self guiding on.
    sequencer.guideFrameCount = 3;
    ClickMatchingDark();
    EXPECT_EQ(cameraDialog.matchingDark, 0);
    EXPECT_EQ(cameraDialog.guideFramesNeeded, 12);
    EXPECT_EQ(guidingLoop.selfGuidingActive, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

// ---- What the controls show ----

TEST_F(CameraDialogRulesTest, CameraStatusFollowsModeAndCount) {
    // The status depends on continuousMode and the exposure count. Self guiding takes over the
    // text only in non-continuous mode, so the row with continuous on, self guiding on and 3
    // exposures still reads Series Imaging.
    const struct {
        std::int32_t continuous;
        std::int32_t selfGuiding;
        std::int32_t exposures;
        const char* text;
    } cases[] = {
        {0, 0, 1, "Single Image"},        {0, 0, 3, "Auto Merging"},
        {1, 0, 1, "Continuous Imaging"},  {1, 0, 3, "Series Imaging"},
        {0, 1, 1, "Selfguide Next Image"}, {0, 1, 3, "Selfguide Next Image"},
        {1, 1, 3, "Series Imaging"},
    };
    for (const auto& c : cases) {
        cameraDialog.continuousMode = c.continuous;
        guidingLoop.selfGuidingActive = c.selfGuiding;
        cameraDialog.numberOfExposures = c.exposures;
        // The three inputs print as digits run together, so "103" means continuous 1, self guiding
        // 0 and 3 exposures.
        EXPECT_EQ(CameraStatusText(), c.text) << c.continuous << c.selfGuiding << c.exposures;
    }
}

// Without guiderAvailable, the text reads "not detected" even while external guiding is on. Once
// the guider is available, external guiding decides between the busy text and the available text.
TEST_F(CameraDialogRulesTest, GuiderStatusNeedsTheGuideCameraDialogFirst) {
    guidingLoop.externalGuidingActive = 1;
    EXPECT_EQ(GuiderStatusText(), "Guider Camera not detected");
    guidingLoop.guiderAvailable = 1;
    EXPECT_EQ(GuiderStatusText(), "Already Autoguiding");
    guidingLoop.externalGuidingActive = 0;
    EXPECT_EQ(GuiderStatusText(), "Guider Camera available");
}

// Like UnitRadioOf, any letter outside the four named units falls back to minutes.
TEST_F(CameraDialogRulesTest, UnitWords) {
    EXPECT_EQ(SelfGuideUnitWord('h'), "hundredths");
    EXPECT_EQ(SelfGuideUnitWord('q'), "thousandths");
    EXPECT_EQ(SelfGuideUnitWord('s'), "seconds");
    EXPECT_EQ(SelfGuideUnitWord('t'), "tenths");
    EXPECT_EQ(SelfGuideUnitWord('m'), "minutes");
    EXPECT_EQ(SelfGuideUnitWord('x'), "minutes");
}

// At start-up the unit is seconds, so the bar limit is 300 and the value is 1, which matches the
// seconds row of the unit table. The self-guide fields are blank because no star is picked.
TEST_F(CameraDialogRulesTest, ViewAtStartUp) {
    const CameraDialogView view = CameraDialogViewOf();
    EXPECT_FALSE(view.drawFocusBitmap);
    EXPECT_EQ(view.cameraStatus, "Single Image");
    EXPECT_EQ(view.guiderStatus, "Guider Camera not detected");
    EXPECT_EQ(view.subDir, "");
    EXPECT_EQ(view.exposureBarMax, 300);
    EXPECT_EQ(view.exposuresBarMax, 99);
    EXPECT_EQ(view.delayBarMax, 20);
    EXPECT_EQ(view.delayBetweenExposures, 0);
    EXPECT_EQ(view.lastFileNumber, 0);
    EXPECT_EQ(view.exposureValue, 1);
    EXPECT_EQ(view.numberOfExposures, 1);
    EXPECT_EQ(view.filterName, "Blank");
    EXPECT_EQ(view.filterPosition, 1);
    EXPECT_FALSE(view.selfGuideChecked);
    EXPECT_EQ(view.selfGuideValue, "");
    EXPECT_EQ(view.guideFramesNeeded, std::nullopt);
    EXPECT_EQ(view.selfGuideUnit, "");
    EXPECT_FALSE(view.matchingDark);
    EXPECT_EQ(view.unitRadio, ID_CAM_UNIT_SECONDS);
    for (bool on : view.switches) EXPECT_FALSE(on);
    EXPECT_EQ(view.focusStretchPower, 14);
    EXPECT_EQ(view.stretchBarMin, 1);
    EXPECT_EQ(view.stretchBarMax, 50);
    EXPECT_EQ(view.focusMaxValue, 0);
}

// continuousMode stays 0 with 4 exposures, which gives "Auto Merging". The bar limit is read from
// the stored 90, not recomputed from the unit. Filter position 3 shows filterNames[2], so names
// are indexed from position minus one.
TEST_F(CameraDialogRulesTest, ViewShowsTheGlobals) {
    display.focusBitmapReady = 1;
    settings.autoSaveDirName = "M42";
    settings.lastNum = 117;
    cameraDialog.exposureMaxValue = 90;
    cameraDialog.delayBetweenExposures = 5;
    cameraDialog.numberOfExposures = 4;
    exposure.exposureUnit = 'm';
    exposure.exposureValue = 12;
    exposure.focusMaxValue = 40000;
    fileChoices.darkFramePath = "c:\\dark.def";
    fileChoices.flatFramePath = "c:\\flat.def";
    settings.filterNames[2] = "Red";
    usbLink.filterPosition = 3;
    cameraDialog.matchingDark = 1;
    cameraDialog.autoSaveImage = 1;
    cameraDialog.toggleGuideFrame = 1;
    display.focusStretchPower = 22;

    const CameraDialogView view = CameraDialogViewOf();
    EXPECT_TRUE(view.drawFocusBitmap);
    EXPECT_EQ(view.cameraStatus, "Auto Merging");
    EXPECT_EQ(view.subDir, "M42");
    EXPECT_EQ(view.exposureBarMax, 90);
    EXPECT_EQ(view.delayBetweenExposures, 5);
    EXPECT_EQ(view.lastFileNumber, 117);
    EXPECT_EQ(view.exposureValue, 12);
    EXPECT_EQ(view.numberOfExposures, 4);
    EXPECT_EQ(view.darkFramePath, "c:\\dark.def");
    EXPECT_EQ(view.flatFramePath, "c:\\flat.def");
    EXPECT_EQ(view.filterName, "Red");
    EXPECT_EQ(view.filterPosition, 3);
    EXPECT_TRUE(view.matchingDark);
    EXPECT_EQ(view.unitRadio, ID_CAM_UNIT_MINUTES);
    // Only auto-save and toggle-guide-frame should show as on. matchingDark is also set, but it
    // appears in its own field and not among the switches.
    for (std::size_t i = 0; i < CAMERA_DIALOG_SWITCHES.size(); ++i) {
        const int id = CAMERA_DIALOG_SWITCHES[i];
        EXPECT_EQ(view.switches[i], id == ID_CAM_AUTO_SAVE || id == ID_CAM_TOGGLE_GUIDE_FRAME) << id;
    }
    EXPECT_EQ(view.focusStretchPower, 22);
    EXPECT_EQ(view.focusMaxValue, 40000);
}

// The self-guide checkbox follows selfGuidingActive in both passes of the loop. The value, the
// unit word and the frames needed show only when a star is picked and the value is nonzero, so 8
// tenths with 6 frames appear only when picked.
TEST_F(CameraDialogRulesTest, SelfGuidingGroupNeedsAPickedStarAndAValue) {
    readout.selfGuideUnit = 't';
    readout.selfGuideValue = 8;
    cameraDialog.guideFramesNeeded = 6;
    for (std::int32_t active : {0, 1}) {
        guidingLoop.selfGuidingActive = active;
        pickedStar.starPicked = 0;
        CameraDialogView view = CameraDialogViewOf();
        EXPECT_EQ(view.selfGuideChecked, active == 1);
        EXPECT_EQ(view.selfGuideValue, "");
        EXPECT_EQ(view.selfGuideUnit, "");
        EXPECT_EQ(view.guideFramesNeeded, std::nullopt);

        pickedStar.starPicked = 1;
        view = CameraDialogViewOf();
        EXPECT_EQ(view.selfGuideValue, "8");
        EXPECT_EQ(view.selfGuideUnit, "tenths");
        EXPECT_EQ(view.guideFramesNeeded, 6);

        readout.selfGuideValue = 0;
        view = CameraDialogViewOf();
        EXPECT_EQ(view.selfGuideValue, "");
        EXPECT_EQ(view.guideFramesNeeded, std::nullopt);
        // The value is restored so the second pass of the loop starts from the same state.
        readout.selfGuideValue = 8;
    }
}

// Positions with no name, here 0 and 9, show an empty name rather than failing.
TEST_F(CameraDialogRulesTest, FilterPositionWithoutANameShowsNone) {
    usbLink.filterPosition = 0;
    EXPECT_EQ(CameraDialogViewOf().filterName, "");
    usbLink.filterPosition = 9;
    EXPECT_EQ(CameraDialogViewOf().filterName, "");
}

// ---- Help, set-up, focus, refresh ----

TEST_F(CameraDialogRulesTest, HelpShowsItsTextUnderItsOwnCaption) {
    // The box must use the help caption and carry exactly CAMERA_HELP_TEXT. The prefix, inner and
    // suffix checks run first so that a failure points at the part that differs.
    ShowCameraDialogHelp();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "HALVEX - Control Vyra Camera");
    // rfind with a start position of 0 matches only at index 0, so this checks that the text
    // starts with the given line.
    EXPECT_EQ(ui.boxes[0].text.rfind("Select exposure range using Radio buttons on left of dialog Window \n", 0), 0u);
    EXPECT_NE(ui.boxes[0].text.find("'slew and sum' mode"), std::string::npos);
    const std::string ending = "\n\nIf multiple is used to control Continuous mode Slew&Sum is disabled";
    // The size check keeps substr from running on text shorter than the ending.
    ASSERT_GT(ui.boxes[0].text.size(), ending.size());
    EXPECT_EQ(ui.boxes[0].text.substr(ui.boxes[0].text.size() - ending.size()), ending);
    EXPECT_EQ(ui.boxes[0].text, CAMERA_HELP_TEXT);
}

// Both preparing the dialog and the Stop button end focus mode by setting focusStop to 1. The flag
// is reset between the two calls so each is tested on its own.
TEST_F(CameraDialogRulesTest, SetUpAndStopEndTheFocusMode) {
    sequencer.focusStop = 0;
    PrepareCameraDialog();
    EXPECT_EQ(sequencer.focusStop, 1);
    sequencer.focusStop = 0;
    PressFocusStop();
    EXPECT_EQ(sequencer.focusStop, 1);
}

// A refresher is installed with SetCameraDialogRefresher and removed by passing an empty function.
// Calls made while none is installed do nothing, so only the two middle calls count.
TEST_F(CameraDialogRulesTest, RefreshReachesTheInstalledDialogOnly) {
    RefreshCameraDialog();  // none installed: nothing happens
    int refreshes = 0;
    SetCameraDialogRefresher([&refreshes] { ++refreshes; });
    RefreshCameraDialog();
    RefreshCameraDialog();
    SetCameraDialogRefresher({});
    RefreshCameraDialog();
    EXPECT_EQ(refreshes, 2);
}

// ---- Filter wheel, with the bytes on the wire ----

class CameraDialogFilterTest : public CameraLinkFixture {
protected:
    // The base set-up runs first, then the simulated camera is found, so every press below has a
    // link to send through.
    void SetUp() override {
        CameraLinkFixture::SetUp();
        FindSimulatedCamera();
        settings.comPortForTelescope = '1';  // the wheel on Com2
    }
    // Builds the expected request for position n. Only the last two bytes vary: n itself and 0xA6
    // + n, so n = 3 ends in 0x03, 0xA9. The cast keeps the sum a single byte.
    static Bytes FilterCommand(std::uint8_t n) { return {0x40, 0x0A, 0, 0, 0x01, 0, 0x04, 0, 0xA5, 0x01, n, std::uint8_t(0xA6 + n)}; }
};

// Next from the last of 7 wraps to 1. It sends exactly one request, and the simulated wheel
// follows it.
TEST_F(CameraDialogFilterTest, NextAfterTheLastFilterWrapsToTheFirst) {
    settings.noOfFilters = 7;
    usbLink.filterPosition = 7;
    PressFilterNext();
    EXPECT_EQ(usbLink.filterPosition, 1);
    ASSERT_EQ(camera->record().size(), 1u);
    EXPECT_EQ(LastRequest(), FilterCommand(1));
    EXPECT_EQ(camera->filterWheel().position(), 1);
}

// Prev from 1 wraps to noOfFilters, here 5, with one request.
TEST_F(CameraDialogFilterTest, PrevBeforeTheFirstFilterWrapsToTheLast) {
    settings.noOfFilters = 5;
    usbLink.filterPosition = 1;
    PressFilterPrev();
    EXPECT_EQ(usbLink.filterPosition, 5);
    ASSERT_EQ(camera->record().size(), 1u);
    EXPECT_EQ(LastRequest(), FilterCommand(5));
    EXPECT_EQ(camera->filterWheel().position(), 5);
}

// First jumps straight from 6 to 1. After that, each Next and Prev moves by one and sends one
// request each, four requests in all.
TEST_F(CameraDialogFilterTest, FirstNextAndPrevStepThroughTheWheel) {
    settings.noOfFilters = 8;
    usbLink.filterPosition = 6;
    PressFilterFirst();
    EXPECT_EQ(usbLink.filterPosition, 1);
    EXPECT_EQ(LastRequest(), FilterCommand(1));
    PressFilterNext();
    PressFilterNext();
    EXPECT_EQ(usbLink.filterPosition, 3);
    EXPECT_EQ(LastRequest(), FilterCommand(3));
    PressFilterPrev();
    EXPECT_EQ(usbLink.filterPosition, 2);
    EXPECT_EQ(LastRequest(), FilterCommand(2));
    EXPECT_EQ(camera->record().size(), 4u);
    EXPECT_EQ(camera->filterWheel().position(), 2);
}

// With no filters, Prev wraps to position 0. It sends no request and shows no box.
TEST_F(CameraDialogFilterTest, NoFiltersSendsNothingOnPrev) {
    settings.noOfFilters = 0;
    usbLink.filterPosition = 1;
    PressFilterPrev();
    EXPECT_EQ(usbLink.filterPosition, 0);
    EXPECT_TRUE(camera->record().empty());
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing
