// The bitmap loader the main window, the camera dialog's focus picture and
// the guide camera windows (the guider bitmap) show their pictures with.

#include <memory>

#include "FuzzSupport.h"
#include "imaging/Redisplay.h"
#include "platform/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    static const auto bitmap = std::make_unique<DisplayBitmap>();
    InputFile file(data, size);
    static_cast<void>(ReadDisplayBitmap(file, *bitmap));  // a refusal is a valid outcome here
    return 0;
}
