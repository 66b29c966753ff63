/*
 * Checks the program's message boxes. Every box carries the program caption, and each coded
 * message has a fixed text, some of them shared between codes. Free text is cut to 498 characters,
 * and an unknown code gives an empty box. MessageText builds a text without showing it;
 * ShowMessage shows the box and returns the button pressed.
 */
#include <gtest/gtest.h>

#include "base/Messages.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using MessagesTest = testing::ProgramFixture;

TEST_F(MessagesTest, BoxesCarryTheCaptionAndTheCannedText) {
    ShowMessage(MessageCode::CannotOpenBitmap);
    ShowMessage(MessageCode::GuideStarLost);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "ORVEX_K7");
    EXPECT_EQ(ui.boxes[0].text, "Cannot open bitmap file");
    EXPECT_EQ(ui.boxes[1].text,
              "Sorry. Guide star lost.\n\nStar may have moved more than 10 pixels, or has different "
              "intensity to previous reading (+/-5%)");
}

// Index 497 is the 498th character, so the 'E' marks the last one kept. Both the substring check
// and back() confirm the cut falls right after it.
TEST_F(MessagesTest, FreeTextIsCutAt498Characters) {
    std::string text(600, 'x');
    text[497] = 'E';
    EXPECT_EQ(ShowMessage(MessageCode::FreeText, text), MB_OK);
    EXPECT_EQ(ui.boxes.at(0).text, text.substr(0, 498));
    EXPECT_EQ(ui.boxes.at(0).text.back(), 'E');
    // Short free text passes through unchanged.
    EXPECT_EQ(MessageText(MessageCode::FreeText, "x position =    12"), "x position =    12");
}

// Codes 0, 61 and 1000 fall outside the coded set. The extra text is ignored, but the box still
// carries the caption.
TEST_F(MessagesTest, UnknownCodesShowAnEmptyCaptionedBox) {
    for (unsigned code : {0u, 61u, 1000u}) {
        ShowMessage(MessageCode{code}, "ignored");
        EXPECT_EQ(ui.boxes.back().caption, "ORVEX_K7");
        EXPECT_EQ(ui.boxes.back().text, "") << code;
    }
}

// Codes 1 to 59 other than FreeText all have a text even when given an argument; only code 56
// comes back empty.
TEST_F(MessagesTest, EveryCodeHasItsText) {
    for (unsigned code = 1; code <= 59; ++code) {
        if (MessageCode{code} == MessageCode::FreeText) continue;
        EXPECT_EQ(MessageText(MessageCode{code}, "caller").empty(), code == 56) << code;
    }
    EXPECT_EQ(MessageText(MessageCode::NoIniFile), "Warning!\nNo INI file found, please set defaults...");
    EXPECT_EQ(MessageText(MessageCode::AlreadyGuidingExternal), "Sorry, already guiding with external camera");
}

TEST_F(MessagesTest, CameraInUseNamesWhoHoldsIt) {
    EXPECT_EQ(MessageText(MessageCode::CameraInUse, "indi_orvex_k7 (process 4242)"),
              "Sorry, the camera is in use by indi_orvex_k7 (process 4242)");
    EXPECT_EQ(MessageText(MessageCode::CameraInUse), "Sorry, the camera is in use by another program");
}

// Each member of a group is compared with the group's first code.
TEST_F(MessagesTest, CodesThatShareATextShowTheSameText) {
    const std::vector<std::vector<unsigned>> groups = {
        {14, 15}, {19, 42}, {20, 23, 27}, {21, 24, 28}, {22, 29, 49}, {30, 43}, {31, 44}, {7, 25}};
    for (const auto& group : groups)
        for (unsigned code : group) EXPECT_EQ(MessageText(MessageCode{code}), MessageText(MessageCode{group.front()})) << code;
}

}  // namespace
}  // namespace orvex
