/*
 * Drives ApplyDisplayStretch, FindDisplayMin and AdjustFocusExposureAfterDisplay over
 * images.displayImage and the display and exposure state. The stretch builds displayStretchTable
 * from displayStretchPower, or from focusStretchPower when focusFrameDisplay is set. It then maps
 * each treated byte v to table[v − displayMin], or to table[0] at or below the minimum, and leaves
 * 253..255 as they are. How many bytes it treats, and how far FindDisplayMin scans, depends on the
 * frame flags and the vyra7 argument. The exposure cases run the stretch before the adjustment.
 */
#include <gtest/gtest.h>

#include "camera/ExposureSettings.h"
#include "imaging/Redisplay.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using DisplayStretchTest = testing::ProgramFixture;

std::uint8_t* View() { return images.displayImage.data(); }

TEST_F(DisplayStretchTest, TableFollowsThePowerCurve) {
    struct Case {
        double power;
        int index;
        int entry;
    };
    // These entries fit power × i / (1 + (power − 1) × i / 255) cut to a whole number. For
    // example, power 2 at index 10 gives 20 / 1.0392 = 19.2, which becomes 19.
    const Case cases[] = {
        {2, 0, 0}, {2, 1, 1}, {2, 10, 19}, {2, 128, 170}, {2, 254, 254},
        {25, 1, 22}, {25, 10, 128}, {50, 254, 254},
    };
    for (const Case& c : cases) {
        display.displayStretchPower = c.power;
        ApplyDisplayStretch(View(), false);
        EXPECT_EQ(display.displayStretchTable[c.index], c.entry) << "power " << c.power << " index " << c.index;
    }
}

TEST_F(DisplayStretchTest, FocusFrameUsesTheFocusStretchPower) {
    display.displayStretchPower = 2;
    display.focusStretchPower = 14;
    display.focusFrameDisplay = 1;
    ApplyDisplayStretch(View(), false);
    EXPECT_EQ(display.displayStretchTable[1], 13);  // 14 / (1 + 13/255)
}

TEST_F(DisplayStretchTest, BytesShiftByDisplayMinAndTheTopThreePassThrough) {
    display.displayStretchPower = 2;
    display.displayMin = 50;
    struct Case {
        std::uint8_t before;
        std::uint8_t after;
    };
    const Case cases[] = {
        {0, 0}, {49, 0}, {50, 0},        // at or below displayMin: table[0]
        {51, 1}, {60, 19}, {178, 170},   // table[v - 50]
        {252, 225},                      // table[202]
        {253, 253}, {254, 254}, {255, 255},
    };
    for (size_t i = 0; i < std::size(cases); ++i) images.displayImage[1000 + i] = cases[i].before;
    ApplyDisplayStretch(View(), false);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(images.displayImage[1000 + i], cases[i].after) << "byte " << int(cases[i].before);
}

// Fills the view with 10, which becomes table[10] = 19 when treated, so the first byte still at 10
// marks where the treated range ends.
TEST_F(DisplayStretchTest, TreatsTheBytesOfTheShownPictureOnly) {
    struct Case {
        const char* name;
        int focus, guide, useFocus;
        bool vyra7;
        int lastTreated;
    };
    const Case cases[] = {
        {"normal", 0, 0, 0, false, IMAGE_WORDS - 1},
        {"vyra7", 0, 0, 0, true, DISPLAY_BUFFER_BYTES - 1},
        {"focus frame", 1, 0, 0, true, SMALL_FRAME_BYTES - 1},
        {"guide frame", 0, 1, 0, false, SMALL_FRAME_BYTES - 1},
        {"focus bitmap", 0, 0, 1, false, SMALL_FRAME_BYTES - 1},
    };
    for (const Case& c : cases) {
        ResetDisplayState();
        display.displayStretchPower = 2;
        display.displayMin = 0;
        display.focusStretchPower = 2;
        display.focusFrameDisplay = c.focus;
        display.guideFrameDisplay = c.guide;
        display.useFocusBitmap = c.useFocus;
        images.displayImage.fill(10);
        ApplyDisplayStretch(View(), c.vyra7);
        EXPECT_EQ(images.displayImage[c.lastTreated], 19) << c.name;
        // The vyra7 case ends at the last buffer byte, so there is no next byte to check.
        if (c.lastTreated + 1 < DISPLAY_BUFFER_BYTES) {
            EXPECT_EQ(images.displayImage[c.lastTreated + 1], 10) << c.name;
        }
    }
}

