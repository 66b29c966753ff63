#include "settings/ProgramDefaultsCommand.h"

#include "base/Messages.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr unsigned MSG_DEFAULTS_LOAD_FAILED = 23;  // "Unable to load INI file, please delete and try again"
constexpr unsigned MSG_DEFAULTS_SAVE_FAILED = 24;  // "Unable to save INI file, please check disk space"

}  // namespace

void RunProgramDefaultsCommand(const std::function<bool()>& runDialog,
                               const std::function<void()>& applyTelescopeButtonRule) {
    const Rgb shownBackground = settings.backgroundColour;
    if (ReadSettings(SETTINGS_FILE) != SETTINGS_OK) {
        ShowMessage(MSG_DEFAULTS_LOAD_FAILED);
        WriteSettings(SETTINGS_FILE);
    }
    // The file may hold another background than the one on screen.
    if (!(settings.backgroundColour == shownBackground)) display.backgroundChanged = true;

    if (runDialog() && WriteSettings(SETTINGS_FILE) != SETTINGS_OK) ShowMessage(MSG_DEFAULTS_SAVE_FAILED);
    applyTelescopeButtonRule();
    ui().RepaintMainWindow();
}

}  // namespace orvex
