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

SettingsResult WriteSettings(const std::string& programPath) {
    CreateSettingsFolder();
    std::string target = MapPath(programPath);
    if (target.empty()) return SettingsResult::WriteFailed;

    SettingsBytes bytes = EncodeSettings(settings);
    AtomicFile file(target, Durability::Durable);
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) return SettingsResult::WriteFailed;
    ApplyTimeZone();
    return SettingsResult::Ok;
}

SettingsResult ReadSettings(const std::string& programPath) {
    if (CreateSettingsFolder()) return WriteSettings(programPath);

    SettingsBytes bytes{};
    long count = ReadFileStart(programPath, bytes);
    if (count < 0) return SettingsResult::ReadFailed;

    DecodeOutcome outcome = DecodeSettings(std::span(bytes.data(), static_cast<std::size_t>(count)), settings);
    if (outcome.fastParUnreadable) ui().MessageBox(MESSAGE_CAPTION, FAST_PAR_UNREADABLE);
    switch (outcome.status) {
        case DecodeStatus::Complete:
            ApplyTimeZone();
            return SettingsResult::Ok;
        case DecodeStatus::Short:
            return SettingsResult::ReadFailed;
        case DecodeStatus::Invalid:
            break;
    }
    return WriteSettings(programPath);
}

// Silent at start-up: a missing or damaged file leaves the defaults, which
// the file is rewritten with.
void LoadSettingsAtStartup() { static_cast<void>(ReadSettings(SETTINGS_FILE)); }

SettingsResult WriteSettingsCopy() { return WriteSettings(SETTINGS_COPY_FILE); }

}  // namespace orvex
