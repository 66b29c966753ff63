// The daemon serves the simulated camera over its device node: the program's
// link finds it through the real SocketDevice, reads a frame of the
// simulated sky and talks to the telescope; stopped, it removes its node.

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>
#include <vector>

#include "camera/CameraRequests.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "platform/SocketDevice.h"
#include "platform/ScriptedUi.h"
#include "settings/SettingsRecord.h"
#include "sim/DeviceServer.h"
#include "sim/Sky.h"

extern char** environ;

namespace orvex::sim {
namespace {

class DaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (;;) {
            std::string pattern = "/tmp/orvexio-daemon-XXXXXX";
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            if (pattern.find("pid") == std::string::npos) {
                folder = pattern;
                break;
            }
            std::filesystem::remove_all(pattern);
        }
        node = folder + "/" + SIM_NODE_NAME;
        control = folder + "/control";
        std::vector<std::string> args{ORVEXIO_SIM_PATH, "--dir", folder, "--readout-ms", "100", "--still",
                                      "--control", control};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&daemon, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        for (int i = 0; i < 500 && !std::filesystem::exists(node); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(node));
        ResetSettings();
        ResetUsbLink();
        SetUi(&ui);
    }

    void TearDown() override {
        SetProgramDevice(nullptr);
        SetUi(nullptr);
        if (daemon > 0) {
            kill(daemon, SIGTERM);
            waitpid(daemon, nullptr, 0);
        }
        std::filesystem::remove_all(folder);
    }

    // Sets the daemon's fault through its control file and gives it the time
    // to read it (it looks every 200 ms).
    void SetFault(const char* name) {
        std::FILE* file = std::fopen(control.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(name, file);
        std::fclose(file);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }

    // Stops the daemon; returns its exit status.
    int StopDaemon() {
        kill(daemon, SIGTERM);
        int status = 0;
        waitpid(daemon, &status, 0);
        daemon = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::uint16_t Pixel(int x, int y) {
        std::size_t i = 2 * (static_cast<std::size_t>(y) * SENSOR_COLUMNS + x);
        return static_cast<std::uint16_t>(linkBuffers.replyBuffer[i] | linkBuffers.replyBuffer[i + 1] << 8);
    }

    std::string folder, node, control;
    pid_t daemon = -1;
    ScriptedUi ui;
};

TEST_F(DaemonTest, ServesTheSimulatedSkyThroughTheDeviceNode) {
    SocketDevice device(folder);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_STREQ(usbLink.devicePid.data(), "0105");

    // The frame comes only after the camera's 500 ms exposure and its 100 ms
    // readout. The daemon keeps time in whole milliseconds, so by any other
    // clock a reply due 600 of its milliseconds after the request may come a
    // fraction of a millisecond sooner: one tick of its clock is the
    // tolerance, not the rounding of this measurement.
    const auto start = std::chrono::steady_clock::now();
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    EXPECT_EQ(ReadCameraWindowTimed(READ_FIELDS_BOTH, FULL_FRAME_WINDOW, 500), LinkResult::Ok);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    constexpr double DAEMON_TICK_MS = 1.0;
    EXPECT_GT(elapsed.count(), 500 + 100 - DAEMON_TICK_MS);
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;

    // The background is the bias and a little sky.
    std::vector<std::uint16_t> all;
    for (int y = 0; y < SENSOR_ROWS; ++y)
        for (int x = 0; x < SENSOR_COLUMNS; ++x) all.push_back(Pixel(x, y));
    std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
    EXPECT_NEAR(all[all.size() / 2], 1012, 20);

    // The bright stars of the sky stand where the sky has them (the still
    // mount points at its start position).
    int checked = 0;
    for (const Star& s : Sky(SkyConfig{}).StarsIn(0, 0, 500, 290)) {
        if (s.flux < 50000 || s.x < 10 || s.x > 489 || s.y < 10 || s.y > 279) continue;
        int x = static_cast<int>(std::lround(s.x)), y = static_cast<int>(std::lround(s.y));
        EXPECT_GT(Pixel(x, y), 1500) << s.x << "," << s.y;
        EXPECT_GT(Pixel(x, y), Pixel(x + 5, y) + 400);
        EXPECT_GT(Pixel(x, y), Pixel(x, y - 5) + 400);
        ++checked;
    }
    EXPECT_GT(checked, 0);

    SerialWrite(0, "#:GR#", 5);
    SerialRead(0);
    EXPECT_STREQ(usbLink.telescopeReply.data(), "05:30.0");
}

TEST_F(DaemonTest, StoppedDaemonRemovesItsNodeAndTheLinkReportsTheLoss) {
    SocketDevice device(folder, 1000);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_EQ(StopDaemon(), 0);
    EXPECT_FALSE(std::filesystem::exists(node));

    // The first failure is shown; the camera cannot be opened again, so it
    // is lost and what follows is not tried.
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    EXPECT_EQ(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_MAIN, FULL_FRAME_WINDOW), LinkResult::CameraLost);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Could not write ORVEXIO Output - try rebooting USB device"});
    EXPECT_EQ(usbLink.cameraFound, 0);

    ResetUsbLink();
    ui.boxes.clear();
    EXPECT_EQ(FindCamera(), FindResult::NotFound);
}

TEST_F(DaemonTest, TheControlFileUnplugsTheDeviceAndPlugsItBackForTheNextSearch) {
    SocketDevice device(folder, 1000);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);

