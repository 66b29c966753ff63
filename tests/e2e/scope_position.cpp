// Asks the simulated telescope where it points, through the camera's serial
// port as the program talks to it: prints the LX200's answers to ":GR#" and
// ":GD#". For end-to-end scripts that check a goto arrived.
//   orvex_scope_position <device-folder> [telescope-port]

#include <cstdio>
#include <cstdlib>

#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "platform/ScriptedUi.h"
#include "platform/SocketDevice.h"

int main(int argc, char** argv) {
    using namespace orvex;
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvex_scope_position <device-folder> [telescope-port]\n");
        return 64;
    }
    const int port = argc > 2 ? std::atoi(argv[2]) : 0;
    ScriptedUi ui;
    SetUi(&ui);
    SocketDevice device(argv[1]);
    device.SetLocking(false);  // the program holds the camera meanwhile
    SetProgramDevice(&device);
    if (FindCamera() != FindResult::Ok) {
        std::fprintf(stderr, "no simulated camera in %s\n", argv[1]);
        return 1;
    }
    SerialWrite(port, "#:GR#", 5);
    SerialRead(port);
    std::printf("RA %s", usbLink.telescopeReply.data());
    SerialWrite(port, "#:GD#", 5);
    SerialRead(port);
    std::printf(" Dec %s\n", usbLink.telescopeReply.data());
    SetProgramDevice(nullptr);
    SetUi(nullptr);
    return 0;
}
