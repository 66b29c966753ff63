// Both trainings against the simulated camera and mount: they recover the
// guide rate and Dec backlash the simulator was set up with, keep their
// captions and waits, and leave everything as it was when the star is lost
// or the user presses a key.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "autoguiding/GuideCameraTraining.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/MainCameraTraining.h"
#include "base/ModelessWindow.h"
#include "base/PointerModes.h"
#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "guiding/GuidingState.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "sequencer/SequencerFixture.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

constexpr int CAMERA_MARGIN = 6;  // camera column c lies in image column c + 6
constexpr std::int32_t WIDEST_RADIUS = 15;

// The guide camera dialog as training redraws it: its caption and step at
// each redraw, with the time.
class DialogRecord final : public ModelessWindow {
public:
    struct Redraw {
        std::int64_t atMs;
        std::string caption;
        std::int32_t step;
    };
    std::vector<Redraw> redraws;
    // Called with each caption the first time it shows.
    std::function<void(const std::string&)> onNewCaption;

    void Open() override {}
    void Refresh() override {
        const bool isNew = FirstTimeOf(guidingLoop.guiderDialogCaption) < 0;
        redraws.push_back({ProgramNowMs(), guidingLoop.guiderDialogCaption, trained.trainingStep});
        if (isNew && onNewCaption) onNewCaption(guidingLoop.guiderDialogCaption);
    }
    void Close() override {}

    // The captions shown, each once in the order they came.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const Redraw& r : redraws)
            if (captions.empty() || captions.back() != r.caption) captions.push_back(r.caption);
        return captions;
    }
    std::int64_t FirstTimeOf(const std::string& caption) const {
        for (const Redraw& r : redraws)
            if (r.caption == caption) return r.atMs;
        return -1;
    }
};

// The brightest star of `stars` inside the rectangle with no other star of
// a twentieth of its light within `clearPx`; nullptr when there is none.
const sim::Star* IsolatedStar(const std::vector<sim::Star>& stars, double x0, double y0, double x1, double y1,
                              double clearPx, double minFlux) {
    for (const sim::Star& star : stars) {
        if (star.flux < minFlux || star.x < x0 || star.x > x1 || star.y < y0 || star.y > y1) continue;
        bool alone = true;
        for (const sim::Star& other : stars)
            if (&other != &star && other.flux > star.flux / 20 && std::hypot(other.x - star.x, other.y - star.y) < clearPx)
                alone = false;
        if (alone) return &star;
    }
    return nullptr;
}

std::int32_t Rounded(double v) { return static_cast<std::int32_t>(std::lround(v)); }

// ---- Guide camera ----

// The mount guides at 9 sky px/s and the guide camera's pixels are 0.75 sky
// px wide: 12 guide-camera px/s, a 1.2 px move in the 100 ms first step.
// The Dec gears have 0.75 sky px (1 guide-camera px) of play, which the
// 200 ms short north step takes up. One-second training, widest search box.
constexpr double GUIDE_SKY_RATE = 9.0;
constexpr double GUIDER_SCALE = 0.75;
constexpr double GUIDER_RATE = GUIDE_SKY_RATE / GUIDER_SCALE;  // 12
constexpr double GUIDER_DEC_PLAY = 0.75;
constexpr double GUIDER_DEC_PLAY_PX = GUIDER_DEC_PLAY / GUIDER_SCALE;  // 1

// The guide camera's turn against the main camera, and the play of the RA
// gears in guide-camera pixels.
struct GuiderSetUp {
    double angleDeg;
    double raPlayPx;
};
constexpr double GUIDER_CENTRE_X = 250.0;
constexpr double GUIDER_CENTRE_Y = 145.0;

