// The three guiding loops holding a star for ten minutes against the
// simulated mount with its drift, periodic error, Dec backlash and seeing:
// the star's true place (the simulator's, not the program's measurement)
// must stay within 0.25 pixel RMS on each axis, where unguided it drifts by
// several pixels. Each test prints its RMS next to the unguided drift.
// Last, a dithered series the guide camera guides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/ClockedLink.h"
#include "autoguiding/FieldOneStar.h"
#include "autoguiding/AutoguidingLink.h"
#include "autoguiding/GuideCameraGuiding.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/MainCameraGuiding.h"
#include "base/ModelessWindow.h"
#include "camera/ExposureSettings.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ReadoutState.h"
#include "files/AutoSave.h"
#include "files/FitsReader.h"
#include "guiding/DitherPattern.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/TrainedValues.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "sequencer/CameraDialogSettings.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

constexpr std::int64_t GUIDED_MS = 10 * 60 * 1000;
constexpr double RMS_LIMIT_PX = 0.25;
// A main-camera guiding frame of 0.5 s (the camera times another half) is
// measured this long after the middle of its exposure.
constexpr std::int64_t FRAME_MIDDLE_BEFORE_MEASURE_MS = 500;

void Report(const std::string& mode, const char* pixels, Rms guided,
            Rms unguided) {
    std::cout << std::fixed << std::setprecision(3) << "[ guiding  ] " << mode << " (" << pixels
              << " px): RMS x " << guided.x << " y " << guided.y << " guided; x " << unguided.x << " y "
              << unguided.y << " unguided\n";
}

class ClosedLoopGuidingTest : public AutoguidingFixture {
protected:
    sim::SimConfig Config() const override { return sim::SimConfig{}; }  // drift, periodic error, backlash, seeing

    // Main camera: the guide rate (3 px/s) as the fixture sets it, no
    // backlash set.
    void SetUpMainCamera() {
        settings.raBacklash = 0;
        settings.decBacklash = 0;
        const std::optional<sim::Star> star =
            GuideStarAmong(camera->StarsOnMainCamera(clock.NowMs()), 500, 290, 70, 20, 1e9);
        ASSERT_TRUE(star);
        PickOnMainCamera(*star);
    }
};

TEST_F(ClosedLoopGuidingTest, MainCameraGuidingHoldsTheStar) {
    SetUpMainCamera();
    exposure.exposureUnit = 't';  // half-second guiding frames (the camera times another half)
    exposure.exposureValue = 5;
    ui.ScheduleKeyPress(GUIDED_MS + 2000);

    RunMainCameraGuiding();

    ASSERT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Guiding Terminated"}));
    ASSERT_GE(ui.pumpTimes.size(), 2u);
    const std::int64_t referenceMs = ui.pumpTimes[1];  // the first frame made the reference
    const Rms guided = GuidedRms({}, referenceMs, referenceMs + GUIDED_MS);
    const Rms unguided = UnguidedRms({}, referenceMs, referenceMs + GUIDED_MS);
    Report("main camera", "main-camera", guided, unguided);
    EXPECT_LE(guided.x, RMS_LIMIT_PX);
    EXPECT_LE(guided.y, RMS_LIMIT_PX);
    EXPECT_GT(unguided.x, 2.0);
    EXPECT_GT(unguided.y, 2.0);

    // The statistics the guiding graph shows agree with the simulator's
    // truth over the same frames: where the mount had taken the star from
    // the reference in the middle of each frame's exposure.
    std::vector<AxisErrors> truth;
    const std::int32_t kept = std::min(guidingRecord.frames, GUIDING_RECORD_FRAMES);
    for (std::int32_t n = guidingRecord.frames - kept + 1; n <= guidingRecord.frames; ++n) {
        const GuidedFrame& frame = guidingRecord.recent[(n - 1) % GUIDING_RECORD_FRAMES];
        ASSERT_FALSE(frame.lost);
        const sim::SkyPoint moved = DriftOn({}, referenceMs, frame.timeMs - FRAME_MIDDLE_BEFORE_MEASURE_MS);
        truth.push_back({moved.x, moved.y});
    }
    const GuidingStats measured = RecentGuidingStats(GUIDING_RECORD_FRAMES);
    const GuidingStats actual = StatsOf(truth.data(), static_cast<std::int32_t>(truth.size()));
    std::cout << "[ guiding  ] statistics: RMS RA " << measured.rmsRa << " Dec " << measured.rmsDec
              << " measured; " << actual.rmsRa << " " << actual.rmsDec << " true\n";
    EXPECT_EQ(measured.frames, kept);
    EXPECT_NEAR(measured.rmsRa, actual.rmsRa, 0.05);
    EXPECT_NEAR(measured.rmsDec, actual.rmsDec, 0.05);
}


// "Stop Guiding" pressed once the clock reaches `stopAtMs`, as the guiding
// window redraws.
class StopButtonWindow final : public ModelessWindow {
public:
    explicit StopButtonWindow(std::int64_t stopAtMs) : stopAtMs_(stopAtMs) {}
    void Open() override { ++opened; }
    void Refresh() override {
        if (ProgramNowMs() >= stopAtMs_ && guidingLoop.externalGuidingActive) StopGuideCameraGuiding();
    }
    void Close() override { ++closed; }
    int opened = 0;
    int closed = 0;

private:
    std::int64_t stopAtMs_;
};

