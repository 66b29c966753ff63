#pragma once
// The settings file: the settings record written and read as its 1,379-byte
// image (see SettingsCodec.h for the layout). Both operations act on the one
// global `settings` record and return a small result code.

#include <string>

#include "settings/SettingsCodec.h"
#include "settings/TimeZone.h"

namespace orvex {

class InputFile;

constexpr const char* SETTINGS_FILE = "c:\\autosave\\orvex_k7.ini";
// Written (never read) after every automatic FITS save.
constexpr const char* SETTINGS_COPY_FILE = "c:\\autosave\\Halvex_ORVEX_K7.INI";
// The folder both files live in; created on demand.
constexpr const char* SETTINGS_FOLDER = "c:\\autosave";

enum class [[nodiscard]] SettingsResult {
    Ok = 0,
    ReadFailed = 2,  // cannot open, or the file is short
    WriteFailed = 3,
};

// Writes the record to `programPath` ("c:\..." or a path of this system).
// Creates "c:\autosave" first (an existing folder is fine). The file is
// replaced only when the whole new content is on disk: a failed write
// returns SettingsResult::WriteFailed and leaves any earlier file untouched. On
// success the time zone is applied (see TimeZone.h).
SettingsResult WriteSettings(const std::string& programPath);

// Reads the record from `programPath`.
// - When "c:\autosave" did not exist it is created and, there being no file
//   yet, the record is written at once: the write's result is returned.
// - SettingsResult::ReadFailed when the file cannot be opened or ends before the
//   last field; fields before the end keep the file's values.
// - A field out of range (main backlash outside 0..20, guider backlash
//   outside 0..30, a 1/0 byte other than '1'/'0', an unknown drive method,
//   a direction block without 'e'/'w' in its east or west slot) stops
//   reading; the file is rewritten from memory, so that field and all after
//   it take the record's current values, and the write's result is returned.
// - A fast_par byte other than 'y'/'n' shows "Failed to read fast_par
//   value" and reading goes on.
// On SettingsResult::Ok the time zone is applied.
SettingsResult ReadSettings(const std::string& programPath);

// The reading part of ReadSettings, from a file open at its start (or bytes
// in memory): decodes into `settings`, shows the fast_par box, applies the
// time zone when complete. Writes nothing: an Invalid result is for the
// caller to rewrite.
DecodeStatus ReadSettingsRecord(InputFile& file);

// The start-up read of the main window: reads SETTINGS_FILE and shows no
// message whatever the result (the window background follows the record).
void LoadSettingsAtStartup();

// Writes the record to SETTINGS_COPY_FILE (after an automatic FITS save);
// the caller reports a failure.
SettingsResult WriteSettingsCopy();

}  // namespace orvex
