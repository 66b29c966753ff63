// The guide camera dialog's rules against the simulated guide camera: the
// exposure units and their limits, the continuous frames and how they stop,
// picking the guide star by a click on the drawn frame, the dark frame and
// its text, and the guiding values kept in the settings file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "autoguiding/GuideCameraDialogRules.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "base/Commands.h"
#include "camera/ExposureFixture.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingState.h"
#include "guiding/TrainedValues.h"
#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

class GuideCameraDialogRulesTest : public ExposureFixture {
protected:
    sim::SimConfig Config() const override { return sim::SimConfig::Still(); }

    void SetUp() override {
        ExposureFixture::SetUp();
        // Set before the dialog is prepared; the last test shows that the value 'n' makes
        // OpenGuideCameraDialog refuse with a box instead of opening.
        settings.telescopeGuiding = 'l';
        PrepareGuideCameraDialog();
    }

    // The brightest star well inside the guide frame now.
    sim::Star BrightStar() {
        sim::Star best;
        for (const sim::Star& s : camera->StarsOnGuider(clock.NowMs()))
            if (s.x > 30 && s.x < 470 && s.y > 30 && s.y < 260 && s.flux > best.flux) best = s;
        return best;
    }
};

// Each row gives a unit button, its letter, the value that choosing it sets and its upper limit;
// hundredths, for example, start at 5, climb to 500 and fall to 1.
TEST_F(GuideCameraDialogRulesTest, EachUnitStartsItsValueAndHoldsTheArrowsWithinItsLimits) {
    struct Case {
        int button;
        char unit;
        int start, most;
    };
    for (const Case& c : {Case{ID_GUIDER_HUNDREDTHS, 'h', 5, 500}, Case{ID_GUIDER_TENTHS, 't', 5, 100},
                          Case{ID_GUIDER_SECONDS, 's', 1, 10}}) {
        ChooseGuiderUnit(c.button);
        EXPECT_EQ(guideCamera.guiderExposureUnit, c.unit);
        EXPECT_EQ(guideCamera.guiderExposureValue, c.start);
        EXPECT_EQ(GuiderUnitButton(), c.button);
        // 600 steps exceed the largest limit (500), so each loop must end clamped, at the top here
        // and at 1 below.
        for (int i = 0; i < 600; ++i) StepGuiderExposure(+1);
        EXPECT_EQ(guideCamera.guiderExposureValue, c.most) << c.unit;
        for (int i = 0; i < 600; ++i) StepGuiderExposure(-1);
        EXPECT_EQ(guideCamera.guiderExposureValue, 1) << c.unit;
    }
}

TEST_F(GuideCameraDialogRulesTest, FramesFollowUntilALeftClickWithABeepAndThePauseBetween) {
    // The tenths unit starts at 5, so each frame exposes for half a second.
    ChooseGuiderUnit(ID_GUIDER_TENTHS);  // half a second
    guideCameraDialogState.onePausePerFrame = 1;
    // The press lands at 4000 ms of simulated time; the loop must notice it within two seconds, as
    // the clock bounds below require.
    ui.ScheduleMousePress(4000, MouseButton::Left);
    int refreshes = 0;
    RunGuiderExposures([&refreshes] { ++refreshes; });
    EXPECT_TRUE(guideCameraDialogState.stopRequested);
    EXPECT_FALSE(guideCameraDialogState.guiderRunning);
    EXPECT_TRUE(guideCameraDialogState.guideFrameFresh);
    const int beeps = static_cast<int>(std::count(ui.events.begin(), ui.events.end(), "beep"));
    // Each frame: its exposure, a beep and a second's pause.
    EXPECT_GE(beeps, 2);
    // The refresh count may be exactly two per beep, or two per beep plus two, which lets one
    // frame's two refreshes come without a beep.
    EXPECT_TRUE(refreshes == 2 * beeps || refreshes == 2 * beeps + 2) << refreshes << " " << beeps;
    EXPECT_GE(clock.NowMs(), 4000);
    EXPECT_LT(clock.NowMs(), 6000);
    // The last frame drawn is written to the guider bitmap file, whose size is fixed at 146078
    // bytes; closing the dialog in the last test writes the same size.
    EXPECT_EQ(std::filesystem::file_size(MapPath(GUIDER_BITMAP_FILE)), 146078u);
}

