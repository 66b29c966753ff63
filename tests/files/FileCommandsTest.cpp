#include <gtest/gtest.h>

#include <filesystem>

#include "files/FileCommands.h"
#include "files/FilesFixture.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsFile.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

class FileCommandsTest : public testing::FilesFixture {
protected:
    void Answer(const std::string& path) {
        ui.fileDialogAnswers.push_back({true, path, fs::path(path).filename().string(), 1});
    }
};

TEST_F(FileCommandsTest, SaveThenOpenARawFileShowsItsTitleInUpperCase) {
    FillTestPattern(images.mainImage.data());
    const FrameBuffer saved = images.mainImage;
    const std::string path = driveRoot() + "/~m42.raw";
    Answer(path);
    CmdSave();
    ASSERT_EQ(ReadBytes(path).size(), 295800u);
    EXPECT_EQ(ui.fileDialogs.at(0).filter, SAVE_FILTER);
    EXPECT_TRUE(ui.fileDialogs.at(0).save);
    EXPECT_EQ(ui.caption, "ORVEX_K7 - ~M42.RAW");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_RAW);

    FillStartPattern();
    Answer(path);
    CmdOpen();
    const FileDialogOptions& open = ui.fileDialogs.at(1);
    EXPECT_EQ(open.filter, OPEN_FILTER);
    EXPECT_EQ(open.filterIndex, FILE_KIND_RAW);
    EXPECT_EQ(open.initialDirectory, driveRoot());
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x)
            ASSERT_EQ(images.mainImage[y * IMAGE_STRIDE + x], saved[y * IMAGE_STRIDE + x]) << x << "," << y;
    EXPECT_EQ(display.currentFileName, "~M42.RAW");
    EXPECT_EQ(fileChoices.lastOpenedTitle, "~M42.RAW");
    EXPECT_TRUE(ui.boxes.empty());
}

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
    EXPECT_EQ(save.initialName, "*.FIT");
    EXPECT_EQ(ReadBytes(path).size(), 305280u);
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_FITS);
    EXPECT_EQ(fitsFields.fitsDateObs.size(), 10u);  // today's date was filled in
}

TEST_F(FileCommandsTest, AFailedFitsWriteShowsMessage22) {
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
    Answer(driveRoot() + "/no/such/folder/m42.fit");
    settings.autoSaveDirectory = driveRoot();
    AtomicFile::FailWritesAfterForTests(100);
    CmdSaveAsFits();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to create file, check disk space"});
}

TEST_F(FileCommandsTest, DeleteFileAsksFirstAndDeletesOnlyOnOk) {
    const std::string path = driveRoot() + "/~old.raw";
    WriteBytes(path, testing::Bytes(10, 1));
    ui.modalAnswers[DialogId::DeleteFile] = {DialogResult::Cancel, DialogResult::Ok};
    Answer(path);
    CmdDeleteFile();
    EXPECT_TRUE(fs::exists(path));
    Answer(path);
    CmdDeleteFile();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(ui.modalRequests, (std::vector<ModalRequest>{{DialogId::DeleteFile, path}, {DialogId::DeleteFile, path}}));
    EXPECT_EQ(fileChoices.deletePath, path);
    EXPECT_EQ(ui.fileDialogs.at(0).filter, CHOOSE_FILTER);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(FileCommandsTest, DarkAndFlatChoicesRememberThePathOnly) {
    Answer(driveRoot() + "/~dark1");
    CmdSelectDarkFrame();
    Answer(driveRoot() + "/flat.fit");
    CmdSelectAutoFlat();
    EXPECT_EQ(fileChoices.darkFramePath, driveRoot() + "/~dark1");
    EXPECT_EQ(fileChoices.flatFramePath, driveRoot() + "/flat.fit");
    EXPECT_EQ(fileChoices.fileKind, FILE_KIND_OTHER);  // "flat.fit" has no '~'
    EXPECT_EQ(ui.fileDialogs.at(1).filterIndex, FILE_KIND_RAW);
    EXPECT_TRUE(ui.loadedBitmaps.empty());  // nothing is read
}

TEST_F(FileCommandsTest, LoadEditAutoSaveTextRewritesAMissingSettingsFile) {
    fs::create_directory(driveRoot() + "/autosave");  // folder but no file
    ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
    settings.fitsObserver = "kept in memory";
    CmdLoadEditAutoSaveFitsText();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to load INI file, defaults set"});
    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(settings.fitsObserver, "kept in memory");
}

}  // namespace
}  // namespace orvex