TEST_F(DisplayStretchTest, DisplayMinIsTheSmallestNonZeroByteScanned) {
    struct Case {
        const char* name;
        bool focus, vyra7;
        int at;  // where the small value 3 is put
        int found;
    };
    const Case cases[] = {
        {"normal, inside the scan", false, false, 145079, 3},
        {"normal, past byte 145080", false, false, 145080, 200},
        {"vyra7, last byte", false, true, DISPLAY_BUFFER_BYTES - 1, 3},
        {"focus, last byte", true, false, SMALL_FRAME_BYTES - 1, 3},
        {"focus, past the frame", true, false, SMALL_FRAME_BYTES, 200},
    };
    for (const Case& c : cases) {
        images.displayImage.fill(0);
        // Byte 5 holds 200, which is the answer whenever the 3 falls outside the range scanned.
        images.displayImage[5] = 200;
        images.displayImage[c.at] = 3;
        FindDisplayMin(View(), c.focus, c.vyra7);
        EXPECT_EQ(display.displayMin, c.found) << c.name;
    }
    images.displayImage.fill(0);
    FindDisplayMin(View(), false, false);
    // With no non-zero byte in the scanned range, displayMin becomes 255.
    EXPECT_EQ(display.displayMin, 255) << "an all-black view";
}

// After a focus frame in auto-exposure mode the next exposure follows the
// peak pixel, and the dialog's unit and value are chosen again.
TEST_F(DisplayStretchTest, FocusFrameInAutoExposureModeAdjustsTheNextExposure) {
    struct Case {
        std::int32_t peak;
        std::int32_t msBefore;
        std::int32_t msAfter;
        char unit;
        std::int32_t value;
    };
    // A peak below 32000 doubles the time, 32000 to 64000 keeps it, and above 64000 halves it,
    // rounding down. The unit and value are then chosen from the new millisecond count, for
    // example 1000 ms as 10 tenths.
    const Case cases[] = {
        {10000, 500, 1000, UNIT_TENTHS, 10},     // doubled; 1000 is not above 1000
        {10000, 501, 1002, UNIT_SECONDS, 1},
        {31999, 60000, 120000, UNIT_SECONDS, 120},
        {32000, 60001, 60001, UNIT_SECONDS, 60},  // 32000..64000 keeps the time
        {64000, 120001, 120001, UNIT_MINUTES, 2},
        {65000, 240004, 120002, UNIT_MINUTES, 2},
        {65000, 201, 100, UNIT_HUNDREDTHS, 10},   // halved toward zero
        {65000, 203, 101, UNIT_TENTHS, 1},
        {65000, 22, 11, UNIT_HUNDREDTHS, 1},
        {65000, 21, 10, UNIT_THOUSANDTHS, 10},
        {65000, 1, 0, UNIT_THOUSANDTHS, 0},
    };
    for (const Case& c : cases) {
        ResetExposureSettings();
        exposure.autoExposureMode = 1;
        exposure.focusMaxValue = c.peak;
        exposure.exposureMs = c.msBefore;
        display.focusFrameDisplay = 1;
        ApplyDisplayStretch(View(), false);
        AdjustFocusExposureAfterDisplay();
        EXPECT_EQ(exposure.exposureMs, c.msAfter) << "peak " << c.peak << " from " << c.msBefore;
        EXPECT_EQ(exposure.exposureUnit, c.unit) << "peak " << c.peak << " from " << c.msBefore;
        EXPECT_EQ(exposure.exposureValue, c.value) << "peak " << c.peak << " from " << c.msBefore;
    }
}

TEST_F(DisplayStretchTest, ExposureIsLeftAloneOutsideAutoExposedFocusFrames) {
    struct Case {
        const char* name;
        int autoMode, focus, guide;
    };
    const Case cases[] = {
        {"auto exposure off", 0, 1, 0},
        {"guide frame", 1, 0, 1},
        {"full frame", 1, 0, 0},
    };
    for (const Case& c : cases) {
        ResetExposureSettings();
        ResetDisplayState();
        exposure.autoExposureMode = c.autoMode;
        exposure.focusMaxValue = 10000;
        display.focusFrameDisplay = c.focus;
        display.guideFrameDisplay = c.guide;
        ApplyDisplayStretch(View(), false);
        AdjustFocusExposureAfterDisplay();
        // No case changes the time, so exposureMs keeps the 1000 ms that this test expects after
        // ResetExposureSettings.
        EXPECT_EQ(exposure.exposureMs, 1000) << c.name;
    }
}

}  // namespace
}  // namespace orvex
