/*
 * SimDevice serves Device from a table of interface slots and a map of open handles. Open turns a
 * path into a handle on a slot's camera. Every transfer then passes through LiveCamera, which
 * marks a connection dead for good once its camera reports unplugged. Injected test failures apply
 * only after that check, and each failure leaves its errno code in lastError_.
 */
#include "sim/SimDevice.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/TransferWait.h"

namespace orvex::sim {

SimDevice::SimDevice(CameraDevice& camera) { SetInterface(0, SIM_DEVICE_PATH, &camera); }

void SimDevice::SetInterface(int slot, const std::string& path, CameraDevice* camera) {
    // Slots out of range are ignored, and an occupied slot is replaced.
    if (slot >= 0 && slot < DEVICE_INTERFACE_SLOTS) slots_[slot] = Interface{path, camera};
}

void SimDevice::RemoveInterface(int slot) {
    if (slot >= 0 && slot < DEVICE_INTERFACE_SLOTS) slots_[slot].reset();
}

// Unlike LiveCamera, this does not check whether the device is still plugged in.
CameraDevice* SimDevice::CameraOf(DeviceHandle handle) const {
    auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second.camera;
}

DeviceResult SimDevice::Fail(int error) {
    lastError_ = error;
    return DeviceResult::Failed;
}

CameraDevice* SimDevice::LiveCamera(DeviceHandle handle) {
    auto found = open_.find(handle);
    if (found == open_.end()) {
        lastError_ = EBADF;
        return nullptr;
    }
    Connection& connection = found->second;
    // The dead flag is never cleared, so re-plugging the camera does not revive this connection.
    if (!connection.camera->PluggedIn(connection.camera->clock().NowMs())) connection.dead = true;
    if (connection.dead) {
        lastError_ = ENODEV;
        return nullptr;
    }
    return connection.camera;
}

DeviceResult SimDevice::OpenInterfaceSet() {
    if (!failInterfaceSet) return DeviceResult::Ok;
    return Fail(EIO);
}

InterfaceLookup SimDevice::GetInterface(int index, std::string& path) {
    if (index < 0 || index >= DEVICE_INTERFACE_SLOTS || !slots_[index]) return InterfaceLookup::Absent;
    CameraDevice* camera = slots_[index]->camera;
    // A slot with no camera is still listed, but opening it fails unless another slot with the
    // same path has one.
    if (camera && !camera->PluggedIn(camera->clock().NowMs())) return InterfaceLookup::Absent;
    if (index == failPathAtSlot) {
        lastError_ = EIO;
        return InterfaceLookup::PathFailed;
    }
    path = slots_[index]->path;
    return InterfaceLookup::Present;
}

void SimDevice::CloseInterfaceSet() {}

DeviceHandle SimDevice::Open(const std::string& path) {
    for (const auto& slot : slots_) {
        if (slot && slot->path == path && slot->camera) {
            // The first slot with a matching path decides: if its camera is unplugged, the open
            // fails even when a later slot matches.
            if (!slot->camera->PluggedIn(slot->camera->clock().NowMs())) break;
            // Handles start at 3 and are never reused.
            DeviceHandle handle = nextHandle_++;
            open_[handle] = Connection{slot->camera};
            ++openCount_;
            return handle;
        }
    }
    lastError_ = ENODEV;
    return INVALID_DEVICE;
}

void SimDevice::Close(DeviceHandle handle) {
    auto found = open_.find(handle);
    if (found == open_.end()) return;
    // The reply it did not read, and one still coming, go with the connection.
    if (!found->second.dead) found->second.camera->TakeReply();
    open_.erase(found);
    ++closeCount_;
}

DeviceResult SimDevice::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n, std::int64_t) {
    CameraDevice* camera = LiveCamera(handle);
    if (!camera) return DeviceResult::Failed;
    // An unknown or dead handle reports EBADF or ENODEV before any injected error.
    if (failWritesWithError) return Fail(failWritesWithError);
    if (!camera->Write(data, n)) return Fail(EIO);
    return DeviceResult::Ok;
}

DeviceResult SimDevice::Read(DeviceHandle handle, std::uint8_t* data, std::size_t n, std::int64_t deadlineMs) {
    CameraDevice* camera = LiveCamera(handle);
    if (!camera) return DeviceResult::Failed;
    if (failReadsWithError) return Fail(failReadsWithError);
    Clock& clock = camera->clock();
    // The predicate stops early when the connection dies or n bytes have arrived; otherwise it
    // advances the clock to the camera's next event or untilMs, whichever comes first.
    const bool arrived = WaitForTransfer(deadlineMs, [&](std::int64_t untilMs) {
        for (;;) {
            if (!LiveCamera(handle) || camera->ArrivedBytes(clock.NowMs()) >= n) return true;
            if (clock.NowMs() >= untilMs) return false;
            clock.WaitUntil(std::min(untilMs, camera->NextEventMs(clock.NowMs())));
        }
    });
    if (!LiveCamera(handle)) return DeviceResult::Failed;
    // A device that has sent too little leaves the reader waiting until the
    // deadline; what did come has been taken.
    const std::size_t got = std::min(n, camera->ArrivedBytes(clock.NowMs()));
    static_cast<void>(camera->Read(data, got));  // the bytes that came are taken all the same
    return arrived ? DeviceResult::Ok : Fail(ETIMEDOUT);
}

// Takes every byte that has arrived by now and returns the count, or 0 for an unknown or dead
// handle.
std::size_t SimDevice::DiscardUnread(DeviceHandle handle) {
    CameraDevice* camera = LiveCamera(handle);
    if (!camera) return 0;
    std::vector<std::uint8_t> unread(camera->ArrivedBytes(camera->clock().NowMs()));
    static_cast<void>(camera->Read(unread.data(), unread.size()));
    return unread.size();
}

}  // namespace orvex::sim
