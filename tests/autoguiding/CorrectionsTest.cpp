// One correction on a painted frame, as the telescope receives it: which
// LX200 move goes out, how long it lasts, the beeps around it, and when no
// pulse goes out at all.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "autoguiding/AutoguidingFixture.h"
#include "autoguiding/Corrections.h"
#include "autoguiding/GuidingWindows.h"
#include "base/PointerModes.h"
#include "camera/CommandBlock.h"
#include "camera/GuideCameraSettings.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "guiding/TrainedValues.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

constexpr int WINDOW = 128;
constexpr int GUIDER_COLUMNS = 500;
constexpr int GUIDER_ROWS = 290;

// A round star of sigma 1.3 pixels on an even background.
void PaintStar(std::uint16_t* frame, int columns, int rows, double x, double y) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const double r2 = (column - x) * (column - x) + (row - y) * (row - y);
            frame[row * columns + column] = static_cast<std::uint16_t>(1000 + 30000 * std::exp(-r2 / (2 * 1.3 * 1.3)));
        }
    }
}

// The reference `dxTenths`, `dyTenths` tenths of a pixel from a located
// position.
void ReferenceOffsetFrom(int x, int xTenths, int y, int yTenths, int dxTenths, int dyTenths) {
    const int refX = x * 10 + xTenths + dxTenths, refY = y * 10 + yTenths + dyTenths;
    guidingLock.refX = refX / 10;
    guidingLock.refXTenths = refX % 10;
    guidingLock.refY = refY / 10;
    guidingLock.refYTenths = refY % 10;
}

class CorrectionsTest : public AutoguidingFixture {
protected:
    void SetUp() override {
        AutoguidingFixture::SetUp();
        pointer.starBoxRadius = 8;
        clock.Advance(1000);
        camera->record().Clear();
    }

    // A star in the self-guiding window, and the reference (dx, dy) tenths
    // from where it is found.
    void MainFrameWithStar(int dxTenths, int dyTenths) {
        guidingLoop.selfGuidingActive = 1;
        display.guideFrameDisplay = 1;
        PaintStar(images.mainImage.data(), WINDOW, WINDOW, 64.3, 60.6);
        ASSERT_EQ(LocateStar(64, 61, images.mainImage.data(), pointer.starBoxRadius), 0);
        ReferenceOffsetFrom(stars.starX, stars.starXTenths, stars.starY, stars.starYTenths, dxTenths, dyTenths);
    }

    void GuideFrameWithStar(int dxTenths, int dyTenths) {
        PaintStar(images.guiderFrameA.data(), GUIDER_COLUMNS, GUIDER_ROWS, 200.3, 120.6);
        ASSERT_TRUE(LocateGuideStar(200, 121, images.guiderFrameA.data(), pointer.starBoxRadius).Found());
        ReferenceOffsetFrom(stars.guideStarX, stars.guideStarXTenths, stars.guideStarY, stars.guideStarYTenths,
                            dxTenths, dyTenths);
    }

    // The LX200 moves sent: "Me 316" for a move east lasting 316 ms.
    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        std::int64_t startMs = 0;
        for (const sim::RecordedRequest& r : Requests()) {
            if (r.code() != CMD_SERIAL_WRITE) continue;
            const std::string text = r.ParameterText();
            if (text.rfind("#:M", 0) == 0) startMs = r.timeMs;
            if (text.rfind("#:Q", 0) == 0) moves.push_back("M" + text.substr(3, 1) + " " + std::to_string(r.timeMs - startMs));
        }
        return moves;
    }
};

TEST_F(CorrectionsTest, AStarOffTheReferenceGetsOnePulsePerAxisEachBetweenTwoBeeps) {
    MainFrameWithStar(-6, 9);  // the star 0.6 px right of the reference and 0.9 px above it

    EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::Ok);

    EXPECT_EQ(guidingLock.errX, -600);
    EXPECT_EQ(guidingLock.errY, 900);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Mw 200", "Mn 300"}));
    EXPECT_EQ(Beeps(), 4);
    EXPECT_EQ(guidingLock.lastRaDirection, 'w');
    EXPECT_EQ(guidingLock.lastDecDirection, 'n');
}

TEST_F(CorrectionsTest, ASwapOfNorthAndSouthSendsTheDecCorrectionToTheOtherLetter) {
    settings.dirNorth = 's';
    settings.dirSouth = 'n';
    MainFrameWithStar(0, 9);

    EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::Ok);

    // The first correction after the start (last direction 'n') counts as a
    // reversal now: no backlash is set, so only the letter changes.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Ms 300"}));
}

struct JumpCase {
    const char* name;
    int dxTenths;
    std::int32_t largeCorrectionAllowed;
    std::vector<std::string> moves;
};

