// What each filter makes of small, hand-checked images: uniform frames, a
// single bright or noisy pixel, and the high-pass sharpener's edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/Commands.h"
#include "imaging/ProcessingHistory.h"
#include "processing/ConvolveImage.h"
#include "processing/FilterCommands.h"
#include "processing/FilterFixture.h"
#include "processing/FilterKernels.h"

namespace orvex::testing {
namespace {

struct FilterCase {
    const char* name;
    std::function<void()> run;
    int radius;
    int lastColumnMargin;  // the rightmost computed column is 511 - margin
    bool saturatesAbove65280;
};

const FilterCase FILTERS[] = {
    {"unsharp r3 k1", [] { ApplyUnsharpMask(3, 1); }, 3, 4, true},
    {"unsharp r1 k7", [] { ApplyUnsharpMask(1, 7); }, 1, 2, true},
    {"median r1", [] { ApplyMedianFilter(1, 6); }, 1, 1, false},
    {"median r3", [] { ApplyMedianFilter(3, 1); }, 3, 3, false},
    {"low pass", [] { ConvolveImage(1, KERNEL_LOW_PASS, 16); }, 1, 1, true},
    {"gaussian", [] { ConvolveImage(2, KERNEL_GAUSSIAN, 80); }, 2, 2, true},
    {"high pass low", [] { ConvolveImage(1, KERNEL_HIGH_PASS_LOW, 1); }, 1, 1, true},
    {"high pass high", [] { ConvolveImage(2, KERNEL_HIGH_PASS_HIGH, 1); }, 2, 2, true},
    {"smoother sharper", [] { ConvolveImage(2, KERNEL_SMOOTHER_SHARPER, 1); }, 2, 2, true},
    {"bas relief", [] { ConvolveImage(2, KERNEL_BAS_RELIEF, 1); }, 2, 2, true},
};

class FilterResultsTest : public FilterFixture {};

TEST_F(FilterResultsTest, UniformImageAtOrBelow65280IsUnchanged) {
    for (const FilterCase& filter : FILTERS) {
        for (std::uint16_t value : {std::uint16_t{0}, std::uint16_t{1000}, std::uint16_t{65280}}) {
            SCOPED_TRACE(std::string(filter.name) + " value " + std::to_string(value));
            FillMain(value);
            filter.run();
            EXPECT_EQ(std::count(images.mainImage.begin(), images.mainImage.begin() + IMAGE_WORDS, value),
                      IMAGE_WORDS);
        }
    }
}

// Every kernel's weights add up to its divisor and the unsharp mean equals
// the pixel, so a uniform 65300 comes out as 65300 before the clamp, which
// then lifts it to 65535 wherever the filter computes. The median leaves it.
TEST_F(FilterResultsTest, Uniform65300SaturatesOnlyInTheComputedArea) {
    for (const FilterCase& filter : FILTERS) {
        SCOPED_TRACE(filter.name);
        FillMain(65300);
        filter.run();
        const int r = filter.radius;
        for (int y = 0; y < IMAGE_ROWS; ++y) {
            for (int x = 0; x < IMAGE_STRIDE; ++x) {
                const bool computed = y >= r && y <= 289 - r && x >= r && x <= 511 - filter.lastColumnMargin;
                const std::uint16_t expected = computed && filter.saturatesAbove65280 ? 65535 : 65300;
                ASSERT_EQ(Pixel(x, y), expected) << "x " << x << " y " << y;
            }
        }
    }
}

TEST_F(FilterResultsTest, UnsharpSingleBrightPixelClampsAndDarkensItsNeighbours) {
    FillMain(1000);
    Pixel(100, 100) = 60000;
    ApplyUnsharpMask(1, 1);
    EXPECT_EQ(Pixel(100, 100), 65535);  // 60000 + (60000 - 7555) = 112445
    EXPECT_EQ(Pixel(101, 100), 0);      // 1000 + (1000 - 7555) < 0
    EXPECT_EQ(Pixel(99, 99), 0);
    EXPECT_EQ(Pixel(102, 100), 1000);   // the bright pixel is outside its box
}

TEST_F(FilterResultsTest, UnsharpPowerMultipliesTheDifferenceFromTheMean) {
    // Box sum 9900 around (50, 50): mean 1100 for it and its neighbours.
    struct Case {
        int power;
        std::uint16_t centre;
        std::uint16_t neighbour;
    };
    for (const Case& c : {Case{1, 2700, 900}, Case{3, 4300, 700}, Case{7, 7500, 300}}) {
        SCOPED_TRACE(c.power);
        FillMain(1000);
        Pixel(50, 50) = 1900;
        ApplyUnsharpMask(1, c.power);
        EXPECT_EQ(Pixel(50, 50), c.centre);
        EXPECT_EQ(Pixel(51, 51), c.neighbour);
    }
}

TEST_F(FilterResultsTest, MedianReplacesANoisePixelOnlyBelowFullPower) {
    struct Case {
        int radius;
        int tenths;
        std::uint16_t expected;
    };
    // Threshold trunc(4000 * p) against the deviation 4000.
    for (const Case& c : {Case{1, 6, 1000}, Case{1, 10, 5000}, Case{1, 9, 1000}, Case{3, 6, 1000}, Case{2, 10, 5000}}) {
        SCOPED_TRACE(std::to_string(c.radius) + " " + std::to_string(c.tenths));
        FillMain(1000);
        Pixel(200, 150) = 5000;
        ApplyMedianFilter(c.radius, c.tenths);
        EXPECT_EQ(Pixel(200, 150), c.expected);
        EXPECT_EQ(Pixel(201, 150), 1000);
    }
}

// The window minimum starts at 65000: a window of values all above it has
// minimum 65000, so the threshold is (max - 65000) * p.
TEST_F(FilterResultsTest, MedianMinimumStartsAt65000) {
    FillMain(65100);
    Pixel(10, 10) = 65500;  // max 65500, min 65000: threshold trunc(500 * 0.6) = 300 < 400
    ApplyMedianFilter(1, 6);
    EXPECT_EQ(Pixel(10, 10), 65100);

    FillMain(65100);
    Pixel(10, 10) = 65500;  // threshold trunc(500 * 0.9) = 450 >= 400: kept
    ApplyMedianFilter(1, 9);
    EXPECT_EQ(Pixel(10, 10), 65500);
}

// p and the product (max - min) * p are 32-bit floats: 10 * 0.7f rounds to
// 7.0f although 0.7f lies just below 0.7 (in double precision the product
// would truncate to 6). The deviation from the median 1000 then decides.
TEST_F(FilterResultsTest, MedianThresholdIsAFloatProduct) {
    struct Case {
        int tenths;
        std::uint16_t centre;
        std::uint16_t expected;
    };
    for (const Case& c : {Case{3, 1003, 1003}, Case{3, 1004, 1000}, Case{7, 1007, 1007}, Case{7, 1008, 1000}}) {
        SCOPED_TRACE(std::to_string(c.tenths) + " " + std::to_string(c.centre));
        FillMain(1000);
        Pixel(31, 31) = 1010;  // max 1010, min 1000 in the centre's window
        Pixel(30, 30) = c.centre;
        ApplyMedianFilter(1, c.tenths);
        EXPECT_EQ(Pixel(30, 30), c.expected);
    }
}

TEST_F(FilterResultsTest, HighPassLowPowerOnAPixelWithFourEdgeNeighbours) {
    struct Case {
        std::uint16_t neighbours;
        std::uint16_t expected;
    };
    for (const Case& c : {Case{120, 20}, Case{130, 0}}) {
        SCOPED_TRACE(c.neighbours);
        FillMain(0);
        Pixel(40, 40) = 100;
        Pixel(39, 40) = Pixel(41, 40) = Pixel(40, 39) = Pixel(40, 41) = c.neighbours;
        ConvolveImage(1, KERNEL_HIGH_PASS_LOW, 1);
        EXPECT_EQ(Pixel(40, 40), c.expected);
    }
}

// The kernel is applied as written: its top row multiplies the row above.
// The bas relief kernel is not symmetric, so a mirrored kernel would differ.
TEST_F(FilterResultsTest, BasReliefIsNotMirrored) {
    FillMain(0);
    Pixel(60, 58) = 1000;  // two rows above (60, 60): weight -1 at the top centre
    Pixel(60, 62) = 3000;  // two rows below: weight +1 at the bottom centre
    ConvolveImage(2, KERNEL_BAS_RELIEF, 1);
    EXPECT_EQ(Pixel(60, 60), 2000);
}

TEST_F(FilterResultsTest, CommandsRecordTheirHistoryAndProgress) {
    ClearCommandHandlers();
    RegisterFilterCommands();
    struct Case {
        int id;
        const char* history;
    };
    const Case cases[] = {
        {CM_HIGH_PASS_LOW_POWER, "High Pass Low Power Filter"}, {CM_HIGH_PASS_HIGH_POWER, "High Pass High Power Filter"},
        {CM_SMOOTHER_SHARPER, "Smoother/Sharper Filter"},       {CM_GAUSSIAN_SMOOTHER, "Gaussian Filter"},
        {CM_WEIGHTED_MEAN_SMOOTHER, "Lowpass Smoother Filter"}, {CM_BAS_RELIEF, "Bas Relief Filter"},
        {CM_GRADIENT_FILTER, "Gradient Filter"},
    };
    int line = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        ui.events.clear();
        ASSERT_TRUE(DispatchCommand(c.id));
        EXPECT_STREQ(processingHistory[line++].data(), c.history);
        EXPECT_EQ(ui.cursor, CursorShape::Arrow);
        if (c.id != CM_GRADIENT_FILTER) {
            EXPECT_EQ(ui.progressCaption, "FILTER PROGRESS");
            EXPECT_FALSE(ui.progressOpen);
        }
    }
    ClearCommandHandlers();
}

// The dialog commands start from the default parameters; Cancel changes
// nothing at all, OK repaints and then filters with what the dialog set.
TEST_F(FilterResultsTest, DialogCommandsCancelOrRunWithTheDialogsValues) {
    FillMain(1000);
    Pixel(100, 100) = 5000;
    images.undoImage[0] = 77;
    filterParameters.unsharpRadius = 5;
    CmdUnsharpMask([] {
        EXPECT_EQ(filterParameters.unsharpRadius, 3);
        EXPECT_EQ(filterParameters.unsharpPower, 1);
        return false;
    });
    CmdMedianFilter([] { return false; });
    EXPECT_EQ(Pixel(100, 100), 5000);
    EXPECT_EQ(images.undoImage[0], 77);
    EXPECT_EQ(processingHistory[0][0], '\0');
    EXPECT_EQ(ui.repaints, 0);

    CmdMedianFilter([] {
        EXPECT_EQ(filterParameters.medianRadius, 1);
        EXPECT_EQ(filterParameters.medianPowerTenths, 6);
        filterParameters.medianRadius = 2;
        filterParameters.medianPowerTenths = 10;
        return true;
    });
    EXPECT_EQ(Pixel(100, 100), 5000);  // p = 1.0 keeps everything
    EXPECT_STREQ(processingHistory[0].data(), "Median Filter : rad 2 ,power 1.0");
    EXPECT_EQ(ui.progressCaption, "MEDIAN FILTER PROGRESS");
    CmdUnsharpMask([] {
        filterParameters.unsharpRadius = 7;
        filterParameters.unsharpPower = 4;
        return true;
    });
    EXPECT_STREQ(processingHistory[1].data(), "Unsharp Mask : rad 7 ,power 4");
    EXPECT_EQ(ui.progressCaption, "UNSHARP MASK PROGRESS");
    EXPECT_GE(ui.repaints, 2);
    EXPECT_EQ(MedianHistoryText(1, 6), "Median Filter : rad 1 ,power 0.6");
}

TEST_F(FilterResultsTest, ConvolutionProgressStartsAtTheFirstComputedRow) {
    ConvolveImage(2, KERNEL_GAUSSIAN, 80);
    const auto first = std::find(ui.events.begin(), ui.events.end(), "progress 2");
    ASSERT_NE(first, ui.events.end());
    EXPECT_EQ(*(first + 1), "progress 3");
    EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "progress 287"), 1);
    EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "progress 288"), 0);
}

}  // namespace
}  // namespace orvex::testing
