// LocateStar on frames from the simulated camera: bright stars are found to
// within 0.2 pixel of where the simulated sky puts them.

#include <gtest/gtest.h>

#include <cmath>

#include "camera/ExposureFixture.h"
#include "camera/ExposureSettings.h"
#include "camera/MainExposure.h"
#include "guiding/GuidingState.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"

namespace orvex::testing {
namespace {

constexpr int CAMERA_MARGIN = 6;  // camera column c lies in image column c + 6
// Half-size of the box LocateStar searches, also the distance scale for deciding whether a star is
// isolated.
constexpr int BOX_RADIUS = 8;

using LocateSimulatedStarTest = ExposureFixture;

// A star counts as isolated unless another star within 2 * BOX_RADIUS on both axes is brighter
// than a fiftieth of its flux; for a star of flux 5000, any neighbour above 100 counts.
bool Isolated(const sim::Star& star, const std::vector<sim::Star>& all) {
    for (const sim::Star& other : all) {
        if (&other == &star) continue;
        if (std::abs(other.x - star.x) < 2 * BOX_RADIUS && std::abs(other.y - star.y) < 2 * BOX_RADIUS &&
            other.flux > star.flux / 50)
            return false;
    }
    return true;
}

TEST_F(LocateSimulatedStarTest, BrightStarsAreFoundWithinATenthsPrecision) {
    exposure.exposureMs = 5000;
    StartMainExposure();
    clock.WaitFor(exposure.exposureMs);
    EXPECT_EQ(ReadMainFrame(images.mainImage), LinkResult::Ok);
    guidingLoop.selfGuidingActive = 1;  // positions in tenths

    const std::vector<sim::Star> all = camera->StarsOnMainCamera(clock.NowMs());
    int located = 0;
    for (const sim::Star& star : all) {
        const int x = static_cast<int>(std::lround(star.x)) + CAMERA_MARGIN;
        const int y = static_cast<int>(std::lround(star.y));
        // Faint or crowded stars are skipped, since a neighbour inside the box would pull the
        // centroid.
        if (star.flux < 4000 || !Isolated(star, all)) continue;
        // Keeps the whole box inside the camera columns and the 290 rows, counting the 6-word left
        // margin.
        if (x < BOX_RADIUS + 6 || x > 505 - BOX_RADIUS || y < BOX_RADIUS || y > 289 - BOX_RADIUS) continue;
        ASSERT_EQ(LocateStar(x, y, images.mainImage.data(), BOX_RADIUS), 0) << star.x << ", " << star.y;
        // The position is whole pixels plus tenths, with the margin taken off to return to camera
        // columns.
        const double foundX = stars.starX + stars.starXTenths / 10.0 - CAMERA_MARGIN;
        const double foundY = stars.starY + stars.starYTenths / 10.0;
        EXPECT_NEAR(foundX, star.x, 0.2) << "star at " << star.x << ", " << star.y;
        EXPECT_NEAR(foundY, star.y, 0.2) << "star at " << star.x << ", " << star.y;
        ++located;
    }
    // At least five stars must be checked, so the test cannot pass with none located.
    EXPECT_GE(located, 5);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing
