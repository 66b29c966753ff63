// How long the telescope really moves for a timed guiding pulse, measured
// against the simulator daemon on the real clock. Connects to a running
// orvexio-sim started with --telescope-log, sends LX200 and control-box
// pulses of several lengths through the program's own drive, then reads
// the daemon's log: the time from each move command (lines on) to its quit
// command (lines off) as the daemon received them, against the length
// asked for. Prints the error's median and 99th percentile per drive.
//   orvex_pulse_timing <device-folder> <telescope-log> [pulses-per-length]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "camera/UsbLink.h"
#include "guiding/TelescopeDrive.h"
#include "platform/ScriptedUi.h"
#include "platform/SocketDevice.h"
#include "settings/SettingsRecord.h"

namespace {

using namespace orvex;

constexpr int LENGTHS_MS[] = {20, 50, 100, 250, 500, 1000};

struct LogLine {
    long long ms = 0;
    std::string kind, text;
};

std::vector<LogLine> ReadLog(const std::string& path) {
    std::vector<LogLine> lines;
    std::ifstream in(path);
    for (std::string row; std::getline(in, row);) {
        std::istringstream fields(row);
        LogLine line;
        std::string port;
        fields >> line.ms >> line.kind;
        if (line.kind == "serial") fields >> port;
        fields >> line.text;
        lines.push_back(line);
    }
    return lines;
}

// Move-to-stop times in the log, in order: "#:M?#" to "#:Q?#" for the
// LX200, guide lines set to cleared for the control box.
std::vector<long long> MeasuredLengths(const std::vector<LogLine>& log, bool lx200) {
    std::vector<long long> lengths;
    long long start = -1;
    for (const LogLine& line : log) {
        const bool on = lx200 ? line.kind == "serial" && line.text.rfind("#:M", 0) == 0
                              : line.kind == "guide" && line.text != "0";
        const bool off = lx200 ? line.kind == "serial" && line.text.rfind("#:Q", 0) == 0
                               : line.kind == "guide" && line.text == "0";
        if (on) start = line.ms;
        if (off && start >= 0) {
            lengths.push_back(line.ms - start);
            start = -1;
        }
    }
    return lengths;
}

long long Percentile(std::vector<long long> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
    return values[i];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: orvex_pulse_timing <device-folder> <telescope-log> [pulses-per-length]\n");
        return 64;
    }
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    ScriptedUi ui;
    SetUi(&ui);
    SocketDevice device(argv[1]);
    SetProgramDevice(&device);
    if (FindCamera() != FindResult::Ok) {
        std::fprintf(stderr, "no simulated camera in %s\n", argv[1]);
        return 1;
    }
    const std::size_t logStart = ReadLog(argv[2]).size();

    std::vector<int> asked;
    for (char drive : {'l', 'b'}) {
        settings.telescopeGuiding = drive;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            for (int length : LENGTHS_MS) {
                PulseTelescope({(repeat % 2) ? 'e' : 'w', length});
                if (drive == 'l') asked.push_back(length);
            }
        }
    }

    std::vector<LogLine> log = ReadLog(argv[2]);
    log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(logStart, log.size())));
    std::printf("drive        pulses  error p50 ms  error p99 ms  worst ms\n");
    for (bool lx200 : {true, false}) {
        const std::vector<long long> measured = MeasuredLengths(log, lx200);
        if (measured.size() != asked.size()) {
            std::fprintf(stderr, "%zu pulses found in the log, %zu sent\n", measured.size(), asked.size());
            return 1;
        }
        std::vector<long long> errors;
        for (std::size_t i = 0; i < measured.size(); ++i) errors.push_back(measured[i] - asked[i]);
        std::vector<long long> magnitudes;
        for (long long e : errors) magnitudes.push_back(std::llabs(e));
        std::printf("%-12s %6zu  %12lld  %12lld  %8lld\n", lx200 ? "LX200" : "control box", errors.size(),
                    Percentile(errors, 0.5), Percentile(errors, 0.99), Percentile(magnitudes, 1.0));
    }
    SetProgramDevice(nullptr);
    SetUi(nullptr);
    return 0;
}
