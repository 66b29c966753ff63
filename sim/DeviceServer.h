#pragma once
// Serves a CameraDevice as a device node: a Unix stream socket named like a
// USB device path in the device folder (by default
// /tmp/orvexio/usb#vid_1781&pid_0105#sim0), where the program's SocketDevice
// finds it.
//
// On the socket, a client writes requests (the command block and its
// parameter block, back to back) and reads the replies, in order. Clients
// are served one request at a time; a timed read keeps the others waiting,
// as one USB device would. A byte that cannot start a command block is
// dropped. The node appears only once it takes connections, and is removed
// when the server closes.
//
// A reply goes out as the device lets it: after its readout, held while the
// device is silent, byte by byte while it trickles (sim/DeviceFault.h). An
// unplugged device closes every connection and removes its node; switched
// back, the node is served again. The fault can be changed while the server
// runs through a control file whose first word names it; clouds can be sent
// across the sky the same way.

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/CameraDevice.h"

namespace orvex::sim {

constexpr const char* SIM_NODE_NAME = "usb#vid_1781&pid_0105#sim0";

// Open results.
constexpr int SERVER_OK = 0;
constexpr int SERVER_NO_FOLDER = 1;  // the folder cannot be made
constexpr int SERVER_IN_USE = 2;     // another server answers on the node
constexpr int SERVER_NO_SOCKET = 3;  // the socket cannot be made or bound

class DeviceServer {
public:
    DeviceServer(CameraDevice& camera, std::string folder, std::string name = SIM_NODE_NAME);
    ~DeviceServer();
    DeviceServer(const DeviceServer&) = delete;
    DeviceServer& operator=(const DeviceServer&) = delete;

    // Makes the folder if needed, replaces a stale node and listens.
    int Open();
    // Serves clients until `stop` is non-zero (looked at every 200 ms, after
    // each request and while a reply waits to go out).
    void Serve(const volatile std::sig_atomic_t& stop);

    // The file whose first line's words set the device's fault (a name of
    // sim/DeviceFault.h) and the clouds ("cloud:..." or "clear",
    // sim/Clouds.h), in their order; read while the server runs and carried
    // out whenever the line changes. A missing file or an unknown word
    // leaves things as they are.
    void SetControlFile(std::string path) { controlPath_ = std::move(path); }
    // Closes every connection and removes the node.
    void Close();

    const std::string& path() const { return path_; }

    // Appends a line for each telescope request to `log` (not owned; nullptr
    // for none): "<ms> serial <port> <text>" for serial writes and
    // "<ms> guide <bits>" for the guide-output lines, the time in
    // milliseconds of the simulator's clock when the request arrived. What
    // the mount was asked to do, and when, can be read back afterwards.
    void SetTelescopeLog(std::FILE* log) { telescopeLog_ = log; }

private:
    struct Client {
        int fd;
        std::vector<std::uint8_t> input;
    };

    // Runs the complete requests in the client's input; false when the
    // client is gone.
    bool Handle(Client& client, const volatile std::sig_atomic_t& stop);
    // Sends the pending reply as it comes; false when the client is gone,
    // the device was dropped or the server is stopping.
    bool Deliver(int fd, const volatile std::sig_atomic_t& stop);
    // The control file's fault applied, the node made or removed to match.
    void FollowControl();
    void FollowControlWords(const char* line);
    void Unplug();
    bool SendAll(int fd, const std::vector<std::uint8_t>& bytes);
    void LogTelescopeRequest() const;

    CameraDevice& camera_;
    std::string folder_;
    std::string path_;
    int listenFd_ = -1;
    std::vector<Client> clients_;
    std::FILE* telescopeLog_ = nullptr;
    std::string controlPath_;
    std::string controlLine_;  // the control file's first line when last read
};

}  // namespace orvex::sim
