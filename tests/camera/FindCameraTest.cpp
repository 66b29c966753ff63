// Discovery of the camera device: the product-id rule, the last match
// winning, the OS family flag and the messages of each failure.

#include <gtest/gtest.h>

#include <cerrno>

#include "camera/CameraRequests.h"
#include "camera/UsbLink.h"
#include "camera/CameraLinkFixture.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

// An interface path whose lower-case pid field reads 0106: the search records that product id in
// devicePid but accepts the interface only when ignoreCameraVidPid is set.
constexpr const char* kPid0106 = "\\\\?\\usb#vid_1781&pid_0106#other#{606377c1-2270-11d4-bfd8-00207812f5d5}";
// Same product id as the simulated camera, 0105, so only the upper case of the field names makes
// the search reject it.
constexpr const char* kPidUpper = "\\\\?\\usb#VID_1781&PID_0105#upper";

class FindCameraTest : public CameraLinkFixture {};

// With the fixture's default interface the search succeeds, counts one camera, records pid 0105
// and shows no message box.
TEST_F(FindCameraTest, FindsTheSimulatedCameraSilently) {
    EXPECT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_EQ(usbLink.cameraFound, 1);
    EXPECT_STREQ(usbLink.devicePid.data(), "0105");
    EXPECT_EQ(device->CameraOf(usbLink.cameraDevice), camera.get());
    EXPECT_TRUE(ui.boxes.empty());
}

// Slot 0 is emptied and slot 3 holds a 0106 path, so the first search finds nothing and shows one
// box; switching the product-id check off makes the same interface acceptable.
TEST_F(FindCameraTest, OtherProductIdIsSkippedUnlessIgnored) {
    sim::CameraDevice other(clock);
    device->RemoveInterface(0);
    device->SetInterface(3, kPid0106, &other);

    EXPECT_EQ(FindCamera(), FindResult::NotFound);
    EXPECT_EQ(usbLink.cameraFound, 0);
    EXPECT_STREQ(usbLink.devicePid.data(), "0106");
    // An open count of zero shows that the product id is checked before the path is opened.
    EXPECT_EQ(device->openCount(), 0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"USB ORVEXIO device not found"});

    settings.ignoreCameraVidPid = true;
    EXPECT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_EQ(device->CameraOf(usbLink.cameraDevice), &other);
}

TEST_F(FindCameraTest, ProductIdComparisonIsCaseSensitiveOnTheLowerCasePid) {
    // "PID" is not "pid": the first "pid" of this path is missing, so it
    // has no product id and is skipped.
    device->RemoveInterface(0);
    device->SetInterface(0, kPidUpper, camera.get());
    EXPECT_EQ(FindCamera(), FindResult::NotFound);
    EXPECT_STREQ(usbLink.devicePid.data(), "");
}

// Slots 2 and 5 hold 0105 paths and slot 7 a 0106 path: both 0105 interfaces are opened (open
// count 2), the handle kept is the one at slot 5, and slot 7 is read but never opened.
TEST_F(FindCameraTest, LastMatchingInterfaceWins) {
    sim::CameraDevice second(clock);
    device->RemoveInterface(0);
    device->SetInterface(2, sim::SIM_DEVICE_PATH, camera.get());
    device->SetInterface(5, "\\\\?\\usb#vid_1781&pid_0105#second", &second);
    device->SetInterface(7, kPid0106, camera.get());

    ASSERT_EQ(FindCamera(), FindResult::Ok);
    EXPECT_EQ(device->CameraOf(usbLink.cameraDevice), &second);
    EXPECT_EQ(device->openCount(), 2);
    EXPECT_STREQ(usbLink.devicePid.data(), "0106");  // from the last interface examined

    // Requests now reach the camera at index 5 only.
    camera->record().Clear();
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
    EXPECT_TRUE(camera->record().empty());
    ASSERT_EQ(second.record().size(), 1u);
    EXPECT_EQ(second.record().back().code(), CMD_CLEAR);
}

// cameraFound is preset to 1 and is still 1 afterwards, so this failure leaves the counter alone;
// its box uses the ORVEX_K7 caption, not "Error".
TEST_F(FindCameraTest, InterfaceSetFailureKeepsCameraFound) {
    device->failInterfaceSet = true;
    usbLink.cameraFound = 1;
    EXPECT_EQ(FindCamera(), FindResult::NoInterfaceSet);
    EXPECT_EQ(usbLink.cameraFound, 1);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "ORVEX_K7");
    EXPECT_EQ(ui.boxes[0].text, "Could not attach to PnP node");
}

