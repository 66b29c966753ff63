// Finishing a frame of a run: end time, history lines, cursor, display and
// the automatic FITS save.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "files/ExposureStamps.h"
#include "files/FitsReader.h"
#include "files/ImageFileSizes.h"
#include "imaging/ImageStore.h"
#include "imaging/ProcessingHistory.h"
#include "platform/AtomicFile.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerState.h"
#include "sequencer/FrameFixture.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/FrameProcessingState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::Frame;

class FinishFrameTest : public testing::FrameFixture {
protected:
    // SetUp fixes the run's calendar start at 21:00:00 and leaves two history lines behind, so
    // each test sees FinishFrame replace old history instead of appending to it.
    void SetUp() override {
        FrameFixture::SetUp();
        clock.SetCalendarStart({2026, 3, 9, 21, 0, 0, 0});
        AppendHistory("Left from the last image");
        AppendHistory("and another line");
    }

    // Line builds a string from history line i up to its first NUL, so a cleared line compares
    // equal to "".
    static std::string Line(int i) { return processingHistory[i].data(); }
};

TEST_F(FinishFrameTest, TheHistoryLinesFollowTheSwitches) {
    struct Case {
        std::int32_t dark, flat;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{1, 1, "Dark Frame Subtracted", "Flatfield Applied"},
                          {1, 0, "Dark Frame Subtracted", ""},
                          {0, 1, "Flatfield Applied", ""},
                          {0, 0, "", ""}};
    for (const Case& c : cases) {
        cameraDialog.autoRemoveDark = c.dark;
        cameraDialog.autoApplyFlat = c.flat;

        FinishFrame(sequencer, images.mainImage);

        EXPECT_EQ(Line(0), c.first);
        EXPECT_EQ(Line(1), c.second);
        // Every line from the third up to HISTORY_LINES must be blank; streaming i names the line
        // that failed.
        for (int i = 2; i < HISTORY_LINES; ++i) EXPECT_EQ(Line(i), "") << i;
    }
    // No calibration file was there at all: the lines are written all the same.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FinishFrameTest, StampsTheEndRestoresTheCursorAndShowsTheFrame) {
    // Starting at 21:00:00, advancing 90'500 ms reaches 21:01:30.5, and the end stamp checked here
    // keeps only whole seconds, so it reads 21:01:30.
    clock.Advance(90'500);
    // The cursor saved before the wait is Cross while the screen shows Wait. Clearing the events
    // makes front() the first thing FinishFrame itself does.
    sequencer.cursorBeforeWait = CursorShape::Cross;
    ui.SetCursor(CursorShape::Wait);
    ui.events.clear();

    FinishFrame(sequencer, images.mainImage);

    const CalendarTime end = exposureEndTime;
    EXPECT_EQ(end.year, 2026);
    EXPECT_EQ(end.hour, 21);
    EXPECT_EQ(end.minute, 1);
    EXPECT_EQ(end.second, 30);
    EXPECT_EQ(ui.cursor, CursorShape::Cross);
    ASSERT_FALSE(ui.events.empty());
    EXPECT_EQ(ui.events.front(), "cursor cross");  // before the display is built
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    EXPECT_TRUE(fs::exists(Mapped("c:\\orvex_k7.bmp")));
    EXPECT_FALSE(fs::exists(Mapped("c:\\AUTOSAVE\\IMG1.FIT")));  // not without autoSaveImage
}

TEST_F(FinishFrameTest, AutoSaveWritesTheNextNumberedFitsFileWithTheHistory) {
    cameraDialog.autoSaveImage = 1;
    cameraDialog.autoRemoveDark = 1;
    cameraDialog.autoApplyFlat = 1;
    settings.lastNum = 16;
    // The pattern changes with both x and y, so a read-back with rows or columns misplaced shows
    // up in the frame comparison.
    const Frame frame = Painted([](int x, int y) { return static_cast<std::uint16_t>(x * 100 + y); });
    // lastNum was set to 16, so this save should take number 17, write IMG17.FIT and store 17
    // back. The next call then writes IMG18.
    Load(frame, images.mainImage.data());

    FinishFrame(sequencer, images.mainImage);

    const std::string path = Mapped("c:\\AUTOSAVE\\IMG17.FIT");
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), static_cast<std::uint64_t>(FITS_FILE_BYTES));
    EXPECT_EQ(settings.lastNum, 17);
    EXPECT_TRUE(ui.boxes.empty());
    const Bytes file = ReadBytes(path);
    // Header cards 13 to 15 carry the history lines in order, each compared after Padded, with the
    // third line empty.
    EXPECT_EQ(Card(file, 13), Padded("HISTORY = 'Dark Frame Subtracted'"));
    EXPECT_EQ(Card(file, 14), Padded("HISTORY = 'Flatfield Applied'"));
    EXPECT_EQ(Card(file, 15), Padded("HISTORY = ''"));
    // The read buffer is IMAGE_BUFFER_WORDS long and is cut to IMAGE_WORDS so it compares word for
    // word with the painted frame.
    Frame back(IMAGE_BUFFER_WORDS);
    ASSERT_EQ(ReadFitsOperand(path, back.data()), FitsReadResult::Ok);
    back.resize(IMAGE_WORDS);
    EXPECT_EQ(back, frame);

    // The next frame takes the next number.
    FinishFrame(sequencer, images.mainImage);
    EXPECT_TRUE(fs::exists(Mapped("c:\\AUTOSAVE\\IMG18.FIT")));
}

TEST_F(FinishFrameTest, AFailedSaveIsReported) {
    cameraDialog.autoSaveImage = 1;
    settings.autoSaveDirName = settings.autoSaveDirectory = "d:\\IMAGES";  // no such drive here

    FinishFrame(sequencer, images.mainImage);

    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to create file, check disk space"});
}

TEST_F(FinishFrameTest, ASettingsCopyThatCannotBeWrittenIsReportedTheImageKept) {
    cameraDialog.autoSaveImage = 1;
    settings.autoSaveDirName = settings.autoSaveDirectory = driveRoot() + "/images";
    // Only the mapped c:\autosave path is faulted, so the image goes to the images directory while
    // the settings copy fails to save.
    AtomicFile::SimulateDiskFaultForTests(Mapped("c:\\autosave"), DiskFault::Full);

    FinishFrame(sequencer, images.mainImage);

    // The fault is cleared straight after the call, before any expectation, so it cannot carry
    // into later tests.
    AtomicFile::SimulateDiskFaultForTests({}, DiskFault::None);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to save INI file, please check disk space"});
    EXPECT_TRUE(fs::exists(driveRoot() + "/images/IMG1.FIT"));
}

}  // namespace
}  // namespace orvex
