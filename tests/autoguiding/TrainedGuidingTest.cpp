// Train Auto-Guiding followed by guided exposures, taken as a new user takes
// them: every setting at its default and the simulator's default mount
// (drift, periodic error, 4 pixels of Dec play, seeing, a noisy sensor). A
// 1 s photo, the brightest isolated star picked, the training, a new photo
// with the star picked again, then self-guided exposures saved as FITS.
// What the saved files show is measured, not the program's own guiding
// figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/ClockedLink.h"
#include "autoguiding/FieldOneStar.h"
#include "autoguiding/MainCameraGuiding.h"
#include "autoguiding/MainCameraTraining.h"
#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "files/FitsReader.h"
#include "guiding/GuidingState.h"
#include "guiding/MainCameraCalibration.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/CameraDialogSettings.h"
#include "settings/AutoSaveDirectory.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

constexpr double PLACE_LIMIT_PX = 0.5;
constexpr double WIDTH_LIMIT = 0.2;     // of the 1 s frame's width
constexpr double RATE_LIMIT = 0.1;      // of the simulator's guide rate
constexpr double RMS_LIMIT_PX = 0.25;

class TrainedGuidingTest : public AutoguidingFixture {
protected:
    sim::SimConfig Config() const override { return sim::SimConfig{}; }

    void SetUp() override {
        AutoguidingFixture::SetUp();
        // The fixture tunes the main camera's rates to the simulator; a new
        // user has the defaults.
        settings.raPixelsPerSec = 2;
        settings.decPixelsPerSec = 2;
    }

    // The guide star a user would pick: the brightest with no close
    // neighbour, well inside the picture.
    void PickBrightest() {
        const std::optional<sim::Star> star =
            GuideStarAmong(camera->StarsOnMainCamera(clock.NowMs()), 500, 290, 70, 20, 1e9);
        ASSERT_TRUE(star);
        PickOnMainCamera(*star);
    }

    void TakeOneSecondPhoto() {
        TakePhoto([] {
            exposure.exposureUnit = 's';
            exposure.exposureValue = 1;
        });
    }

    // Stars away from the edges with no close neighbour whose light in
    // `seconds` stands well above the sky and does not saturate, as the
    // simulator has them at `tMs` (camera pixels).
    std::vector<sim::Star> StarsToMeasure(double seconds, std::int64_t tMs, double leastLight = 15000) {
        std::vector<sim::Star> chosen;
        const std::vector<sim::Star> all = camera->StarsOnMainCamera(tMs);
        for (const sim::Star& star : all) {
            if (chosen.size() == 6) break;
            if (star.flux * seconds > 400000 || star.flux * seconds < leastLight) continue;
            if (star.x < 20 || star.y < 20 || star.x > 480 || star.y > 270) continue;
            const bool alone = std::none_of(all.begin(), all.end(), [&](const sim::Star& other) {
                return &other != &star && std::abs(other.x - star.x) < 14 && std::abs(other.y - star.y) < 14 &&
                       other.flux > star.flux / 50;
            });
            if (alone) chosen.push_back(star);
        }
        return chosen;
    }

    // The mean width of the stars of a one-second photo just taken,
    // measured on field 1 alone as a self-guided frame is.
    double OneSecondWidth() {
        double sum = 0;
        const std::vector<sim::Star> stars = StarsToMeasure(1, clock.NowMs(), 4000);
        for (const sim::Star& star : stars) {
            const MeasuredStar m = MeasureFieldOneStar(images.mainImage.data(), star.x + CAMERA_MARGIN, star.y);
            sum += m.width;
        }
        EXPECT_GE(stars.size(), 3u);
        return stars.empty() ? 0.0 : sum / static_cast<double>(stars.size());
    }

    // A self-guided exposure of `seconds`, saved; returns the saved frame.
    // As in the camera dialog: "Self-Guide Next Exposure" clicked while the
    // 1 s of the photo before is set (the guiding frames take that), then
    // the long exposure set and Auto Save Image ticked.
    std::vector<std::uint16_t> SelfGuidedExposure(std::int32_t seconds) {
        TakePhoto([seconds] {
            exposure.exposureUnit = 's';
            exposure.exposureValue = 1;
            ClickSelfGuide();
            exposure.exposureValue = seconds;
            cameraDialog.autoSaveImage = 1;
        });
        return NewestSavedFrame();
    }

    std::vector<std::uint16_t> NewestSavedFrame() {
        std::vector<std::uint16_t> frame(images.mainImage.size(), 0);
        std::filesystem::path newest;
        for (const auto& entry : std::filesystem::directory_iterator(Mapped(CurrentAutoSaveDirectory())))
            if (entry.path().extension() == ".FIT" &&
                (newest.empty() || entry.last_write_time() >= std::filesystem::last_write_time(newest)))
                newest = entry.path();
        EXPECT_FALSE(newest.empty()) << "nothing was saved";
        if (!newest.empty()) EXPECT_EQ(ReadFitsOperand(newest.string(), frame.data()), FitsReadResult::Ok);
        return frame;
    }