TEST_F(GuideCameraDialogRulesTest, AClickNearAStarCentresOnItInThreePassesAndShowsWhereItIs) {
    EXPECT_EQ(GuiderExposure(), LinkResult::Ok);
    const sim::Star star = BrightStar();
    ASSERT_GT(star.flux, 0);
    pickedStar.guideStarSelected = 0;
    StartGuideStarSelection();
    // The click is in screen coordinates, 3 pixels right of and 2 above the star's rounded place;
    // a star at (120.4, 80.6) gives a click at (123 + GUIDE_FRAME_LEFT, 79 + GUIDE_FRAME_TOP).
    const int clickX = static_cast<int>(std::lround(star.x)) + GUIDE_FRAME_LEFT + 3;
    const int clickY = static_cast<int>(std::lround(star.y)) + GUIDE_FRAME_TOP - 2;
    ClickOnGuideFrame(clickX, clickY);
    ASSERT_TRUE(pickedStar.guideStarSelected);
    // Centring must bring the selection to within a pixel of the star, whatever the click's
    // offset.
    EXPECT_NEAR(pickedStar.selectedStarX, star.x, 1.0);
    EXPECT_NEAR(pickedStar.selectedStarY, star.y, 1.0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    char expected[64];
    // The box shows both coordinates right-aligned in five characters, in frame coordinates rather
    // than screen ones.
    std::snprintf(expected, sizeof expected, "x position = %5d\ny position = %5d", pickedStar.selectedStarX,
                  pickedStar.selectedStarY);
    EXPECT_EQ(ui.boxes[0].text, expected);
    EXPECT_FALSE(guideCameraDialogState.selectingGuideStar);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    int x = 0, y = 0;
    ASSERT_TRUE(SelectedStarCross(x, y));
    // Only the x of the cross is checked: the selected column shifted by the frame's left edge.
    EXPECT_EQ(x, pickedStar.selectedStarX + GUIDE_FRAME_LEFT);
}

TEST_F(GuideCameraDialogRulesTest, AClickTooNearTheFramesEdgeIsRefusedAndChangesNothing) {
    settings.guideStarMaskRadius = 8;
    struct Case {
        int x, y;
        bool refused;
    };
    // Every click lies 3 or 7 pixels inside an edge (the left edge, the right at 510, the top, the
    // bottom at 335), nearer than the mask radius of 8, so every row expects a refusal.
    for (const Case& c : {Case{GUIDE_FRAME_LEFT + 3, 150, true}, Case{GUIDE_FRAME_LEFT + 7, 150, true},
                          Case{510 - 7, 150, true}, Case{250, GUIDE_FRAME_TOP + 7, true}, Case{250, 335 - 7, true}}) {
        ui.boxes.clear();
        StartGuideStarSelection();
        ClickOnGuideFrame(c.x, c.y);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.x << "," << c.y;
        EXPECT_EQ(ui.boxes[0].text, "Sorry, outside Image area - try again");
        EXPECT_FALSE(pickedStar.guideStarSelected);
        EXPECT_TRUE(guideCameraDialogState.selectingGuideStar);  // the user may try again
    }
}

TEST_F(GuideCameraDialogRulesTest, TheDarkFrameMustBeTakenBeforeItCanBeAppliedAndSaysWhatItIs) {
    // With no dark taken, the toggle leaves subtraction off and the status text says so.
    ToggleApplyGuiderDark();
    EXPECT_EQ(guideCamera.guiderDarkSubtract, 0);
    EXPECT_EQ(GuiderDarkStatusText(), "No darkframe has been taken");

    ChooseGuiderUnit(ID_GUIDER_TENTHS);
    // The dark uses the tenths unit's starting value 5, hence " 5 tenth" in the text, and equals
    // the guider image over all GUIDER_WORDS words.
    TakeGuiderDark();
    EXPECT_TRUE(guideCameraDialogState.guiderDarkTaken);
    EXPECT_EQ(GuiderDarkStatusText(), " 5 tenth darkframe available");
    EXPECT_TRUE(std::equal(guideCamera.guiderImage, guideCamera.guiderImage + GUIDER_WORDS, guideCamera.guiderDarkFrame));
    ToggleApplyGuiderDark();
    EXPECT_EQ(guideCamera.guiderDarkSubtract, 1);
    EXPECT_EQ(GuiderDarkStatusText(), " 5 tenth darkframe being used");
}

TEST_F(GuideCameraDialogRulesTest, SaveLatestMakesTheDefaultsTheTrainedValuesInTheSettingsFile) {
    trained.latestRaRate = 7;
    trained.latestDecRate = 5;
    trained.latestRaBacklash = 1;
    trained.latestDecBacklash = 3;
    // The angle comes back as the text "110", so 110.6 is cut to a whole number, not rounded up.
    trained.latestRaAngle = 110.6f;
    SaveLatestGuiderValues();
    const GuidingValueColumn latest = LatestGuidingValues();
    const GuidingValueColumn defaults = DefaultGuidingValues();
    EXPECT_EQ(defaults.raRate, latest.raRate);
    EXPECT_EQ(defaults.decRate, latest.decRate);
    EXPECT_EQ(defaults.raBacklash, latest.raBacklash);
    EXPECT_EQ(defaults.decBacklash, latest.decBacklash);
    EXPECT_EQ(defaults.raAngle, "110");
    EXPECT_EQ(latest.raAngle, "110");

    // Clearing the settings and reading the file again shows that the trained rates and backlash
    // were written to SETTINGS_FILE, not only copied in memory.
    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(settings.guiderRaPixelsPerSec, 7);
    EXPECT_EQ(settings.guiderDecBacklash, 3);
}

TEST_F(GuideCameraDialogRulesTest, ChangeDefaultsTakesWholeNumbersOnly) {
    // One field that is not a number makes the call return false.
    EXPECT_FALSE(ChangeGuiderDefaults({"6", "x", "0", "0", "0"}));
    EXPECT_EQ(settings.guiderRaPixelsPerSec, 6);
    // A leading space and a negative angle are both accepted, and the angle is stored as a float.
    EXPECT_TRUE(ChangeGuiderDefaults({" 9", "4", "2", "1", "-30"}));
    EXPECT_EQ(settings.guiderRaPixelsPerSec, 9);
    EXPECT_EQ(settings.guiderDecPixelsPerSec, 4);
    EXPECT_EQ(settings.guiderRaAngle, -30.0f);
    EXPECT_FALSE(ChangeGuiderDefaults({"40000", "4", "2", "1", "0"}));  // beyond the file's 16-bit field
}

TEST_F(GuideCameraDialogRulesTest, UseDefaultTogglesOnlyOnceTrainedValuesExist) {
    // Before any training is valid, the button leaves useTrainedValues at 0 and the texts name the
    // defaults.
    UseDefaultButton();
    EXPECT_EQ(trained.useTrainedValues, 0);
    EXPECT_EQ(guidingLoop.guiderDialogCaption, "Use Defaults");
    EXPECT_EQ(UsingValuesText(), "Using Default Vals");

    trained.trainedValuesValid = 1;
    trained.useTrainedValues = 1;
    settings.ignoreRaAngle = false;
    EXPECT_EQ(UsingValuesText(), "Using Trained Vals");
    // Once training is valid the button toggles: each press flips the choice and swaps the label
    // between "Use Trained" and "Use Defaults".
    UseDefaultButton();
    EXPECT_EQ(trained.useTrainedValues, 0);
    EXPECT_EQ(guideCameraDialogState.useDefaultLabel, "Use Trained");
    EXPECT_EQ(UsingValuesText(), "Using Default Vals");
    UseDefaultButton();
    EXPECT_EQ(guideCameraDialogState.useDefaultLabel, "Use Defaults");
}

// The text beside "Use Default" names what the next correction uses, by the
// rule the correction itself follows.
TEST_F(GuideCameraDialogRulesTest, TheUsingTextFollowsTheRuleOfTheCorrection) {
    struct Case {
        bool trainedValid, useTrained, ignoreRaAngle, axesFound;
        const char* text;
    };
    for (const Case& c : {Case{false, false, true, true, "Using Default Vals"},
                          Case{false, false, false, true, "Using Default Vals"},
                          Case{true, false, false, true, "Using Default Vals"},
                          Case{true, true, false, true, "Using Trained Vals"},
                          // A training with "Ignore RA Angle" ticked, as it is by default.
                          Case{true, true, true, true, "Using Default Vals (Ignore RA Angle)"},
                          // A training in which the star did not move.
                          Case{true, true, false, false, "Using Default Vals (no trained axes)"}}) {
        trained.trainedValuesValid = c.trainedValid;
        trained.useTrainedValues = c.useTrained;
        settings.ignoreRaAngle = c.ignoreRaAngle;
        // An axis length of 3 gives trained RA and Dec axes along -x and +y; a length of 0 stands
        // for a training in which the star did not move.
        const double length = c.axesFound ? 3.0 : 0.0;
        trained.raAxisX = -length;
        trained.raAxisY = 0.0;
        trained.decAxisX = 0.0;
        trained.decAxisY = length;
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UsingValuesText(), c.text);
        // GuidesWithTrainedValues must agree with the text: true for the "Using Trained Vals" row
        // only.
        EXPECT_EQ(GuidesWithTrainedValues(), std::string(c.text) == "Using Trained Vals");
    }
}

