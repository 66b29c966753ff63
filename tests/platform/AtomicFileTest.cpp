/*
 * Tests AtomicFile, which writes into a temporary file and puts the content at the target name
 * only on a successful commit: Commit replaces the target, while CommitAsNew refuses a name
 * already taken. FailWritesAfterForTests and StartNoReplaceAtForTests are static settings, so
 * every test that changes one sets it back before it ends, or later tests would inherit it. Folder
 * entry counts prove that no temporary file is left behind after a commit, a failure or an
 * abandoned writer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/ProgramFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using AtomicFileTest = testing::ProgramFixture;

// Reads the whole file as bytes; a missing file gives an empty string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Counts the folder's direct entries only, without recursing into subfolders.
size_t FilesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(AtomicFileTest, CommitReplacesTheTarget) {
    std::string target = driveRoot() + "/a.bin";
    std::ofstream(target) << "old";
    AtomicFile f(target, Durability::Rebuildable);
    ASSERT_TRUE(f.IsOpen());
    ASSERT_TRUE(f.Write("new!", 4));
    ASSERT_TRUE(f.Commit());
    EXPECT_EQ(Contents(target), "new!");
    // A count of one means the temporary file became the target rather than staying beside it.
    EXPECT_EQ(FilesIn(driveRoot()), 1u);
}

TEST_F(AtomicFileTest, AFailedOrAbandonedWriteLeavesTheOldFileAndNoLeftovers) {
    std::string target = driveRoot() + "/a.bin";
    std::ofstream(target) << "old";
    // With this limit in force, the 4-byte Write fails, and Commit then fails too.
    AtomicFile::FailWritesAfterForTests(2);
    {
        AtomicFile f(target, Durability::Rebuildable);
        EXPECT_FALSE(f.Write("new!", 4));
        EXPECT_FALSE(f.Commit());
    }
    // Minus one lifts the limit, so the second writer and any later test write normally.
    AtomicFile::FailWritesAfterForTests(-1);
    {
        AtomicFile f(target, Durability::Rebuildable);
        EXPECT_TRUE(f.Write("new!", 4));
    }  // dropped without Commit
    // Neither the failed writer nor the one dropped without Commit touched the target, and neither
    // left a file.
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(FilesIn(driveRoot()), 1u);
}

TEST_F(AtomicFileTest, MissingFolderCannotBeOpened) {
    AtomicFile f(driveRoot() + "/no/such/folder/a.bin", Durability::Rebuildable);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_FALSE(f.Write("x", 1));
    EXPECT_FALSE(f.Commit());
}

// However the file system lets a name be claimed, a taken name is refused and
// left as it was, and the same content then goes to a free name.
TEST_F(AtomicFileTest, CommitAsNewNeverReplacesAFileWhateverTheFileSystemAllows) {
    // Each pass rewrites the taken file and removes the free one, so every method starts from the
    // same two-name layout.
    for (NoReplaceMethod method :
         {NoReplaceMethod::RenameNoReplace, NoReplaceMethod::HardLink, NoReplaceMethod::ClaimThenRename}) {
        const std::string taken = driveRoot() + "/IMG1.FIT";
        const std::string free = driveRoot() + "/IMG2.FIT";
        fs::remove(free);
        std::ofstream(taken) << "old";
        AtomicFile::StartNoReplaceAtForTests(method);
        {
            AtomicFile f(taken, Durability::Durable);
            ASSERT_TRUE(f.Write("new!", 4));
            EXPECT_EQ(f.CommitAsNew(taken), CommitResult::NameTaken) << static_cast<int>(method);
            EXPECT_EQ(f.CommitAsNew(free), CommitResult::Ok) << static_cast<int>(method);
        }
        // The method is set back to the first one so the next pass and later tests do not keep the
        // forced method.
        AtomicFile::StartNoReplaceAtForTests(NoReplaceMethod::RenameNoReplace);
        EXPECT_EQ(Contents(taken), "old") << static_cast<int>(method);
        EXPECT_EQ(Contents(free), "new!") << static_cast<int>(method);
        // Exactly two entries remain: the old file and the new one.
        EXPECT_EQ(FilesIn(driveRoot()), 2u) << "no temporary file is left behind";
    }
}

TEST_F(AtomicFileTest, CommitAsNewOfAFailedWriteClaimsNoName) {
    AtomicFile::FailWritesAfterForTests(2);
    {
        AtomicFile f(driveRoot() + "/IMG1.FIT", Durability::Durable);
        EXPECT_FALSE(f.Write("new!", 4));
        EXPECT_EQ(f.CommitAsNew(driveRoot() + "/IMG1.FIT"), CommitResult::Failed);
    }
    // Zero entries: a failed write claims no name and leaves no temporary file.
    EXPECT_EQ(FilesIn(driveRoot()), 0u);
}

}  // namespace
}  // namespace orvex
