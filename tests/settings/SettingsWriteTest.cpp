/*
 * Tests of WriteSettings and of the write that ReadSettings makes when the settings folder is
 * missing. They check the exact bytes of a default file, and 16-bit words that are written as
 * given or replaced by a substitute when out of range. They also check texts cut to fixed fields
 * and to 80-byte cards, failed writes that keep the old file, the copy file and the time zone a
 * write sets. DefaultFile builds the expected default bytes with the padding and card helpers
 * defined here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "settings/SettingsFileFixture.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using SettingsWriteTest = testing::SettingsFileFixture;

std::string Padded(const std::string& text, std::size_t width, char fill) {
    // Callers pass texts no longer than width, so the fill count cannot go below zero.
    return text + std::string(width - text.size(), fill);
}
// The closing apostrophe follows the text directly, then spaces fill the card to 80 bytes. For
// example, "OBJECT  = '" becomes "OBJECT  = ''" plus 68 spaces.
std::string Card(const std::string& prefixAndText) { return Padded(prefixAndText + "'", 80, ' '); }
std::string EmptyChunkCards(const std::string& prefix) {
    std::string cards;
    // Each card is 11 prefix bytes, 68 spaces and an apostrophe, 80 bytes in all. Unlike Card, the
    // spaces come before the apostrophe.
    for (int i = 0; i < 4; ++i) cards += prefix + std::string(68, ' ') + "'";
    return cards;
}

// The file the start-up defaults make, worked out by hand from the layout.
std::string DefaultFile() {
    // The explicit length of 36 is needed because the literal holds NUL bytes, and a constructor
    // taking only a C string would stop at the first one.
    std::string file(
        "\0\0" "\0\0" "n" "\0\0" "\x08\0" "\x01\0" "\x01\0" "\x01\0" "l" "1"  // 0..16
        "\x02\0" "\x02\0" "\0\0" "\0\0" "0" "n" "1" "\0\0" "\0\0" "nsew",      // 17..35
        36);
    file += Card("OBJECT  = '") + Card("TELESCOP= '") + Card("INSTRUME= 'Kestrova CCD") +
            Card("OBSERVER= '") + Card("ORIGIN  = '");
    file += EmptyChunkCards("HISTORY = '") + EmptyChunkCards("COMMENT = '");
    file += Card("FILTER  = 'None");
    file += std::string(16, '\0');                     // aperture, focal length
    file += "nnnn";                                    // 1172..1175
    file += std::string(1, '\0') + std::string(99, ' ');  // empty dir name
    file += std::string("nn1" "\x07\0", 5);            // 1276..1280
    file += Padded("Blank", 10, '\0');
    // Filters two to eight are named "Filter 2" to "Filter 8", each NUL-padded to 10 bytes like
    // "Blank".
    for (char n = '2'; n <= '8'; ++n) file += Padded(std::string("Filter ") + n, 10, '\0');
    file += "n";
    // The explicit length of 17 again keeps the embedded NUL bytes.
    file += std::string("\x06\0" "\x06\0" "\0\0" "\0\0" "\0\0" "\0\0" "y" "\0\0" "y" "n", 17);  // 1362..1378
    return file;
}

TEST_F(SettingsWriteTest, FirstReadWithoutTheFolderCreatesItWithAFileOfDefaults) {
    ASSERT_FALSE(FolderExists());
    // With no folder, the read creates the folder, writes a file of defaults and reports Ok.
    EXPECT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_TRUE(FolderExists());
    std::string file = FileBytes();
    ASSERT_EQ(file.size(), SETTINGS_FILE_BYTES);
    EXPECT_EQ(file, DefaultFile());
    // A few landmarks, for a reader of a failure report.
    EXPECT_EQ(file[4], 'n');
    EXPECT_EQ(WordAt(file, 11), 1);
    EXPECT_EQ(file[15], 'l');
    EXPECT_EQ(file[26], 'n');
    EXPECT_EQ(file.substr(32, 4), "nsew");
    EXPECT_EQ(file.substr(36, 12), "OBJECT  = ''");
    // 436 + 79 is the last byte of the first HISTORY card: its closing apostrophe.
    EXPECT_EQ(file[436 + 79], '\'');
    EXPECT_EQ(file[1176], '\0');
    EXPECT_EQ(WordAt(file, 1279), 7);
    EXPECT_EQ(file.substr(1281, 10), std::string("Blank\0\0\0\0\0", 10));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SettingsWriteTest, TheFileHoldsTheCurrentValuesNotTheDefaults) {
    settings.lastNum = 12;
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);  // folder was missing: written from memory
    EXPECT_EQ(WordAt(FileBytes(), 0), 12);
}

// One word field: set changes the record, written is the signed word expected at offset, and
// readBack checks the record after reading the file back.
struct WordCase {
    const char* name;
    std::function<void(SettingsRecord&)> set;
    std::size_t offset;
    std::int16_t written;
    std::function<bool(const SettingsRecord&)> readBack;
};

TEST_F(SettingsWriteTest, WordsAreWrittenWithTheirSubstitutionsAndReadBack) {
    // lastNum 65530 is stored as the signed word -6 and reads back unsigned. Ports '7' and 'a' are
    // written as 5 and read as '5'. A guider rate of 49 is kept, but 50 becomes 10. Guider Dec
    // backlash 60 becomes 0. Angles are cut toward zero, so -12.7 becomes -12, and NaN becomes 0.
    const WordCase cases[] = {
        {"lastNum unsigned", [](auto& r) { r.lastNum = 65530; }, 0, -6, [](auto& r) { return r.lastNum == 65530; }},
        {"negative hours", [](auto& r) { r.timeDifferenceToUt = -2; }, 2, -2,
         [](auto& r) { return r.timeDifferenceToUt == -2; }},
        {"port 3", [](auto& r) { r.comPortForTelescope = '3'; }, 11, 3,
         [](auto& r) { return r.comPortForTelescope == '3'; }},
        {"port 7", [](auto& r) { r.comPortForTelescope = '7'; }, 11, 5,
         [](auto& r) { return r.comPortForTelescope == '5'; }},
        {"port letter", [](auto& r) { r.comPortForTelescope = 'a'; }, 11, 5,
         [](auto& r) { return r.comPortForTelescope == '5'; }},
        {"guider RA rate 49", [](auto& r) { r.guiderRaPixelsPerSec = 49; }, 1362, 49,
         [](auto& r) { return r.guiderRaPixelsPerSec == 49; }},
        {"guider RA rate 50", [](auto& r) { r.guiderRaPixelsPerSec = 50; }, 1362, 10,
         [](auto& r) { return r.guiderRaPixelsPerSec == 10; }},
        {"guider Dec rate 60", [](auto& r) { r.guiderDecPixelsPerSec = 60; }, 1364, 10,
         [](auto& r) { return r.guiderDecPixelsPerSec == 10; }},
        {"guider RA backlash 60", [](auto& r) { r.guiderRaBacklash = 60; }, 1366, 10,
         [](auto& r) { return r.guiderRaBacklash == 10; }},
        {"guider Dec backlash 60", [](auto& r) { r.guiderDecBacklash = 60; }, 1368, 0,
         [](auto& r) { return r.guiderDecBacklash == 0; }},
        {"guider RA hysteresis 60", [](auto& r) { r.guiderHysteresisRa = 60; }, 1370, 10,
         [](auto& r) { return r.guiderHysteresisRa == 10; }},
        {"guider Dec hysteresis 50", [](auto& r) { r.guiderHysteresisDec = 50; }, 1372, 10,
         [](auto& r) { return r.guiderHysteresisDec == 10; }},
        {"guider hysteresis negative", [](auto& r) { r.guiderHysteresisDec = -3; }, 1372, -3,
         [](auto& r) { return r.guiderHysteresisDec == -3; }},
        {"angle -12.7", [](auto& r) { r.guiderRaAngle = -12.7f; }, 1375, -12,
         [](auto& r) { return r.guiderRaAngle == -12.0f; }},
        {"angle 12.9", [](auto& r) { r.guiderRaAngle = 12.9f; }, 1375, 12,
         [](auto& r) { return r.guiderRaAngle == 12.0f; }},
        {"angle not a number", [](auto& r) { r.guiderRaAngle = std::numeric_limits<float>::quiet_NaN(); }, 1375, 0,
         [](auto& r) { return r.guiderRaAngle == 0.0f; }},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting for each case leaves only the field under test away from its default.
        ResetSettings();
        c.set(settings);
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        std::string file = FileBytes();
        ASSERT_EQ(file.size(), SETTINGS_FILE_BYTES);
        EXPECT_EQ(WordAt(file, c.offset), c.written);
        ResetSettings();
        ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
        EXPECT_TRUE(c.readBack(settings));
    }
}

TEST_F(SettingsWriteTest, TextsAreCutToTheirFields) {
    // 70 characters are cut to the card's 68, 120 to the directory field's 99 plus a NUL, and
    // "Hydrogen-alpha" to 9 characters plus a NUL in 10 bytes.
    settings.fitsObject = std::string(70, 'o');
    settings.autoSaveDirName = std::string(120, 'd');
    settings.filterNames[1] = "Hydrogen-alpha";
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string file = FileBytes();
    EXPECT_EQ(file.substr(36, 80), "OBJECT  = '" + std::string(68, 'o') + "'");
    EXPECT_EQ(file.substr(1176, 100), std::string(99, 'd') + std::string(1, '\0'));
    EXPECT_EQ(file.substr(1291, 10), std::string("Hydrogen-\0", 10));

    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(settings.fitsObject, std::string(68, 'o'));
    EXPECT_EQ(settings.autoSaveDirName, std::string(99, 'd'));
    // autoSaveDirectory comes back equal to the cut directory name.
    EXPECT_EQ(settings.autoSaveDirectory, std::string(99, 'd'));
    EXPECT_EQ(settings.filterNames[1], "Hydrogen-");
}

TEST_F(SettingsWriteTest, LongTextsAreSplitIntoFourChunkCards) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('A' + i % 26);
    settings.fitsHistory = text;
    settings.fitsComment = "ABC";
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string file = FileBytes();
    for (std::size_t card = 0; card < 4; ++card) {
        SCOPED_TRACE(card);
        // Card n holds characters 68n to 68n+67, so 272 of the 300 characters reach the file.
        EXPECT_EQ(file.substr(436 + card * 80, 80), "HISTORY = '" + text.substr(card * 68, 68) + "'");
    }
    EXPECT_EQ(file.substr(756, 80), "COMMENT = 'ABC" + std::string(65, ' ') + "'");
    EXPECT_EQ(file.substr(836, 80), "COMMENT = '" + std::string(68, ' ') + "'");

    ResetSettings();
    ASSERT_EQ(ReadSettings(SETTINGS_FILE), SettingsResult::Ok);
    // The read keeps at most 255 characters. For COMMENT, that includes the padding spaces that
    // follow "ABC" in the card.
    EXPECT_EQ(settings.fitsHistory, text.substr(0, 255));
    EXPECT_EQ(settings.fitsComment, "ABC" + std::string(252, ' '));
}

TEST_F(SettingsWriteTest, AFailedWriteKeepsTheOldFile) {
    settings.lastNum = 5;
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string before = FileBytes();
    settings.lastNum = 6;
    settings.timeDifferenceToUt = 4;
    // A limit of 1378 fails one byte before the end of the file. Even that partial write leaves
    // the earlier file untouched.
    for (long long limit : {0LL, 100LL, 1378LL}) {
        SCOPED_TRACE(limit);
        AtomicFile::FailWritesAfterForTests(limit);
        EXPECT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::WriteFailed);
        EXPECT_EQ(FileBytes(), before);
    }
    // The first write ran with timeDifferenceToUt 0. The 4 set afterwards never took effect,
    // because every later write failed.
    EXPECT_EQ(TimeZoneText(), "TZ=GMT0");  // only a successful write sets the zone
    auto entries = std::distance(fs::directory_iterator(Mapped(SETTINGS_FOLDER)), fs::directory_iterator());
    // The folder holds only the settings file.
    EXPECT_EQ(entries, 1);  // no temporary files left behind
}

TEST_F(SettingsWriteTest, OtherDrivesCannotBeWrittenOrRead) {
    fs::create_directories(Mapped(SETTINGS_FOLDER));
    // A path on drive d: fails both ways, even with the settings folder present.
    EXPECT_EQ(WriteSettings("d:\\orvex_k7.ini"), SettingsResult::WriteFailed);
    EXPECT_EQ(ReadSettings("d:\\orvex_k7.ini"), SettingsResult::ReadFailed);
}

TEST_F(SettingsWriteTest, TheCopyFileHoldsTheSameBytes) {
    settings.lastNum = 42;
    // The copy is written first with the same record, so its bytes must equal the main file
    // written next.
    ASSERT_EQ(WriteSettingsCopy(), SettingsResult::Ok);
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::string copy = Contents(Mapped(SETTINGS_COPY_FILE));
    EXPECT_EQ(copy.size(), SETTINGS_FILE_BYTES);
    EXPECT_EQ(copy, FileBytes());
    EXPECT_NE(Mapped(SETTINGS_COPY_FILE), SettingsPath());
}

TEST_F(SettingsWriteTest, AWriteSetsTheTimeZone) {
    // The fixture cleared the zone, so it stays empty until the write below.
    EXPECT_EQ(TimeZoneText(), "");
    settings.timeDifferenceToUt = 3;
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    EXPECT_EQ(TimeZoneText(), "TZ=GMT3");
}

}  // namespace
}  // namespace orvex
