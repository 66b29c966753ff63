// An automatic save never replaces an IMG<n>.FIT file, whoever made it and
// whenever: another copy of the program saving into the same folder at the
// same moment, another program between two saves, or this program before a
// restart.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "FilesFixture.h"
#include "app/ProgramState.h"
#include "files/AutoSave.h"
#include "files/FitsCards.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

class AutoSaveNoReplaceTest : public testing::FilesFixture {
protected:
    std::string Folder() const { return Mapped("c:\\AUTOSAVE"); }

    // Saves `count` images, each marked in its first pixel (the first word
    // after the header) with `firstMark`,
    // `firstMark` + 1, ...; returns how many saves reported success.
    static int SaveMarkedImages(std::uint16_t firstMark, int count) {
        int saved = 0;
        for (int i = 0; i < count; ++i) {
            images.mainImage[0] = static_cast<std::uint16_t>(firstMark + i);
            if (AutoSaveFits(images.mainImage.data()) == AutoSaveResult::Ok) ++saved;
        }
        return saved;
    }

    // The first data word of every IMG*.FIT in the folder, by file name.
    std::map<std::string, std::uint16_t> MarksOnDisk() const {
        std::map<std::string, std::uint16_t> marks;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("IMG", 0) != 0 || entry.path().extension() != ".FIT") continue;
            Bytes file = ReadBytes(entry.path().string());
            if (file.size() != 305280u) continue;  // not a whole image
            const std::uint16_t word = static_cast<std::uint16_t>(file[FITS_HEADER_BYTES] << 8 | file[FITS_HEADER_BYTES + 1]);
            marks[name] = word ^ 0x8000;  // signed form: the pixel with its top bit flipped
        }
        return marks;
    }
};

// Two copies of the program Quick Saving into one folder at once: every
// reported save is a file of its own, none overwritten by the other.
TEST_F(AutoSaveNoReplaceTest, TwoProgramsSavingAtOnceKeepEveryImage) {
    constexpr int SAVES_EACH = 60;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char go;
        const bool started = read(ready[0], &go, 1) == 1;
        _exit(started ? SAVES_EACH - SaveMarkedImages(1000, SAVES_EACH) : 255);
    }
    ASSERT_EQ(write(ready[1], "g", 1), 1);  // both start together
    const int parentSaved = SaveMarkedImages(2000, SAVES_EACH);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(ready[0]);
    close(ready[1]);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other copy's failed saves";
    EXPECT_EQ(parentSaved, SAVES_EACH);
    std::set<std::uint16_t> marks;
    for (const auto& [name, mark] : MarksOnDisk()) marks.insert(mark);
    EXPECT_EQ(marks.size(), 2u * SAVES_EACH) << "every reported save is on disk";
}

// Files another program made between two saves, and files saved before the
// program's state was reset (a restart with an older settings file), stay
// as they were.
TEST_F(AutoSaveNoReplaceTest, FilesMadeElsewhereOrBeforeARestartAreKept) {
    ASSERT_EQ(SaveMarkedImages(10, 2), 2);  // IMG1, IMG2
    ASSERT_TRUE(fs::exists(Folder() + "/IMG2.FIT"));
    WriteBytes(Folder() + "/IMG3.FIT", Bytes(5, 'x'));  // another program's
    ASSERT_EQ(SaveMarkedImages(12, 1), 1);
    EXPECT_EQ(settings.lastNum, 4);

    ResetProgramState();  // lastNum back to 0
    ASSERT_EQ(SaveMarkedImages(13, 1), 1);
    EXPECT_EQ(settings.lastNum, 5);

    const std::map<std::string, std::uint16_t> expected = {
        {"IMG1.FIT", 10}, {"IMG2.FIT", 11}, {"IMG4.FIT", 12}, {"IMG5.FIT", 13}};
    EXPECT_EQ(MarksOnDisk(), expected);
    EXPECT_EQ(ReadBytes(Folder() + "/IMG3.FIT"), Bytes(5, 'x'));
}

}  // namespace
}  // namespace orvex