// The guide camera at its default scale (1.5 sky pixels a pixel) and angle
// (20 degrees); a guide rate of 7.5 sky pixels a second moves the star 5
// of its pixels a second on either axis. Without shot and read noise, and
// with two-second guide frames: the simulator draws every pixel of two
// whole guide frames for each correction, which with noise takes several
// seconds for ten minutes of guiding. The seeing's image motion stays.
class GuideCameraLoopTest : public ClosedLoopGuidingTest {
protected:
    static constexpr double GUIDE_RATE_SKY_PX = 7.5;

    sim::SimConfig Config() const override {
        sim::SimConfig config;
        config.mount.guideRatePxPerSec = GUIDE_RATE_SKY_PX;
        config.noise = false;
        return config;
    }

    // The values a training finds for this camera: 5 px/s on both axes, the
    // westward and northward motion turned by the camera's angle, and the
    // Dec play of 4 sky pixels as the whole guide pixels it spans.
    void TrainAsTheSimulatorIs() {
        const double a = Config().guider.angleDeg * std::acos(-1.0) / 180.0;
        const double rate = GUIDE_RATE_SKY_PX / Config().guider.scale;
        trained.latestRaRate = static_cast<std::int32_t>(std::lround(rate));
        trained.latestDecRate = trained.latestRaRate;
        trained.latestRaBacklash = 0;
        trained.latestDecBacklash = static_cast<std::int32_t>(Config().mount.dec.backlashPx / Config().guider.scale);
        trained.raAxisX = -rate * std::cos(a);
        trained.raAxisY = -rate * std::sin(a);
        trained.decAxisX = -rate * std::sin(a);
        trained.decAxisY = rate * std::cos(a);
        trained.trainedValuesValid = 1;
        trained.useTrainedValues = 1;
        settings.ignoreRaAngle = false;
    }

    void SelectGuideStar() {
        const std::optional<sim::Star> star =
            GuideStarAmong(camera->StarsOnGuider(clock.NowMs()), 500, 290, 40, 20, 200000);
        ASSERT_TRUE(star);
        pickedStar.guideStarSelected = 1;
        pickedStar.selectedStarX = static_cast<int>(std::lround(star->x));
        pickedStar.selectedStarY = static_cast<int>(std::lround(star->y));
    }
};

TEST_F(GuideCameraLoopTest, TrainedGuideCameraGuidingHoldsTheStar) {
    TrainAsTheSimulatorIs();
    guideCamera.guiderExposureValue = 2;  // seconds
    SelectGuideStar();
    StopButtonWindow window(GUIDED_MS + 5000);
    SetGuideCameraGuidingWindow(&window);

    RunGuideCameraGuiding();

    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(window.opened, 1);
    EXPECT_EQ(window.closed, 1);
    EXPECT_EQ(guidingLoop.starLost, 0);
    ASSERT_FALSE(ui.pumpTimes.empty());
    const std::int64_t referenceMs = ui.pumpTimes[0];  // the reference is made before the first pump
    const sim::DetectorGeometry guider = camera->guider().Geometry();
    const Rms guided = GuidedRms(guider, referenceMs, referenceMs + GUIDED_MS);
    const Rms unguided = UnguidedRms(guider, referenceMs, referenceMs + GUIDED_MS);
    Report("guide camera, trained", "guide-camera", guided, unguided);
    Report("guide camera, trained", "main-camera", GuidedRms({}, referenceMs, referenceMs + GUIDED_MS),
           UnguidedRms({}, referenceMs, referenceMs + GUIDED_MS));
    EXPECT_LE(guided.x, RMS_LIMIT_PX);
    EXPECT_LE(guided.y, RMS_LIMIT_PX);
    EXPECT_GT(unguided.x, 2.0);
    EXPECT_GT(unguided.y, 2.0);
}

// Second-moment width (pixels, the mean of x and y) of the star nearest
// (x, y) in image coordinates, from the even rows only.
double StarWidth(const std::uint16_t* image, double x, double y) { return MeasureFieldOneStar(image, x, y).width; }

// A ten-minute exposure, self-guided on half-second frames.
void TenMinutesSelfGuided() {
    exposure.exposureUnit = 'm';
    exposure.exposureValue = 10;
    readout.selfGuideUnit = 't';
    readout.selfGuideValue = 5;
    guidingLoop.selfGuidingActive = 1;
}

// Without shot and read noise, so that a faint star's width can be measured
// in a one-second frame; the seeing's image motion stays.
class SelfGuidedExposureTest : public ClosedLoopGuidingTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config;
        config.noise = false;
        return config;
    }
};

