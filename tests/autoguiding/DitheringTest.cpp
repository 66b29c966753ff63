// Dithered self-guided series against the simulated camera and mount: the
// saved FITS files, registered by where their guide star lies, must show
// the offsets the pattern asked for, within its radius; the guide log,
// read back with Python's csv module, must show a settled dither before
// every exposure but the first, one line per guiding frame, and the name
// of every image saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "files/AutoSave.h"
#include "files/FitsReader.h"
#include "guiding/DitherPattern.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "sequencer/CameraDialogSettings.h"

namespace orvex::testing {
namespace {

constexpr int FRAMES = 5;
// The random pattern's seed, fixed so the offsets a run logs can be told.
constexpr std::uint32_t DITHER_SEED = 20261213;
constexpr double RADIUS_PX = DITHER_PIXELS_MAX;
// Guiding holds the star to a few tenths, and each exposure's lock is where
// the star had settled to within the settle threshold.
constexpr double REGISTRATION_TOLERANCE_PX = 0.6;

struct Point {
    double x = 0, y = 0;
};

// The star's centroid in a self-guided frame, whose read brings only the
// field not guided on (the even rows), in a box of half-size 7 around
// (x0, y0); the background is the median of the box's edge.
Point Centroid(const std::uint16_t* image, double x0, double y0) {
    constexpr int R = 7;
    const int cx = static_cast<int>(std::lround(x0)), cy = static_cast<int>(std::lround(y0));
    const double background = FieldOneBackground(image, cx, cy, R);
    double w = 0, sx = 0, sy = 0;
    for (int row = cy - R; row <= cy + R; ++row) {
        if (row % 2) continue;
        for (int column = cx - R; column <= cx + R; ++column) {
            const double v = std::max(0.0, image[row * IMAGE_STRIDE + column] - background);
            w += v;
            sx += v * column;
            sy += v * row;
        }
    }
    return {sx / w, sy / w};
}

// The guide log as tests/tools/read_guide_log.py reads it: one line per
// record; empty when the script refused the log.
std::vector<std::string> ReadBackGuideLog(const std::string& path) {
    std::string command = "python3 ";
    command.append(ORVEX_GUIDE_LOG_READER).append(" '").append(path).append("' 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) lines.emplace_back(line, strcspn(line, "\n"));
    if (pclose(pipe) != 0) {
        for (const std::string& l : lines) std::cerr << l << "\n";
        return {};
    }
    return lines;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

class DitheringTest : public AutoguidingFixture, public ::testing::WithParamInterface<DitherPattern> {
protected:
    void SetUp() override {
        AutoguidingFixture::SetUp();
        settings.raBacklash = 0;
        settings.decBacklash = 0;
        settings.autoSaveDirName = "c:\\autosave";
        guidingPreferences.dither = true;
        guidingPreferences.ditherPattern = GetParam();
        guidingPreferences.ditherPixels = RADIUS_PX;
        SetProgramRandom(&random);
    }

    void TearDown() override {
        SetProgramRandom(nullptr);
        AutoguidingFixture::TearDown();
    }

    FixedRandom random{DITHER_SEED};
};

TEST_P(DitheringTest, SavedFramesFollowThePatternAndEachExposureStartsSettled) {
    const std::optional<sim::Star> star =
        GuideStarAmong(camera->StarsOnMainCamera(clock.NowMs()), 500, 290, 70, 20, 1e9);
    ASSERT_TRUE(star);
    PickOnMainCamera(*star);
    const Point picked{static_cast<double>(pickedStar.pickedStarX), static_cast<double>(pickedStar.pickedStarY)};

    TakePhoto([] {
        exposure.exposureUnit = 's';
        exposure.exposureValue = 20;
        readout.selfGuideUnit = 't';
        readout.selfGuideValue = 5;
        guidingLoop.selfGuidingActive = 1;
        cameraDialog.numberOfExposures = FRAMES;
        cameraDialog.autoSaveImage = 1;
    });
    ASSERT_TRUE(ui.boxes.empty()) << ui.BoxTexts()[0];

    // The log, in order: each dither settled before the next image was saved.
    const std::vector<std::string> log = ReadBackGuideLog(GuideLogPath(ProgramClock().LocalTime()));
    ASSERT_FALSE(log.empty());
    std::vector<std::string> saved;
    std::vector<Point> dithers;
    bool settled = true;
    int framesLogged = 0;
    for (const std::string& line : log) {
        framesLogged += StartsWith(line, "frame ");
        if (StartsWith(line, "event saved ")) {
            EXPECT_TRUE(settled) << "an image was saved after a dither that had not settled";
            saved.push_back(line.substr(12));
        }
        if (StartsWith(line, "event dither ")) {
            Point offset;
            ASSERT_EQ(std::sscanf(line.c_str(), "event dither offset %lf %lf px", &offset.x, &offset.y), 2) << line;
            dithers.push_back(offset);
            settled = false;
        }
        if (StartsWith(line, "event settled ")) settled = true;
    }
    EXPECT_GT(framesLogged, FRAMES * 20);  // a guiding frame a second and more
    const std::int32_t first = settings.lastNum - FRAMES + 1;
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(FRAMES));
    for (int k = 0; k < FRAMES; ++k) {
        const std::string path = AutoSaveFilePath(first + k);
        EXPECT_EQ(saved[static_cast<std::size_t>(k)], path.substr(path.find_last_of("\\/") + 1));
    }
    ASSERT_EQ(dithers.size(), static_cast<std::size_t>(FRAMES - 1));
    // The run's pattern, from the seed the program's random source gave it.
    DitherSequence pattern(GetParam(), RADIUS_PX, DITHER_SEED);
    for (int k = 0; k < FRAMES - 1; ++k) {
        const Point& d = dithers[static_cast<std::size_t>(k)];
        EXPECT_LE(std::hypot(d.x, d.y), RADIUS_PX + 0.01);
        const DitherOffset expected = pattern.Next();
        if (GetParam() == DitherPattern::Spiral) {
            const DitherOffset spiral = SpiralOffset(k + 1, RADIUS_PX);
            EXPECT_NEAR(d.x, spiral.x, 0.01);
            EXPECT_NEAR(d.y, spiral.y, 0.01);
        }
        EXPECT_NEAR(d.x, expected.x, 0.01);
        EXPECT_NEAR(d.y, expected.y, 0.01);
    }

    // The saved frames registered on their guide star: each lies where its
    // dither put it, measured from the first frame.
    std::vector<Point> at;
    for (int k = 0; k < FRAMES; ++k) {
        ASSERT_EQ(ReadFits(MapPath(AutoSaveFilePath(first + k)), FITS_KIND_CURRENT), FitsReadResult::Ok);
        const Point guess = k == 0 ? picked
                                   : Point{at[0].x + dithers[static_cast<std::size_t>(k - 1)].x,
                                           at[0].y + dithers[static_cast<std::size_t>(k - 1)].y};
        at.push_back(Centroid(images.mainImage.data(), guess.x, guess.y));
    }
    for (int k = 1; k < FRAMES; ++k) {
        const Point& d = dithers[static_cast<std::size_t>(k - 1)];
        const double dx = at[static_cast<std::size_t>(k)].x - at[0].x;
        const double dy = at[static_cast<std::size_t>(k)].y - at[0].y;
        std::cout << "[ dither   ] frame " << k + 1 << ": asked " << d.x << " " << d.y << ", registered " << dx << " "
                  << dy << "\n";
        EXPECT_NEAR(dx, d.x, REGISTRATION_TOLERANCE_PX);
        EXPECT_NEAR(dy, d.y, REGISTRATION_TOLERANCE_PX);
        EXPECT_LE(std::hypot(dx, dy), RADIUS_PX + REGISTRATION_TOLERANCE_PX);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, DitheringTest, ::testing::Values(DitherPattern::Random, DitherPattern::Spiral),
                         [](const ::testing::TestParamInfo<DitherPattern>& info) {
                             return std::string(info.param == DitherPattern::Spiral ? "Spiral" : "Random");
                         });

}  // namespace
}  // namespace orvex::testing
