// Every FITS file the program writes is a valid FITS file, whatever its
// header fields hold: fitsverify finds no error and no warning in it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/AutoSave.h"
#include "files/ExposureStamps.h"
#include "files/FileCommands.h"
#include "files/FitsCommands.h"
#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "files/RawImageFile.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"
#include "support/FitsVerify.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

// Each test starts from ProgramFixture's state with the main image filled by a multiply-and-add
// pattern that wraps when cast to 16 bits, so low and high pixel values are mixed; for example
// word 1 is 40510 and word 2 is 81013 - 65536 = 15477.
class FitsVerifyTest : public testing::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(i * 40503u + 7);
    }

    // The file dialogs answer `path`; the details dialog answers Continue.
    void ChooseSavePath(const std::string& path) {
        // Two answers are queued for the Save as FITS command: Ok for the FITS details dialog, and
        // a file dialog answer carrying both the full path and its bare file name.
        ui.modalAnswers[DialogId::FitsDetails].push_back(DialogResult::Ok);
        ui.fileDialogAnswers.push_back({true, path, std::filesystem::path(path).filename().string(), 1});
    }

    // Saving goes through the command itself, which consumes the answers queued just before, so
    // the answers must be queued before CmdSaveAsFits runs.
    std::string SaveAsFits(const std::string& name) {
        const std::string path = driveRoot() + "/" + name;
        ChooseSavePath(path);
        CmdSaveAsFits();
        return path;
    }

    // The writer is called directly with no dialogs; a non-Ok result fails the test, but the path
    // is still returned so the later exists check can name it.
    std::string WriteDirectly(const std::string& name, bool eightBit) {
        const std::string path = driveRoot() + "/" + name;
        EXPECT_EQ(WriteFits(path, images.mainImage.data(), eightBit), FileWriteResult::Ok);
        return path;
    }

    // A raw image is written first and then opened through CmdOpen with a scripted file dialog, so
    // the save that follows starts from the state File Open leaves behind.
    std::string OpenRawFile() {
        const std::string raw = driveRoot() + "/~opened";
        EXPECT_EQ(WriteRawImage(raw), RawWriteResult::Ok);
        ui.fileDialogAnswers.push_back({true, raw, "~opened", 1});
        CmdOpen();
        return raw;
    }
};

TEST_F(FitsVerifyTest, EveryWayOfSavingWritesAValidFile) {
    struct Case {
        const char* name;
        std::function<std::string()> save;  // returns the path written
    };
    const Case cases[] = {
        {"automatic save after an exposure",
         [&] {
             // The start stamp is 21:29:30.45 and the end time 21:31:30.00, in year, month, day,
             // hour, minute, second, hundredths order.
             exposureStartStamp = {2026, 3, 9, 21, 29, 30, 45};
             exposureEndTime = {2026, 3, 9, 21, 31, 30, 0};
             EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok);
             // The autosave path is worked out from settings.lastNum after the save has run.
             return AutoSaveFilePath(settings.lastNum);
         }},
        {"Quick Save before any exposure",
         [&] {
             EXPECT_EQ(QuickSaveAsFits(), AutoSaveResult::Ok);
             return AutoSaveFilePath(settings.lastNum);
         }},
        {"Save as FITS", [&] { return SaveAsFits("SAVED.FIT"); }},
        {"8-bit, no date", [&] { return WriteDirectly("EIGHT.FIT", true); }},
        {"unsigned, no date",
         [&] {
             settings.unsignedIntegerFormat = true;
             return WriteDirectly("UNSIGNED.FIT", false);
         }},
        {"Save as FITS after File Open of a raw file",
         [&] {
             OpenRawFile();
             return SaveAsFits("FROMRAW.FIT");
         }},
        {"after File Open of a raw file, the date left empty",
         [&] {
             OpenRawFile();
             return WriteDirectly("FROMRAW8.FIT", true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Program state is reset before each case, so a setting changed by an earlier case, such
        // as unsignedIntegerFormat, cannot carry into the next one.
        ResetProgramState();
        const std::string path = c.save();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const testing::FitsVerifyReport report = testing::FitsVerify(path);
        EXPECT_TRUE(report.clean) << report.text;
        // An empty box list shows that the save reported nothing to the user.
        EXPECT_TRUE(ui.boxes.empty());
    }
}

}  // namespace
}  // namespace orvex
