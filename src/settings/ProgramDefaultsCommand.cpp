#include "settings/ProgramDefaultsCommand.h"

#include "base/Messages.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {


}  // namespace

void RunProgramDefaultsCommand(const std::function<bool()>& runDialog,
                               const std::function<void()>& applyTelescopeButtonRule) {
    const Rgb shownBackground = settings.backgroundColour;
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) {
        ShowMessage(MessageCode::IniLoadDefaultsDialog);
        // Only the save after the dialog reports a failure to write.
        static_cast<void>(WriteSettings(SETTINGS_FILE));
    }
    // The file may hold another background than the one on screen.
    if (!(settings.backgroundColour == shownBackground)) NoteBackgroundChanged();

    if (runDialog() && WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveDefaultsDialog);
    applyTelescopeButtonRule();
    ui().RepaintMainWindow();
}

}  // namespace orvex