class GuideCameraFixture : public SequencerFixture {
protected:
    // The guide camera is pointed so that a bright star of the sky, with
    // nothing near it, lies at its centre.
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.mount.guideRatePxPerSec = GUIDE_SKY_RATE;
        config.mount.dec.backlashPx = GUIDER_DEC_PLAY;
        config.mount.ra.backlashPx = setUp.raPlayPx * GUIDER_SCALE;
        config.guider.scale = GUIDER_SCALE;
        config.guider.angleDeg = setUp.angleDeg;
        const std::vector<sim::Star> field = sim::Sky(config.sky).StarsIn(-1000, -1000, 1500, 1300);
        if (const sim::Star* star = IsolatedStar(field, -900, -900, 1400, 1200, 40, 50000)) {
            config.guider.offsetX = star->x - GUIDER_CENTRE_X;
            config.guider.offsetY = star->y - GUIDER_CENTRE_Y;
        }
        return config;
    }

    void SetUp() override {
        SequencerFixture::SetUp();
        settings.telescopeGuiding = 'l';
        settings.guiderTrainingTime = 1;
        settings.guideStarMaskRadius = WIDEST_RADIUS;
        pointer.starBoxRadius = WIDEST_RADIUS;
        SetGuideCameraDialogWindow(&dialog);
    }
    void TearDown() override {
        SetGuideCameraDialogWindow(nullptr);
        SequencerFixture::TearDown();
    }

    // Selects the star at the centre.
    void SelectStar() {
        const std::vector<sim::Star> onGuider = camera->StarsOnGuider(clock.NowMs());
        const sim::Star* star = IsolatedStar(onGuider, GUIDER_CENTRE_X - 2, GUIDER_CENTRE_Y - 2, GUIDER_CENTRE_X + 2,
                                             GUIDER_CENTRE_Y + 2, 40, 20000);
        ASSERT_NE(star, nullptr) << "no isolated star on the guide camera";
        pickedStar.selectedStarX = Rounded(star->x);
        pickedStar.selectedStarY = Rounded(star->y);
        pickedStar.guideStarSelected = 1;
    }

    // The pulses and frames as the camera received them: "#:Mw#" for a
    // serial write, "guide frame" for a full read of the guide camera.
    std::vector<std::pair<std::int64_t, std::string>> Wire() const {
        std::vector<std::pair<std::int64_t, std::string>> wire;
        for (const sim::RecordedRequest& r : Requests()) {
            if (r.code() == CMD_SERIAL_WRITE) wire.emplace_back(r.timeMs, r.ParameterText());
            if (r.code() == CMD_READ && r.index() == CAMERA_GUIDER) wire.emplace_back(r.timeMs, "guide frame");
        }
        return wire;
    }

    GuiderSetUp setUp{20.0, 0.0};
    DialogRecord dialog;
};

class GuideCameraTrainingTest : public GuideCameraFixture, public ::testing::WithParamInterface<GuiderSetUp> {
protected:
    GuideCameraTrainingTest() { setUp = GetParam(); }
};

TEST_P(GuideCameraTrainingTest, RecoversTheGuideRateTheDecPlayAndTheTurnOfTheAxes) {
    ASSERT_NO_FATAL_FAILURE(SelectStar());
    TrainGuideCamera();

    const double angle = GetParam().angleDeg;
    SCOPED_TRACE(::testing::Message() << "angle " << angle << ": " << (ui.boxes.empty() ? "" : ui.boxes.back().text));
    EXPECT_EQ(trained.trainedValuesValid, 1);
    EXPECT_EQ(trained.useTrainedValues, 1);
    EXPECT_NEAR(trained.latestRaRate, GUIDER_RATE, 0.1 * GUIDER_RATE);
    EXPECT_NEAR(trained.latestDecRate, GUIDER_RATE, 0.1 * GUIDER_RATE);
    EXPECT_NEAR(trained.latestDecBacklash, GUIDER_DEC_PLAY_PX, 1.0);
    EXPECT_NEAR(trained.latestRaBacklash, setUp.raPlayPx, 1.0);
    // A westward move takes stars to smaller main-camera columns, which the
    // guide camera sees turned by its angle.
    const double westDegrees = std::remainder(angle + 180.0, 360.0);
    EXPECT_NEAR(std::remainder(trained.latestRaAngle - westDegrees, 360.0), 0.0, 5.0);
    EXPECT_NEAR(std::hypot(trained.raAxisX, trained.raAxisY), GUIDER_RATE, 0.1 * GUIDER_RATE);
    EXPECT_NEAR(std::hypot(trained.decAxisX, trained.decAxisY), GUIDER_RATE, 0.1 * GUIDER_RATE);
    // A north move takes stars to larger main-camera rows: a quarter turn
    // on from east, three quarters from west.
    const double northDegrees = std::atan2(trained.decAxisY, trained.decAxisX) * 180.0 / M_PI;
    EXPECT_NEAR(std::remainder(northDegrees - (angle + 90.0), 360.0), 0.0, 5.0);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("slew RA = ", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(Mapped(SETTINGS_FILE)));
    EXPECT_EQ(trained.trainingActive, 0);
    EXPECT_EQ(guidingLoop.guiderDialogCaption, "Auto Guider Camera Control");
}