TEST_F(SelfGuidedExposureTest, ATenMinuteSelfGuidedExposureKeepsItsStarsAsSharpAsASecondsExposure) {
    // The star to measure: the brightest that ten minutes do not saturate.
    const std::optional<sim::Star> measured =
        GuideStarAmong(camera->StarsOnMainCamera(clock.NowMs()), 500, 290, 20, 16, 700);
    ASSERT_TRUE(measured);
    SetUpMainCamera();
    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 1;
    });
    const double oneSecondWidth = StarWidth(images.mainImage.data(), measured->x + CAMERA_MARGIN, measured->y);

    ClockedLink link;
    SetGuidingLink(&link);
    SetUpMainCamera();
    TakePhoto(TenMinutesSelfGuided);

    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_GE(link.startedMs, 0);
    const std::int64_t endMs = link.startedMs + GUIDED_MS - 5000;  // the exposure began a few frames earlier
    const Rms guided = GuidedRms({}, link.startedMs, endMs);
    const Rms unguided = UnguidedRms({}, link.startedMs, endMs);
    Report("self-guiding", "main-camera", guided, unguided);
    EXPECT_LE(guided.x, RMS_LIMIT_PX);
    EXPECT_LE(guided.y, RMS_LIMIT_PX);
    EXPECT_GT(unguided.x, 2.0);
    EXPECT_GT(unguided.y, 2.0);

    const sim::SkyPoint moved = DriftOn({}, 0, link.startedMs);
    const double guidedWidth =
        StarWidth(images.mainImage.data(), measured->x + moved.x + CAMERA_MARGIN, measured->y + moved.y);
    std::cout << "[ guiding  ] star width: " << oneSecondWidth << " px in 1 s, " << guidedWidth
              << " px in 10 min self-guided\n";
    EXPECT_NEAR(guidedWidth / oneSecondWidth, 1.0, 0.2);
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

std::vector<std::vector<std::string>> LogRecords(const std::string& path) {
    std::vector<std::vector<std::string>> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        records.push_back(fields);
    }
    return records;
}

// A series the guide camera guides, dithered: guiding goes on between the
// exposures, moves its lock by the spiral around where it began and holds
// the star there until it settles; the series stays one guiding run.
TEST_F(GuideCameraLoopTest, ADitheredSeriesSettlesOnEachNewLockBeforeTheNextExposure) {
    TrainAsTheSimulatorIs();
    guideCamera.guiderExposureValue = 2;
    SelectGuideStar();
    settings.autoSaveDirName = "c:\\autosave";
    guidingPreferences.dither = true;
    guidingPreferences.ditherPattern = DitherPattern::Spiral;
    guidingPreferences.ditherPixels = 3;  // guide-camera pixels
    SetUpMainCamera();  // the star the series is merged on

    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 10;
        cameraDialog.numberOfExposures = 3;
        cameraDialog.guideCameraGuiding = 1;
        cameraDialog.autoSaveImage = 1;
    });
    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];

    struct Lock {
        double x, y, originX, originY;
    };
    std::vector<Lock> locks;
    std::vector<std::string> events;
    std::vector<std::string> lastFrame;
    int runs = 0;
    for (const auto& record : LogRecords(GuideLogPath(ProgramClock().LocalTime()))) {
        runs += record[0] == "run";
        if (record[0] == "frame") lastFrame = record;
        if (record[0] != "event") continue;
        events.push_back(record[2]);
        if (record[2] == "dither") {
            double dx = 0, dy = 0, x = 0, y = 0;
            ASSERT_EQ(std::sscanf(record[3].c_str(), "offset %lf %lf px to lock %lf %lf", &dx, &dy, &x, &y), 4);
            const DitherOffset expected = SpiralOffset(static_cast<std::int32_t>(locks.size()) + 1, 3);
            EXPECT_NEAR(dx, expected.x, 0.01);
            EXPECT_NEAR(dy, expected.y, 0.01);
            locks.push_back({x, y, x - dx, y - dy});
        }
        if (record[2] == "settled") {
            // The frame that settled it has the star at the new lock.
            ASSERT_FALSE(locks.empty());
            EXPECT_NEAR(std::stod(lastFrame[3]), locks.back().x, guidingPreferences.settlePixels);
            EXPECT_NEAR(std::stod(lastFrame[4]), locks.back().y, guidingPreferences.settlePixels);
        }
    }
    EXPECT_EQ(runs, 1);
    // Guiding ends with the last exposure, before its frame is read and saved.
    EXPECT_EQ(events, (std::vector<std::string>{"saved", "dither", "settled", "saved", "dither", "settled", "stop",
                                                "saved"}));
    ASSERT_EQ(locks.size(), 2u);
    // Both offsets are measured from the same place, where guiding began.
    EXPECT_NEAR(locks[0].originX, locks[1].originX, 0.11);
    EXPECT_NEAR(locks[0].originY, locks[1].originY, 0.11);
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// Where a star lies on a full frame and how wide it is: the brightest
// pixel within `searchPx` of (x, y), then the background-subtracted first
// and second moments in a box around it (the background the median of the
// box's edge).
struct StarOnFrame {
    double x = 0, y = 0, width = 0, peak = 0;
};

