// What the window exposures compute from the pixels they read: the focus
// mode's peak and the self-guiding window's stretch.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "camera/ExposureFixture.h"
#include "camera/FocusExposure.h"
#include "camera/MainExposure.h"
#include "camera/SelfGuideExposure.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"

namespace orvex::testing {
namespace {

// One value placed at a column and row of an otherwise zero focus window.
struct Pixel {
    int column, row;
    std::uint16_t value;
};

// FocusPeak scans the searched area (rows 12 to 125, columns 5 to 125) in order. A pixel raises
// the peak only when it and the pixel directly above it both exceed the peak so far. A lone 900
// fails because the 0 above it does not exceed the starting peak of 0.
TEST(FocusPeakTest, APixelCountsOnlyWhenThePixelAboveItAlsoExceedsThePeakSoFar) {
    struct Case {
        std::string name;
        std::vector<Pixel> pixels;  // on a window of zeros
        std::int32_t peak;
    };
    const Case cases[] = {
        {"lone bright pixel", {{60, 60, 900}}, 0},
        {"bright pixel under an equal one", {{60, 59, 900}, {60, 60, 900}}, 900},
        {"the pixel above only has to exceed the peak so far", {{60, 59, 500}, {60, 60, 900}}, 900},
        // 600 becomes the peak; 700 later does not, as 550 above it is below 600.
        {"later pixel whose upper neighbour is below the peak", {{10, 19, 500}, {10, 20, 600}, {30, 39, 550}, {30, 40, 700}}, 600},
        {"row 12 is searched, with row 11 above it", {{50, 11, 800}, {50, 12, 800}}, 800},
        {"row 11 is not searched", {{50, 10, 800}, {50, 11, 800}}, 0},
        {"row 125 is the last searched", {{50, 124, 800}, {50, 125, 800}}, 800},
        {"row 126 is not searched", {{50, 125, 800}, {50, 126, 800}}, 0},
        {"column 5 is searched", {{5, 40, 700}, {5, 41, 700}}, 700},
        {"column 4 is not", {{4, 40, 700}, {4, 41, 700}}, 0},
        {"column 125 is searched", {{125, 40, 700}, {125, 41, 700}}, 700},
        {"column 126 is not", {{126, 40, 700}, {126, 41, 700}}, 0},
        {"full scale", {{64, 63, 65535}, {64, 64, 65535}}, 65535},
    };
    // Static storage, refilled with zeros for each case so that no case sees another's pixels.
    static std::array<std::uint16_t, FOCUS_WINDOW_WORDS> window;
    for (const Case& c : cases) {
        window.fill(0);
        // The window is stored row by row, FOCUS_WINDOW_SIZE words to a row.
        for (const Pixel& p : c.pixels) window[p.row * FOCUS_WINDOW_SIZE + p.column] = p.value;
        EXPECT_EQ(FocusPeak(window.data()), c.peak) << c.name;
    }
}

// Gives the exposure tests the fixture's exposure, display, readout and image state.
class WindowProcessingTest : public ExposureFixture {};

// focusMaxValue starts at -1 so the test can see the exposure overwrite it with the peak.
TEST_F(WindowProcessingTest, FocusExposureSetsFocusMaxValueFromTheWindowRead) {
    exposure.exposureUnit = 't';
    exposure.exposureValue = 5;
    exposure.focusMaxValue = -1;
    const std::int32_t peak = FocusExposure(images.mainImage);
    EXPECT_EQ(peak, FocusPeak(images.mainImage.data()));
    EXPECT_EQ(exposure.focusMaxValue, peak);
    EXPECT_GT(peak, 900);  // at least the sky background of the window
}

// Without display stretching, each pixel is multiplied by 2 to the power (16 - power) and capped
// at 65535. Power 14 gives 4: 16383 becomes 65532, while 16384 would give 65536 and is capped to
// 65535. Power 12 gives 16, 13 gives 8, 15 gives 2 and 16 gives 1.
TEST_F(WindowProcessingTest, StretchFactorsFollowTheFocusStretchPower) {
    struct Case {
        std::int32_t power;
        std::int32_t displayStretch;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> pixels;  // before, after
    };
    const Case cases[] = {
        {14, 0, {{16383, 65532}, {16384, 65535}, {100, 400}, {0, 0}}},
        {12, 0, {{100, 1600}, {4095, 65520}, {4096, 65535}}},
        {13, 0, {{100, 800}, {8192, 65535}}},
        {15, 0, {{100, 200}, {32767, 65534}, {32768, 65535}}},
        {16, 0, {{100, 100}, {65535, 65535}}},
        {14, 1, {{100, 100}, {16384, 16384}}},  // the display stretches it instead
        {11, 0, {{100, 100}}},                  // powers without a factor leave it
        {30, 0, {{100, 100}}},
    };
    // One extra word, filled with 7, catches any write past the window's last word.
    static std::array<std::uint16_t, FOCUS_WINDOW_WORDS + 1> window;
    for (const Case& c : cases) {
        display.focusStretchPower = c.power;
        display.displayStretch = c.displayStretch;
        window.fill(7);
        // Test pixels are put in the last words, counting back, so the final word of the window is
        // the one checked.
        for (std::size_t i = 0; i < c.pixels.size(); ++i) window[FOCUS_WINDOW_WORDS - 1 - i] = c.pixels[i].first;
        StretchGuidingWindow(window.data());
        for (std::size_t i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(window[FOCUS_WINDOW_WORDS - 1 - i], c.pixels[i].second)
                << "power " << c.power << ", stretch " << c.displayStretch << ", pixel " << c.pixels[i].first;
        EXPECT_EQ(window[FOCUS_WINDOW_WORDS], 7) << "the word after the window";
    }
}

// With power 14, each window word must equal four times the simulator's reply pixel, capped at
// 65535.
TEST_F(WindowProcessingTest, SelfGuideWindowIsTheReadWindowStretched) {
    display.focusStretchPower = 14;
    readout.selfGuideMs = 300;
    EXPECT_EQ(SelfGuideExposure(images.mainImage), LinkResult::Ok);
    for (int i = 0; i < FOCUS_WINDOW_WORDS; ++i)
        ASSERT_EQ(images.mainImage[i], std::min(65535, 4 * ReplyPixel(std::size_t(i)))) << "window word " << i;
}

}  // namespace
}  // namespace orvex::testing