// Without RA play the east move takes the star a whole move from where it
// was: a search that starts there measures play that is not there.
INSTANTIATE_TEST_SUITE_P(GuideCameraTurned, GuideCameraTrainingTest,
                         ::testing::Values(GuiderSetUp{20.0, 0.0}, GuiderSetUp{110.0, 2.0}));

using GuideCameraStepsTest = GuideCameraFixture;

TEST_F(GuideCameraStepsTest, NamesEachMoveInTheCaptionMarksItsStepAndWaitsOnTheClock) {
    ASSERT_NO_FATAL_FAILURE(SelectStar());
    TrainGuideCamera();
    ASSERT_EQ(trained.trainedValuesValid, 1);

    const std::string training = "Auto Guider Camera Control - Training / ";
    EXPECT_EQ(dialog.Captions(),
              (std::vector<std::string>{training + "slewing West", training + "slewing West again",
                                        training + "slewing West third time", training + "slewing East",
                                        training + "slewing West to stabilise", training + "pausing for 1/2 second",
                                        training + "slewing North", training + "slewing North again",
                                        training + "slewing South", "Auto Guider Camera Control"}));
    EXPECT_EQ(dialog.FirstTimeOf(training + "slewing North") - dialog.FirstTimeOf(training + "pausing for 1/2 second"),
              500);
    // Each step is marked once its star is found, in order.
    std::vector<std::int32_t> steps;
    for (const DialogRecord::Redraw& r : dialog.redraws)
        if (r.caption != "Auto Guider Camera Control" && (steps.empty() || steps.back() != r.step))
            steps.push_back(r.step);
    EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Every frame starts 200 ms after its pulse has ended (the LX200's own
    // 4 ms after the quit command included), with west, east, north and
    // south in the training's order.
    std::vector<std::string> moves;
    const auto wire = Wire();
    for (std::size_t i = 0; i < wire.size(); ++i) {
        if (wire[i].second.rfind("#:Q", 0) != 0) continue;
        moves.push_back(wire[i].second);
        ASSERT_LT(i + 1, wire.size());
        EXPECT_EQ(wire[i + 1].second, "guide frame");
        EXPECT_EQ(wire[i + 1].first, wire[i].first + 204) << "after " << wire[i].second;
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"#:Qw#", "#:Qw#", "#:Qw#", "#:Qe#", "#:Qw#", "#:Qn#", "#:Qn#", "#:Qs#"}));
}

TEST_F(GuideCameraStepsTest, ALostStarEndsSilentlyWithTheLatestValuesAsTheyWere) {
    trained.latestRaRate = 7;
    trained.latestRaAngle = 33.0f;
    trained.trainedValuesValid = 1;
    trained.useTrainedValues = 0;
    // A star so close to the corner that the search box leaves the frame.
    pickedStar.selectedStarX = 3;
    pickedStar.selectedStarY = 3;
    pickedStar.guideStarSelected = 1;

    TrainGuideCamera();
    // The locator's own box, nothing from the training.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Find centre failed - outside image area"}));
    EXPECT_EQ(trained.latestRaRate, 7);
    EXPECT_EQ(trained.latestRaAngle, 33.0f);
    EXPECT_EQ(trained.useTrainedValues, 0);
    EXPECT_EQ(trained.trainingActive, 0);
    EXPECT_EQ(guidingLoop.guiderDialogCaption, "Auto Guider Camera Control");
    EXPECT_FALSE(std::filesystem::exists(Mapped(SETTINGS_FILE)));
    // The first pulse went out; the telescope stays where it took it.
    EXPECT_EQ(camera->telescope().commands(), (std::vector<std::string>{"RG", "Mw", "Qw"}));
}

