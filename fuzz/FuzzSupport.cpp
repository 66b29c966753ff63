#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace orvex::fuzz {
namespace {

VirtualClock clock;
std::string driveRoot;

void RemoveDriveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(driveRoot, ec);
}

}  // namespace

void StartOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    driveRoot = pattern;
    std::atexit(RemoveDriveRoot);
    SetDriveRoot(driveRoot);
    SetProgramClock(&clock);
    ResetProgramState();
}

}  // namespace orvex::fuzz
