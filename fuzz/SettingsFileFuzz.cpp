// The settings file reader (1,379 bytes when whole) from the defaults, then
// the record written back as it would be after an invalid field.

#include "FuzzSupport.h"
#include "platform/InputFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    ResetSettings();
    InputFile file(data, size);
    static_cast<void>(ReadSettingsRecord(file));  // every status is a valid outcome
    static_cast<void>(EncodeSettings(settings));
    return 0;
}
