#pragma once
// Starts a test from the program's start-up state with the simulated camera
// in process: one simulated camera on the virtual clock, reached through the
// installed Device, and the USB link reset (no camera found yet).

#include <memory>
#include <string>
#include <vector>

#include "camera/UsbLink.h"
#include "platform/Device.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {

class CameraLinkFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ResetUsbLink();
        camera = std::make_unique<sim::CameraDevice>(clock, Config());
        device = std::make_unique<sim::SimDevice>(*camera);
        SetProgramDevice(device.get());
    }

    void TearDown() override {
        SetProgramDevice(nullptr);
        ProgramFixture::TearDown();
    }

    // The simulator's set-up for this fixture (tests may override).
    virtual sim::SimConfig Config() const { return sim::SimConfig::Still(); }

    // Finds the camera and forgets the requests discovery made.
    void FindSimulatedCamera() {
        ASSERT_EQ(FindCamera(), FindResult::Ok);
        camera->record().Clear();
    }

    // The bytes of the last request the camera received.
    std::vector<std::uint8_t> LastRequest() const { return camera->record().back().bytes; }

    std::unique_ptr<sim::CameraDevice> camera;
    std::unique_ptr<sim::SimDevice> device;
};

}  // namespace orvex::testing
