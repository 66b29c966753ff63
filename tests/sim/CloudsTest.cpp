// Passing clouds: how much starlight gets through when, what the daemon's
// words for a cloud mean, and what a camera sees through one.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "sim/CameraDevice.h"
#include "sim/Clouds.h"

namespace orvex::sim {
namespace {

TEST(CloudsTest, ACloudDimsTheStarsFromItsStartForItsDurationAndTwoDimByBoth) {
    Clouds clouds;
    clouds.Add({10000, 30000, 0.2});
    clouds.Add({30000, 20000, 0.5});
    EXPECT_EQ(clouds.TransparencyAt(9999), 1.0);
    EXPECT_EQ(clouds.TransparencyAt(10000), 0.2);
    EXPECT_EQ(clouds.TransparencyAt(35000), 0.1);
    EXPECT_EQ(clouds.TransparencyAt(40000), 0.5);  // the first has passed
    EXPECT_EQ(clouds.TransparencyAt(50000), 1.0);
    // Over a stretch: 5 s clear, 20 s at 0.2, 5 s at 0.1.
    EXPECT_NEAR(clouds.MeanTransparency(5000, 35000), (5 * 1.0 + 20 * 0.2 + 5 * 0.1) / 30, 1e-12);
    EXPECT_EQ(clouds.MeanTransparency(12000, 12000), 0.2);
}

TEST(CloudsTest, ClearingEndsTheCloudsOverheadAndRemovesThoseToCome) {
    Clouds clouds;
    clouds.Add({0, CLOUD_UNTIL_CLEARED, 0.0});
    clouds.Add({60000, 1000, 0.0});
    clouds.ClearAt(20000);
    EXPECT_EQ(clouds.TransparencyAt(19999), 0.0);
    EXPECT_EQ(clouds.TransparencyAt(20000), 1.0);
    EXPECT_EQ(clouds.TransparencyAt(60500), 1.0);
    ASSERT_EQ(clouds.clouds().size(), 1u);
}

TEST(CloudsTest, OutOfRangeValuesAreHeldToWhatCanBe) {
    Clouds clouds;
    clouds.Add({0, 1000, 1.7});
    clouds.Add({0, -5, 0.0});
    clouds.Add({0, 1000, std::nan("")});
    EXPECT_EQ(clouds.TransparencyAt(500), 0.0);  // the NaN counts as a thick cloud
    EXPECT_EQ(clouds.clouds()[0].transparency, 1.0);
    EXPECT_EQ(clouds.clouds()[1].durationMs, 0);
}

TEST(CloudsTest, TheDaemonsWordsForTheSky) {
    struct Case {
        const char* word;
        SkyCommand command;
        double transparency;
        std::int64_t startMs, durationMs;
    };
    constexpr std::int64_t NOW = 5000;
    const Case cases[] = {
        {"cloud", SkyCommand::Cloud, 0.0, NOW, CLOUD_UNTIL_CLEARED},
        {"cloud:0.25", SkyCommand::Cloud, 0.25, NOW, CLOUD_UNTIL_CLEARED},
        {"cloud:0:30", SkyCommand::Cloud, 0.0, NOW, 30000},
        {"cloud:0.1:30:120", SkyCommand::Cloud, 0.1, NOW + 120000, 30000},
        {"cloud:1:0.5", SkyCommand::Cloud, 1.0, NOW, 500},
        {"clear", SkyCommand::Clear, 0, 0, 0},
        {"cloud:", SkyCommand::None, 0, 0, 0},
        {"cloud:1.5", SkyCommand::None, 0, 0, 0},
        {"cloud:-0.1", SkyCommand::None, 0, 0, 0},
        {"cloud:0:-30", SkyCommand::None, 0, 0, 0},
        {"cloud:0:30:-1", SkyCommand::None, 0, 0, 0},
        {"cloud:0:30:1:2", SkyCommand::None, 0, 0, 0},
        {"cloud:0:1e300", SkyCommand::None, 0, 0, 0},
        {"cloud:nan", SkyCommand::None, 0, 0, 0},
        {"cloudy", SkyCommand::None, 0, 0, 0},
        {"cloud:0x", SkyCommand::None, 0, 0, 0},
        {"none", SkyCommand::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Cloud cloud;
        EXPECT_EQ(ParseSkyCommand(c.word, NOW, cloud), c.command) << c.word;
        if (c.command != SkyCommand::Cloud) continue;
        EXPECT_EQ(cloud.transparency, c.transparency) << c.word;
        EXPECT_EQ(cloud.startMs, c.startMs) << c.word;
        EXPECT_EQ(cloud.durationMs, c.durationMs) << c.word;
    }
}

// The guide camera through a cloud: the stars dim by the cloud's share of
// the exposure, the background stays.
class CloudedCameraTest : public ::testing::Test {
protected:
    CloudedCameraTest() : camera(clock, Config()) {}

    static SimConfig Config() {
        SimConfig config = SimConfig::Still();
        config.noise = false;
        return config;
    }

    // The light above the background in a 9 x 9 box around the brightest
    // star that stays below the guide camera's ceiling, in a frame of `ms`.
    double StarLight(std::int64_t ms) {
        camera.guider().Clear(CLEAR_FULL, clock.NowMs());
        clock.Advance(ms);
        std::vector<std::uint8_t> frame(GUIDER_FRAME_BYTES);
        camera.guider().Read(FULL_FRAME_WINDOW, clock.NowMs(), camera.scene(), frame.data());
        for (const Star& s : camera.StarsOnGuider(clock.NowMs())) {
            if (s.x < 20 || s.x > 480 || s.y < 20 || s.y > 270 || s.flux > 40000) continue;
            const int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
            const int background = frame[(y + 12) * 500 + x];
            double sum = 0;
            for (int v = y - 4; v <= y + 4; ++v)
                for (int u = x - 4; u <= x + 4; ++u) sum += frame[v * 500 + u] - background;
            backgroundSeen = background;
            return sum;
        }
        ADD_FAILURE() << "no star to measure";
        return 0;
    }

    VirtualClock clock;
    CameraDevice camera;
    int backgroundSeen = 0;
};

TEST_F(CloudedCameraTest, AStarDimsByTheCloudsShareOfTheExposureAndTheBackgroundStays) {
    const double clear = StarLight(4000);
    const int clearBackground = backgroundSeen;
    ASSERT_GT(clear, 200);

    camera.clouds().Add({clock.NowMs(), 4000, 0.0});
    EXPECT_LT(StarLight(4000), clear * 0.02);  // nothing but rounding
    EXPECT_EQ(backgroundSeen, clearBackground);

    // Half the exposure behind a cloud letting a fifth through: 0.6 of the light.
    camera.clouds().Add({clock.NowMs() + 2000, 2000, 0.2});
    EXPECT_NEAR(StarLight(4000) / clear, 0.6, 0.08);

    EXPECT_NEAR(StarLight(4000) / clear, 1.0, 0.05);  // it has passed
}

}  // namespace
}  // namespace orvex::sim
