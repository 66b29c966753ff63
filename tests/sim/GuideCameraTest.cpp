// The guide camera: one byte a pixel, the same sky through its own scale and
// angle.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "sim/CameraDevice.h"

namespace orvex::sim {
namespace {

class GuideCameraTest : public ::testing::Test {
protected:
    GuideCameraTest() : camera(clock, Config()) {}

    static SimConfig Config() {
        SimConfig config = SimConfig::Still();
        config.noise = false;
        return config;
    }

    std::vector<std::uint8_t> Expose(std::int64_t ms) {
        camera.guider().Clear(CLEAR_FULL, clock.NowMs());
        clock.Advance(ms);
        std::vector<std::uint8_t> frame(GUIDER_FRAME_BYTES);
        camera.guider().Read(FULL_FRAME_WINDOW, clock.NowMs(), camera.scene(), frame.data());
        return frame;
    }

    VirtualClock clock;
    CameraDevice camera;
};

TEST_F(GuideCameraTest, BackgroundIsTheHighByteOfBiasAndSky) {
    auto frame = Expose(1000);
    const GuideCameraConfig& g = camera.config().guider;
    int expected = static_cast<int>(std::lround(g.biasAdu + g.skyAduPerSec + g.darkAduPerSec)) >> 8;
    EXPECT_EQ(frame[5 * 500 + 5], expected);
}

TEST_F(GuideCameraTest, StarsAppearWhereScaleAndAngleTakeThem) {
    auto frame = Expose(1000);
    auto onGuider = camera.StarsOnGuider(clock.NowMs());
    ASSERT_FALSE(onGuider.empty());
    int checked = 0;
    for (const Star& s : onGuider) {
        if (s.x < 10 || s.x > 490 || s.y < 10 || s.y > 280 || s.flux < 50000) continue;
        int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
        int peak = frame[y * 500 + x];
        EXPECT_GT(peak, 40) << s.x << "," << s.y;
        // The peak lies on the predicted pixel or right next to it.
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (std::abs(dx) > 1 || std::abs(dy) > 1) {
                    EXPECT_LE(frame[(y + dy) * 500 + x + dx], peak);
                }
        ++checked;
    }
    EXPECT_GT(checked, 0);

    // The same sky point lands on both cameras as the geometry says: main
    // (x, y) to the guider is a rotation by the angle and a scale.
    DetectorGeometry g = camera.guider().Geometry();
    SkyPoint pointing = camera.mount().PositionAt(clock.NowMs());
    SkyPoint a = Scene::ToDetector(g, {250, 145}, pointing);
    SkyPoint b = Scene::ToDetector(g, {250 + 30, 145}, pointing);
    EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 30 / g.scale, 1e-9);
    EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x) * 180 / M_PI, g.angleDeg, 1e-9);
    SkyPoint back = Scene::ToSky(g, b, pointing);
    EXPECT_NEAR(back.x, 280, 1e-9);
    EXPECT_NEAR(back.y, 145, 1e-9);
}

TEST_F(GuideCameraTest, BrightStarsClipAt255) {
    auto frame = Expose(60000);
    Star brightest = camera.StarsOnGuider(clock.NowMs())[0];
    EXPECT_EQ(frame[static_cast<int>(std::lround(brightest.y)) * 500 + static_cast<int>(std::lround(brightest.x))], 255);
}

}  // namespace
}  // namespace orvex::sim
