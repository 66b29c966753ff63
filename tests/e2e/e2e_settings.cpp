// Writes the program's settings file for an end-to-end run, as a user who
// had set the program defaults would have it: the start-up defaults with
// the given fields changed.
//   orvex_e2e_settings <drive-folder> [telescopeGuiding=l|b|n] [guideStarMaskRadius=N]
//                      [mainCameraTrainingTime=N] [comPortForTelescope=1|2]
//                      [noOfFilters=N] [filterNames=NAME,NAME,...]
// <drive-folder> is the folder that stands for drive c: (~/ORVEX_K7).

#include <algorithm>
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
        else if (field == "comPortForTelescope" && value.size() == 1) settings.comPortForTelescope = value[0];
        else if (field == "noOfFilters") settings.noOfFilters = std::atoi(value.c_str());
        else if (field == "filterNames") {
            std::size_t slot = 0, from = 0;
            while (slot < settings.filterNames.size() && from <= value.size()) {
                const std::size_t comma = std::min(value.find(',', from), value.size());
                settings.filterNames[slot++] = value.substr(from, comma - from);
                from = comma + 1;
            }
        }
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
