/*
 * Tests the file menu commands end to end against a scripted user interface: each command opens a
 * file dialog whose reply Answer queued beforehand, modal dialogs take their replies from
 * ui.modalAnswers in order, and every dialog opened is recorded in ui.fileDialogs. Results are
 * checked through the window caption, display.currentFileName, the fileChoices record and the
 * message boxes shown, so a command's effect on what the next dialog offers can be followed from
 * one call to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "files/FileCommands.h"
#include "base/Messages.h"
#include "files/FilesFixture.h"
#include "imaging/DisplayState.h"
#include "files/RawImageFile.h"
#include "imaging/ImageCommands.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsFile.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

class FileCommandsTest : public testing::FilesFixture {
protected:
    // Queues one accepted reply for the next file dialog, carrying the full path and its file-name
    // part; a command called with nothing queued sees the dialog cancelled, which
    // CancelledDialogsChangeNothing relies on.
    void Answer(const std::string& path) {
        ui.fileDialogAnswers.push_back({true, path, fs::path(path).filename().string(), 1});
    }
};

// A raw save names the window by the file name in upper case and marks the file kind raw, and a
// later open of that file restores every visible word.
TEST_F(FileCommandsTest, SaveThenOpenARawFileShowsItsTitleInUpperCase) {
    FillTestPattern(images.mainImage.data());
    const FrameBuffer saved = images.mainImage;
    const std::string path = driveRoot() + "/~m42.raw";
    Answer(path);
    CmdSave();
    // The size is checked before anything else so that a failed or short write stops the test
    // here.
    ASSERT_EQ(ReadBytes(path).size(), 295800u);
    EXPECT_EQ(ui.fileDialogs.at(0).filter, SAVE_FILTER);
    EXPECT_TRUE(ui.fileDialogs.at(0).save);
    EXPECT_EQ(ui.caption, "ORVEX_K7 - ~M42.RAW");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_RAW);

    // The picture is overwritten before opening, so the comparison below can only pass if the open
    // really read the file back.
    FillStartPattern();
    Answer(path);
    CmdOpen();
    const FileDialogOptions& open = ui.fileDialogs.at(1);
    EXPECT_EQ(open.filter, OPEN_FILTER);
    // The open dialog starts on the raw filter and in the save's folder because both were
    // remembered from the save.
    EXPECT_EQ(open.filterIndex, FILE_KIND_RAW);
    EXPECT_EQ(open.initialDirectory, driveRoot());
    // Only the IMAGE_COLUMNS visible words of each row are compared; the padding up to
    // IMAGE_STRIDE is not part of the file's promise.
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x)
            ASSERT_EQ(images.mainImage[y * IMAGE_STRIDE + x], saved[y * IMAGE_STRIDE + x]) << x << "," << y;
    EXPECT_EQ(display.currentFileName, "~M42.RAW");
    // The displayed name is upper-cased, but the name offered in the next dialog keeps the case it
    // has on disk.
    EXPECT_EQ(fileChoices.lastOpenedTitle, "~m42.raw");  // offered by its real name
    EXPECT_TRUE(ui.boxes.empty());
}

// After a second file is opened, the undo copy taken from the first must no longer count as a copy
// of the current picture.
TEST_F(FileCommandsTest, OpeningAnotherFileMakesTheUndoCopyStale) {
    const std::string first = driveRoot() + "/~first";
    images.mainImage.fill(0x1000);
    ASSERT_EQ(WriteRawImage(first), RawWriteResult::Ok);
    // Both a FITS file and a raw file are opened second, so each reader is shown to mark the undo
    // copy stale.
    for (bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "FITS" : "raw");
        const std::string second = driveRoot() + (fits ? "/SECOND.FIT" : "/~second");
        images.mainImage.fill(0x2000);
        if (fits) ASSERT_EQ(WriteFits(second, images.mainImage.data(), false), FileWriteResult::Ok);
        else ASSERT_EQ(WriteRawImage(second), RawWriteResult::Ok);

        Answer(first);
        CmdOpen();
        SaveUndo();  // as a filter does before it changes the picture
        images.mainImage.fill(0xEFFF);
        // Precondition: the undo copy is current before the second open, so the check after it
        // shows the open itself cleared the flag.
        ASSERT_TRUE(images.undoIsOfCurrentImage);
        Answer(second);
        CmdOpen();
        EXPECT_FALSE(images.undoIsOfCurrentImage);

        CmdUndo();  // must not bring the first file's picture back
        // 0x2000 is the second file's fill; 0xEFFF or 0x1000 here would mean undo acted on a stale
        // copy.
        EXPECT_EQ(images.mainImage[100 * IMAGE_STRIDE + 100], 0x2000);
    }
}

// Each failing open or save shows exactly one message and leaves the caption, displayed name,
// remembered folder and offered name as the last good open set them.
TEST_F(FileCommandsTest, FailedOpensAndSavesLeaveCaptionFolderAndOfferedName) {
    const std::string good = driveRoot() + "/~good";
    ASSERT_EQ(WriteRawImage(good), RawWriteResult::Ok);
    Answer(good);
    CmdOpen();
    ASSERT_EQ(ui.caption, "ORVEX_K7 - ~GOOD");

    const std::string other = driveRoot() + "/other";
    fs::create_directory(other);
    // A file of the right size for a FITS image, but all spaces, so the size check passes and the
    // header check refuses it.
    Bytes notOurs(305280, ' ');  // a FITS file's size, but no header of ours
    WriteBytes(other + "/RANDOM.FIT", notOurs);
    WriteBytes(other + "/~odd", Bytes(1000, 0));
    struct Case {
        const char* what;
        std::string path;
        bool save;
        MessageCode message;
    };
    // Each case names the path tried, whether it is saved or opened, and the one message expected
    // for it.
    const std::vector<Case> cases = {
        {"open, not ours", other + "/RANDOM.FIT", false, MessageCode::FitsNotSavedByProgram},
        {"open, no image size", other + "/~odd", false, MessageCode::NotVyraOrFitsFile},
        {"open, missing", other + "/~gone", false, MessageCode::VyraFileOpenFailed},
        {"save, no such folder", other + "/none/~TEST", true, MessageCode::VyraFileSaveFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes are cleared per case so that each comparison sees only that case's message.
        ui.boxes.clear();
        Answer(c.path);
        if (c.save) CmdSave();
        else CmdOpen();
        EXPECT_EQ(Boxes(), std::vector<std::string>{MessageText(c.message)});
        EXPECT_EQ(ui.caption, "ORVEX_K7 - ~GOOD");
        EXPECT_EQ(display.currentFileName, "~GOOD");
        EXPECT_EQ(fileChoices.lastDirectory, driveRoot());
        EXPECT_EQ(fileChoices.lastOpenedTitle, "~good");
    }
    // After all the failures, the next dialog still offers the good file's name and folder.
    Answer(good);
    CmdOpen();
    EXPECT_EQ(ui.fileDialogs.back().initialName, "~good");
    EXPECT_EQ(ui.fileDialogs.back().initialDirectory, driveRoot());
}

// No Answer is queued, so every dialog here is cancelled and nothing may change, not even the
// remembered dark frame or the file kind.
TEST_F(FileCommandsTest, CancelledDialogsChangeNothing) {
    const FrameBuffer before = images.mainImage;
    CmdOpen();
    CmdSave();
    CmdSelectDarkFrame();
    CmdDeleteFile();
    EXPECT_TRUE(images.mainImage == before);
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_OTHER);
    EXPECT_EQ(fileChoices.darkFramePath, "");
    EXPECT_TRUE(ui.loadedBitmaps.empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileCommandsTest, SaveAsFitsGoesThroughTheDetailsDialog) {
    // Cancelling the details dialog ends the command before any file dialog opens.
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Cancel};
    CmdSaveAsFits();
    EXPECT_TRUE(ui.fileDialogs.empty());  // Abort: no file dialog

    const std::string path = driveRoot() + "/m42.fit";
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
    Answer(path);
    CmdSaveAsFits();
    const FileDialogOptions& save = ui.fileDialogs.at(0);
    EXPECT_EQ(save.filter, FITS_FILTER);
    EXPECT_EQ(save.defaultExtension, "FIT");
    // The save dialog proposes "*.FIT" as its name, with FIT as the extension added when none is
    // typed.
    EXPECT_EQ(save.initialName, "*.FIT");
    EXPECT_EQ(ReadBytes(path).size(), 305280u);
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_FITS);
    // Ten characters is the length of a YYYY-MM-DD date, which the command fills in when the
    // details dialog is accepted.
    EXPECT_EQ(fitsFields.fitsDateObs.size(), 10u);  // today's date was filled in
}

TEST_F(FileCommandsTest, AFailedFitsWriteShowsMessage22) {
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
    // The path's folder does not exist, and the hook below makes writes fail as well, so the save
    // cannot succeed either way.
    Answer(driveRoot() + "/no/such/folder/m42.fit");
    settings.autoSaveDirectory = driveRoot();
    AtomicFile::FailWritesAfterForTests(100);
    CmdSaveAsFits();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to create file, check disk space"});
}

TEST_F(FileCommandsTest, DeleteFileAsksFirstAndDeletesOnlyOnOk) {
    const std::string path = driveRoot() + "/~old.raw";
    WriteBytes(path, testing::Bytes(10, 1));
    // The delete confirmation answers Cancel first and Ok second, so only the second command
    // removes the file.
    ui.modalAnswers[DialogId::DeleteFile] = {DialogResult::Cancel, DialogResult::Ok};
    Answer(path);
    CmdDeleteFile();
    EXPECT_TRUE(fs::exists(path));
    Answer(path);
    CmdDeleteFile();
    EXPECT_FALSE(fs::exists(path));
    // Both confirmations are asked with the chosen path, so the user sees which file is meant each
    // time.
    EXPECT_EQ(ui.modalRequests, (std::vector<ModalRequest>{{DialogId::DeleteFile, path}, {DialogId::DeleteFile, path}}));
    EXPECT_EQ(fileChoices.deletePath, path);
    EXPECT_EQ(ui.fileDialogs.at(0).filter, CHOOSE_FILTER);
    EXPECT_TRUE(ui.boxes.empty());
}

// Choosing a dark or flat frame only stores the path; neither file needs to exist, and nothing is
// loaded.
TEST_F(FileCommandsTest, DarkAndFlatChoicesRememberThePathOnly) {
    Answer(driveRoot() + "/~dark1");
    CmdSelectDarkFrame();
    Answer(driveRoot() + "/flat.fit");
    CmdSelectAutoFlat();
    EXPECT_EQ(fileChoices.darkFramePath, driveRoot() + "/~dark1");
    EXPECT_EQ(fileChoices.flatFramePath, driveRoot() + "/flat.fit");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_OTHER);  // "flat.fit" has no '~'
    // The flat dialog is the second opened, after the "~dark1" choice, and it opens on the raw
    // filter.
    EXPECT_EQ(ui.fileDialogs.at(1).filterIndex, FILE_KIND_RAW);
    EXPECT_TRUE(ui.loadedBitmaps.empty());  // nothing is read
}

// A missing settings file shows its message, and the file is then written from memory, so a fresh
// read brings back the observer set before the command.
TEST_F(FileCommandsTest, LoadEditAutoSaveTextRewritesAMissingSettingsFile) {
    fs::create_directory(driveRoot() + "/autosave");  // folder but no file
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
    settings.fitsObserver = "kept in memory";
    CmdLoadEditAutoSaveFitsText();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to load INI file, defaults set"});
    // Settings are reset before reading so that the observer can only come from the file just
    // written.
    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(settings.fitsObserver, "kept in memory");
}

}  // namespace
}  // namespace orvex