TEST_F(FindCameraTest, PathAndOpenFailuresStopTheSearchWithASystemBox) {
    struct Case {
        const char* name;
        FindResult expected;
        const char* text;
    };
    // Each case builds its own device with an extra interface at slot 6, so a single box and zero
    // opens show that the search stops at the first failure.
    for (const Case& c :
         {Case{"path", FindResult::PathFailed, "Could not find the system name for this HID device"},
          Case{"open", FindResult::OpenFailed, "Could not open HID device"}}) {
        SCOPED_TRACE(c.name);
        // Resetting the link and the boxes each pass makes the counts and the single box belong to
        // this case alone.
        ResetUsbLink();
        ui.boxes.clear();
        sim::SimDevice local(*camera);
        local.SetInterface(6, sim::SIM_DEVICE_PATH, camera.get());  // never reached
        // The path case makes the path lookup fail at slot 0; the open case gives slot 0 a path
        // with an extra character and no camera behind it, so opening it fails.
        if (std::string(c.name) == "path") local.failPathAtSlot = 0;
        else local.SetInterface(0, sim::SIM_DEVICE_PATH + std::string("x"), nullptr);
        SetProgramDevice(&local);

        EXPECT_EQ(FindCamera(), c.expected);
        EXPECT_EQ(usbLink.cameraFound, 0);
        EXPECT_EQ(local.openCount(), 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Error");
        EXPECT_EQ(ui.boxes[0].text, c.text);
        // The program device is restored each pass because local is destroyed at the end of the
        // iteration.
        SetProgramDevice(device.get());
    }
}

// A device whose every node another process holds.
class HeldDevice final : public Device {
public:
    // Interface enumeration goes to the wrapped device, so the search sees the same paths, but
    // every open and transfer fails.
    explicit HeldDevice(Device& inner) : inner_(inner) {}
    DeviceResult OpenInterfaceSet() override { return inner_.OpenInterfaceSet(); }
    InterfaceLookup GetInterface(int index, std::string& path) override { return inner_.GetInterface(index, path); }
    void CloseInterfaceSet() override { inner_.CloseInterfaceSet(); }
    // Every open returns INVALID_DEVICE while LastError reports EBUSY, which the search turns into
    // FindResult::InUse.
    DeviceHandle Open(const std::string&) override { return INVALID_DEVICE; }
    void Close(DeviceHandle) override {}
    DeviceResult Write(DeviceHandle, const std::uint8_t*, std::size_t, std::int64_t) override { return DeviceResult::Failed; }
    DeviceResult Read(DeviceHandle, std::uint8_t*, std::size_t, std::int64_t) override { return DeviceResult::Failed; }
    std::size_t DiscardUnread(DeviceHandle) override { return 0; }
    int LastError() override { return EBUSY; }
    OsVersion GetOsVersion() override { return {}; }

private:
    // Held by reference, so the wrapped device must outlive this object.
    Device& inner_;
};

// Every matching interface fails to open with EBUSY; the search reports InUse and shows exactly
// one box under the ORVEX_K7 caption.
TEST_F(FindCameraTest, ACameraAnotherProcessHoldsIsInUseWithOneMessage) {
    HeldDevice held(*device);
    SetProgramDevice(&held);
    EXPECT_EQ(FindCamera(), FindResult::InUse);
    EXPECT_EQ(usbLink.cameraFound, 0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "ORVEX_K7");
    EXPECT_EQ(ui.boxes[0].text, "Sorry, the camera is in use by another program");
    SetProgramDevice(device.get());
}

// legacyOs is 1 only when the major version is 4 and the minor is non-zero: 4.10 and 4.90 give 1,
// while 4.0, 5.1, 10.0 and 3.51 give 0.
TEST_F(FindCameraTest, LegacyOsIsVersionFourAboveZero) {
    struct Case {
        int major, minor, legacy;
    };
    for (Case c : {Case{4, 10, 1}, Case{4, 90, 1}, Case{4, 0, 0}, Case{5, 1, 0}, Case{10, 0, 0}, Case{3, 51, 0}}) {
        // Each case starts from a reset link so the flag comes from this search alone.
        ResetUsbLink();
        device->osVersion = {c.major, c.minor};
        ASSERT_EQ(FindCamera(), FindResult::Ok);
        EXPECT_EQ(usbLink.legacyOs, c.legacy) << c.major << "." << c.minor;
    }
}

// In debug mode a successful search shows one box with the handle in six columns, the major and
// minor right-aligned in four columns each, and the product id.
TEST_F(FindCameraTest, DebugModeReportsTheDeviceFound) {
    settings.debugMode = true;
    device->osVersion = {4, 10};
    ASSERT_EQ(FindCamera(), FindResult::Ok);
    char expected[120];
    std::snprintf(expected, sizeof expected, "Camera Found, \nORVEXIO = %6d\nO/S =    4.  10\nPID = 0105",
                  usbLink.cameraDevice);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{expected});
}

// After a failed search the startup request cannot be written, so its box follows the not-found
// box.
TEST_F(FindCameraTest, StartupRequestWithoutADeviceShowsTheWriteError) {
    device->RemoveInterface(0);
    EXPECT_EQ(FindCamera(), FindResult::NotFound);
    SendStartupRequest();
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{"USB ORVEXIO device not found",
                                                      "Could not write ORVEXIO Output - try rebooting USB device"}));
}

// The request is compared whole, and no reply bytes are left pending, so the reply was read to its
// end.
TEST_F(FindCameraTest, StartupRequestIsTheBareTimedRead) {
    FindSimulatedCamera();
    SendStartupRequest();
    EXPECT_EQ(LastRequest(), (std::vector<std::uint8_t>{0x40, 0x02, 0x03, 0, 0, 0, 0, 0}));
    EXPECT_EQ(camera->PendingReplyBytes(), 0u);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex::testing
