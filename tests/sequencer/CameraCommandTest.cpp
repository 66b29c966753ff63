// The camera command end to end against the simulated camera on the
// virtual clock: who times each exposure, what the progress window shows
// and when, series and continuous runs, the pause between frames, a cancel,
// and the commands around the dialog. Checked through the camera's record
// of the requests it received.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/MainExposure.h"
#include "camera/UsbLink.h"
#include "files/AutoSave.h"
#include "files/FitsFields.h"
#include "files/FitsReader.h"
#include "files/StatusText.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerCommandRegistration.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerPump.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Event = SequencerUi::ProgressEvent;

// The caption of the read of a single frame, as the 31-character window
// title cuts it.
const std::string READ_ONE = std::string("READ Vyra CAMERA - takes 2 - 3 seconds").substr(0, 31);

void SetExposure(char unit, std::int32_t value) {
    exposure.exposureUnit = unit;
    exposure.exposureValue = value;
}

// The bar positions the progress window moved to, with their times.
std::vector<Event> BarMoves(const std::vector<Event>& events) {
    std::vector<Event> moves;
    for (const Event& e : events)
        if (!e.what.empty() && std::isdigit(static_cast<unsigned char>(e.what[0]))) moves.push_back(e);
    return moves;
}

std::vector<std::int64_t> TimesOf(const std::vector<sim::RecordedRequest>& requests) {
    std::vector<std::int64_t> times;
    for (const sim::RecordedRequest& r : requests) times.push_back(r.timeMs);
    return times;
}

using CameraCommandTest = SequencerFixture;

