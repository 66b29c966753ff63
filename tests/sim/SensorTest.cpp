// The main sensor: two fields integrating and read apart, clears, bias,
// dark current, hot pixels and 16-bit values; star images where the sky
// puts them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Clock.h"
#include "sim/CameraDevice.h"

namespace orvex::sim {
namespace {

// Noise off and no hot pixels, so every pixel value can be predicted exactly.
class SensorTest : public ::testing::Test {
protected:
    SensorTest() : camera(clock, QuietConfig()) {}

    static SimConfig QuietConfig() {
        SimConfig config = SimConfig::Still();
        config.noise = false;
        config.sensor.hotPixelCount = 0;
        return config;
    }

    // Reads `window` with `flags` now; returns its pixels row by row.
    std::vector<std::uint16_t> Read(std::uint8_t flags, ReadWindow window = FULL_FRAME_WINDOW) {
        // Two bytes a pixel, low byte first, row by row over the window.
        std::vector<std::uint8_t> bytes(std::size_t{window.width} * window.height * 2);
        camera.sensor().Read(flags, window, clock.NowMs(), camera.scene(), bytes.data());
        std::vector<std::uint16_t> pixels(bytes.size() / 2);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return pixels;
    }

    // Indexes a full 500-column frame; on a smaller window it would read the wrong pixel.
    static double Pixel(const std::vector<std::uint16_t>& frame, int x, int y) { return frame[y * 500 + x]; }

    // Sum of a star's light (above `background`) in a box around (x, y).
    static double StarLight(const std::vector<std::uint16_t>& frame, const Star& s, double background) {
        double sum = 0;
        int cx = static_cast<int>(std::lround(s.x)), cy = static_cast<int>(std::lround(s.y));
        for (int y = cy - 6; y <= cy + 6; ++y)
            for (int x = cx - 6; x <= cx + 6; ++x) sum += Pixel(frame, x, y) - background;
        return sum;
    }

    // A bright star well inside the frame.
    Star BrightStar() {
        // Takes the first star in the list that lies inside the margin, whatever its brightness;
        // with none, the test fails and gets a default Star.
        for (const Star& s : camera.StarsOnMainCamera(clock.NowMs()))
            if (s.x > 20 && s.x < 480 && s.y > 20 && s.y < 270) return s;
        ADD_FAILURE() << "no star";
        return {};
    }