// A key or a click stops the training at its next step, and so does the
// dialog closed: the moves made stay made, nothing else changes. A press
// during the 200 ms before a frame is seen there; one while a frame is
// exposed and read is held back until the frame is in, and seen then.
enum class TrainingStop { Key, Click, DialogClosed };
struct TrainingStopCase {
    const char* name;
    TrainingStop how;
    std::int64_t afterCaptionMs;  // from the third move's caption
    int framesTaken;              // by the three moves made
};
void PrintTo(const TrainingStopCase& c, std::ostream* out) { *out << c.name; }

class GuideCameraStopTest : public GuideCameraFixture, public ::testing::WithParamInterface<TrainingStopCase> {};

TEST_P(GuideCameraStopTest, StopsTheTrainingAtItsNextStep) {
    const TrainingStopCase& c = GetParam();
    guideCamera.guiderExposureValue = 10;
    trained.latestRaRate = 7;
    ASSERT_NO_FATAL_FAILURE(SelectStar());
    const std::string third = "Auto Guider Camera Control - Training / slewing West third time";
    dialog.onNewCaption = [&](const std::string& caption) {
        if (caption != third) return;
        if (c.how == TrainingStop::Key) ui.ScheduleKeyPress(clock.NowMs() + c.afterCaptionMs);
        if (c.how == TrainingStop::Click) ui.ScheduleMousePress(clock.NowMs() + c.afterCaptionMs, MouseButton::Left);
        if (c.how == TrainingStop::DialogClosed) StopGuideCameraTraining();
    };
    TrainGuideCamera();

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(trained.trainedValuesValid, 0);
    EXPECT_EQ(trained.latestRaRate, 7);
    EXPECT_EQ(trained.trainingActive, 0);
    EXPECT_EQ(trained.trainingStopRequested, 0);
    EXPECT_EQ(guidingLoop.guiderDialogCaption, "Auto Guider Camera Control");
    EXPECT_EQ(dialog.FirstTimeOf("Auto Guider Camera Control - Training / slewing East"), -1);
    // Three pulses west and nothing after; the frames of the moves whose
    // frame came before the stop.
    std::vector<std::string> quits;
    std::int64_t lastFrameMs = -1;
    int frames = 0;
    for (const auto& [atMs, what] : Wire()) {
        if (what.rfind("#:Q", 0) == 0) {
            quits.push_back(what);
            frames += lastFrameMs >= 0;
            lastFrameMs = -1;
        }
        if (what == "guide frame") lastFrameMs = atMs;
    }
    frames += lastFrameMs >= 0;
    EXPECT_EQ(quits, (std::vector<std::string>{"#:Qw#", "#:Qw#", "#:Qw#"}));
    EXPECT_EQ(frames, c.framesTaken);
    // The frame that held the press back ends the training when it is in.
    if (c.framesTaken == 3) EXPECT_LT(clock.NowMs() - lastFrameMs, 3000);
}

// The third move: its caption, a 1 s pulse, 200 ms, then a 10 s frame.
INSTANTIATE_TEST_SUITE_P(Stops, GuideCameraStopTest,
                         ::testing::Values(TrainingStopCase{"KeyDuringThePulse", TrainingStop::Key, 1, 2},
                                           TrainingStopCase{"ClickDuringTheFrame", TrainingStop::Click, 6000, 3},
                                           TrainingStopCase{"DialogClosed", TrainingStop::DialogClosed, 0, 2}),
                         [](const ::testing::TestParamInfo<TrainingStopCase>& info) { return info.param.name; });

TEST_F(GuideCameraStepsTest, WithoutASelectedStarNothingHappens) {
    TrainGuideCamera();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(dialog.redraws.empty());
    EXPECT_EQ(trained.trainedValuesValid, 0);
}

// ---- Main camera ----

// The mount guides at 12 px/s; its Dec gears have 4 px of play, its RA
// gears none. One-second training, widest search box.
constexpr double MAIN_GUIDE_RATE = 12.0;
constexpr double MAIN_DEC_PLAY = 4.0;

