// Every file the program writes, on a full disk and in a read-only folder:
// the message is shown, the program goes on, and the disk holds exactly what
// it held before, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

#include "autoguiding/GuidingWindows.h"
#include "camera/GuideCameraSettings.h"
#include "files/FileCommands.h"
#include "files/FitsCommands.h"
#include "files/TiffWriter.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"
#include "support/FaultyDisk.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using Contents = std::map<std::string, std::string>;  // file path -> bytes

// Shared by several writers. Both settings writers show the INI text on either fault, and the
// FITS, automatic and TIFF saves show the create text on either fault.
constexpr const char* INI_SAVE_FAILED = "Unable to save INI file, please check disk space";
constexpr const char* FILE_CREATE_FAILED = "Unable to create file, check disk space";

// What a writer's command needs from the test: the Ui to script, the disk,
// and a folder on another disk.
struct Context {
    // A reference to the fixture's scripted Ui, so answers queued here are the ones the commands
    // under test read.
    ScriptedUi& ui;
    std::string disk;
    // Folder off the faulty disk. The settings-copy writer points the autosave folders there, so
    // the image lands elsewhere and only the settings copy touches the faulty disk.
    std::string outside;
    // Queues one accepted file-dialog answer with the full path on the faulty disk and the bare
    // name, so each call feeds exactly one save dialog.
    void AnswerSaveDialog(const std::string& name) { ui.fileDialogAnswers.push_back({true, disk + "/" + name, name, 1}); }
};

// prepare runs once per case; write runs twice, first on a healthy disk and then under the fault.
// The two texts are the only box the faulted write may show.
struct Writer {
    const char* name;
    std::function<void(Context&)> prepare;  // before the first, successful write
    std::function<void(Context&)> write;
    const char* fullDiskMessage;
    const char* readOnlyMessage;
};

// The writers, each through the command that runs it.
const std::vector<Writer>& Writers() {
    auto nothing = [](Context&) {};
    static const std::vector<Writer> writers = {
        {"settings file", nothing,
         [](Context& c) {
             // Answering the FITS details dialog with Ok lets the command go on to write the
             // settings file.
             c.ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
             CmdLoadEditAutoSaveFitsText();
         },
         INI_SAVE_FAILED, INI_SAVE_FAILED},
        {"settings copy (the image saved elsewhere)",
         [](Context& c) { settings.autoSaveDirName = settings.autoSaveDirectory = c.outside; },
         [](Context&) { static_cast<void>(QuickSaveAsFits()); }, INI_SAVE_FAILED, INI_SAVE_FAILED},
        {"raw save", nothing,
         [](Context& c) {
             c.AnswerSaveDialog("M42.RAW");
             CmdSave();
         },
         "Unable to create/overwrite Vyra File", "Failed to Save Vyra File"},
        {"FITS save", nothing,
         [](Context& c) {
             c.ui.modalAnswers[DialogId::FitsDetails] = {DialogResult::Ok};
             c.AnswerSaveDialog("M42.FIT");
             CmdSaveAsFits();
         },
         FILE_CREATE_FAILED, FILE_CREATE_FAILED},
        {"automatic save", nothing, [](Context&) { static_cast<void>(QuickSaveAsFits()); }, FILE_CREATE_FAILED,
         FILE_CREATE_FAILED},
        {"TIFF save", nothing,
         [](Context& c) {
             c.AnswerSaveDialog("M42.TIF");
             CmdSaveAsTiff();
         },
         FILE_CREATE_FAILED, FILE_CREATE_FAILED},
        {"display bitmap", nothing, [](Context&) { Redisplay(); }, "Unable to create temp bitmap file header",
         "Failed to create temp bitmap"},
        {"guider bitmap", nothing, [](Context&) { static_cast<void>(WriteGuiderBitmapReported()); },
         "Unable to create temp bitmap file header", "Failed to create temp bitmap"},
    };
    // The vector is built on the first call and then shared by both fault loops.
    return writers;
}

class DiskFaultsTest : public testing::ProgramFixture {
protected:
    // Makes a "disk" folder under the drive root, mounts the faulty disk on it and points the
    // drive root there, so every writer's default path lands on it.
    void SetUp() override {
        ProgramFixture::SetUp();
        disk_ = driveRoot() + "/disk";
        fs::create_directory(disk_);
        faulty_.emplace(disk_);
        SetDriveRoot(disk_);
    }
    void TearDown() override {
        faulty_.reset();  // unmounted before the folder goes
        ProgramFixture::TearDown();
    }

    // Everything on the disk but the filler that fills it.
    Contents DiskContents() const {
        // Maps each regular file's path to its bytes. Directories and the filler are skipped, so
        // filling the disk never counts as a change.
        Contents contents;
        for (const auto& entry : fs::recursive_directory_iterator(disk_)) {
            if (!entry.is_regular_file() || entry.path() == faulty_->Filler()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            contents[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return contents;
    }

    std::string disk_;
    // Optional, so it can be emplaced once the folder exists and reset before the base teardown
    // removes it.
    std::optional<testing::FaultyDisk> faulty_;
};

TEST_F(DiskFaultsTest, EveryWriterOnAFullDiskOrReadOnlyFolderShowsItsMessageAndKeepsThePreviousFile) {
    for (DiskFault fault : {DiskFault::Full, DiskFault::ReadOnly}) {
        for (const Writer& w : Writers()) {
            const std::string what =
                std::string(w.name) + (fault == DiskFault::Full ? ", full disk" : ", read-only folder") + " (" +
                faulty_->How() + ")";
            // Each case starts with an empty disk, no images folder, reset state and no boxes, so
            // nothing left by the previous writer is mistaken for this one's output.
            fs::remove_all(driveRoot() + "/images");
            for (const auto& entry : fs::directory_iterator(disk_)) fs::remove_all(entry.path());
            ResetProgramState();
            ui.boxes.clear();
            Context context{ui, disk_, driveRoot() + "/images"};
            w.prepare(context);
            // Pixels of 1000 now and 2000 for the faulted write, so any bytes the faulted write
            // manages to land differ from the saved file.
            images.mainImage.fill(1000);
            std::fill_n(guideCamera.guiderImage, IMAGE_WORDS, 1000);
            w.write(context);  // the previous file
            // The first write must succeed silently. If it does not, the first box's text is
            // printed.
            ASSERT_TRUE(ui.boxes.empty()) << what << ": " << ui.BoxTexts().front();
            const Contents before = DiskContents();
            // A writer that left nothing on the disk would make the byte-for-byte check prove
            // nothing.
            ASSERT_FALSE(before.empty()) << what;

            images.mainImage.fill(2000);
            std::fill_n(guideCamera.guiderImage, IMAGE_WORDS, 2000);
            // The fault covers only the second write and is cleared after the disk is read, so
            // `after` shows the disk exactly as the fault left it.
            faulty_->Apply(fault);
            w.write(context);
            const Contents after = DiskContents();
            faulty_->Clear();

            const char* message = fault == DiskFault::Full ? w.fullDiskMessage : w.readOnlyMessage;
            // Exactly one box, carrying the writer's text for this fault.
            EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{message}) << what;
            EXPECT_TRUE(after == before) << what << ": the disk changed";
        }
    }
}

}  // namespace
}  // namespace orvex
