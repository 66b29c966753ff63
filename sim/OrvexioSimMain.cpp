// orvexio-sim: the camera simulator as a device node. It serves one simulated
// camera (main camera, guide camera, guide port, LX200 telescope and filter
// wheel) on a Unix socket in the device folder, on the real clock, until it
// is stopped with SIGINT or SIGTERM; then it removes its node.
//
//   orvexio-sim [--dir DIR] [--name NAME] [--readout-ms MS] [--seed N]
//               [--telescope-port 0|1] [--still] [--quiet-sensor]
//               [--telescope-log FILE] [--fault NAME] [--cloud T[:S[:A]]]
//               [--control FILE]
//
// --fault starts the device with a fault (sim/DeviceFault.h); --cloud puts a
// cloud in front of the sky (sim/Clouds.h); --control names a file whose
// first line, whenever it changes, sets the fault and the clouds while the
// daemon runs: a script can pull the cable in the middle of an exposure
// (echo unplugged > FILE) and plug it back (echo none > FILE), or hide the
// stars for half a minute (echo cloud:0:30 > FILE).

#include <cerrno>
#include <csignal>
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SocketDevice.h"
#include "sim/CameraDevice.h"
#include "sim/Clouds.h"
#include "sim/DeviceServer.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

void Usage() {
    std::fprintf(stderr,
                 "usage: orvexio-sim [options]\n"
                 "  --dir DIR             device folder (default $ORVEXIO_DEVICE_DIR, else %s)\n"
                 "  --name NAME           node name (default %s)\n"
                 "  --readout-ms MS       full-frame readout time (default 2500)\n"
                 "  --seed N              star field seed\n"
                 "  --telescope-port P    serial port of the LX200, 0 or 1 (default 0)\n"
                 "  --still               no drift, periodic error or image motion\n"
                 "  --quiet-sensor        no shot or read noise\n"
                 "  --telescope-log FILE  append each telescope request, with its time, to FILE\n"
                 "  --fault NAME          start with a device fault: none, silent, short, extra, trickle,\n"
                 "                        garbage-telescope, garbage-wheel, drop-mid-frame, unplugged\n"
                 "  --cloud T[:S[:A]]     a cloud letting through T (0..1) of the starlight for S seconds\n"
                 "                        (default: for good), from A seconds after the start (default 0)\n"
                 "  --control FILE        whenever FILE's first line changes, carry out its words: a fault\n"
                 "                        name, cloud:T[:S[:A]] (A counted from then) or clear (no clouds)\n",
                 orvex::DEVICE_FOLDER, orvex::sim::SIM_NODE_NAME);
}

bool ReadNumber(const char* text, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && *end == '\0';
}

bool IsCloud(const char* given) {
    orvex::sim::Cloud cloud;
    return orvex::sim::ParseSkyCommand(std::string("cloud:") + given, 0, cloud) == orvex::sim::SkyCommand::Cloud;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = orvex::DeviceFolder();
    std::string name = orvex::sim::SIM_NODE_NAME;
    long readoutMs = 2500, seed = -1, telescopePort = 0;
    bool still = false, quiet = false;
    std::string telescopeLogPath, controlPath;
    orvex::sim::DeviceFault fault = orvex::sim::DeviceFault::None;
    std::vector<std::string> clouds;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--dir" && hasValue) folder = argv[++i];
        else if (option == "--name" && hasValue) name = argv[++i];
        else if (option == "--readout-ms" && hasValue && ReadNumber(argv[++i], readoutMs) && readoutMs >= 0) {}
        else if (option == "--seed" && hasValue && ReadNumber(argv[++i], seed) && seed >= 0) {}
        else if (option == "--telescope-port" && hasValue && ReadNumber(argv[++i], telescopePort) &&
                 (telescopePort == 0 || telescopePort == 1)) {}
        else if (option == "--still") still = true;
        else if (option == "--quiet-sensor") quiet = true;
        else if (option == "--telescope-log" && hasValue) telescopeLogPath = argv[++i];
        else if (option == "--fault" && hasValue && orvex::sim::ParseDeviceFault(argv[++i], fault)) {}
        else if (option == "--cloud" && hasValue && IsCloud(argv[i + 1])) clouds.push_back(std::string("cloud:") + argv[++i]);
        else if (option == "--control" && hasValue) controlPath = argv[++i];
        else {
            Usage();
            return 64;
        }
    }

    orvex::sim::SimConfig config = still ? orvex::sim::SimConfig::Still() : orvex::sim::SimConfig{};
    config.fullFrameReadoutMs = readoutMs;
    if (seed >= 0) config.sky.seed = static_cast<std::uint32_t>(seed);
    config.telescope.telescopePort = static_cast<int>(telescopePort);
    config.noise = !quiet;

    // Before the node appears: whoever finds it may stop the daemon at once,
    // and it must still remove its node.
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    orvex::SteadyClock clock;
    orvex::sim::CameraDevice camera(clock, config);
    camera.SetFault(fault);
    for (const std::string& cloud : clouds)
        static_cast<void>(orvex::sim::ApplySkyCommand(cloud, clock.NowMs(), camera.clouds()));  // checked above
    orvex::sim::DeviceServer server(camera, folder, name);
    server.SetControlFile(controlPath);
    std::FILE* telescopeLog = nullptr;
    if (!telescopeLogPath.empty()) {
        telescopeLog = std::fopen(telescopeLogPath.c_str(), "a");
        if (!telescopeLog) {
            std::fprintf(stderr, "orvexio-sim: cannot write %s: %s\n", telescopeLogPath.c_str(), std::strerror(errno));
            return 1;
        }
        server.SetTelescopeLog(telescopeLog);
    }
    switch (server.Open()) {
        case orvex::sim::SERVER_OK: break;
        case orvex::sim::SERVER_IN_USE:
            std::fprintf(stderr, "orvexio-sim: %s is already served\n", server.path().c_str());
            return 2;
        default:
            std::fprintf(stderr, "orvexio-sim: cannot serve %s: %s\n", server.path().c_str(), std::strerror(errno));
            return 1;
    }

    std::fprintf(stderr, "orvexio-sim: serving %s (readout %ld ms)\n", server.path().c_str(), readoutMs);
    server.Serve(stopRequested);
    server.Close();
    if (telescopeLog) std::fclose(telescopeLog);
    std::fprintf(stderr, "orvexio-sim: stopped\n");
    return 0;
}
