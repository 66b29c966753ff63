// Writes the program's settings file for an end-to-end run, as a user who
// had set the program defaults would have it: the start-up defaults with
// the given fields changed.
//   orvex_e2e_settings <drive-folder> [telescopeGuiding=l|b|n] [guideStarMaskRadius=N]
//                      [mainCameraTrainingTime=N]
// <drive-folder> is the folder that stands for drive c: (~/ORVEX_K7).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

int main(int argc, char** argv) {
    using namespace orvex;
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvex_e2e_settings <drive-folder> [field=value]...\n");
        return 64;
    }
    SetDriveRoot(argv[1]);
    ResetSettings();
    for (int i = 2; i < argc; ++i) {
        const std::string item = argv[i];
        const std::size_t equals = item.find('=');
        const std::string field = item.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
        if (field == "telescopeGuiding" && value.size() == 1) settings.telescopeGuiding = value[0];
        else if (field == "mainCameraTrainingTime") settings.mainCameraTrainingTime = std::atoi(value.c_str());
        else if (field == "guideStarMaskRadius") settings.guideStarMaskRadius = std::atoi(value.c_str());
        else {
            std::fprintf(stderr, "unknown setting %s\n", argv[i]);
            return 64;
        }
    }
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) {
        std::fprintf(stderr, "cannot write the settings file under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