    VirtualClock clock;
    CameraDevice camera;
};

TEST_F(SensorTest, EmptyExposureIsTheBias) {
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    auto frame = Read(READ_FIELDS_BOTH);
    // No time has passed since the clear, so only the bias of 1000 is left.
    for (std::uint16_t v : frame) ASSERT_EQ(v, 1000);
}

TEST_F(SensorTest, BackgroundGrowsWithExposureTime) {
    const SensorConfig& s = camera.config().sensor;
    for (int seconds : {1, 10}) {
        camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
        clock.Advance(seconds * 1000);
        auto frame = Read(READ_FIELDS_BOTH);
        EXPECT_NEAR(Pixel(frame, 3, 3), s.biasAdu + (s.skyAduPerSec + s.darkAduPerSec) * seconds, 1.0);
    }
}

TEST_F(SensorTest, StarLightAndCentreMatchTheSky) {
    Star star = BrightStar();
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    clock.Advance(1000);
    auto frame = Read(READ_FIELDS_BOTH);
    // 22 ADU is the sky and dark of this config for one second, the same figure the partial-clear
    // test multiplies by 5.
    double background = 1000 + 22;
    EXPECT_NEAR(StarLight(frame, star, background), star.flux, star.flux * 0.01 + 200);

    double sum = 0, sx = 0, sy = 0;
    int cx = static_cast<int>(std::lround(star.x)), cy = static_cast<int>(std::lround(star.y));
    for (int y = cy - 6; y <= cy + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x) {
            double v = Pixel(frame, x, y) - background;
            sum += v, sx += v * x, sy += v * y;
        }
    EXPECT_NEAR(sx / sum, star.x, 0.05);
    EXPECT_NEAR(sy / sum, star.y, 0.05);
}

// Field 2 is read after 1 s and field 1 after 2 s, so the light doubles. Field 2 then integrates
// anew from its read, and at 3 s it has 2 s like field 1; its background is 1000 + 2 × 22 = 1044.
TEST_F(SensorTest, ReadingOneFieldLeavesTheOtherIntegrating) {
    Star star = BrightStar();
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    clock.Advance(1000);
    auto field2 = Read(READ_FIELD_2);  // one second of field 2
    clock.Advance(1000);
    auto field1 = Read(READ_FIELD_1);  // two seconds of field 1
    double light2 = StarLight(field2, star, 1022);
    double light1 = StarLight(field1, star, 1044);
    EXPECT_NEAR(light1 / light2, 2.0, 0.05);
    // The field read again starts afresh: field 2 has one second more now.
    clock.Advance(1000);
    EXPECT_NEAR(StarLight(Read(READ_FIELD_2), star, 1044), light1, light1 * 0.02 + 200);
}

// A one-field read fills each pair of rows with the same values, so rows y and y+1 match down the
// star's column.
TEST_F(SensorTest, OneFieldFrameRepeatsEachReadRowNextToIt) {
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    clock.Advance(1000);
    Star star = BrightStar();
    auto field1 = Read(READ_FIELD_1);
    int cx = static_cast<int>(std::lround(star.x));
    for (int y = 0; y < 290; y += 2) ASSERT_EQ(Pixel(field1, cx, y + 1), Pixel(field1, cx, y)) << y;
    auto field2 = Read(READ_FIELD_2);
    for (int y = 0; y < 290; y += 2) ASSERT_EQ(Pixel(field2, cx, y), Pixel(field2, cx, y + 1)) << y;
}

// The partial clear at 5 s keeps the 5 s of sky and dark, 1000 + 110; the full clear at 10 s
// restarts from the bias.
TEST_F(SensorTest, PartialClearKeepsTheExposureAndFullClearEndsIt) {
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    clock.Advance(5000);
    camera.sensor().Clear(CLEAR_PARTIAL, clock.NowMs());
    EXPECT_NEAR(Pixel(Read(READ_FIELDS_BOTH), 3, 3), 1000 + 22 * 5, 1.0);
    clock.Advance(5000);
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    EXPECT_EQ(Pixel(Read(READ_FIELDS_BOTH), 3, 3), 1000);
}

TEST_F(SensorTest, LongExposuresSaturateAt65535) {
    Star star = BrightStar();
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    // 600 s is long enough that a bright star's peak passes the 16-bit limit and is held at 65535.
    clock.Advance(600000);
    auto frame = Read(READ_FIELDS_BOTH);
    EXPECT_EQ(Pixel(frame, static_cast<int>(std::lround(star.x)), static_cast<int>(std::lround(star.y))), 65535);
}

TEST_F(SensorTest, WindowOutsideTheSensorReadsZero) {
    camera.sensor().Clear(CLEAR_FULL, clock.NowMs());
    // Asked at (450, 250), the window shows the sensor from (454, 244).
    auto window = Read(READ_FIELDS_BOTH, ReadWindow{450, 250, 128, 128, 1, 1});
    // Columns 454–499 are 46 on the sensor, so index 46 is column 500 and reads 0; rows 244–289
    // likewise make row 46 of the window row 290.
    EXPECT_EQ(window[0], 1000);                     // (454, 244)
    EXPECT_EQ(window[45], 1000);                    // (499, 244)
    EXPECT_EQ(window[46], 0);                       // (500, 244)
    EXPECT_EQ(window[46 * 128], 0);                 // (454, 290)
    EXPECT_EQ(window[45 * 128 + 45], 1000);         // (499, 289)
}

TEST(SensorWindowTest, IsPlacedAsTheCameraPlacesIt) {
    struct Case {
        ReadWindow asked;
        std::uint16_t x, y;  // the sensor pixel the window starts at
    };
    // x is rounded down to a multiple of 3 and moved 4 right (181 → 180 → 184); y moves 6 up, held
    // at 0 (3 → −3 → 0). The full frame is left as asked, and the size is never changed.
    const Case cases[] = {
        {{180, 65, 128, 128, 1, 1}, 184, 59},   // columns in threes, four and six clocked out first
        {{181, 65, 128, 128, 1, 1}, 184, 59},
        {{183, 70, 128, 128, 1, 1}, 187, 64},
        {{0, 3, 128, 128, 1, 1}, 4, 0},         // not above row 0
        {{378, 162, 128, 128, 1, 1}, 382, 156},
        {FULL_FRAME_WINDOW, 0, 0},              // the whole frame as it is
    };
    for (const Case& c : cases) {
        const ReadWindow shown = Sensor::SensorWindow(c.asked);
        EXPECT_EQ(shown.x, c.x) << c.asked.x << " " << c.asked.y;
        EXPECT_EQ(shown.y, c.y) << c.asked.x << " " << c.asked.y;
        EXPECT_EQ(shown.width, c.asked.width);
        EXPECT_EQ(shown.height, c.asked.height);
    }
}

// A camera of its own, since the fixture removes hot pixels; the still settings make six. After 2
// s the pixel must exceed the bias plus 99% of 2 s of its own rate; sky and dark add to it as
// well.
TEST(SensorHotPixelTest, HotPixelsStandOutMoreTheLongerTheExposure) {
    VirtualClock clock;
    SimConfig config = SimConfig::Still();
    config.noise = false;
    CameraDevice camera(clock, config);
    ASSERT_EQ(camera.sensor().hotPixels().size(), 6u);
    const HotPixel& hot = camera.sensor().hotPixels()[0];
    std::vector<std::uint8_t> bytes(2 * SENSOR_COLUMNS * SENSOR_ROWS);
    camera.sensor().Clear(CLEAR_FULL, 0);
    clock.Advance(2000);
    camera.sensor().Read(READ_FIELDS_BOTH, FULL_FRAME_WINDOW, clock.NowMs(), camera.scene(), bytes.data());
    const std::size_t at = 2 * (static_cast<std::size_t>(hot.y) * SENSOR_COLUMNS + hot.x);
    double value = bytes[at] | bytes[at + 1] << 8;
    EXPECT_GT(value, 1000 + 2 * hot.aduPerSec * 0.99);
}

}  // namespace
}  // namespace orvex::sim