    SetFault("unplugged");
    EXPECT_FALSE(std::filesystem::exists(node));
    SerialWrite(0, "#:GR#", 5);
    SerialRead(0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Could not write ORVEXIO Output - try rebooting USB device"});
    EXPECT_EQ(usbLink.cameraFound, 0);

    SetFault("none");
    EXPECT_TRUE(std::filesystem::exists(node));
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    SerialWrite(0, "#:GR#", 5);
    SerialRead(0);
    EXPECT_STREQ(usbLink.telescopeReply.data(), "05:30.0");
}

TEST_F(DaemonTest, TheControlFileSendsACloudOverTheStarsAndClearsItAway) {
    SocketDevice device(folder, 1000);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    // A bright star of the still sky, well inside the frame.
    Star bright;
    for (const Star& s : Sky(SkyConfig{}).StarsIn(20, 20, 480, 270))
        if (s.flux > 50000) {
            bright = s;
            break;
        }
    ASSERT_GT(bright.flux, 0);
    const int x = static_cast<int>(std::lround(bright.x)), y = static_cast<int>(std::lround(bright.y));
    auto starAboveBackground = [&] {
        ClearSensor(CAMERA_MAIN, CLEAR_FULL);
        EXPECT_EQ(ReadCameraWindowTimed(READ_FIELDS_BOTH, FULL_FRAME_WINDOW, 500), LinkResult::Ok);
        return Pixel(x, y) - Pixel(x, y + 10);
    };
    EXPECT_GT(starAboveBackground(), 1000);

    SetFault("cloud");  // thick, until cleared; the device answers as before
    EXPECT_LT(starAboveBackground(), 100);
    SetFault("clear");
    EXPECT_GT(starAboveBackground(), 1000);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DaemonTest, ABadCloudOnTheCommandLineIsRefusedWithTheUsage) {
    for (const char* given : {"2", "0:x", "0:30:-1"}) {
        std::vector<std::string> args{ORVEXIO_SIM_PATH, "--dir", folder + "/other", "--cloud", given};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t refused = -1;
        ASSERT_EQ(posix_spawn(&refused, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        int status = 0;
        waitpid(refused, &status, 0);
        EXPECT_EQ(WEXITSTATUS(status), 64) << given;
    }
}

TEST_F(DaemonTest, ADeviceDroppedHalfwayThroughAFrameFailsTheReadAsGoneAndStaysUnplugged) {
    SocketDevice device(folder, 1000);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);

    SetFault("drop-mid-frame");
    EXPECT_EQ(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_MAIN, FULL_FRAME_WINDOW), LinkResult::ReadFailed);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Error 19 trying to read ORVEXIO data from USB\n"});
    EXPECT_EQ(usbLink.cameraFound, 0);
    EXPECT_FALSE(std::filesystem::exists(node));
}

// The reply a silent device held back goes to the connection that gave up
// on it, never to the next request.
TEST_F(DaemonTest, AReplyHeldBackBySilenceNeverAnswersTheNextRequest) {
    SocketDevice device(folder, 1000);
    SetProgramDevice(&device);
    ASSERT_EQ(FindCamera(), FindResult::Ok);

    SetFault("silent");
    SerialWrite(0, "#:GD#", 5);
    SerialRead(0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Error 110 trying to read ORVEXIO data from USB\n"});

    SetFault("none");
    SerialWrite(0, "#:GR#", 5);
    SerialRead(0);
    EXPECT_STREQ(usbLink.telescopeReply.data(), "05:30.0");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(DaemonTest, SecondDaemonOnTheSameNodeStepsBack) {
    std::vector<std::string> args{ORVEXIO_SIM_PATH, "--dir", folder};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t second = -1;
    ASSERT_EQ(posix_spawn(&second, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_TRUE(std::filesystem::exists(node));
}

}  // namespace
}  // namespace orvex::sim
