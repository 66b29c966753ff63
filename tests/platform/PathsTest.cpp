/*
 * Tests MapPath, which places drive-C paths under the fixture's driveRoot folder, matches folders
 * and files already on disk whatever their case, keeps ".." from climbing above that root, maps
 * other drive letters to an empty string and passes other paths through unchanged.
 * AnchorRelativeFolder prefixes relative folder names with drive C and leaves absolute,
 * other-drive and empty names as they are.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ProgramFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using PathsTest = testing::ProgramFixture;

TEST_F(PathsTest, DriveCMapsUnderTheRootFolder) {
    EXPECT_EQ(MapPath("c:\\orvex_k7.bmp"), driveRoot() + "/orvex_k7.bmp");
    EXPECT_EQ(MapPath("C:/autosave/orvex_k7.ini"), driveRoot() + "/autosave/orvex_k7.ini");
    // The bare drive maps to the root itself, with no trailing slash.
    EXPECT_EQ(MapPath("c:\\"), driveRoot());
}

TEST_F(PathsTest, ExistingFoldersMatchWithoutRegardToCase) {
    fs::create_directory(driveRoot() + "/AUTOSAVE");
    std::ofstream(driveRoot() + "/AUTOSAVE/IMG1.FIT") << "x";
    // The folder takes its on-disk case, while a file that does not exist keeps the case it was
    // given.
    EXPECT_EQ(MapPath("c:\\autosave\\orvex_k7.ini"), driveRoot() + "/AUTOSAVE/orvex_k7.ini");
    EXPECT_EQ(MapPath("c:\\AutoSave\\img1.fit"), driveRoot() + "/AUTOSAVE/IMG1.FIT");
}

TEST_F(PathsTest, OtherDrivesHaveNoPlaceAndSystemPathsPassThrough) {
    EXPECT_EQ(MapPath("d:\\images\\m42.fit"), "");
    EXPECT_TRUE(IsForeignDrive("D:\\x"));
    EXPECT_FALSE(IsForeignDrive("c:\\x"));
    EXPECT_EQ(MapPath("/home/observer/m42.fit"), "/home/observer/m42.fit");
    EXPECT_EQ(MapPath("images/m42.fit"), "images/m42.fit");
}

TEST_F(PathsTest, ParentFoldersNeverLeaveTheDrive) {
    // ".." above the drive root stops at the root.
    EXPECT_EQ(MapPath("c:\\..\\..\\etc\\passwd"), driveRoot() + "/etc/passwd");
    EXPECT_EQ(MapPath("c:\\autosave\\..\\x.bmp"), driveRoot() + "/x.bmp");
}

TEST_F(PathsTest, RelativeSettingsFoldersLieOnDriveC) {
    struct Case {
        const char* folder;
        const char* anchored;
    };
    // "../up" is only prefixed here; keeping it on the drive is left to MapPath, as the last check
    // shows.
    for (const Case& c : {Case{"M42", "c:\\M42"},
                          Case{"nights\\M42", "c:\\nights\\M42"},
                          Case{"../up", "c:\\../up"},
                          Case{"c:\\AUTOSAVE", "c:\\AUTOSAVE"},
                          Case{"d:\\images", "d:\\images"},
                          Case{"/home/observer/nights", "/home/observer/nights"},
                          Case{"", ""}})
        EXPECT_EQ(AnchorRelativeFolder(c.folder), c.anchored) << c.folder;
    // A relative name cannot climb out of the drive's folder either.
    EXPECT_EQ(MapPath(AnchorRelativeFolder("../../up")), driveRoot() + "/up");
}

}  // namespace
}  // namespace orvex