class MainCameraTrainingTest : public SequencerFixture {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.mount.guideRatePxPerSec = MAIN_GUIDE_RATE;
        config.mount.dec.backlashPx = MAIN_DEC_PLAY;
        return config;
    }

    void SetUp() override {
        SequencerFixture::SetUp();
        settings.telescopeGuiding = 'l';
        settings.mainCameraTrainingTime = 1;
        settings.guideStarMaskRadius = WIDEST_RADIUS;
    }

    // Picks a bright star in the middle rows, where the star lies at the
    // row the frame placement gives it. The mount is slewed there first (a
    // northward slew, so the Dec play is taken up for north: the first
    // take-up pulse moves the star, and the play shows on the first south
    // move).
    void PickStar() {
        camera->mount().SlewBy(0.0, -20.0, clock.NowMs());
        clock.Advance(1000);
        const std::vector<sim::Star> onMain = camera->StarsOnMainCamera(clock.NowMs());
        const sim::Star* star = IsolatedStar(onMain, 100, 100, 400, 180, 40, 50000);
        ASSERT_NE(star, nullptr) << "no isolated star in the middle rows";
        pickedStar.pickedStarX = Rounded(star->x) + CAMERA_MARGIN;
        pickedStar.pickedStarY = Rounded(star->y);
        pickedStar.starPicked = 1;
        starRow = star->y;
        camera->record().Clear();
    }

    double starRow = 0.0;  // camera row of the picked star

    int GuidePortRequests() const {
        int n = 0;
        for (const sim::RecordedRequest& r : Requests()) n += r.code() == CMD_GUIDE_PORT;
        return n;
    }
};

TEST_F(MainCameraTrainingTest, RecoversTheGuideRateAndTheDecPlay) {
    ASSERT_NO_FATAL_FAILURE(PickStar());
    TrainMainCamera();

    SCOPED_TRACE(ui.boxes.empty() ? "" : ui.boxes.back().text);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("slewx = ", 0), 0u);
    EXPECT_NEAR(settings.raPixelsPerSec, MAIN_GUIDE_RATE, 0.1 * MAIN_GUIDE_RATE);
    EXPECT_NEAR(settings.decPixelsPerSec, MAIN_GUIDE_RATE, 0.1 * MAIN_GUIDE_RATE);
    EXPECT_NEAR(settings.decBacklash, MAIN_DEC_PLAY, 1.0);
    EXPECT_LE(settings.raBacklash, 1);
    EXPECT_TRUE(std::filesystem::exists(Mapped(SETTINGS_FILE)));

    // Eight moves, Dec first, each axis's after one take-up pulse (the star
    // moves at the first), each move followed by one guiding frame and one
    // dispatch of window messages (and the dispatches that keep the window
    // alive while each frame reads out).
    EXPECT_EQ(camera->telescope().commands(),
              (std::vector<std::string>{"RG", "Mn", "Qn", "RG", "Mn", "Qn", "RG", "Mn", "Qn", "RG", "Ms", "Qs",
                                        "RG", "Ms", "Qs", "RG", "Me", "Qe", "RG", "Me", "Qe", "RG", "Me", "Qe",
                                        "RG", "Mw", "Qw", "RG", "Mw", "Qw"}));
    EXPECT_GE(ui.pumpTimes.size(), 10u);
    // The reference is where the take-up pulse left the star: a second at
    // the guide rate north (larger rows) of where the guiding frame, read
    // from six rows above the row it asks for, first showed it.
    EXPECT_NEAR(guidingLock.refY, starRow - (readout.guidingFrameTop - 6) + MAIN_GUIDE_RATE, 1);
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
    EXPECT_EQ(display.guideFrameDisplay, 0);
    EXPECT_EQ(pickedStar.starPicked, 0);
    // The progress window named the frames and went to its end by eighths.
    std::vector<std::string> progress;
    for (const std::string& e : ui.events)
        if (e.rfind("progress", 0) == 0) progress.push_back(e);
    EXPECT_EQ(progress, (std::vector<std::string>{"progress open Training: 1 s frames", "progress 32", "progress 64",
                                                  "progress 96", "progress 128", "progress 160", "progress 192",
                                                  "progress 224", "progress 256", "progress close"}));
}

