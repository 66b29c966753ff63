/*
 * Tests the FITS commands that work without a file dialog: the processing history text and its
 * message box, the numbered quick save into the autosave folder with its status line or failure
 * box, and the date and bit depth that PrepareSaveAsFits sets before the details dialog opens.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/Messages.h"
#include "files/AutoSave.h"
#include "files/FitsCommands.h"
#include "files/FitsFields.h"
#include "files/StatusText.h"
#include "imaging/ProcessingHistory.h"
#include "FilesFixture.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

using FitsCommandsTest = testing::FilesFixture;

// Clears the history, then copies each given text into the next slot, cut to HISTORY_LINE_CHARS by
// snprintf.
void SetHistory(std::initializer_list<const char*> lines) {
    ClearHistory();
    int i = 0;
    for (const char* line : lines) std::snprintf(processingHistory[i++].data(), HISTORY_LINE_CHARS, "%s", line);
}

TEST_F(FitsCommandsTest, ProcessingHistoryTextListsTheLinesInUse) {
    struct Case {
        std::initializer_list<const char*> lines;
        const char* text;
    };
    const Case cases[] = {
        {{}, " \n"},  // line 0 is always shown
        {{"Median", "Dark frame subtracted"}, "Median \nDark frame subtracted \n"},
        {{"Median", "x", "Sharpen"}, "Median \n"},  // a one-character line ends the list
        {{"", "Median"}, " \nMedian \n"},  // only line 0 is shown when empty
    };
    for (const Case& c : cases) {
        SetHistory(c.lines);
        EXPECT_EQ(ProcessingHistoryText(), c.text);
    }
    // Fifteen lines in a row are all listed.
    SetHistory({"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", "L12", "L13", "L14"});
    EXPECT_EQ(ProcessingHistoryText(),
              "L0 \nL1 \nL2 \nL3 \nL4 \nL5 \nL6 \nL7 \nL8 \nL9 \nL10 \nL11 \nL12 \nL13 \nL14 \n");

    ShowProcessingHistory();
    EXPECT_EQ(Boxes().back(), MessageText(MessageCode::FreeText, ProcessingHistoryText()));
}

TEST_F(FitsCommandsTest, QuickSaveWritesTheNextFileAndNamesItOrShowsMessage49) {
    std::vector<std::string> statusLines;
    // The hook collects each status line, so a success is seen to report once and a failure not at
    // all.
    SetStatusTextHook([&statusLines](const std::string& text) { statusLines.push_back(text); });
    EXPECT_EQ(QuickSaveAsFits(), AutoSaveResult::Ok);
    // The first quick save into the empty autosave folder is named IMG1.FIT.
    EXPECT_TRUE(std::filesystem::exists(Mapped("c:\\AUTOSAVE\\IMG1.FIT")));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(statusLines, std::vector<std::string>{"Saved IMG1.FIT in " + Mapped("c:\\AUTOSAVE")});

    // Both autosave names point at a folder the save cannot write to, so the next quick save fails
    // with its box.
    settings.autoSaveDirName = settings.autoSaveDirectory = "d:\\IMAGES";
    EXPECT_EQ(QuickSaveAsFits(), AutoSaveResult::WriteFailed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(MessageCode::QuickSaveFailed)});
    EXPECT_EQ(statusLines.size(), 1u);  // a failure has its box only
}

TEST_F(FitsCommandsTest, SaveAsFitsStartsSixteenBitWithADate) {
    // The clock's calendar starts on 2026-03-09, which is the date expected when none usable is
    // stored.
    clock.SetCalendarStart({2026, 3, 9, 23, 0, 0, 0});
    struct Case {
        const char* before;
        const char* after;
    };
    // An empty date and a date without leading zeros are replaced by today's, while a full date is
    // kept; each case also begins as eight-bit and must come out sixteen-bit.
    for (const Case& c : {Case{"", "2026-03-09"}, Case{"2026-3-9", "2026-03-09"}, Case{"1999-12-31", "1999-12-31"}}) {
        fitsFields.fitsDateObs = c.before;
        fitsFields.fitsEightBit = true;
        PrepareSaveAsFits();
        EXPECT_EQ(fitsFields.fitsDateObs, c.after);
        EXPECT_FALSE(fitsFields.fitsEightBit);
    }
}

}  // namespace
}  // namespace orvex
