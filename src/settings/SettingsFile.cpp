/*
 * Reads and writes the global settings record as its file image, using EncodeSettings to write and
 * DecodeSettings to read. A write goes through an AtomicFile that is committed durably, and the
 * time zone is applied only after a successful commit. A read decodes whatever bytes the file
 * holds, shows a message when the fast_par byte is unreadable, and applies the time zone only when
 * decoding completes. ReadSettings falls back to writing in two cases: when the settings folder
 * was only just created, and when decoding stops at an invalid field. In both, the record in
 * memory is written back and that write's result is returned.
 */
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

}  // namespace

SettingsResult WriteSettings(const std::string& programPath) {
    // The result is ignored here, because a folder that already exists is fine for a write.
    CreateSettingsFolder();
    std::string target = MapPath(programPath);
    // An empty mapped path fails before anything is encoded or opened.
    if (target.empty()) return SettingsResult::WriteFailed;

    SettingsBytes bytes = EncodeSettings(settings);
    AtomicFile file(target, Durability::Durable);
    // The || short-circuits, so Commit is never attempted after a failed Write.
    if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) return SettingsResult::WriteFailed;
    ApplyTimeZone();
    return SettingsResult::Ok;
}

DecodeStatus ReadSettingsRecord(InputFile& file) {
    SettingsBytes bytes{};
    // On a short file, count is less than the image size, and only those count bytes are handed to
    // the decoder.
    const std::size_t count = file.Read(bytes.data(), bytes.size());
    DecodeOutcome outcome = DecodeSettings(std::span(bytes.data(), count), settings);
    if (outcome.fastParUnreadable) ui().MessageBox(MESSAGE_CAPTION, FAST_PAR_UNREADABLE);
    // A Short or Invalid decode leaves the zone text as it was.
    if (outcome.status == DecodeStatus::Complete) ApplyTimeZone();
    return outcome.status;
}

SettingsResult ReadSettings(const std::string& programPath) {
    // A folder created just now cannot hold a file yet, so the current record is written straight
    // away.
    if (CreateSettingsFolder()) return WriteSettings(programPath);

    InputFile file(programPath);
    if (!file.IsOpen()) return SettingsResult::ReadFailed;
    const DecodeStatus status = ReadSettingsRecord(file);
    file.Close();
    switch (status) {
        case DecodeStatus::Complete:
            return SettingsResult::Ok;
        // A short file is reported as a failure and is not rewritten.
        case DecodeStatus::Short:
            return SettingsResult::ReadFailed;
        case DecodeStatus::Invalid:
            break;
    }
    // Only an Invalid decode reaches this point.
    return WriteSettings(programPath);
}

// Silent at start-up: a missing or damaged file leaves the defaults, which
// the file is rewritten with.
void LoadSettingsAtStartup() { static_cast<void>(ReadSettings(SETTINGS_FILE)); }

SettingsResult WriteSettingsCopy() { return WriteSettings(SETTINGS_COPY_FILE); }

}  // namespace orvex
