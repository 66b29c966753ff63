// The guide camera's exposure: flush, wait, read, and the calibration steps
// (byte to word, dark subtraction, hot-pixel filter, gain), on the
// simulated guide camera and on frames built by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "camera/ExposureFixture.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "imaging/ImageStore.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class GuiderExposureTest : public ExposureFixture {};

// The unit scales the value to milliseconds: 'h' by 10, 't' by 100, and 's', 'q' and 'm' by 1000;
// each exposure sends read, clear, clear, read in that order.
TEST_F(GuiderExposureTest, FlushesClearsTwiceWaitsAndReadsTheGuideCamera) {
    struct Case {
        char unit;
        std::int16_t value;
        std::int32_t ms;
    };
    const Case cases[] = {{'h', 5, 50}, {'t', 5, 500}, {'s', 2, 2000}, {'q', 2, 2000}, {'m', 1, 1000}};
    // The read request sent first, to flush, and again last, to fetch the frame; it is compared
    // byte for byte.
    const Bytes read{0x40, 0x03, 0x03, 0, 0x01, 0, 10, 0, 0, 0, 0, 0, 0xF4, 0x01, 0x22, 0x01, 1, 1};
    const Bytes clear{0x40, 0x01, 0x00, 0, 0x01, 0, 0, 0};
    for (const Case& c : cases) {
        camera->record().Clear();
        guideCamera.guiderExposureUnit = c.unit;
        guideCamera.guiderExposureValue = c.value;
        // The second clear is stamped at this time and the final read exactly ms later, so the
        // flush and clears take no clock time and the wait is the whole exposure.
        const std::int64_t start = clock.NowMs();
        EXPECT_EQ(GuiderExposure(), LinkResult::Ok);

        EXPECT_EQ(guideCamera.guiderExposureMs, c.ms) << c.unit;
        ASSERT_EQ(Requests().size(), 4u) << c.unit;
        EXPECT_EQ(Requests()[0].bytes, read) << c.unit;
        EXPECT_EQ(Requests()[1].bytes, clear) << c.unit;
        EXPECT_EQ(Requests()[2].bytes, clear) << c.unit;
        EXPECT_EQ(Requests()[3].bytes, read) << c.unit;
        EXPECT_EQ(Requests()[2].timeMs, start) << c.unit;
        EXPECT_EQ(Requests()[3].timeMs, start + c.ms) << c.unit;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// Each reply byte is shifted into the high byte of its word, so 0x05 becomes 0x0500 and the low
// byte is always zero.
TEST_F(GuiderExposureTest, EachReplyByteBecomesTheHighByteOfItsWord) {
    guideCamera.guiderExposureUnit = 't';
    guideCamera.guiderExposureValue = 5;
    EXPECT_EQ(GuiderExposure(), LinkResult::Ok);
    // The bytes the camera produced for this exposure, as one byte per guider word.
    const Bytes sky = ReplayLastReplyOnTwin();
    ASSERT_EQ(sky.size(), GUIDER_FRAME_BYTES);
    for (int i = 0; i < GUIDER_WORDS; ++i) ASSERT_EQ(images.guiderFrameA[i], sky[i] << 8) << "word " << i;
    // The sky background of the guide camera: the high byte of bias 1500
    // plus half a second of sky and dark current.
    std::vector<std::uint16_t> words(images.guiderFrameA.begin(), images.guiderFrameA.begin() + GUIDER_WORDS);
    // nth_element places the middle value at index GUIDER_WORDS / 2 without sorting the whole
    // frame; 5 << 8 is 1280.
    std::nth_element(words.begin(), words.begin() + GUIDER_WORDS / 2, words.end());
    EXPECT_EQ(words[GUIDER_WORDS / 2], 5 << 8);
}

TEST(GuiderConversionTest, GainAndDarkActOnTheWordsOfTheReply) {
    struct Case {
        std::string name;
        std::uint8_t replyByte;
        std::uint16_t dark;
        std::int32_t darkSubtract, darkInhibit, gainIndex;
        std::uint16_t word;
    };
    // Gain indices 8 and 7 leave words as they are, 6 doubles, 5 multiplies by 4, 4 by 8, and 3
    // has no step; products clamp at 65535. Dark subtraction stops at 0 and comes before gain,
    // e.g. 0x4000 minus 0x1000 is 0x3000, doubled to 0x6000.
    const Case cases[] = {
        {"byte 0x80", 0x80, 0, 0, 0, 8, 0x8000},
        {"doubled and clamped", 0x80, 0, 0, 0, 6, 65535},
        {"doubled", 0x40, 0, 0, 0, 6, 0x8000},
        {"gain 8", 0x10, 0, 0, 0, 4, 0x8000},
        {"gain 8 clamped", 0x20, 0, 0, 0, 4, 65535},
        {"gain 4", 0x10, 0, 0, 0, 5, 0x4000},
        {"gain 1", 0x10, 0, 0, 0, 7, 0x1000},
        {"index without a gain step", 0x10, 0, 0, 0, 3, 0x1000},
        {"dark subtracted", 0x80, 0x1000, 1, 0, 8, 0x7000},
        {"dark above the pixel gives 0", 0x10, 0x2000, 1, 0, 8, 0},
        {"dark equal to the pixel gives 0", 0x10, 0x1000, 1, 0, 8, 0},
        {"dark inhibited", 0x80, 0x1000, 1, 1, 8, 0x8000},
        {"dark not asked for", 0x80, 0x1000, 0, 0, 8, 0x8000},
        {"dark before gain", 0x40, 0x1000, 1, 0, 6, 0x6000},
    };
    for (const Case& c : cases) {
        // Resetting keeps the previous case's dark and gain settings from carrying over.
        ResetGuideCameraSettings();
        // The checks read guiderFrameA and the dark lies in guiderFrameC, so after the reset
        // guiderImage and guiderDarkFrame must point at those frames.
        std::fill_n(images.guiderFrameC.begin(), GUIDER_WORDS, c.dark);
        guideCamera.guiderDarkSubtract = c.darkSubtract;
        guideCamera.guiderDarkInhibit = c.darkInhibit;
        guideCamera.guiderGainIndex = c.gainIndex;

        // Static so that the frame-sized buffer is allocated once; it is refilled for each case.
        static Bytes reply(GUIDER_FRAME_BYTES);
        std::fill(reply.begin(), reply.end(), c.replyByte);
        LayGuiderReply(reply.data(), guideCamera.guiderImage);
        // Subtraction runs only when it is asked for and not inhibited, and always before gain.
        if (guideCamera.guiderDarkSubtract && !guideCamera.guiderDarkInhibit)
            SubtractGuiderDark(guideCamera.guiderImage, guideCamera.guiderDarkFrame);
        ApplyGuiderGain(guideCamera.guiderImage, guideCamera.guiderGainIndex);

        // Checking the first and the last word shows that each step covers the whole frame.
        EXPECT_EQ(images.guiderFrameA[0], c.word) << c.name;
        EXPECT_EQ(images.guiderFrameA[GUIDER_WORDS - 1], c.word) << c.name;
    }
}

TEST_F(GuiderExposureTest, CalibrationRunsInsideTheExposureInItsOrder) {
    // A dark frame of the sky background (as "Take Darkframe" would keep),
    // then an exposure of the same length with subtraction and gain 2.
    guideCamera.guiderExposureUnit = 't';
    guideCamera.guiderExposureValue = 5;
    EXPECT_EQ(GuiderExposure(), LinkResult::Ok);
    // The first frame copied into guiderFrameC serves as the dark for the second exposure of the
    // same length.
    std::copy_n(images.guiderFrameA.begin(), GUIDER_WORDS, images.guiderFrameC.begin());

    guideCamera.guiderDarkSubtract = 1;
    guideCamera.guiderGainIndex = 6;
    EXPECT_EQ(GuiderExposure(), LinkResult::Ok);
    const Bytes sky = ReplayLastReplyOnTwin();
    for (int i = 0; i < GUIDER_WORDS; ++i) {
        // For example, a reply byte of 6 gives 0x600; less a dark of 0x500 that is 0x100, and gain
        // index 6 doubles it to 0x200.
        const int expected = std::min(65535, 2 * std::max(0, (sky[i] << 8) - images.guiderFrameC[i]));
        ASSERT_EQ(images.guiderFrameA[i], expected) << "word " << i;
    }
}

TEST(GuiderHotPixelFilterTest, OutlyingPixelsBecomeTheMedianOfTheirNeighbourhood) {
    struct Case {
        std::string name;
        std::uint16_t background;
        std::vector<std::uint16_t> patch;  // 3 x 3 around (100, 100), row by row
        std::uint16_t centreAfter;
    };
    // The limit is trunc((max - min) * 0.6), with min capped at 65000. A hot 65535 among 100s is
    // 65435 off against a limit of 39261 and becomes the median 100; an all-65535 patch has limit
    // 321 and keeps its value.
    const Case cases[] = {
        {"hot pixel", 100, {100, 100, 100, 100, 65535, 100, 100, 100, 100}, 100},
        {"dead pixel", 1000, {1000, 1000, 1000, 1000, 0, 1000, 1000, 1000, 1000}, 1000},
        {"flat patch", 100, {500, 500, 500, 500, 500, 500, 500, 500, 500}, 500},
        {"saturated patch keeps its margin", 65535, {65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535}, 65535},
        // range 400 - 0 = 400, limit 240: the centre 200 is 0 from the median 200.
        {"pixel at the median stays", 0, {0, 100, 400, 100, 200, 300, 200, 300, 400}, 200},
        // median 300, limit trunc(1000 * 0.6) = 600: 900 is exactly 600 off, and stays.
        {"exactly at the limit stays", 0, {0, 300, 300, 300, 900, 300, 300, 1000, 300}, 900},
        {"just above the limit goes", 0, {0, 300, 300, 300, 901, 300, 300, 1000, 300}, 300},
    };
    constexpr int X = 100, Y = 100;
    for (const Case& c : cases) {
        std::fill_n(images.guiderFrameA.begin(), GUIDER_WORDS, c.background);
        // The scratch frame is filled with a marker, so results cannot depend on what it held
        // before.
        std::fill_n(images.guiderFrameB.begin(), GUIDER_WORDS, 0xBEEF);
        // i / 3 picks the row and i % 3 the column of the 3 x 3 patch, so i = 4 is the centre
        // (100, 100).
        for (int i = 0; i < 9; ++i) images.guiderFrameA[(Y - 1 + i / 3) * GUIDER_STRIDE + X - 1 + i % 3] = c.patch[i];
        FilterGuiderHotPixels(images.guiderFrameA.data(), images.guiderFrameB.data());
        EXPECT_EQ(images.guiderFrameA[Y * GUIDER_STRIDE + X], c.centreAfter) << c.name;
    }
}

// The rule as a person would apply it, pixel by pixel: take the largest of
// the nine five times; the first is the maximum, the fifth the median.
std::uint16_t FilteredByHand(const std::uint16_t* frame, int x, int y) {
    std::vector<int> nine;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) nine.push_back(frame[(y + dy) * GUIDER_STRIDE + x + dx]);
    // The 65000 cap keeps a saturated neighbourhood's limit at trunc(535 * 0.6) = 321 instead of
    // 0.
    const int minimum = std::min(65000, *std::min_element(nine.begin(), nine.end()));
    int maximum = 0, median = 0;
    // erase removes one copy per pick, so equal values count separately and the fifth largest of
    // nine is the median.
    for (int pick = 1; pick <= 5; ++pick) {
        auto largest = std::max_element(nine.begin(), nine.end());
        if (pick == 1) maximum = *largest;
        if (pick == 5) median = *largest;
        nine.erase(largest);
    }
    // The conversion truncates, e.g. a range of 1000 gives 600 and a range of 1001 gives 600 too.
    const int limit = static_cast<int>((maximum - minimum) * 0.6);
    const int pixel = frame[y * GUIDER_STRIDE + x];
    // The pixel is replaced only when it lies strictly more than the limit from the median.
    return static_cast<std::uint16_t>(std::abs(median - pixel) > limit ? median : pixel);
}

TEST(GuiderHotPixelFilterTest, EveryPixelFollowsTheRuleOnARoughFrame) {
    // Values from all over the range, with runs of equal values and
    // saturated patches, so that ties and the 65000 cap all occur.
    static std::array<std::uint16_t, GUIDER_BUFFER_WORDS> original;
    // A fixed seed makes the rough frame identical on every run; only the high 16 bits of each
    // step are used.
    std::uint32_t seed = 12345;
    for (int i = 0; i < GUIDER_WORDS; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t r = seed >> 16;
        // One value in seven is saturated and many others are exactly 1000, giving the ties and
        // runs the cap and the median picks must handle.
        original[i] = r % 7 == 0 ? 65535 : r % 5 == 0 ? 1000 : static_cast<std::uint16_t>(r * 37 % 65536);
    }
    std::copy(original.begin(), original.end(), images.guiderFrameA.begin());
    FilterGuiderHotPixels(images.guiderFrameA.data(), images.guiderFrameB.data());
    int wrong = 0;
    // Every interior pixel is compared with the rule applied to the original frame, so each result
    // must come from unfiltered neighbours, not from pixels already filtered.
    for (int y = 1; y < 289; ++y)
        for (int x = 1; x < 499; ++x) wrong += images.guiderFrameA[y * GUIDER_STRIDE + x] != FilteredByHand(original.data(), x, y);
    EXPECT_EQ(wrong, 0);
}

TEST(GuiderHotPixelFilterTest, EdgesKeepTheirValuesAndTheScratchEndsAsTheResult) {
    for (int i = 0; i < GUIDER_WORDS; ++i) images.guiderFrameA[i] = 1000;
    std::fill_n(images.guiderFrameB.begin(), GUIDER_WORDS, 0xBEEF);
    // Offsets are row * GUIDER_STRIDE + column: the top-left corner, a top-row word, a bottom-row
    // word (row 289) and a right-column word (column 499).
    const int hotCorner = 0, hotEdge = 200, hotBottom = 289 * GUIDER_STRIDE + 250, hotRight = 150 * GUIDER_STRIDE + 499;
    const int hotInside = 1 * GUIDER_STRIDE + 1;
    for (int at : {hotCorner, hotEdge, hotBottom, hotRight, hotInside}) images.guiderFrameA[at] = 60000;

    FilterGuiderHotPixels(images.guiderFrameA.data(), images.guiderFrameB.data());
    for (int at : {hotCorner, hotEdge, hotBottom, hotRight}) EXPECT_EQ(images.guiderFrameA[at], 60000) << "edge word " << at;
    // The pixel at (1, 1) has a full neighbourhood, so it is filtered, while the four edge pixels
    // keep 60000.
    EXPECT_EQ(images.guiderFrameA[hotInside], 1000);
    EXPECT_TRUE(std::equal(images.guiderFrameA.begin(), images.guiderFrameA.begin() + GUIDER_WORDS,
                           images.guiderFrameB.begin()));
}

TEST_F(GuiderExposureTest, HotPixelFilterRunsWhenAskedThroughTheScratchFrame) {
    guideCamera.guiderExposureUnit = 't';
    guideCamera.guiderExposureValue = 5;
    guideCamera.guiderHotPixelFilter = 1;
    EXPECT_EQ(GuiderExposure(), LinkResult::Ok);

    // Static because the two frames are too large for the stack; the expected result is built with
    // the same lay and filter steps.
    static std::array<std::uint16_t, GUIDER_BUFFER_WORDS> expected, work;
    LayGuiderReply(ReplayLastReplyOnTwin().data(), expected.data());
    FilterGuiderHotPixels(expected.data(), work.data());
    EXPECT_TRUE(std::equal(images.guiderFrameA.begin(), images.guiderFrameA.begin() + GUIDER_WORDS, expected.begin()));
    EXPECT_TRUE(std::equal(images.guiderFrameB.begin(), images.guiderFrameB.begin() + GUIDER_WORDS, expected.begin()));
}

TEST_F(GuiderExposureTest, ReadIntoTheCallersFrameLaysEachByteAsAHighByte) {
    std::vector<std::uint16_t> frame(GUIDER_WORDS + 4, 0xBEEF);
    images.guiderFrameA.fill(0x1234);
    // guiderImage points at a frame filled with 0x1234, so any write to it would show.
    guideCamera.guiderImage = images.guiderFrameA.data();
    FlushGuider();
    // The span covers exactly GUIDER_WORDS words, leaving four marker words beyond it that must
    // survive.
    ASSERT_EQ(ReadGuiderInto(std::span<std::uint16_t>(frame.data(), GUIDER_WORDS)), LinkResult::Ok);
    const Bytes sky = ReplayLastReplyOnTwin();
    ASSERT_EQ(sky.size(), GUIDER_FRAME_BYTES);
    for (int i = 0; i < GUIDER_WORDS; ++i) ASSERT_EQ(frame[i], sky[i] << 8) << "word " << i;
    EXPECT_TRUE(std::all_of(frame.begin() + GUIDER_WORDS, frame.end(), [](std::uint16_t w) { return w == 0xBEEF; }));
    // guiderImage is the program's, not the caller's: untouched.
    EXPECT_TRUE(std::all_of(images.guiderFrameA.begin(), images.guiderFrameA.end(),
                            [](std::uint16_t w) { return w == 0x1234; }));
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing
