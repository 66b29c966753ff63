/*
 * Test fixture built on ProgramFixture that adds helpers for reading the settings file as raw
 * bytes, writing raw or patched bytes, filling a record with non-default values, and converting
 * 16-bit little-endian words. A typical test sets fields in `settings`, writes them with
 * WriteSettings or PutPatchedFile, calls ResetSettings so memory holds defaults, and then calls
 * ReadSettings. It then compares FileBytes with Encoded(settings) or checks single fields. The
 * time zone text is reset around each test, so a test can check what a read or write sets.
 */
#pragma once
// Start-up state plus helpers to look at and doctor the settings file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "settings/SettingsFile.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {

class SettingsFileFixture : public ProgramFixture {
protected:
    void SetUp() override {
        // The base SetUp runs first, so ResetTimeZone acts on the program state that SetUp has
        // prepared; TimeZoneText is then empty when a test starts.
        ProgramFixture::SetUp();
        ResetTimeZone();
    }
    void TearDown() override {
        // The zone is cleared before the base TearDown runs, so no zone set by one test leaks into
        // the next.
        ResetTimeZone();
        ProgramFixture::TearDown();
    }

    std::string SettingsPath() const { return Mapped(SETTINGS_FILE); }
    bool FolderExists() const { return std::filesystem::is_directory(Mapped(SETTINGS_FOLDER)); }

    static std::string Contents(const std::string& path) {
        // Binary mode keeps NUL bytes and line endings exactly as stored. A file that cannot be
        // opened yields an empty range, so the result is an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string FileBytes() const { return Contents(SettingsPath()); }

    void PutFile(const std::string& bytes) const {
        // Creating the folder first lets a test plant a file even when no read or write has made
        // the folder yet.
        std::filesystem::create_directories(Mapped(SETTINGS_FOLDER));
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before the next call reads them.
        std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Writes the current record to the file, then overwrites `bytes` at `offset`.
    void PutPatchedFile(std::size_t offset, const std::string& bytes) const {
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        std::string file = FileBytes();
        // Replacing bytes.size() bytes with bytes.size() bytes keeps the file length. For example,
        // (21, Word(25)) turns the raBacklash word into 0x19 0x00.
        file.replace(offset, bytes.size(), bytes);
        PutFile(file);
    }

    // Every stored field away from its default (and within its valid range).
    static void SetNonDefaults(SettingsRecord& r) {
        // The read tests show that raBacklash 20 and guiderRaBacklash 30 still pass their checks.
        // guiderTrainingTime is left alone because the file does not keep it.
        r.lastNum = 4321;
        r.timeDifferenceToUt = -5;
        r.fastPar = true;
        r.spareChoiceA = 3;
        r.spareChoiceB = 2;
        r.spareFlag = true;
        r.guideStarMaskRadius = 13;
        r.comPortForTelescope = '2';
        r.mainCameraTrainingTime = 4;
        r.windowBackground = 'g';
        r.backgroundColour = {90, 90, 90};
        r.delayWhenFocussing = false;
        r.raPixelsPerSec = -7;
        r.decPixelsPerSec = 300;
        r.raBacklash = 20;
        r.decBacklash = 11;
        r.hysteresisRa = 9;
        r.hysteresisDec = 20;
        r.ignoreDrift = true;
        r.telescopeGuiding = 'b';
        r.disableInterrupts = false;
        // The four directions are swapped pairwise, which makes swapNorthSouth and swapEastWest
        // true after a read.
        r.dirNorth = 's';
        r.dirSouth = 'n';
        r.dirEast = 'w';
        r.dirWest = 'e';
        r.fitsObject = "M 42";
        r.fitsTelescope = "C8";
        r.fitsInstrument = "K7";
        r.fitsObserver = "J. Doe";
        r.fitsOrigin = "Backyard";
        // 255 characters is the longest history or comment text that a read gives back. The write
        // test shows a longer text coming back cut to 255.
        r.fitsHistory = std::string(255, 'h');
        r.fitsComment = std::string(255, 'c');
        r.fitsFilter = "Red";
        r.aperture = 50.27;
        r.focalLength = -80.5;
        r.unsignedIntegerFormat = true;
        r.beepAfterExposure = true;
        r.directionChangeDelay = true;
        r.autoSaveDirName = "c:\\images\\tonight";
        r.autoSaveDirectory = "c:\\images\\tonight";
        r.controlBoxLongDelay = true;
        r.debugMode = true;
        r.autoSaveStartTime = false;
        r.noOfFilters = 3;
        r.filterNames = {"L", "R", "G", "B", "Ha", "OIII", "SII", "Dark"};
        r.filterWheel = true;
        r.guiderRaPixelsPerSec = 12;
        r.guiderDecPixelsPerSec = -4;
        r.guiderRaBacklash = 30;
        r.guiderDecBacklash = 17;
        r.guiderHysteresisRa = 5;
        r.guiderHysteresisDec = 49;
        r.guiderRaAngle = -170.0f;
        r.ignoreBacklash = false;
        r.ignoreRaAngle = false;
        r.ignoreCameraVidPid = true;
    }

    static std::string Encoded(const SettingsRecord& record) {
        SettingsBytes bytes = EncodeSettings(record);
        // The result is a string so that it compares directly with FileBytes.
        return {bytes.begin(), bytes.end()};
    }

    // The little-endian word at `offset` of `file`.
    static std::int16_t WordAt(const std::string& file, std::size_t offset) {
        // Low byte first, read as signed. For example, bytes 0xFA 0xFF give -6, which is how
        // lastNum 65530 appears in the file.
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(file[offset]) |
                                         (static_cast<std::uint8_t>(file[offset + 1]) << 8));
    }
    static std::string Word(std::int16_t value) {
        // This is the inverse of WordAt. Word(-1) gives two 0xFF bytes, and Word(25) gives 0x19
        // then 0x00.
        auto bits = static_cast<std::uint16_t>(value);
        return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    }
};

}  // namespace orvex::testing
