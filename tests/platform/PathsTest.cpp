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
    EXPECT_EQ(MapPath("c:\\"), driveRoot());
}

TEST_F(PathsTest, ExistingFoldersMatchWithoutRegardToCase) {
    fs::create_directory(driveRoot() + "/AUTOSAVE");
    std::ofstream(driveRoot() + "/AUTOSAVE/IMG1.FIT") << "x";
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
    EXPECT_EQ(MapPath("c:\\..\\..\\etc\\passwd"), driveRoot() + "/etc/passwd");
    EXPECT_EQ(MapPath("c:\\autosave\\..\\x.bmp"), driveRoot() + "/x.bmp");
}

}  // namespace
}  // namespace orvex