StarOnFrame MeasureStar(const std::vector<std::uint16_t>& image, double x, double y, int searchPx) {
    constexpr int R = 6;
    const int x0 = static_cast<int>(std::lround(x)), y0 = static_cast<int>(std::lround(y));
    int bx = x0, by = y0;
    for (int row = y0 - searchPx, best = -1; row <= y0 + searchPx; ++row)
        for (int column = x0 - searchPx; column <= x0 + searchPx; ++column)
            if (image[row * IMAGE_STRIDE + column] > best) {
                best = image[row * IMAGE_STRIDE + column];
                bx = column;
                by = row;
            }
    std::vector<double> edge;
    for (int row = by - R; row <= by + R; ++row)
        for (int column = bx - R; column <= bx + R; ++column)
            if (std::abs(row - by) == R || std::abs(column - bx) == R) edge.push_back(image[row * IMAGE_STRIDE + column]);
    std::nth_element(edge.begin(), edge.begin() + static_cast<std::ptrdiff_t>(edge.size() / 2), edge.end());
    const double background = edge[edge.size() / 2];
    double w = 0, sx = 0, sy = 0;
    for (int row = by - R; row <= by + R; ++row)
        for (int column = bx - R; column <= bx + R; ++column) {
            const double v = std::max(0.0, image[row * IMAGE_STRIDE + column] - background);
            w += v, sx += v * column, sy += v * row;
        }
    StarOnFrame star{sx / w, sy / w, 0, image[by * IMAGE_STRIDE + bx] - background};
    double vx = 0, vy = 0;
    for (int row = by - R; row <= by + R; ++row)
        for (int column = bx - R; column <= bx + R; ++column) {
            const double v = std::max(0.0, image[row * IMAGE_STRIDE + column] - background);
            vx += v * (column - star.x) * (column - star.x);
            vy += v * (row - star.y) * (row - star.y);
        }
    star.width = (std::sqrt(vx / w) + std::sqrt(vy / w)) / 2;
    return star;
}

// The guiding window, noting the captions it was shown with.
class CaptionWindow final : public ModelessWindow {
public:
    void Open() override {}
    void Refresh() override { captions.push_back(guidingLoop.guidingStatus); }
    void Close() override {}
    std::vector<std::string> captions;
};

// "Start Guiding" in the guide camera dialog: guiding runs on its own; from
// its pump the user opens the camera dialog and takes four 10 s exposures,
// saved, dithered by the spiral of 3 px (guide-camera pixels). Each saved
// frame must be moved from the first by the spiral's step, turned and scaled
// onto the main camera, to a place of its own, its stars as sharp as the
// first frame's; the guide log has a dither and its settling between each
// two saved images, and the guiding window is captioned for the dithering.
class DitheredSeriesTest : public GuideCameraLoopTest {
protected:
    static constexpr int FRAMES = 4;

    // The series, with the main camera's star picked for the merge or not;
    // `placeTolerancePx` how far each saved frame's star may lie from where
    // the spiral puts it.
    void TakeTheSeriesAndCheckIt(bool starPicked, double placeTolerancePx) {
        TrainAsTheSimulatorIs();
        guideCamera.guiderExposureValue = 2;
        SelectGuideStar();
        settings.autoSaveDirName = "c:\\autosave";
        guidingPreferences.dither = true;
        guidingPreferences.ditherPattern = DitherPattern::Spiral;
        guidingPreferences.ditherPixels = 3;
        const std::optional<sim::Star> measured =
            GuideStarAmong(camera->StarsOnMainCamera(clock.NowMs()), 500, 290, 30, 16, 3000);
        ASSERT_TRUE(measured);
        if (starPicked) {
            SetUpMainCamera();  // the picked star the series is merged on
        } else {
            pickedStar.starPicked = 0;
            stars.starX = stars.starY = 0;
        }
        CaptionWindow window;
        SetGuideCameraGuidingWindow(&window);
        const std::int32_t before = settings.lastNum;

        ui.ScheduleAction(30000, [&] {
            TakePhoto([] {
                exposure.exposureUnit = 's';
                exposure.exposureValue = 10;
                cameraDialog.numberOfExposures = FRAMES;
                cameraDialog.autoSaveImage = 1;
            });
            StopGuideCameraGuiding();
        });
        RunGuideCameraGuiding();

        EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
        ASSERT_EQ(settings.lastNum, before + FRAMES);
        EXPECT_NE(std::find(window.captions.begin(), window.captions.end(), "Guiding Info - Dithering"),
                  window.captions.end());

        std::vector<std::string> events;
        for (const auto& record : LogRecords(GuideLogPath(ProgramClock().LocalTime())))
            if (record[0] == "event" && (record[2] == "saved" || record[2] == "dither" || record[2] == "settled"))
                events.push_back(record[2]);
        EXPECT_EQ(events, (std::vector<std::string>{"saved", "dither", "settled", "saved", "dither", "settled",
                                                    "saved", "dither", "settled", "saved"}));

        // The saved files: where the star is on each, against the spiral's
        // step turned onto the main camera.
        const sim::DetectorGeometry guider = camera->guider().Geometry();
        const sim::SkyPoint centre{guider.columns / 2.0, guider.rows / 2.0};
        const sim::SkyPoint origin = sim::Scene::ToSky(guider, centre, {0, 0});
        std::vector<StarOnFrame> found;
        std::vector<std::uint16_t> saved(IMAGE_WORDS);
        for (std::int32_t n = before + 1; n <= before + FRAMES; ++n) {
            ASSERT_EQ(ReadFitsOperand(AutoSaveFilePath(n), saved.data()), FitsReadResult::Ok) << n;
            found.push_back(MeasureStar(saved, measured->x + CAMERA_MARGIN, measured->y, 10));
        }
        EXPECT_LT(found[0].peak, 60000);  // not saturated: its width means something
        const double radiusOnMain = guidingPreferences.ditherPixels * guider.scale;
        for (int k = 1; k < FRAMES; ++k) {
            const DitherOffset step = SpiralOffset(k, guidingPreferences.ditherPixels);
            const sim::SkyPoint onSky = sim::Scene::ToSky(guider, {centre.x + step.x, centre.y + step.y}, {0, 0});
            const double expectedX = onSky.x - origin.x, expectedY = onSky.y - origin.y;
            const double dx = found[k].x - found[0].x, dy = found[k].y - found[0].y;
            std::cout << "[ dither   ] frame " << k + 1 << ": moved " << dx << ", " << dy << " px; spiral step "
                      << expectedX << ", " << expectedY << " px; width " << found[k].width << " px (first "
                      << found[0].width << ")\n";
            EXPECT_NEAR(dx, expectedX, placeTolerancePx) << k;
            EXPECT_NEAR(dy, expectedY, placeTolerancePx) << k;
            EXPECT_LE(std::hypot(dx, dy), radiusOnMain) << k;
            EXPECT_LE(found[k].width / found[0].width, 1.15) << k;
            for (int j = 0; j < k; ++j)
                EXPECT_GT(std::hypot(found[k].x - found[j].x, found[k].y - found[j].y), 1.0) << j << " and " << k;
        }
    }
};

