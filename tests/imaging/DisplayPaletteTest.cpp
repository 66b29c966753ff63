/*
 * Checks the 256-entry colour table that BuildDisplayPalette derives from display.falseColour,
 * display.autoContrast and images.backgroundLevel, along with AutoContrastTable on its own and the
 * grey record that CreateGreyPalette fills. Entries are compared as whole blue, green, red, zero
 * values, through Grey for grey levels and ExpectEntries for spot checks.
 */
#include <gtest/gtest.h>

#include "imaging/Redisplay.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using DisplayPaletteTest = testing::ProgramFixture;

PaletteEntry Grey(int level) {
    auto l = static_cast<std::uint8_t>(level);
    return {l, l, l, 0};
}

struct Expected {
    int entry;
    PaletteEntry colour;  // blue, green, red, 0
};

void ExpectEntries(const Palette& palette, std::initializer_list<Expected> expected) {
    for (const Expected& e : expected) {
        const PaletteEntry& got = palette[e.entry];
        // On a mismatch, prints the three colour parts as numbers rather than as characters.
        EXPECT_EQ(got, e.colour) << "entry " << e.entry << ": b" << int(got.blue) << " g" << int(got.green) << " r"
                                 << int(got.red);
    }
}

TEST_F(DisplayPaletteTest, GreyByDefault) {
    const Palette palette = BuildDisplayPalette();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(palette[i], Grey(i)) << "entry " << i;
}

TEST_F(DisplayPaletteTest, FalseColourRunsFromBlueThroughRedAndIsGreyAbove240) {
    display.falseColour = 1;
    const Palette palette = BuildDisplayPalette();
    // At entry 128, red is 128 and green is 128 × 128 / 256 = 64.
    ExpectEntries(palette, {{0, {1, 0, 0, 0}}, {128, {64, 64, 128, 0}}, {240, {15, 225, 240, 0}}});
    for (int i = 241; i < 256; ++i) EXPECT_EQ(palette[i], Grey(i)) << "entry " << i;
}

TEST_F(DisplayPaletteTest, AutoContrastBlacksOutTheSkyAndLiftsWhatIsAbove) {
    display.autoContrast = 1;
    images.backgroundLevel = 40;
    const Palette palette = BuildDisplayPalette();
    // Every level up to and including the background maps to black.
    for (int i = 0; i <= 40; ++i) EXPECT_EQ(palette[i], Grey(0)) << "entry " << i;
    ExpectEntries(palette, {{41, Grey(48)}, {100, Grey(165)}, {255, Grey(242)}});
}

TEST_F(DisplayPaletteTest, AutoContrastWithFalseColourColoursTheLiftedLevel) {
    display.autoContrast = 1;
    display.falseColour = 1;
    images.backgroundLevel = 40;
    // Entry 100 lifts to 165: red 165, green 165 * 165 / 256, blue 90 - 90 * 90 / 256.
    ExpectEntries(BuildDisplayPalette(), {{0, {1, 0, 0, 0}}, {40, {1, 0, 0, 0}}, {100, {59, 106, 165, 0}}});
}

TEST_F(DisplayPaletteTest, AutoContrastTableStaysInRangeForAnyBackground) {
    // Includes backgrounds below 0 and above 255. At −5 no entry is forced to zero, and at 1000
    // every entry must be zero. Every entry must also be non-decreasing.
    for (std::int32_t background : {-5, 0, 254, 255, 1000}) {
        const auto table = AutoContrastTable(background);
        for (int i = 0; i < 256; ++i) {
            if (i <= background) {
                ASSERT_EQ(table[i], 0) << "background " << background << " entry " << i;
            }
            if (i > 0) {
                ASSERT_GE(table[i], table[i - 1]) << "background " << background << " entry " << i;
            }
        }
    }
    EXPECT_EQ(AutoContrastTable(0)[255], 255);  // 255^0.3 * 255^0.7 just reaches the cap
}

TEST_F(DisplayPaletteTest, GreyPaletteRecordIsTheStartUpRamp) {
    CreateGreyPalette();
    EXPECT_EQ(greyPalette.version, 0x300);
    EXPECT_EQ(greyPalette.count, 256);
    for (int i : {0, 1, 128, 255}) {
        const auto& e = greyPalette.entries[i];
        EXPECT_EQ(e.red, i);
        EXPECT_EQ(e.green, i);
        EXPECT_EQ(e.blue, i);
        EXPECT_EQ(e.flags, 1);
    }
}

}  // namespace
}  // namespace orvex
