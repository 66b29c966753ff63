/*
 * Tests of ReadSettings against files that the fixture writes and then patches at known offsets.
 * They cover a full round trip of every stored field, missing and short files, longer files, and
 * fields that fail their checks and cause a rewrite from memory. They also cover odd bytes that
 * are accepted as they are, the background colour chosen from a letter, and an unreadable fast_par
 * byte. The last tests cover the time zone that a read sets, the local-to-UT conversion, and the
 * silent read done at start-up.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "settings/SettingsFileFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using SettingsReadTest = testing::SettingsFileFixture;

TEST_F(SettingsReadTest, EveryFieldSurvivesAWriteAndARead) {
    SetNonDefaults(settings);
    settings.guiderTrainingTime = 8;  // not kept in the file
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string file = FileBytes();

    // Memory goes back to defaults before the read, so any field the read failed to restore would
    // make Encoded(settings) differ from the file.
    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(Encoded(settings), file);  // every field came back, none kept its default
    EXPECT_EQ(settings.lastNum, 4321);
    EXPECT_EQ(settings.comPortForTelescope, '2');
    EXPECT_EQ(settings.backgroundColour, (Rgb{90, 90, 90}));
    // The file holds 's' for north and 'n' for south, and 'w' for east and 'e' for west.
    EXPECT_TRUE(settings.swapNorthSouth());
    EXPECT_TRUE(settings.swapEastWest());
    EXPECT_EQ(settings.fitsObserver, "J. Doe");
    EXPECT_EQ(settings.fitsHistory, std::string(255, 'h'));
    EXPECT_DOUBLE_EQ(settings.aperture, 50.27);
    EXPECT_DOUBLE_EQ(settings.focalLength, -80.5);
    EXPECT_EQ(settings.autoSaveDirectory, "c:\\images\\tonight");
    EXPECT_EQ(settings.filterNames[5], "OIII");
    EXPECT_EQ(settings.guiderDecPixelsPerSec, -4);
    EXPECT_EQ(settings.guiderRaAngle, -170.0f);
    // The 8 set before the write does not come back, because the file has no slot for this field.
    EXPECT_EQ(settings.guiderTrainingTime, 2);
    EXPECT_EQ(FileBytes(), file);  // a clean read writes nothing
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SettingsReadTest, AMissingFileInAnExistingFolderFails) {
    // The folder exists but the file does not. The read fails without creating a file, unlike the
    // missing-folder case in SettingsWriteTest, where a fresh file is written.
    fs::create_directories(Mapped(SETTINGS_FOLDER));
    settings.lastNum = 9;
    EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::ReadFailed);
    EXPECT_FALSE(fs::exists(SettingsPath()));
    EXPECT_EQ(settings.lastNum, 9);
    // The time zone is not set on a failed read.
    EXPECT_EQ(TimeZoneText(), "");
}

// A field that fails its check stops the read; the file is rewritten from
// memory, so it and every later field take the record's values.
TEST_F(SettingsReadTest, AnInvalidFieldRewritesTheFileFromMemory) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes;
    };
    // Each case breaks one field of a non-default file. The accepted neighbours in
    // AcceptedBytesAreStoredWithoutARewrite show the limits: raBacklash 20 passes but 25 fails,
    // and telescopeGuiding 'l' passes while 'L' fails. "xyzw" and "nsex" pass while "nsns" and
    // "ewns" fail.
    const Case cases[] = {
        {"raBacklash 25", 21, Word(25)},
        {"raBacklash -1", 21, Word(-1)},
        {"decBacklash 21", 23, Word(21)},
        {"ignoreDrift 'x'", 25, "x"},
        {"telescopeGuiding 'x'", 26, "x"},
        {"telescopeGuiding 'L'", 26, "L"},
        {"disableInterrupts 'y'", 27, "y"},
        {"directions without east or west", 32, "nsns"},
        {"directions with east first", 32, "ewns"},
        {"autoSaveStartTime '2'", 1278, "2"},
        {"guiderRaBacklash 31", 1366, Word(31)},
        {"guiderRaBacklash -1", 1366, Word(-1)},
        {"guiderDecBacklash 31", 1368, Word(31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSettings();
        SetNonDefaults(settings);
        // The file gets SetNonDefaults' values with one field spoiled. fileRecord keeps those
        // values so they can be compared after memory is reset.
        PutPatchedFile(c.offset, c.bytes);
        SettingsRecord fileRecord = settings;

        ResetSettings();  // memory: defaults
        // The read still reports Ok, because the rewrite that follows the bad field succeeded.
        EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        std::string file = FileBytes();
        EXPECT_EQ(file, Encoded(settings));              // rewritten from memory
        // lastNum sits at offset 0, before every patched offset. The rewritten file therefore
        // carries the file's 4321, not memory's default.
        EXPECT_EQ(WordAt(file, 0), fileRecord.lastNum);  // read before the bad field
        EXPECT_EQ(settings.timeDifferenceToUt, fileRecord.timeDifferenceToUt);
        // At the bad field, the file now holds the default record's bytes, because the rewrite
        // took memory's value there.
        EXPECT_EQ(file.substr(c.offset, c.bytes.size()), Encoded(SettingsRecord{}).substr(c.offset, c.bytes.size()));
        // ignoreCameraVidPid is the last field. It was true in the file but is false here, which
        // shows the read stopped at the bad field.
        EXPECT_FALSE(settings.ignoreCameraVidPid);  // later fields kept memory's values
        EXPECT_TRUE(settings.ignoreRaAngle);
        // The file's timeDifferenceToUt of -5 was read and set the zone even though the rest of
        // the file was rewritten.
        EXPECT_EQ(TimeZoneText(), "TZ=GMT-5");
        EXPECT_TRUE(ui.boxes.empty());
    }
}

TEST_F(SettingsReadTest, TheRewriteKeepsTheBackgroundColourAndFieldsBeforeTheBadOne) {
    settings.windowBackground = 'r';
    // Offset 15, where the 'r' is stored, comes before the bad raBacklash at offset 21. The letter
    // is therefore read from the file and kept in the rewrite.
    PutPatchedFile(21, Word(25));  // raBacklash 25
    ResetSettings();
    settings.raBacklash = 4;  // what memory holds replaces the bad value
    settings.noOfFilters = 5;
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string file = FileBytes();
    EXPECT_EQ(WordAt(file, 21), 4);
    // noOfFilters sits at offset 1279, after the bad field, so the rewrite stores memory's 5.
    EXPECT_EQ(WordAt(file, 1279), 5);
    EXPECT_EQ(file[15], 'r');
    // The colour follows the 'r' letter that was read, not the memory default.
    EXPECT_EQ(settings.backgroundColour, (Rgb{120, 40, 40}));
}

TEST_F(SettingsReadTest, TheRewritesResultIsReturned) {
    // The 'x' at offset 26 is an invalid telescopeGuiding letter, so the read has to rewrite the
    // file.
    PutPatchedFile(26, "x");
    std::string before = FileBytes();
    // The limit of 0 makes the rewrite fail at once. ReadSettings passes the WriteFailed result
    // on, and the patched file stays as it was.
    AtomicFile::FailWritesAfterForTests(0);
    EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::WriteFailed);
    EXPECT_EQ(FileBytes(), before);
}

// Bytes that pass their checks, and what they become in the record.
TEST_F(SettingsReadTest, AcceptedBytesAreStoredWithoutARewrite) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::string bytes;
        std::function<bool(const SettingsRecord&)> holds;
    };
    // These bytes are stored without a rewrite. Some are stored as given; others read as off, or
    // are mapped. 'x' and 'Y' read as off, while lowercase 'y' reads as on. Port words 0 and 4
    // become '5' and '4'.
    const Case cases[] = {
        {"raBacklash 20", 21, Word(20), [](auto& r) { return r.raBacklash == 20; }},
        {"decBacklash 0", 23, Word(0), [](auto& r) { return r.decBacklash == 0; }},
        {"guiderRaBacklash 30", 1366, Word(30), [](auto& r) { return r.guiderRaBacklash == 30; }},
        {"guiderDecBacklash 0", 1368, Word(0), [](auto& r) { return r.guiderDecBacklash == 0; }},
        {"directions swapped", 32, "snwe",
         [](auto& r) { return r.dirNorth == 's' && r.dirSouth == 'n' && r.dirEast == 'w' && r.dirWest == 'e'; }},
        {"directions: west slot alone", 32, "xyzw",
         [](auto& r) { return r.dirNorth == 'x' && r.dirSouth == 'y' && r.dirEast == 'z' && r.dirWest == 'w'; }},
        {"directions: east slot alone", 32, "nsex", [](auto& r) { return r.dirEast == 'e' && r.dirWest == 'x'; }},
        {"ignoreDrift '1'", 25, "1", [](auto& r) { return r.ignoreDrift; }},
        {"disableInterrupts '0'", 27, "0", [](auto& r) { return !r.disableInterrupts; }},
        {"autoSaveStartTime '0'", 1278, "0", [](auto& r) { return !r.autoSaveStartTime; }},
        {"telescopeGuiding 'l'", 26, "l", [](auto& r) { return r.telescopeGuiding == 'l'; }},
        {"delayWhenFocussing 'x' is off", 16, "x", [](auto& r) { return !r.delayWhenFocussing; }},
        {"y/n byte 'Y' is off", 1277, "Y", [](auto& r) { return !r.debugMode; }},
        {"y/n byte 'y' is on", 1361, "y", [](auto& r) { return r.filterWheel; }},
        {"port word 0", 11, Word(0), [](auto& r) { return r.comPortForTelescope == '5'; }},
        {"port word 4", 11, Word(4), [](auto& r) { return r.comPortForTelescope == '4'; }},
        {"angle word -45", 1375, Word(-45), [](auto& r) { return r.guiderRaAngle == -45.0f; }},
        {"card without closing apostrophe", 36, "OBJECT  = '" + std::string(69, 'x'),
         [](auto& r) { return r.fitsObject == std::string(69, 'x'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first reset gives a default record to write. The second reset makes the read start
        // from defaults as well.
        ResetSettings();
        PutPatchedFile(c.offset, c.bytes);
        std::string before = FileBytes();
        ResetSettings();
        EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        EXPECT_TRUE(c.holds(settings));
        // The file is unchanged, so none of these bytes caused a rewrite.
        EXPECT_EQ(FileBytes(), before);
    }
}

TEST_F(SettingsReadTest, TheWindowBackgroundLetterPicksTheColour) {
    struct Case {
        char letter;
        Rgb colour;
    };
    // Any letter other than 'l' or 'g', such as 'x', gets the same colour as 'r'. The letter
    // itself is still stored as read.
    for (Case c : {Case{'l', {192, 192, 192}}, Case{'g', {90, 90, 90}}, Case{'r', {120, 40, 40}},
                   Case{'x', {120, 40, 40}}}) {
        SCOPED_TRACE(c.letter);
        ResetSettings();
        PutPatchedFile(15, std::string(1, c.letter));
        ResetSettings();
        ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        EXPECT_EQ(settings.windowBackground, c.letter);
        EXPECT_EQ(settings.backgroundColour, c.colour);
    }
}

TEST_F(SettingsReadTest, AnUnreadableFastParIsReportedAndReadingGoesOn) {
    settings.noOfFilters = 4;
    // 'q' at offset 4 cannot be read as fast_par. noOfFilters 4 is in the file so the test can
    // show that later fields are still read.
    PutPatchedFile(4, "q");
    ResetSettings();
    // Memory's true differs from the default, so the unchanged value below shows that the bad byte
    // was not stored.
    settings.fastPar = true;
    EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    // Unlike the checked fields, this failure shows a message box and does not rewrite the file.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "ORVEX_K7");
    EXPECT_EQ(ui.boxes[0].text, "Failed to read fast_par value");
    EXPECT_TRUE(settings.fastPar);        // unchanged
    EXPECT_EQ(settings.noOfFilters, 4);   // later fields were read
    EXPECT_EQ(FileBytes()[4], 'q');       // no rewrite
}

TEST_F(SettingsReadTest, AnEmptyDirNameStandsForTheDefaultFolder) {
    // The empty name is stored with a NUL at offset 1176. On reading, both autoSaveDirName and
    // autoSaveDirectory become "c:\\AUTOSAVE", and "somewhere" is lost.
    settings.autoSaveDirName = "";
    settings.autoSaveDirectory = "somewhere";
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(settings.autoSaveDirName, "c:\\AUTOSAVE");
    EXPECT_EQ(settings.autoSaveDirectory, "c:\\AUTOSAVE");
}

TEST_F(SettingsReadTest, AShortFileKeepsTheFieldsItHeld) {
    struct Case {
        std::size_t size;
        std::function<bool(const SettingsRecord&)> readUpToTheEnd;
    };
    // Each size cuts the full non-default file. At 20 bytes, raPixelsPerSec is complete but
    // decPixelsPerSec is not, so decPixelsPerSec keeps its default of 2. At 1000 bytes, the
    // history card block is complete but the comment block is cut, so fitsComment stays empty. At
    // 1378 bytes, only the final byte is missing, so ignoreRaAngle comes from the file (false) and
    // ignoreCameraVidPid keeps its default (false).
    const Case cases[] = {
        {0, [](auto& r) { return r.lastNum == 0; }},
        {1, [](auto& r) { return r.lastNum == 0; }},  // half a word is not read
        {20, [](auto& r) { return r.raPixelsPerSec == -7 && r.decPixelsPerSec == 2; }},
        {1000, [](auto& r) { return r.fitsHistory == std::string(255, 'h') && r.fitsComment.empty(); }},
        {1378, [](auto& r) { return !r.ignoreRaAngle && !r.ignoreCameraVidPid; }},
    };
    SetNonDefaults(settings);
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    const std::string full = FileBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        PutFile(full.substr(0, c.size));
        ResetSettings();
        // The zone is cleared on every pass, so an empty zone below comes from this read and not
        // from an earlier pass.
        ResetTimeZone();
        EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::ReadFailed);
        EXPECT_TRUE(c.readUpToTheEnd(settings));
        EXPECT_EQ(FileBytes().size(), c.size);  // not rewritten
        // Sizes of 4 bytes or more hold timeDifferenceToUt, yet a failed read sets no zone.
        EXPECT_EQ(TimeZoneText(), "");
    }
}

TEST_F(SettingsReadTest, ALongerFileIsReadUpToItsLastField) {
    settings.ignoreCameraVidPid = true;
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    // Bytes past the last field are ignored, and the read succeeds.
    PutFile(FileBytes() + "trailing bytes");
    ResetSettings();
    EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_TRUE(settings.ignoreCameraVidPid);
}

TEST_F(SettingsReadTest, AReadSetsTheTimeZone) {
    for (int hours : {3, -2}) {
        settings.timeDifferenceToUt = hours;
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        ResetSettings();
        // Clearing the zone first means the text checked below can only come from this read.
        ResetTimeZone();
        ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        // The hours appear with their own sign and no plus sign: 3 gives "TZ=GMT3", and -2 gives
        // "TZ=GMT-2".
        EXPECT_EQ(TimeZoneText(), "TZ=GMT" + std::to_string(hours));
    }
}

TEST_F(SettingsReadTest, UtIsLocalTimePlusTheTimeDifference) {
    settings.timeDifferenceToUt = 5;
    // The difference is added to local time. 21:30 on 31 December 2025 plus 5 hours carries into
    // 02:30 on 1 January 2026. The last field, 7, comes back as hundredths.
    CalendarTime ut = LocalToUt({2025, 12, 31, 21, 30, 0, 7});
    EXPECT_EQ((std::array{ut.year, ut.month, ut.day, ut.hour, ut.minute, ut.hundredths}),
              (std::array{2026, 1, 1, 2, 30, 7}));
    settings.timeDifferenceToUt = -11;
    // Subtracting 11 hours from 05:00 on 1 March 2026 falls back to 18:00 on 28 February, since
    // 2026 has no 29 February.
    ut = LocalToUt({2026, 3, 1, 5, 0, 0, 0});
    EXPECT_EQ((std::array{ut.month, ut.day, ut.hour}), (std::array{2, 28, 18}));
}

TEST_F(SettingsReadTest, TheStartUpReadIsSilent) {
    settings.windowBackground = 'g';
    // 99 is above the raBacklash limit, so LoadSettingsAtStartup rewrites the file from memory.
    // The checks below show that the bad word becomes memory's 0, and that no message box appears.
    PutPatchedFile(21, Word(99));  // a bad backlash is rewritten without a word
    ResetSettings();
    LoadSettingsAtStartup();
    // The 'g' at offset 15 was read before the bad field, so its colour applies.
    EXPECT_EQ(settings.backgroundColour, (Rgb{90, 90, 90}));
    EXPECT_EQ(WordAt(FileBytes(), 21), 0);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex
