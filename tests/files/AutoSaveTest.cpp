/*
 * Tests the automatic FITS save through the fixture's global settings, image store and `Mapped`,
 * which turns a "c:\" path into one under the test's drive root. `AutoSaveFits` advances
 * `settings.lastNum` to the next free number below 65531 and writes a 305280-byte IMG<n>.FIT and a
 * settings copy. `FindFreeAutoSaveNumber` does the search through a caller's "taken" test.
 * `StampAutoSaveTime` fills `fitsFields` from the exposure's local start or its mid time in UT,
 * which the save then writes as cards 11 and 12. The tests also cover how the folder is resolved
 * and how a failed write is reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "files/AutoSave.h"
#include "files/FitsFields.h"
#include "FilesFixture.h"
#include "imaging/ImageStore.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using AutoSaveTest = testing::FilesFixture;

// The settings copy written into the autosave folder with each save; its first two bytes are
// `lastNum`, low byte first.
constexpr const char* COPY_FILE = "c:\\autosave\\Halvex_ORVEX_K7.INI";

// Field order is that of `CalendarTime`; hundredths default to 0 for whole-second stamps.
CalendarTime At(int year, int month, int day, int hour, int minute, int second, int hundredths = 0) {
    return {year, month, day, hour, minute, second, hundredths};
}

TEST_F(AutoSaveTest, NumbersFollowLastNumAndWrapAfter65530) {
    struct Case {
        std::int32_t lastNum;
        std::int32_t used;
    };
    // 65529 takes 65530, the last number; 65530 and the out-of-range 65535 both wrap to 1.
    for (const Case& c : {Case{0, 1}, Case{16, 17}, Case{65529, 65530}, Case{65530, 1}, Case{65535, 1}}) {
        settings.lastNum = c.lastNum;
        std::string name = "c:\\AUTOSAVE\\IMG" + std::to_string(c.used) + ".FIT";

        EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok) << c.lastNum;

        EXPECT_EQ(settings.lastNum, c.used);
        EXPECT_EQ(fs::file_size(Mapped(name)), 305280u) << name;
        // Removed so that no case finds its number taken: without it, the {65530, 1} case would
        // find IMG1.FIT from the first case and move on to 2.
        fs::remove(Mapped(name));
    }
    // The settings copy records the number (its first word).
    Bytes copy = ReadBytes(Mapped(COPY_FILE));
    ASSERT_EQ(copy.size(), 1379u);
    EXPECT_EQ(copy[0] | copy[1] << 8, 1);
}

TEST_F(AutoSaveTest, ExistingFilesAreNeverReplaced) {
    struct Case {
        std::int32_t lastNum;
        const char* existing;
        const char* written;
        std::int32_t used;
    };
    // With 65529, the next number 65530 is taken, so the search wraps to 1.
    const Case cases[] = {
        {4, "IMG5.FIT", "IMG6.FIT", 6},
        {4, "img5.fit", "IMG6.FIT", 6},  // names match without regard to case
        {65529, "IMG65530.FIT", "IMG1.FIT", 1},
    };
    for (const Case& c : cases) {
        fs::remove_all(Mapped("c:\\AUTOSAVE"));
        fs::create_directory(Mapped("c:\\AUTOSAVE"));
        std::string existing = Mapped("c:\\AUTOSAVE") + "/" + c.existing;
        WriteBytes(existing, Bytes(3, 'x'));
        settings.lastNum = c.lastNum;

        EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok) << c.existing;

        EXPECT_EQ(settings.lastNum, c.used) << c.existing;
        EXPECT_EQ(ReadBytes(existing), Bytes(3, 'x')) << c.existing;
        EXPECT_TRUE(fs::exists(Mapped("c:\\AUTOSAVE") + "/" + c.written)) << c.existing;
    }
}

TEST(AutoSaveNumbers, TakenNumbersArePassedOverOnceRoundAtMost) {
    struct Case {
        std::int32_t lastNum;
        std::set<std::int32_t> taken;  // empty: every number is taken
        std::int32_t found;
        int tries;
    };
    // Tries count every number asked about: from 4, it asks 5 and 6 (taken), then 7, which is 3
    // tries; from 65529, it asks 65530, 1, 2 and 3, which is 4.
    const Case cases[] = {
        {4, {5, 6}, 7, 3},
        {65529, {65530, 1, 2}, 3, 4},
        {65535, {99}, 1, 1},   // out of range counts as past the end
        {100, {}, 0, 65530},   // give up after trying each number once
    };
    for (const Case& c : cases) {
        int tries = 0;
        std::int32_t found = FindFreeAutoSaveNumber(c.lastNum, [&](std::int32_t n) {
            ++tries;
            return c.taken.empty() || c.taken.count(n) > 0;
        });
        EXPECT_EQ(found, c.found) << c.lastNum;
        EXPECT_EQ(tries, c.tries) << c.lastNum;
    }
}

// A path of the host system is used unmapped; the second save goes on to IMG2 because `lastNum` is
// already 1.
TEST_F(AutoSaveTest, FolderNamesOfThisSystemAreUsedAsTheyAre) {
    std::string folder = driveRoot() + "/night one";
    settings.autoSaveDirName = folder;
    settings.autoSaveDirectory = folder;
    EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok);
    EXPECT_TRUE(fs::exists(folder + "/IMG1.FIT"));

    settings.autoSaveDirName = "c:\\Saves";
    settings.autoSaveDirectory = "c:\\Saves";
    EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok);
    EXPECT_TRUE(fs::exists(Mapped("c:\\Saves\\IMG2.FIT")));
}

// A relative folder (a settings file written by hand or by an older
// version) lies under the program's folder, as "c:\<name>" would, whatever
// the current folder of the process.
TEST_F(AutoSaveTest, ARelativeFolderLiesUnderTheProgramsFolderNeverTheCurrentOne) {
    const fs::path elsewhere = fs::path(driveRoot()) / "current folder";
    fs::create_directory(elsewhere);
    const fs::path before = fs::current_path();
    // The process's current folder is moved so that a relative name resolved against it would land
    // in `elsewhere`, which must stay empty.
    fs::current_path(elsewhere);
    settings.autoSaveDirName = "M42";
    settings.autoSaveDirectory = "M42";
    const AutoSaveResult saved = AutoSaveFits(images.mainImage.data());
    const std::string path = AutoSaveFilePath(1);
    // Restored before any check, so later tests run in the usual folder whatever these
    // expectations find; `path` is taken while still in `elsewhere`.
    fs::current_path(before);

    EXPECT_EQ(saved, AutoSaveResult::Ok);
    EXPECT_EQ(path, Mapped("c:\\M42\\IMG1.FIT"));
    EXPECT_TRUE(fs::exists(Mapped("c:\\M42\\IMG1.FIT")));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(AutoSaveTest, AFailedWriteGives1) {
    settings.autoSaveDirName = "d:\\IMAGES";  // no such drive here
    settings.autoSaveDirectory = "d:\\IMAGES";
    EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::WriteFailed);
    // The number is spent even though nothing was written, so the next save in this test looks for
    // 2.
    EXPECT_EQ(settings.lastNum, 1);  // counted before the write, as always

    settings.autoSaveDirName = settings.autoSaveDirectory = "c:\\AUTOSAVE";
    // Writes are made to fail after 6000 bytes, partway into the image; -1 switches this off again
    // for the rest of the run.
    AtomicFile::FailWritesAfterForTests(6000);
    EXPECT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::WriteFailed);
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_FALSE(fs::exists(Mapped("c:\\AUTOSAVE\\IMG2.FIT")));
    EXPECT_FALSE(fs::exists(Mapped(COPY_FILE)));
    EXPECT_TRUE(ui.boxes.empty());  // the callers report it
}

// The local start is written as it is, hundredths included (45 gives ".45"), and the UT difference
// is ignored.
TEST_F(AutoSaveTest, StartTimeStampIsTheLocalStartToTheHundredth) {
    settings.autoSaveStartTime = true;
    settings.timeDifferenceToUt = 5;  // not applied to the start time
    exposureStartStamp = At(2026, 3, 9, 21, 29, 30, 45);
    exposureEndTime = At(2026, 3, 9, 21, 31, 30, 0);

    ASSERT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok);

    EXPECT_EQ(fitsFields.fitsTimeObs, "21:29:30.45");
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-03-09");
    Bytes file = ReadBytes(Mapped("c:\\AUTOSAVE\\IMG1.FIT"));
    EXPECT_EQ(Card(file, 11), Padded("DATE-OBS= '2026-03-09'"));
    EXPECT_EQ(Card(file, 12), Padded("TIME-OBS= '21:29:30.45'"));
}

TEST_F(AutoSaveTest, MidExposureStampIsInUniversalTime) {
    struct Case {
        CalendarTime start, end;
        int hoursToUt;
        const char* time;
        const char* date;
    };
    // The mid time is the start plus half the duration in whole seconds, then shifted by
    // `hoursToUt`. With -2, 01:05 on 2024-03-01 becomes 23:05 on 2024-02-29, a leap day.
    const Case cases[] = {
        // Local mid time 21:30:00 five hours behind UT: 02:30:00 next day.
        {At(2026, 3, 9, 21, 29, 0), At(2026, 3, 9, 21, 31, 0), 5, "02:30:00", "2026-03-10"},
        // Whole seconds: 61 s gives a half of 30 s; hundredths are dropped.
        {At(2026, 3, 9, 21, 29, 30, 45), At(2026, 3, 9, 21, 30, 31, 99), 5, "02:30:00", "2026-03-10"},
        {At(2026, 12, 31, 23, 0, 0), At(2026, 12, 31, 23, 0, 0), 2, "01:00:00", "2027-01-01"},
        {At(2024, 3, 1, 1, 0, 0), At(2024, 3, 1, 1, 10, 0), -2, "23:05:00", "2024-02-29"},
        // An exposure over midnight.
        {At(2026, 6, 30, 23, 50, 0), At(2026, 7, 1, 0, 30, 0), 0, "00:10:00", "2026-07-01"},
    };
    settings.autoSaveStartTime = false;
    for (const Case& c : cases) {
        exposureStartStamp = c.start;
        exposureEndTime = c.end;
        settings.timeDifferenceToUt = c.hoursToUt;
        StampAutoSaveTime();
        EXPECT_EQ(fitsFields.fitsTimeObs, c.time) << c.time;
        EXPECT_EQ(fitsFields.fitsDateObs, c.date) << c.date;
    }

    // The first case's stamps should reach the file's DATE-OBS and TIME-OBS cards through a real
    // save.
    exposureStartStamp = cases[0].start;
    exposureEndTime = cases[0].end;
    settings.timeDifferenceToUt = 5;
    ASSERT_EQ(AutoSaveFits(images.mainImage.data()), AutoSaveResult::Ok);
    Bytes file = ReadBytes(Mapped("c:\\AUTOSAVE\\IMG1.FIT"));
    EXPECT_EQ(Card(file, 11), Padded("DATE-OBS= '2026-03-10'"));
    EXPECT_EQ(Card(file, 12), Padded("TIME-OBS= '02:30:00'"));
}

// With no exposure times set, the clock's calendar time is used. In UT form it drops the
// hundredths: 22:15:10 plus 3 h is 01:15:10 on the next day.
TEST_F(AutoSaveTest, WithoutAnExposureTheClockStandsForTheStamps) {
    clock.SetCalendarStart(At(2026, 5, 4, 22, 15, 10, 20));
    settings.autoSaveStartTime = true;
    StampAutoSaveTime();
    EXPECT_EQ(fitsFields.fitsTimeObs, "22:15:10.20");
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-05-04");

    settings.autoSaveStartTime = false;
    settings.timeDifferenceToUt = 3;
    StampAutoSaveTime();
    EXPECT_EQ(fitsFields.fitsTimeObs, "01:15:10");
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-05-05");
}

}  // namespace
}  // namespace orvex