// Guiding holds each lock to a few tenths of a main-camera pixel over an
// exposure (seeing, drift and the Dec play between its corrections).
constexpr double HELD_AT_LOCK_PX = 0.4;

// Frames saved as they were read (no star to merge on): each lies where
// the spiral put it.
TEST_F(DitheredSeriesTest, ASeriesWithNoStarPickedIsSavedWholeEachFrameWhereTheSpiralPutIt) {
    TakeTheSeriesAndCheckIt(false, HELD_AT_LOCK_PX);
}

// Merged on the picked star, each saved frame is the sum so far moved onto
// the newest frame's star by whole pixels: its star lies within half a
// pixel of the newest frame's.
TEST_F(DitheredSeriesTest, AMergedSeriesFollowsTheSpiralWithinTheMergesWholePixels) {
    TakeTheSeriesAndCheckIt(true, HELD_AT_LOCK_PX + 0.5);
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// A passing cloud in the middle of a ten-minute exposure: 30 s in which
// nothing of the sky gets through.
constexpr std::int64_t CLOUD_AFTER_MS = 5 * 60 * 1000;
constexpr std::int64_t CLOUD_MS = 30 * 1000;
constexpr std::int32_t WAIT_SEC = 60;

// What each redraw of a guiding window saw: the frame guided last and the
// caption.
struct SeenFrame {
    std::int64_t timeMs;
    std::int32_t number;
    bool lost;
    std::string caption;
};

class FrameWatchWindow final : public ModelessWindow {
public:
    void Open() override {}
    void Refresh() override {
        if (guidingRecord.frames == 0) return;
        const GuidedFrame& last = guidingRecord.recent[(guidingRecord.frames - 1) % GUIDING_RECORD_FRAMES];
        if (!seen.empty() && seen.back().number == last.number) return;
        seen.push_back({last.timeMs, last.number, last.lost, guidingLoop.guidingStatus});
    }
    void Close() override {}
    std::vector<SeenFrame> seen;
};

// How guiding came through the cloud.
struct ThroughCloud {
    int lostFrames = 0;
    int lostAfterCloud = 0;  // frames still lost once the sky had cleared
    bool captioned = false;  // "Star lost - waiting (N s)" was shown
};

ThroughCloud Summarise(const std::vector<SeenFrame>& seen, std::int64_t cloudEndMs) {
    ThroughCloud through;
    for (const SeenFrame& frame : seen) {
        if (!frame.lost) continue;
        ++through.lostFrames;
        if (frame.timeMs > cloudEndMs) ++through.lostAfterCloud;
        if (frame.caption.rfind("Star lost - waiting (", 0) == 0) through.captioned = true;
    }
    return through;
}

int LostFramesLogged() {
    int lost = 0;
    for (const auto& record : LogRecords(GuideLogPath(ProgramClock().LocalTime())))
        lost += record[0] == "frame" && record.back() == "1";
    return lost;
}

// An exposure that waited through the cloud: lost frames only
// while the cloud passed (at most two after it), each in the log, the
// waiting caption shown, and stars within a fifth of the clear run's width.
void ExpectWaitedThroughTheCloud(const char* run, const std::vector<SeenFrame>& clear, double clearWidth,
                                 const std::vector<SeenFrame>& cloudy, double cloudyWidth, std::int64_t cloudStartMs) {
    const ThroughCloud through = Summarise(cloudy, cloudStartMs + CLOUD_MS);
    std::cout << "[ cloud    ] " << run << ": width " << cloudyWidth << " px through the cloud, " << clearWidth
              << " px clear; " << through.lostFrames << " frames lost, " << through.lostAfterCloud
              << " after the cloud, " << LostFramesLogged() << " in the log\n";
    EXPECT_EQ(Summarise(clear, 0).lostFrames, 0);
    EXPECT_GT(through.lostFrames, 0);
    EXPECT_LE(through.lostAfterCloud, 2);
    EXPECT_TRUE(through.captioned);
    EXPECT_EQ(LostFramesLogged(), through.lostFrames);
    EXPECT_NEAR(cloudyWidth / clearWidth, 1.0, 0.2);
}

// The stars measured for the width: lone ones, bright enough to measure
// through the sensor's noise and faint enough that ten minutes do not
// saturate them; their widths' mean. The default sky offers two (of 240
// and 229 ADU/s); the noise moves each one's width by up to a tenth.
constexpr double MEASURED_MIN_FLUX = 80, MEASURED_MAX_FLUX = 700;
constexpr std::size_t MEASURED_STARS = 6;

std::vector<sim::Star> StarsToMeasure(const std::vector<sim::Star>& all) {
    return LoneStarsAmong(all, 500, 290, 20, 16, MEASURED_MIN_FLUX, MEASURED_MAX_FLUX, MEASURED_STARS);
}

// The mean width of `measured`, moved by `moved`, on the exposure saved
// last, read back from its FITS file; none when no exposure was saved
// since `lastNumBefore`.
std::optional<double> SavedStarsWidth(const std::vector<sim::Star>& measured, const sim::SkyPoint& moved,
                                      std::int32_t lastNumBefore) {
    if (settings.lastNum == lastNumBefore) return std::nullopt;
    std::vector<std::uint16_t> saved(IMAGE_WORDS);
    const FitsReadResult read = ReadFitsOperand(AutoSaveFilePath(settings.lastNum), saved.data());
    EXPECT_EQ(read, FitsReadResult::Ok) << AutoSaveFilePath(settings.lastNum);
    if (read != FitsReadResult::Ok || measured.empty()) return std::nullopt;
    double sum = 0;
    for (const sim::Star& star : measured)
        sum += StarWidth(saved.data(), star.x + moved.x + CAMERA_MARGIN, star.y + moved.y);
    return sum / static_cast<double>(measured.size());
}

// The exposures are saved, with the sensor's noise, and their stars
// measured from the files.
class CloudSelfGuidedTest : public ClosedLoopGuidingTest {
protected:
    // A ten-minute self-guided exposure, a cloud in its middle when asked;
    // the mean width of `measured` on the saved file.
    std::optional<double> Exposure(const std::vector<sim::Star>& measured, bool cloudy, FrameWatchWindow& window,
                                   ClockedLink& link) {
        SetGuidingLink(&link);
        SetGuidingInfoWindow(&window);
        SetUpMainCamera();
        settings.autoSaveDirName = "c:\\autosave";
        const std::int32_t lastNumBefore = settings.lastNum;
        if (cloudy) camera->clouds().Add({clock.NowMs() + CLOUD_AFTER_MS, CLOUD_MS, 0.0});
        TakePhoto([] {
            TenMinutesSelfGuided();
            cameraDialog.autoSaveImage = 1;
        });
        SetGuidingInfoWindow(nullptr);
        SetGuidingLink(nullptr);
        return SavedStarsWidth(measured, DriftOn({}, 0, link.startedMs), lastNumBefore);
    }
};

TEST_F(CloudSelfGuidedTest, ASelfGuidedExposureWaitsThroughAPassingCloud) {
    const std::vector<sim::Star> measured = StarsToMeasure(camera->StarsOnMainCamera(clock.NowMs()));
    ASSERT_GE(measured.size(), 2u);
    guidingPreferences.lostStarWaitSec = WAIT_SEC;
    FrameWatchWindow clearWindow, cloudyWindow;
    ClockedLink clearLink, cloudyLink;
    const std::optional<double> clearWidth = Exposure(measured, false, clearWindow, clearLink);
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
    const std::int64_t cloudStartMs = clock.NowMs() + CLOUD_AFTER_MS;
    const std::optional<double> cloudyWidth = Exposure(measured, true, cloudyWindow, cloudyLink);

    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
    ASSERT_TRUE(clearWidth && cloudyWidth) << "an exposure was not saved";
    ExpectWaitedThroughTheCloud("self-guided", clearWindow.seen, *clearWidth, cloudyWindow.seen, *cloudyWidth,
                                cloudStartMs);
}

TEST_F(CloudSelfGuidedTest, WithoutAWaitACloudEndsTheSelfGuidedExposure) {
    const std::vector<sim::Star> measured = StarsToMeasure(camera->StarsOnMainCamera(clock.NowMs()));
    FrameWatchWindow window;
    ClockedLink link;
    const std::int64_t cloudStartMs = clock.NowMs() + CLOUD_AFTER_MS;
    const std::optional<double> width = Exposure(measured, true, window, link);
    std::cout << "[ cloud    ] self-guided, no wait: boxes";
    for (const std::string& text : ui.BoxTexts()) std::cout << " \"" << text << "\"";
    std::cout << ", ended at " << (clock.NowMs() - cloudStartMs) / 1000.0 << " s after the cloud began\n";
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Selfguiding terminated - lost star"}));
    EXPECT_FALSE(width) << "the ended exposure is not saved";
}

// Main-camera guiding goes through the same wait: the cloud's frames are
// lost, and after it guiding holds the star on the reference it had.
TEST_F(ClosedLoopGuidingTest, MainCameraGuidingWaitsThroughAPassingCloud) {
    SetUpMainCamera();
    exposure.exposureUnit = 't';
    exposure.exposureValue = 5;
    guidingPreferences.lostStarWaitSec = WAIT_SEC;
    FrameWatchWindow window;
    SetGuidingInfoWindow(&window);
    const std::int64_t cloudStartMs = clock.NowMs() + 2 * 60 * 1000;
    const std::int64_t stopMs = cloudStartMs + CLOUD_MS + 3 * 60 * 1000;
    camera->clouds().Add({cloudStartMs, CLOUD_MS, 0.0});
    ui.ScheduleKeyPress(stopMs);

    RunMainCameraGuiding();
    SetGuidingInfoWindow(nullptr);

    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"Guiding Terminated"}));
    const ThroughCloud through = Summarise(window.seen, cloudStartMs + CLOUD_MS);
    EXPECT_GT(through.lostFrames, 0);
    EXPECT_LE(through.lostAfterCloud, 2);
    EXPECT_TRUE(through.captioned);
    EXPECT_EQ(LostFramesLogged(), through.lostFrames);
    // Where the star truly was, against the reference, from ten seconds
    // after the cloud to the stop.
    ASSERT_GE(ui.pumpTimes.size(), 2u);
    const std::int64_t referenceMs = ui.pumpTimes[1];
    double sumX = 0, sumY = 0;
    int n = 0;
    for (std::int64_t t = cloudStartMs + CLOUD_MS + 10000; t < stopMs; t += 1000, ++n) {
        const sim::SkyPoint off = DriftOn({}, referenceMs, t);
        sumX += off.x * off.x, sumY += off.y * off.y;
    }
    const Rms after{std::sqrt(sumX / n), std::sqrt(sumY / n)};
    std::cout << "[ cloud    ] main camera: " << through.lostFrames << " frames lost, " << through.lostAfterCloud
              << " after the cloud; RMS x " << after.x << " y " << after.y << " px from the reference after it\n";
    EXPECT_LE(after.x, RMS_LIMIT_PX);
    EXPECT_LE(after.y, RMS_LIMIT_PX);
}

