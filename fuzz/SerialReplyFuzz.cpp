// The telescope's replies through the camera's serial ports: a sequence of
// the reads and telescope window commands, chosen by the input's last bytes,
// each read answered from its first bytes, and after each what "Info from
// Scope" shows.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "FuzzDevice.h"
#include "FuzzSupport.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeControl.h"
#include "guiding/TelescopeDrive.h"

namespace {

constexpr int MAX_STEPS = 16;

void RunStep(FuzzedDataProvider& input) {
    using namespace orvex;
    const int port = input.ConsumeIntegralInRange(0, 1);
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: SerialRead(port); break;
        case 1: SerialReadAcknowledged(port); break;
        case 2: ReadScopeInfo(); break;
        case 3: GotoCatalogue(input.ConsumeBool() ? 'm' : 's', input.ConsumeIntegralInRange(1, 909)); break;
        default: GotoCoordinates(12, 30, -10, 15, true); break;
    }
    static_cast<void>(ScopeInfoText());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    // Serial reads land in the first 33 bytes of the reply buffer: clearing
    // all 1.2 MB of it (ResetUsbLink) would take most of each run.
    usbLink = UsbLinkState{};
    std::fill_n(linkBuffers.replyBuffer.begin(), SERIAL_REPLY_BYTES, std::uint8_t{0});
    ResetGuidingState();
    ResetTelescopeDrive();
    FuzzedDataProvider input(data, size);
    fuzz::FuzzDevice device(input);
    Device* previous = SetProgramDevice(&device);
    if (FindCamera() == FindResult::Ok) {
        telescopeLink.telescopePort = input.ConsumeIntegralInRange(0, 1);
        for (int step = 0; step < MAX_STEPS && input.remaining_bytes() > 0; ++step) RunStep(input);
    }
    SetProgramDevice(previous);
    return 0;
}