TEST_F(GuideCameraDialogRulesTest, OpeningWithoutADriveRefusesAndClosingHandsOver) {
    settings.telescopeGuiding = 'n';
    OpenGuideCameraDialog();
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Please select a telescope drive method before using autoguider"}));
    // A refused opening asks for no modal dialog at all.
    EXPECT_TRUE(ui.modalRequests.empty());

    settings.telescopeGuiding = 'l';
    std::vector<int> issued;
    // The exit handlers capture nothing, so they reach the local vector through this static
    // pointer, set before the dialog opens.
    static std::vector<int>* seen = nullptr;
    seen = &issued;
    SetGuideCameraDialogExits({[] { seen->push_back(CM_CAMERA_INTERFACE); },
                               [] { seen->push_back(CM_START_GUIDER_GUIDING); }});
    guideCameraDialogState.goToMainCamera = 1;  // as the dialog leaves it
    // Cancelling with goToMainCamera set runs only the first exit, which issues
    // CM_CAMERA_INTERFACE, and clears the flag and sets stopRequested on the way out.
    ui.modalAnswers[DialogId::GuideCamera] = {DialogResult::Cancel};
    OpenGuideCameraDialog();
    // Clearing the exits straight after the call keeps the static pointer from being used once
    // `issued` is gone.
    SetGuideCameraDialogExits({});
    EXPECT_EQ(issued, std::vector<int>{CM_CAMERA_INTERFACE});
    EXPECT_EQ(guideCameraDialogState.goToMainCamera, 0);
    EXPECT_EQ(guideCameraDialogState.stopRequested, 1);
    EXPECT_EQ(std::filesystem::file_size(MapPath(GUIDER_BITMAP_FILE)), 146078u);
}

}  // namespace
}  // namespace orvex::testing