class CloudGuideCameraTest : public GuideCameraLoopTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = GuideCameraLoopTest::Config();
        config.noise = true;
        return config;
    }

    // A ten-minute exposure the guide camera guides, a cloud in its middle
    // when asked; the mean width of `measured` on the saved file.
    std::optional<double> Exposure(const std::vector<sim::Star>& measured, bool cloudy, FrameWatchWindow& window) {
        SetGuideCameraGuidingWindow(&window);
        SelectGuideStar();
        settings.autoSaveDirName = "c:\\autosave";
        const std::int32_t lastNumBefore = settings.lastNum;
        const std::int64_t startMs = clock.NowMs();
        if (cloudy) camera->clouds().Add({startMs + CLOUD_AFTER_MS, CLOUD_MS, 0.0});
        TakePhoto([] {
            exposure.exposureUnit = 'm';
            exposure.exposureValue = 10;
            cameraDialog.guideCameraGuiding = 1;
            cameraDialog.autoSaveImage = 1;
        });
        SetGuideCameraGuidingWindow(nullptr);
        const sim::SkyPoint moved = DriftOn({}, 0, window.seen.empty() ? startMs : window.seen.front().timeMs);
        return SavedStarsWidth(measured, moved, lastNumBefore);
    }
};

TEST_F(CloudGuideCameraTest, AnExposureTheGuideCameraGuidesWaitsThroughAPassingCloud) {
    const std::vector<sim::Star> measured = StarsToMeasure(camera->StarsOnMainCamera(clock.NowMs()));
    ASSERT_GE(measured.size(), 2u);
    TrainAsTheSimulatorIs();
    guideCamera.guiderExposureValue = 2;
    guidingPreferences.lostStarWaitSec = WAIT_SEC;
    FrameWatchWindow clearWindow, cloudyWindow;
    const std::optional<double> clearWidth = Exposure(measured, false, clearWindow);
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
    const std::int64_t cloudStartMs = clock.NowMs() + CLOUD_AFTER_MS;
    const std::optional<double> cloudyWidth = Exposure(measured, true, cloudyWindow);

    EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
    ASSERT_TRUE(clearWidth && cloudyWidth) << "an exposure was not saved";
    ExpectWaitedThroughTheCloud("guide camera", clearWindow.seen, *clearWidth, cloudyWindow.seen, *cloudyWidth,
                                cloudStartMs);
}