TEST_F(MainCameraTrainingTest, WithoutADriveMethodAsksForAPickedStarAndMovesNothing) {
    ASSERT_NO_FATAL_FAILURE(PickStar());
    settings.telescopeGuiding = 'n';
    TrainMainCamera();
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"You must first take an image and pick a star"}));
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(settings.raPixelsPerSec, 2);
    EXPECT_EQ(pickedStar.starPicked, 1);
}

TEST_F(MainCameraTrainingTest, AKeyPressEndsTheTrainingWithNothingChanged) {
    ASSERT_NO_FATAL_FAILURE(PickStar());
    // Each move takes about 3 s: the pulse, then a guiding frame the camera
    // integrates for twice its second; a frame comes first. The press comes
    // during the first move's frame.
    ui.ScheduleKeyPress(clock.NowMs() + 4000);
    TrainMainCamera();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(settings.raPixelsPerSec, 2);
    EXPECT_EQ(settings.decPixelsPerSec, 2);
    EXPECT_EQ(settings.decBacklash, 0);
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
    EXPECT_EQ(pickedStar.starPicked, 0);
    // No move after the one whose frame met the press.
    EXPECT_EQ(camera->telescope().commands(), (std::vector<std::string>{"RG", "Mn", "Qn"}));
}

// With a minute's exposure set a training takes minutes: a click made while
// the first frame is exposed is seen once that frame is in, and nothing
// more is moved or exposed.
TEST_F(MainCameraTrainingTest, AClickDuringAMinuteLongFrameStopsItOnceTheFrameIsIn) {
    ASSERT_NO_FATAL_FAILURE(PickStar());
    exposure.exposureUnit = 's';
    exposure.exposureValue = 60;
    const std::int64_t start = clock.NowMs();
    ui.ScheduleMousePress(start + 30000, MouseButton::Left);
    TrainMainCamera();
    EXPECT_EQ(ui.progressCaption, "Training: 60 s frames");
    EXPECT_FALSE(ui.progressOpen);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(settings.raPixelsPerSec, 2);
    EXPECT_EQ(settings.decBacklash, 0);
    // The click came during the frame taken before any move: no move.
    EXPECT_TRUE(camera->telescope().commands().empty());
    int frames = 0;
    for (const sim::RecordedRequest& r : Requests()) frames += r.code() == CMD_READ && r.index() == CAMERA_MAIN;
    EXPECT_EQ(frames, 1);
    EXPECT_LT(clock.NowMs() - start, 65000);
}

TEST_F(MainCameraTrainingTest, TheControlBoxIsWokenBeforeTheFirstTrainingOnly) {
    settings.telescopeGuiding = 'b';
    ASSERT_NO_FATAL_FAILURE(PickStar());
    // Each training is stopped by a key at its second dispatch, after the
    // frame of its first move (the frame before any move is dispatched
    // after about 2 s, the first move's after about 5 s).
    ui.ScheduleKeyPress(clock.NowMs() + 4000);
    TrainMainCamera();
    std::vector<std::pair<std::int64_t, int>> lines;
    for (const sim::RecordedRequest& r : Requests())
        if (r.code() == CMD_GUIDE_PORT) lines.emplace_back(r.timeMs, r.value());
    // North, south, east, west for 30 ms each, then the first north move.
    ASSERT_EQ(lines.size(), 10u);
    const int bits[] = {4, 0, 2, 0, 8, 0, 1, 0, 4, 0};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].second, bits[i]) << i;
    for (std::size_t i = 0; i < 8; i += 2) EXPECT_EQ(lines[i + 1].first - lines[i].first, 30) << i;
    EXPECT_EQ(lines[9].first - lines[8].first, 1000);

    camera->record().Clear();
    pickedStar.starPicked = 1;
    ui.ScheduleKeyPress(clock.NowMs() + 4000);
    TrainMainCamera();
    EXPECT_EQ(GuidePortRequests(), 2);  // the north move alone
}

}  // namespace
}  // namespace orvex::testing