TEST_F(CameraCommandTest, OneSecondIsTimedByTheProgramThenTheCameraWaitsAnotherBeforeItReads) {
    SaveUndo();  // an undo copy of the picture before the exposure
    ASSERT_TRUE(images.undoIsOfCurrentImage);
    TakePhoto([] { SetExposure('s', 1); });
    EXPECT_FALSE(images.undoIsOfCurrentImage);  // Undo must not bring that picture back under the new one

    ASSERT_EQ(Requests().size(), 3u);
    EXPECT_EQ(Requests()[0].bytes, (Bytes{0x40, CMD_CLEAR, CLEAR_PARTIAL, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Requests()[1].bytes, (Bytes{0x40, CMD_CLEAR, CLEAR_FULL, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Requests()[0].timeMs, 0);
    EXPECT_EQ(Requests()[2].bytes,
              (Bytes{0x40, 0x02, 0x03, 0, 0, 0, 14, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1, 0xE8, 0x03, 0, 0}));
    EXPECT_EQ(Requests()[2].timeMs, 1000);
    EXPECT_EQ(clock.NowMs(), 2000);

    EXPECT_EQ(sequencerUi.progressEvents, (std::vector<Event>{{0, "open EXPOSURE UNDERWAY"},
                                                              {500, "128"},
                                                              {1000, "open " + READ_ONE},
                                                              {2000, "close"}}));
    // The frame is in mainImage: 6 zero words, the row's 500 pixels, 6 zero words.
    for (int row : {0, 145, 289}) {
        EXPECT_EQ(images.mainImage[row * IMAGE_STRIDE + 5], 0);
        EXPECT_EQ(images.mainImage[row * IMAGE_STRIDE + 6], ReplyPixel(row * SENSOR_COLUMNS));
        EXPECT_EQ(images.mainImage[row * IMAGE_STRIDE + 505], ReplyPixel(row * SENSOR_COLUMNS + 499));
    }
    EXPECT_DOUBLE_EQ(fitsFields.fitsExposure, 1.0);
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CameraCommandTest, FiveTenthsShowNoProgressUntilTheReadDispatchNothingAndReadAtOnce) {
    TakePhoto([] { SetExposure('t', 50); });

    ASSERT_EQ(Requests().size(), 3u);  // no clean: 10 s is never reached
    EXPECT_EQ(ClearTimes(CLEAR_PARTIAL), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(Requests()[2].bytes, (Bytes{0x40, CMD_READ, 0x03, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1}));
    EXPECT_EQ(Requests()[2].timeMs, 5000);
    EXPECT_EQ(sequencerUi.progressEvents, (std::vector<Event>{{5000, "open " + READ_ONE}, {5000, "close"}}));
    // Nothing is dispatched while the program waits, so nothing can cancel.
    for (std::int64_t t : ui.pumpTimes) EXPECT_TRUE(t == 0 || t >= 5000) << t;
}

TEST_F(CameraCommandTest, ThirtySecondsMoveTheBarTwelveEveryOneAndAHalfSecondsAndKeepTheSensorCleanEveryTen) {
    TakePhoto([] { SetExposure('s', 30); });

    EXPECT_EQ(ClearTimes(CLEAR_PARTIAL), (std::vector<std::int64_t>{0, 10000, 20000}));
    EXPECT_EQ(ClearTimes(CLEAR_FULL), (std::vector<std::int64_t>{0}));
    const std::vector<sim::RecordedRequest> reads = FrameReads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].code(), CMD_READ);
    EXPECT_EQ(reads[0].timeMs, 30000);

    // 20 steps of 1.5 s; the last falls on the end, where the read takes over.
    std::vector<Event> expected;
    for (int k = 1; k < 20; ++k) expected.push_back({1500 * k, std::to_string(12 * k)});
    EXPECT_EQ(BarMoves(sequencerUi.progressEvents), expected);
}

TEST_F(CameraCommandTest, ASeriesOfThreeCountsDownInItsCaptionsAndAddsUpItsExposureTime) {
    TakePhoto([] {
        SetExposure('s', 1);
        cameraDialog.numberOfExposures = 3;
    });

    EXPECT_EQ(sequencerUi.OpenedCaptions(),
              (std::vector<std::string>{"EXPOSURE UNDERWAY (Left - 3)", "READ Vyra CAMERA (Left - 3)",
                                        "EXPOSURE UNDERWAY (Left - 2)", "READ Vyra CAMERA (Left - 2)",
                                        "EXPOSURE UNDERWAY", READ_ONE}));
    EXPECT_EQ(TimesOf(FrameReads()), (std::vector<std::int64_t>{1000, 3000, 5000}));
    EXPECT_DOUBLE_EQ(fitsFields.fitsExposure, 3.0);
    EXPECT_EQ(cameraDialog.numberOfExposures, 0);
    EXPECT_EQ(sequencer.seriesLength, 3);
    EXPECT_EQ(sequencer.autoMerge, 1);
}

// Nobody may be at the telescope while a series runs: with no star picked
// to merge it on, no box waits for an answer; each frame is saved as it was
// read and the status bar says how to have a series merged.
TEST_F(CameraCommandTest, ASeriesWithNoStarPickedSavesEveryFrameAsItWasRead) {
    std::vector<std::string> statusLines;
    SetStatusTextHook([&statusLines](const std::string& text) { statusLines.push_back(text); });
    settings.autoSaveDirName = "c:\\autosave";
    pickedStar.starPicked = 0;
    stars.starX = stars.starY = 0;
    const std::int32_t before = settings.lastNum;

    TakePhoto([] {
        SetExposure('s', 10);
        cameraDialog.numberOfExposures = 4;
        cameraDialog.autoSaveImage = 1;
    });
    SetStatusTextHook({});

    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
    ASSERT_EQ(settings.lastNum, before + 4);
    EXPECT_EQ(statusLines, std::vector<std::string>(4, "Find centre failed - outside image area - the frames are "
                                                       "saved unmerged: pick a star with Ctrl+P to merge a series"));
    // Each file holds one exposure, not a growing sum.
    std::vector<double> means;
    std::vector<std::uint16_t> saved(IMAGE_WORDS);
    for (std::int32_t n = before + 1; n <= before + 4; ++n) {
        ASSERT_EQ(ReadFitsOperand(AutoSaveFilePath(n), saved.data()), FitsReadResult::Ok) << n;
        means.push_back(std::accumulate(saved.begin(), saved.end(), 0.0) / IMAGE_WORDS);
    }
    for (double mean : means) EXPECT_NEAR(mean / means[0], 1.0, 0.05);
}

TEST_F(CameraCommandTest, ContinuousModeWithThreeExposuresRunsTheSeriesOnceWithASecondToStopBetweenFrames) {
    TakePhoto([] {
        SetExposure('s', 1);
        cameraDialog.numberOfExposures = 3;
        cameraDialog.continuousMode = 1;
    });

    EXPECT_EQ(TimesOf(FrameReads()), (std::vector<std::int64_t>{1000, 4000, 7000}));
    EXPECT_EQ(clock.NowMs(), 8000);
    EXPECT_EQ(sequencer.continuousActive, 0);
    // Each continuous frame has its own exposure time.
    EXPECT_DOUBLE_EQ(fitsFields.fitsExposure, 1.0);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(CameraCommandTest, ContinuousModePausesTwoMinutesInSixteenStepsUntilAKeyEndsThePauseAndTheRun) {
    ui.ScheduleKeyPress(130000);  // in the second pause
    TakePhoto([] {
        SetExposure('s', 1);
        cameraDialog.continuousMode = 1;
        cameraDialog.delayBetweenExposures = 2;
    });

    // Frame, read, a second to stop, the pause; frame, read, a second, the pause.
    EXPECT_EQ(ClearTimes(CLEAR_FULL), (std::vector<std::int64_t>{0, 123000}));
    EXPECT_EQ(TimesOf(FrameReads()), (std::vector<std::int64_t>{1000, 124000}));

    std::vector<Event> firstPause{{3000, "open Pause between exposures"}};
    for (int k = 1; k <= 16; ++k) firstPause.push_back({3000 + 7500 * k, std::to_string(16 * k)});
    firstPause.push_back({123000, "close"});
    EXPECT_EQ(sequencerUi.WindowOf("Pause between exposures"), firstPause);

    // The key ends the second pause at once, beeps, and no exposure follows.
    const std::vector<Event> last(sequencerUi.progressEvents.end() - 2, sequencerUi.progressEvents.end());
    EXPECT_EQ(last, (std::vector<Event>{{126000, "open Pause between exposures"}, {130000, "close"}}));
    EXPECT_EQ(clock.NowMs(), 130000);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(cameraDialog.continuousMode, 0);
    EXPECT_EQ(sequencer.continuousActive, 0);
}

TEST_F(CameraCommandTest, AKeyDuringASecondsExposureBeepsAndStopsItUnreadLeavingTheImageAndContinuousModeOff) {
    const FrameBuffer before = images.mainImage;
    ui.ScheduleKeyPress(3000);
    TakePhoto([] {
        SetExposure('s', 10);
        cameraDialog.continuousMode = 1;
    });

    EXPECT_TRUE(FrameReads().empty());
    EXPECT_TRUE(images.mainImage == before);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(cameraDialog.continuousMode, 0);
    EXPECT_EQ(sequencer.cancelled, 1);
    // The wait ends with the slice in which the key was seen.
    EXPECT_GE(clock.NowMs(), 3000);
    EXPECT_LE(clock.NowMs(), 3000 + PUMP_SLICE_MS);
    EXPECT_EQ(sequencerUi.progressEvents.back().what, "close");
    EXPECT_EQ(ui.cursor, CursorShape::Arrow);
}

TEST_F(CameraCommandTest, AMouseButtonCancelsAsAKeyDoes) {
    ui.ScheduleMousePress(20000, MouseButton::Right);
    TakePhoto([] {
        SetExposure('m', 1);
        cameraDialog.numberOfExposures = 2;
    });
    EXPECT_TRUE(FrameReads().empty());
    EXPECT_EQ(ClearTimes(CLEAR_FULL).size(), 1u);  // the pass in progress was the last
    EXPECT_LE(clock.NowMs(), 20000 + PUMP_SLICE_MS);
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(CameraCommandTest, TheDelayBeforeExposureCountsTenSecondsDownWithABeepEach) {
    TakePhoto([] {
        SetExposure('s', 1);
        cameraDialog.delayBeforeExposure = 1;
    });

    std::vector<Event> countdown;
    for (int left = 10; left >= 1; --left) {
        const std::int64_t at = 1000 * (10 - left);
        countdown.push_back({at, "open EXPOSURE DELAY (Left - " + std::to_string(left) + ")"});
        countdown.push_back({at, std::to_string(25 * (10 - left))});
    }
    countdown.push_back({10000, "close"});
    const std::vector<Event> shown(sequencerUi.progressEvents.begin(),
                                   sequencerUi.progressEvents.begin() + static_cast<std::ptrdiff_t>(countdown.size()));
    EXPECT_EQ(shown, countdown);
    EXPECT_EQ(Beeps(), 10);
    EXPECT_EQ(ClearTimes(CLEAR_FULL), (std::vector<std::int64_t>{10000}));
}

TEST_F(CameraCommandTest, WithoutACameraTheCommandSaysSoAndShowsNoDialog) {
    ResetUsbLink();
    device->RemoveInterface(0);
    RunCameraCommand();

    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"USB ORVEXIO device not found",
                                                        "Could not write ORVEXIO Output - try rebooting USB device",
                                                        "Sorry, No camera found on USB"}));
    EXPECT_TRUE(ui.modalRequests.empty());
}

TEST_F(CameraCommandTest, TheFirstCommandFindsTheCameraSendsTheStartUpRequestAndOffersOneExposure) {
    ResetUsbLink();
    camera->record().Clear();
    cameraDialog.numberOfExposures = 5;
    std::int32_t offered = 0;
    sequencerUi.whileOpen[DialogId::CameraControl] = [&offered] { offered = cameraDialog.numberOfExposures; };
    RunCameraCommand();  // the dialog is cancelled

    EXPECT_EQ(usbLink.cameraFound, 1);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].bytes, (Bytes{0x40, CMD_READ_TIMED, STARTUP_READ_VALUE, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ui.modalRequests, (std::vector<ModalRequest>{{DialogId::CameraControl}}));
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CameraCommandTest, GotoGuiderClosesTheDialogAndOpensTheGuideCameraDialog) {
    static int guideCameraCommands = 0;
    guideCameraCommands = 0;
    SetGotoGuiderHook([] { ++guideCameraCommands; });
    sequencerUi.whileOpen[DialogId::CameraControl] = [] { cameraDialog.gotoGuiderRequested = 1; };
    ui.modalAnswers[DialogId::CameraControl] = {DialogResult::Cancel};
    RunCameraCommand();
    SetGotoGuiderHook(nullptr);

    EXPECT_EQ(guideCameraCommands, 1);
    EXPECT_EQ(cameraDialog.gotoGuiderRequested, 0);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(CameraCommandTest, TheCameraInterfaceMenuItemRunsTheCommand) {
    RegisterSequencerCommands();
    ASSERT_TRUE(HasCommandHandler(CM_CAMERA_INTERFACE));
    EXPECT_TRUE(DispatchCommand(CM_CAMERA_INTERFACE));
    EXPECT_EQ(ui.modalRequests, (std::vector<ModalRequest>{{DialogId::CameraControl}}));
}

}  // namespace
}  // namespace orvex::testing