// A cloud that comes while guiding settles on its first corrections: the
// settling ends meanwhile, and after the cloud the window says what the
// loop says now ("Guiding Info"), not what it said when the star was lost.
class CloudWhileSettlingWindow final : public ModelessWindow {
public:
    CloudWhileSettlingWindow(sim::CameraDevice& camera, std::int64_t stopAfterMs)
        : camera_(camera), stopAfterMs_(stopAfterMs) {}
    void Open() override {}
    void Refresh() override {
        if (!clouded_ && guidingLoop.guidingStatus == "Guiding Info - stabilising") {
            clouded_ = true;
            camera_.clouds().Add({ProgramNowMs(), 20000, 0.0});
            stopAtMs_ = ProgramNowMs() + stopAfterMs_;
        }
        if (clouded_ && ProgramNowMs() >= stopAtMs_ && guidingLoop.externalGuidingActive) StopGuideCameraGuiding();
        if (captions.empty() || captions.back() != guidingLoop.guidingStatus) captions.push_back(guidingLoop.guidingStatus);
    }
    void Close() override {}
    std::vector<std::string> captions;

private:
    sim::CameraDevice& camera_;
    std::int64_t stopAfterMs_;
    bool clouded_ = false;
    std::int64_t stopAtMs_ = 0;
};

