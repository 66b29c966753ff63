// "Set Directory": which typed names become the auto-save directory, where
// the folder lands on this system, and what a refused name leaves behind.

#include "settings/AutoSaveDirectory.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace fs = std::filesystem;

namespace orvex::testing {
namespace {

constexpr const char* EARLIER = "c:\\earlier";

class AutoSaveDirectoryTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        previousCwd_ = fs::current_path();
        work_ = driveRoot() + "/work";  // the process's current folder
        fs::create_directories(work_);
        fs::current_path(work_);
        settings.autoSaveDirName = EARLIER;
        settings.autoSaveDirectory = EARLIER;
    }
    void TearDown() override {
        fs::current_path(previousCwd_);
        ProgramFixture::TearDown();
    }

    std::string work_;

private:
    fs::path previousCwd_;
};

struct Accepted {
    std::string typed;
    std::string stored;  // autoSaveDirName and autoSaveDirectory afterwards
    std::string folder;  // the folder that must exist on this system
};

TEST_F(AutoSaveDirectoryTest, AcceptedNamesAreStoredAndTheirFolderExists) {
    const std::string root = driveRoot();
    fs::create_directories(root + "/AUTOSAVE");
    const std::string longest = "c:\\" + std::string(96, 'a');  // 99 characters
    const std::vector<Accepted> cases = {
        {root + "/abs/night", root + "/abs/night", root + "/abs/night"},   // absolute, created with its parent
        {"images", work_ + "/images", work_ + "/images"},                  // relative to the current folder
        {"night\\m42", work_ + "/night/m42", work_ + "/night/m42"},        // '\' separates folders
        {"../up", root + "/up", root + "/up"},                             // resolved, not kept relative
        {"c:\\Saves\\M42", "c:\\Saves\\M42", root + "/Saves/M42"},         // drive c: is the program's folder
        {"C:/autosave", "C:/autosave", root + "/AUTOSAVE"},                // an existing folder in another case
        {"\\root", "c:\\root", root + "/root"},                            // the root of the current drive
        {longest, longest, root + "/" + std::string(96, 'a')},           // as long as the file keeps
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.typed);
        settings.autoSaveDirName = settings.autoSaveDirectory = EARLIER;
        EXPECT_EQ(SetAutoSaveDirectory(c.typed), AutoSaveDirResult::Ok);
        EXPECT_EQ(settings.autoSaveDirName, c.stored);
        EXPECT_EQ(settings.autoSaveDirectory, c.stored);
        EXPECT_TRUE(fs::is_directory(c.folder));
        EXPECT_EQ(fs::current_path(), fs::path(work_));
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(AutoSaveDirectoryTest, EmptyNameMeansTheDefaultFolder) {
    EXPECT_EQ(SetAutoSaveDirectory(""), AutoSaveDirResult::Ok);
    EXPECT_EQ(settings.autoSaveDirName, "");
    EXPECT_EQ(settings.autoSaveDirectory, "c:\\AUTOSAVE");
    EXPECT_EQ(CurrentAutoSaveDirectory(), "c:\\AUTOSAVE");
    EXPECT_TRUE(ui.boxes.empty());
}

struct Refused {
    std::string typed;
    AutoSaveDirResult result;
    std::string firstLine;  // of the message
};

TEST_F(AutoSaveDirectoryTest, RefusedNamesShowWhyAndKeepTheEarlierFolder) {
    std::ofstream(work_ + "/taken") << "a file, not a folder";
    const std::string tooDeep = std::string(90, 'x');  // with the current folder, over 99
    const std::vector<Refused> cases = {
        {"d:\\IMAGES", AutoSaveDirResult::NoSuchDrive, "Drive d: is not available here."},
        {"Z:", AutoSaveDirResult::NoSuchDrive, "Drive z: is not available here."},
        {"1:\\x", AutoSaveDirResult::NoSuchDrive, "\"1:\" is not a drive letter."},
        {"taken", AutoSaveDirResult::Unusable, "Unable to select or create the directory"},
        {"taken/below", AutoSaveDirResult::Unusable, "Unable to select or create the directory"},
        {tooDeep, AutoSaveDirResult::TooLong, "The directory name"},
        {"c:\\" + std::string(97, 'a'), AutoSaveDirResult::TooLong, "The directory name"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.boxes.clear();
        EXPECT_EQ(SetAutoSaveDirectory(c.typed), c.result);
        EXPECT_EQ(settings.autoSaveDirName, EARLIER);
        EXPECT_EQ(settings.autoSaveDirectory, EARLIER);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "ORVEX_K7");
        const std::string& text = ui.boxes[0].text;
        EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
        EXPECT_NE(text.find("The auto-save directory stays c:\\earlier."), std::string::npos) << text;
    }
    EXPECT_FALSE(fs::exists(work_ + "/" + tooDeep));
    // The drive messages say where a folder can go instead.
    settings.autoSaveDirName = "";
    ui.boxes.clear();
    EXPECT_EQ(SetAutoSaveDirectory("e:\\x"), AutoSaveDirResult::NoSuchDrive);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Drive e: is not available here.\nUse c:\\... (the program's folder " + driveRoot() +
                                    ") or a folder of this system.\nThe auto-save directory stays c:\\earlier.");
}

}  // namespace
}  // namespace orvex::testing