TEST_F(CorrectionsTest, AJumpOfMoreThanFivePixelsIsCorrectedOnlyWhenALargeCorrectionIsAllowed) {
    const JumpCase cases[] = {
        {"five pixels", 50, 0, {"Me 1666"}},
        {"six pixels", 60, 0, {}},
        {"six pixels around a frame switch", 60, 1, {"Me 2000"}},
    };
    for (const JumpCase& c : cases) {
        camera->record().Clear();
        guidingLoop.largeCorrectionAllowed = c.largeCorrectionAllowed;
        MainFrameWithStar(c.dxTenths, 0);
        EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::Ok) << c.name;
        EXPECT_EQ(Moves(), c.moves) << c.name;
        EXPECT_EQ(guidingLock.errX, c.dxTenths * 100) << c.name;
    }
}

TEST_F(CorrectionsTest, WithIgnoreDriftBothAxesWaitForAWholePixel) {
    settings.ignoreDrift = true;
    MainFrameWithStar(0, 0);
    // Whole pixels now: the reference 1 pixel off in x, and in y.
    guidingLock.refX = stars.starX + 1;
    guidingLock.refY = stars.starY + 1;
    EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::Ok);
    EXPECT_TRUE(Moves().empty());
    guidingLock.refX = stars.starX + 2;
    guidingLock.refY = stars.starY - 2;
    EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::Ok);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Me 666", "Ms 666"}));
}

TEST_F(CorrectionsTest, AStarNotFoundEndsSelfGuiding) {
    MainFrameWithStar(0, 0);
    guidingLoop.guidingFrameActive = 1;
    std::fill(images.mainImage.begin(), images.mainImage.begin() + WINDOW * WINDOW, 1000);

    EXPECT_EQ(CorrectMainCamera(images.mainImage.data()), GuidingResult::StarLost);

    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(guidingLoop.guidingFrameActive, 0);
    EXPECT_EQ(display.guideFrameDisplay, 0);
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(CorrectionsTest, UntrainedGuideCameraPulseIsShownAsTheSlewTime) {
    settings.guiderRaPixelsPerSec = 6;
    settings.guiderHysteresisRa = 1;
    GuideFrameWithStar(25, 0);  // errX 2500

    EXPECT_EQ(CorrectGuideCamera(images.guiderFrameA.data()), GuidingResult::Ok);

    EXPECT_EQ(guidingLock.errX, 2500);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Me 316"}));
    EXPECT_EQ(GuideCameraGuidingFields().slewTimeX, "  316");
    EXPECT_EQ(GuideCameraGuidingFields().dx, "2.5");
}

TEST_F(CorrectionsTest, UntrainedGuideCameraIgnoresJumpsOfMoreThanEightPixels) {
    pointer.starBoxRadius = 15;  // wide enough to see the star so far off
    GuideFrameWithStar(81, 0);
    EXPECT_EQ(CorrectGuideCamera(images.guiderFrameA.data()), GuidingResult::Ok);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(guidingLock.slewTimeX, 0);
}

TEST_F(CorrectionsTest, TrainedGuideCameraMovesAlongTheTrainedAxes) {
    // A camera turned by 110 degrees: west takes the star to (0.34, -0.94)
    // and north to (-0.94, -0.34), 5 px/s each.
    const double a = 110 * std::acos(-1.0) / 180;
    trained.raAxisX = -5 * std::cos(a), trained.raAxisY = -5 * std::sin(a);
    trained.decAxisX = -5 * std::sin(a), trained.decAxisY = 5 * std::cos(a);
    trained.latestRaRate = trained.latestDecRate = 5;
    trained.useTrainedValues = 1;
    settings.ignoreRaAngle = false;
    // The reference 1 px along the westward axis from the star: (0.3, -0.9).
    GuideFrameWithStar(3, -9);

    EXPECT_EQ(CorrectGuideCamera(images.guiderFrameA.data()), GuidingResult::Ok);

    // 0.3 x 0.34 + 0.9 x 0.94 = 0.95 px west: 189 ms at 5 px/s. Only
    // 0.3 x -0.94 + 0.9 x 0.34 = 0.026 px north, yet that goes out too:
    // trained guiding has no dead band.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"Mw 189", "Mn 5"}));
    // The slew times belong to untrained guiding.
    EXPECT_EQ(guidingLock.slewTimeX, 0);
}

TEST_F(CorrectionsTest, TrainedValuesIgnoredWhileTheAngleIsIgnored) {
    trained.useTrainedValues = 1;
    trained.latestRaRate = 1;  // would give 2500 ms
    settings.ignoreRaAngle = true;
    settings.guiderRaPixelsPerSec = 5;
    GuideFrameWithStar(25, 0);

    EXPECT_EQ(CorrectGuideCamera(images.guiderFrameA.data()), GuidingResult::Ok);

    EXPECT_EQ(Moves(), (std::vector<std::string>{"Me 500"}));
}

TEST_F(CorrectionsTest, AGuideStarBoxOffTheFrameIsALostStar) {
    PaintStar(images.guiderFrameA.data(), GUIDER_COLUMNS, GUIDER_ROWS, 3, 120);
    guidingLock.refX = 3;
    guidingLock.refY = 120;

    EXPECT_EQ(CorrectGuideCamera(images.guiderFrameA.data()), GuidingResult::StarLost);

    EXPECT_EQ(guidingLoop.starLost, 1);
    EXPECT_TRUE(Moves().empty());
}

}  // namespace
}  // namespace orvex::testing
