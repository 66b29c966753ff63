#include "settings/SettingsFile.h"

#include <cstdio>

#include "base/Messages.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

constexpr const char* FAST_PAR_UNREADABLE = "Failed to read fast_par value";

// True only when the folder was made just now (it did not exist before).
bool CreateSettingsFolder() {
    return CreateFolder(MapPath(SETTINGS_FOLDER));
}

// Reads at most SETTINGS_FILE_BYTES of `path` into `bytes`; returns the
// count read, or -1 when the file cannot be opened.
long ReadFileStart(const std::string& path, SettingsBytes& bytes) {
    InputFile file(path);
    if (!file.IsOpen()) return -1;
    return static_cast<long>(file.Read(bytes.data(), bytes.size()));
}

}  // namespace

int WriteSettings(const std::string& programPath) {
    CreateSettingsFolder();
    std::string target = MapPath(programPath);
    if (target.empty()) return SETTINGS_WRITE_FAILED;

    SettingsBytes bytes = EncodeSettings(settings);
    AtomicFile file(target);
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) return SETTINGS_WRITE_FAILED;
    ApplyTimeZone();
    return SETTINGS_OK;
}

int ReadSettings(const std::string& programPath) {
    if (CreateSettingsFolder()) return WriteSettings(programPath);

    SettingsBytes bytes{};
    long count = ReadFileStart(programPath, bytes);
    if (count < 0) return SETTINGS_READ_FAILED;

    DecodeOutcome outcome = DecodeSettings(std::span(bytes.data(), static_cast<std::size_t>(count)), settings);
    if (outcome.fastParUnreadable) ui().MessageBox(MESSAGE_CAPTION, FAST_PAR_UNREADABLE);
    switch (outcome.status) {
        case DecodeStatus::Complete:
            ApplyTimeZone();
            return SETTINGS_OK;
        case DecodeStatus::Short:
            return SETTINGS_READ_FAILED;
        case DecodeStatus::Invalid:
            break;
    }
    return WriteSettings(programPath);
}

void LoadSettingsAtStartup() { ReadSettings(SETTINGS_FILE); }

int WriteSettingsCopy() { return WriteSettings(SETTINGS_COPY_FILE); }

}  // namespace orvex