TEST_F(CloudGuideCameraTest, AfterACloudWhileGuidingSettledTheWindowSaysWhatGuidingSaysNow) {
    TrainAsTheSimulatorIs();
    guideCamera.guiderExposureValue = 2;
    guidingPreferences.lostStarWaitSec = WAIT_SEC;
    SelectGuideStar();
    CloudWhileSettlingWindow window(*camera, 60000);
    SetGuideCameraGuidingWindow(&window);
    RunGuideCameraGuiding();
    SetGuideCameraGuidingWindow(nullptr);

    ASSERT_FALSE(window.captions.empty());
    EXPECT_TRUE(std::any_of(window.captions.begin(), window.captions.end(),
                            [](const std::string& c) { return c.rfind("Star lost - waiting (", 0) == 0; }));
    EXPECT_EQ(window.captions.back(), "Guiding Info");
}

// The guide camera's locator always finds something inside the frame: with
// no wait a cloud does not end guiding, which guides on the sky's light
// meanwhile, as it always has.
TEST_F(CloudGuideCameraTest, WithoutAWaitGuidingGoesOnThroughACloudAsBefore) {
    const std::vector<sim::Star> measured = StarsToMeasure(camera->StarsOnMainCamera(clock.NowMs()));
    TrainAsTheSimulatorIs();
    guideCamera.guiderExposureValue = 2;
    FrameWatchWindow window;
    const std::optional<double> width = Exposure(measured, true, window);
    std::cout << "[ cloud    ] guide camera, no wait: width " << width.value_or(0) << " px, "
              << Summarise(window.seen, 0).lostFrames << " frames lost, boxes " << ui.boxes.size() << "\n";
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(width) << "the exposure is saved";
    EXPECT_EQ(Summarise(window.seen, 0).lostFrames, 0);
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// Twenty minutes of trained guide-camera guiding against a mount whose worm
// carries the star 8 pixels either way every 480 s, by the corrections
// alone and then, on a fresh simulator and program state of the same seed,
// with the periodic error predicted (the worm's period known); the
// seeing's seed varies. The star's true wander on the main camera about its
// mean place (x along RA, y along Dec): the offset the first frame's
// measurement leaves in the reference is the same in both runs and no
// guiding can take it away.
constexpr std::int64_t PREDICTED_MS = 20 * 60 * 1000;
constexpr double LARGE_PERIODIC_ERROR_PX = 8.0;
constexpr double WORM_PERIOD_SEC = 480.0;

class PredictionTest : public GuideCameraLoopTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = GuideCameraLoopTest::Config();
        config.mount.ra.periodicErrorAmplitudePx = LARGE_PERIODIC_ERROR_PX;
        config.mount.ra.periodicErrorPeriodSec = WORM_PERIOD_SEC;
        config.noiseSeed = GetParam();
        return config;
    }

    // Guides for twenty minutes from a fresh start; the RMS from the
    // reference on.
    Rms GuideTwentyMinutes(bool predictive) {
        TrainAsTheSimulatorIs();
        guideCamera.guiderExposureValue = 2;
        guidingPreferences.predictPeriodicError = predictive;
        guidingPreferences.wormPeriodSec = WORM_PERIOD_SEC;
        SelectGuideStar();
        const std::size_t pumpsBefore = ui.pumpTimes.size();
        StopButtonWindow window(clock.NowMs() + PREDICTED_MS + 5000);
        SetGuideCameraGuidingWindow(&window);
        RunGuideCameraGuiding();
        SetGuideCameraGuidingWindow(nullptr);
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(guidingLoop.starLost, 0);
        if (ui.pumpTimes.size() <= pumpsBefore) {
            ADD_FAILURE() << "guiding did not run";
            return {};
        }
        const std::int64_t referenceMs = ui.pumpTimes[pumpsBefore];
        return GuidedSpread({}, referenceMs, referenceMs + PREDICTED_MS);
    }
};

TEST_P(PredictionTest, PredictingTheWormLowersTheRaErrorAndLeavesDecAsItWas) {
    const Rms plain = GuideTwentyMinutes(false);
    TearDown();
    SetUp();
    const Rms predicted = GuideTwentyMinutes(true);
    std::cout << "[ predict  ] seed " << GetParam() << ": RMS RA " << plain.x << " Dec " << plain.y
              << " px by the corrections alone, RA " << predicted.x << " Dec " << predicted.y
              << " px predicted: RA " << 100.0 * (1.0 - predicted.x / plain.x) << " % lower, Dec "
              << 100.0 * (1.0 - predicted.y / plain.y) << " % lower\n";
    // The prediction starts after half a turn of the worm, so the first
    // four of the twenty minutes are guided as without it. Dec, guided the
    // same either way, differs only by the seeing's draw.
    EXPECT_LE(predicted.x, 0.7 * plain.x);
    EXPECT_LE(predicted.y, plain.y * 1.05);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PredictionTest, ::testing::Values(42u, 7u, 1234u));

}  // namespace
}  // namespace orvex::testing
