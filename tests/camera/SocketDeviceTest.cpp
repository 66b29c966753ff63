// The real Device: device nodes in a folder, whole transfers, and the
// time-out that keeps a silent device from freezing the program.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Clock.h"
#include "platform/DeviceLock.h"
#include "platform/SocketDevice.h"

namespace orvex {
namespace {

// A fresh folder whose own path carries no "pid" (it would confuse the
// product-id rule).
std::string MakeFolder() {
    for (;;) {
        std::string pattern = "/tmp/orvexio-test-XXXXXX";
        if (!mkdtemp(pattern.data())) return {};
        if (pattern.find("pid") == std::string::npos) return pattern;
        std::filesystem::remove_all(pattern);
    }
}

// A listening Unix socket at `path`; returns its descriptor.
int Listen(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class SocketDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = MakeFolder();
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        for (int fd : listeners) close(fd);
        std::filesystem::remove_all(folder);
    }
    int AddNode(const std::string& name) {
        int fd = Listen(folder + "/" + name);
        listeners.push_back(fd);
        return fd;
    }

    std::string folder;
    std::vector<int> listeners;
};

TEST_F(SocketDeviceTest, ListsSocketNodesInNameOrder) {
    AddNode("usb#vid_1781&pid_0105#b");
    AddNode("usb#vid_1781&pid_0105#a");
    std::ofstream(folder + "/notes.txt") << "not a device";
    SocketDevice device(folder);
    ASSERT_EQ(device.OpenInterfaceSet(), DeviceResult::Ok);
    std::string path;
    EXPECT_EQ(device.GetInterface(0, path), InterfaceLookup::Present);
    EXPECT_EQ(path, folder + "/usb#vid_1781&pid_0105#a");
    EXPECT_EQ(device.GetInterface(1, path), InterfaceLookup::Present);
    EXPECT_EQ(path, folder + "/usb#vid_1781&pid_0105#b");
    EXPECT_EQ(device.GetInterface(2, path), InterfaceLookup::Absent);
    EXPECT_EQ(device.GetInterface(19, path), InterfaceLookup::Absent);
    device.CloseInterfaceSet();
}

TEST_F(SocketDeviceTest, MissingFolderIsAnEmptySet) {
    SocketDevice device(folder + "/none");
    ASSERT_EQ(device.OpenInterfaceSet(), DeviceResult::Ok);
    std::string path;
    EXPECT_EQ(device.GetInterface(0, path), InterfaceLookup::Absent);
}

TEST_F(SocketDeviceTest, OpeningANodeNobodyServesFails) {
    int fd = AddNode("usb#vid_1781&pid_0105#gone");
    close(fd);
    listeners.clear();
    SocketDevice device(folder);
    EXPECT_EQ(device.Open(folder + "/usb#vid_1781&pid_0105#gone"), INVALID_DEVICE);
    EXPECT_EQ(device.LastError(), ECONNREFUSED);
}

TEST_F(SocketDeviceTest, ReadWaitsForAllBytesAcrossPieces) {
    int server = AddNode("node");
    SocketDevice device(folder, 2000);
    DeviceHandle handle = device.Open(folder + "/node");
    ASSERT_NE(handle, INVALID_DEVICE);
    int peer = accept(server, nullptr, nullptr);
    std::thread writer([peer] {
        for (char c : std::string("abc")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_EQ(write(peer, std::string(1000, c).data(), 1000), 1000);
        }
    });
    std::vector<std::uint8_t> data(3000);
    EXPECT_EQ(device.Read(handle, data.data(), data.size()), DeviceResult::Ok);
    writer.join();
    EXPECT_EQ(data[0], 'a');
    EXPECT_EQ(data[2999], 'c');
    std::uint8_t request[8] = {0x40, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(device.Write(handle, request, 8), DeviceResult::Ok);
    std::uint8_t received[8];
    EXPECT_EQ(read(peer, received, 8), 8);
    close(peer);
    device.Close(handle);
}

TEST_F(SocketDeviceTest, SilentDeviceFailsTheReadAfterTheTimeOut) {
    int server = AddNode("node");
    SocketDevice device(folder, 150);
    DeviceHandle handle = device.Open(folder + "/node");
    ASSERT_NE(handle, INVALID_DEVICE);
    int peer = accept(server, nullptr, nullptr);
    ASSERT_EQ(write(peer, "xy", 2), 2);  // fewer bytes than asked, then silence
    std::uint8_t data[10];
    EXPECT_EQ(device.Read(handle, data, sizeof data), DeviceResult::Failed);
    EXPECT_EQ(device.LastError(), ETIMEDOUT);

    close(peer);  // a device that goes away fails at once
    EXPECT_EQ(device.Read(handle, data, sizeof data), DeviceResult::Failed);
    EXPECT_EQ(device.LastError(), ENODEV);
    EXPECT_EQ(device.Write(handle, data, sizeof data), DeviceResult::Failed);
    EXPECT_EQ(device.LastError(), ENODEV);
    device.Close(handle);
}

// The deadline holds for the whole transfer: a device that keeps sending a
// byte now and then cannot stretch it, and the bytes still to come are left
// for whoever reads the connection next (the link opens a new one).
TEST_F(SocketDeviceTest, ATricklingDeviceFailsTheReadAtItsDeadline) {
    int server = AddNode("node");
    SocketDevice device(folder);
    DeviceHandle handle = device.Open(folder + "/node");
    ASSERT_NE(handle, INVALID_DEVICE);
    int peer = accept(server, nullptr, nullptr);
    std::thread writer([peer] {
        for (int i = 0; i < 10; ++i) {
            if (write(peer, "x", 1) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::uint8_t data[10];
    EXPECT_EQ(device.Read(handle, data, sizeof data, ProgramNowMs() + 350), DeviceResult::Failed);
    EXPECT_EQ(device.LastError(), ETIMEDOUT);
    writer.join();
    EXPECT_GT(device.DiscardUnread(handle), 0u);  // what came after the deadline
    EXPECT_EQ(device.DiscardUnread(handle), 0u);
    close(peer);
    device.Close(handle);
}

// However the peer leaves, the socket says something different (end of file,
// ECONNRESET, EPIPE); the program must see one vanished device every time.
TEST_F(SocketDeviceTest, PeerThatGoesAwayIsAlwaysNoDevice) {
    struct Case {
        const char* name;
        bool takenUp;       // the peer accepted the connection before it went
        bool requestSent;   // a request was left unread in the peer's queue
    };
    const Case cases[] = {
        {"closed before it took the connection up", false, false},
        {"closed with a request unread", true, true},
        {"closed after taking the connection up", true, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("node") + std::to_string(&c - cases);
        int server = AddNode(name);
        SocketDevice device(folder, 1000);
        DeviceHandle handle = device.Open(folder + "/" + name);
        ASSERT_NE(handle, INVALID_DEVICE) << c.name;
        std::uint8_t request[8] = {0x40, 1, 0, 0, 0, 0, 0, 0};
        if (c.requestSent) {
            ASSERT_EQ(device.Write(handle, request, 8), DeviceResult::Ok) << c.name;
        }
        if (c.takenUp) close(accept(server, nullptr, nullptr));
        close(server);
        listeners.pop_back();

        std::uint8_t data[8];
        EXPECT_EQ(device.Read(handle, data, sizeof data), DeviceResult::Failed) << c.name;
        EXPECT_EQ(device.LastError(), ENODEV) << c.name;
        EXPECT_EQ(device.Write(handle, request, 8), DeviceResult::Failed) << c.name;
        EXPECT_EQ(device.LastError(), ENODEV) << c.name;
        device.Close(handle);
    }
}

TEST_F(SocketDeviceTest, InvalidHandleFails) {
    SocketDevice device(folder);
    std::uint8_t data[8] = {};
    EXPECT_EQ(device.Write(INVALID_DEVICE, data, 8), DeviceResult::Failed);
    EXPECT_EQ(device.LastError(), EBADF);
    EXPECT_EQ(device.Read(INVALID_DEVICE, data, 8), DeviceResult::Failed);
}

TEST(SocketDeviceOsTest, ReportsTheKernelVersion) {
    OsVersion version = SocketDevice().GetOsVersion();
    EXPECT_GE(version.major, 2);
}

// One owner at a time: a node another process has open cannot be opened
// (EBUSY), the lock file names the holder, and the lock goes with the
// holder however it ends. Within one process a node opens twice.
TEST_F(SocketDeviceTest, ANodeHasOneOwnerProcessAtATime) {
    AddNode("usb#vid_1781&pid_0105#a");
    const std::string path = folder + "/usb#vid_1781&pid_0105#a";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {  // the other process: opens the node and keeps it
        SocketDevice device(folder);
        const char answer = device.Open(path) == INVALID_DEVICE ? 'n' : 'y';
        if (write(ready[1], &answer, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');

    SocketDevice device(folder);
    EXPECT_EQ(device.Open(path), INVALID_DEVICE);
    EXPECT_EQ(device.LastError(), EBUSY);
    EXPECT_NE(DeviceLockHolder(path).find("(process " + std::to_string(holder) + ")"), std::string::npos)
        << DeviceLockHolder(path);

    // Killed outright: no stale lock.
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    const DeviceHandle first = device.Open(path);
    ASSERT_NE(first, INVALID_DEVICE);
    const DeviceHandle second = device.Open(path);
    EXPECT_NE(second, INVALID_DEVICE);
    device.Close(first);
    device.Close(second);
    EXPECT_EQ(DeviceLockHolder(path), "");
}

}  // namespace
}  // namespace orvex