    // The stars of `saved`, an exposure of `seconds` that began at
    // `startMs`, where the simulator had them then and as sharp as
    // `oneSecondWidth`.
    void ExpectStarsHeld(const std::vector<std::uint16_t>& saved, std::int32_t seconds, std::int64_t startMs,
                         double oneSecondWidth) {
        const std::vector<sim::Star> stars = StarsToMeasure(seconds, startMs);
        ASSERT_GE(stars.size(), 3u);
        double widths = 0;
        for (const sim::Star& star : stars) {
            const double x = star.x + CAMERA_MARGIN;
            const MeasuredStar found = MeasureFieldOneStar(saved.data(), x, star.y);
            std::cout << "[ guiding  ] " << seconds << " s self-guided: star at " << x << " " << star.y << " found "
                      << found.x - x << " " << found.y - star.y << " px away, width " << found.width << "\n";
            EXPECT_NEAR(found.x, x, PLACE_LIMIT_PX);
            EXPECT_NEAR(found.y, star.y, PLACE_LIMIT_PX);
            widths += found.width;
        }
        const double width = widths / static_cast<double>(stars.size());
        std::cout << "[ guiding  ] " << seconds << " s self-guided: width " << width << " px, 1 s photo "
                  << oneSecondWidth << " px\n";
        EXPECT_NEAR(width / oneSecondWidth, 1.0, WIDTH_LIMIT);
    }

    void Train() {
        TakeOneSecondPhoto();
        ASSERT_NO_FATAL_FAILURE(PickBrightest());
        TrainMainCamera();
        ASSERT_EQ(ui.BoxTexts().size(), 1u);
        EXPECT_EQ(ui.BoxTexts()[0].rfind("slewx = ", 0), 0u) << ui.BoxTexts()[0];
        ui.boxes.clear();
    }
};

TEST_F(TrainedGuidingTest, TrainingMeasuresTheGuideRateAndTheDecPlayOfTheMount) {
    ASSERT_NO_FATAL_FAILURE(Train());
    const MainCameraAxes axes = MainCameraAxesInUse();
    std::cout << "[ training ] rates " << axes.raPixelsPerSec << " " << axes.decPixelsPerSec << " px/s, backlash "
              << axes.raBacklash << " " << axes.decBacklash << " px; settings " << settings.raPixelsPerSec << " "
              << settings.decPixelsPerSec << " " << settings.raBacklash << " " << settings.decBacklash << "\n";
    const double rate = Config().mount.guideRatePxPerSec;
    EXPECT_NEAR(axes.raPixelsPerSec, rate, RATE_LIMIT * rate);
    EXPECT_NEAR(axes.decPixelsPerSec, rate, RATE_LIMIT * rate);
    EXPECT_NEAR(axes.decBacklash, Config().mount.dec.backlashPx, 1.0);
    EXPECT_NEAR(axes.raBacklash, Config().mount.ra.backlashPx, 1.0);
    EXPECT_NEAR(settings.decBacklash, Config().mount.dec.backlashPx, 1.0);
}

TEST_F(TrainedGuidingTest, SelfGuidedExposuresAfterTrainingHoldTheirStars) {
    ASSERT_NO_FATAL_FAILURE(Train());
    for (const std::int32_t seconds : {60, 600}) {
        SCOPED_TRACE(seconds);
        TakeOneSecondPhoto();
        const double oneSecondWidth = OneSecondWidth();
        ASSERT_NO_FATAL_FAILURE(PickBrightest());

        ClockedLink link;
        SetGuidingLink(&link);
        const std::vector<std::uint16_t> saved = SelfGuidedExposure(seconds);
        EXPECT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];
        // Guiding holds the stars where they were when self-guiding made
        // its reference.
        ASSERT_GE(link.startedMs, 0);
        ExpectStarsHeld(saved, seconds, link.startedMs, oneSecondWidth);
        SetGuidingLink(nullptr);
    }
}

TEST_F(TrainedGuidingTest, MainCameraGuidingAfterTrainingHoldsTheStar) {
    ASSERT_NO_FATAL_FAILURE(Train());
    TakeOneSecondPhoto();
    ASSERT_NO_FATAL_FAILURE(PickBrightest());
    constexpr std::int64_t GUIDED_MS = 10 * 60 * 1000;
    const std::int64_t startMs = clock.NowMs();
    ui.ScheduleKeyPress(startMs + GUIDED_MS + 5000);

    RunMainCameraGuiding();

    ASSERT_FALSE(ui.pumpTimes.empty());
    const std::int64_t fromMs = startMs + 5000;  // the reference is made on the first frames
    const Rms guided = GuidedRms({}, fromMs, fromMs + GUIDED_MS);
    std::cout << "[ guiding  ] Start Auto-Guiding after training: RMS x " << guided.x << " y " << guided.y
              << " px\n";
    EXPECT_LE(guided.x, RMS_LIMIT_PX);
    EXPECT_LE(guided.y, RMS_LIMIT_PX);
}

}  // namespace
}  // namespace orvex::testing
