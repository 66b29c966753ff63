#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ProgramFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using AtomicFileTest = testing::ProgramFixture;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t FilesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(AtomicFileTest, CommitReplacesTheTarget) {
    std::string target = driveRoot() + "/a.bin";
    std::ofstream(target) << "old";
    AtomicFile f(target);
    ASSERT_TRUE(f.IsOpen());
    ASSERT_TRUE(f.Write("new!", 4));
    ASSERT_TRUE(f.Commit());
    EXPECT_EQ(Contents(target), "new!");
    EXPECT_EQ(FilesIn(driveRoot()), 1u);
}

TEST_F(AtomicFileTest, AFailedOrAbandonedWriteLeavesTheOldFileAndNoLeftovers) {
    std::string target = driveRoot() + "/a.bin";
    std::ofstream(target) << "old";
    AtomicFile::FailWritesAfterForTests(2);
    {
        AtomicFile f(target);
        EXPECT_FALSE(f.Write("new!", 4));
        EXPECT_FALSE(f.Commit());
    }
    AtomicFile::FailWritesAfterForTests(-1);
    {
        AtomicFile f(target);
        EXPECT_TRUE(f.Write("new!", 4));
    }  // dropped without Commit
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesIn(driveRoot()), 1u);
}

TEST_F(AtomicFileTest, MissingFolderCannotBeOpened) {
    AtomicFile f(driveRoot() + "/no/such/folder/a.bin");
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_FALSE(f.Commit());
}

}  // namespace
}  // namespace orvex
