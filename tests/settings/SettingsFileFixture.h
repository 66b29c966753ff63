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
        ProgramFixture::SetUp();
        ResetTimeZone();
    }
    void TearDown() override {
        ResetTimeZone();
        ProgramFixture::TearDown();
    }

    std::string SettingsPath() const { return Mapped(SETTINGS_FILE); }
    bool FolderExists() const { return std::filesystem::is_directory(Mapped(SETTINGS_FOLDER)); }

    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string FileBytes() const { return Contents(SettingsPath()); }

    void PutFile(const std::string& bytes) const {
        std::filesystem::create_directories(Mapped(SETTINGS_FOLDER));
        std::ofstream(SettingsPath(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // Writes the current record to the file, then overwrites `bytes` at `offset`.
    void PutPatchedFile(std::size_t offset, const std::string& bytes) const {
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SETTINGS_OK);
        std::string file = FileBytes();
        file.replace(offset, bytes.size(), bytes);
        PutFile(file);
    }

    static std::string Encoded(const SettingsRecord& record) {
        SettingsBytes bytes = EncodeSettings(record);
        return {bytes.begin(), bytes.end()};
    }

    // The little-endian word at `offset` of `file`.
    static std::int16_t WordAt(const std::string& file, std::size_t offset) {
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(file[offset]) |
                                         (static_cast<std::uint8_t>(file[offset + 1]) << 8));
    }
    static std::string Word(std::int16_t value) {
        auto bits = static_cast<std::uint16_t>(value);
        return {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    }
};

}  // namespace orvex::testing
