#include "sim/SimDevice.h"

#include <cerrno>

namespace orvex::sim {

SimDevice::SimDevice(CameraDevice& camera) { SetInterface(0, SIM_DEVICE_PATH, &camera); }

void SimDevice::SetInterface(int slot, const std::string& path, CameraDevice* camera) {
    if (slot >= 0 && slot < DEVICE_INTERFACE_SLOTS) slots_[slot] = Interface{path, camera};
}

void SimDevice::RemoveInterface(int slot) {
    if (slot >= 0 && slot < DEVICE_INTERFACE_SLOTS) slots_[slot].reset();
}

CameraDevice* SimDevice::CameraOf(DeviceHandle handle) const {
    auto found = open_.find(handle);
    return found == open_.end() ? nullptr : found->second;
}

DeviceResult SimDevice::OpenInterfaceSet() {
    if (!failInterfaceSet) return DeviceResult::Ok;
    lastError_ = EIO;
    return DeviceResult::Failed;
}

InterfaceLookup SimDevice::GetInterface(int index, std::string& path) {
    if (index < 0 || index >= DEVICE_INTERFACE_SLOTS || !slots_[index]) return InterfaceLookup::Absent;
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
            DeviceHandle handle = nextHandle_++;
            open_[handle] = slot->camera;
            ++openCount_;
            return handle;
        }
    }
    lastError_ = ENODEV;
    return INVALID_DEVICE;
}

void SimDevice::Close(DeviceHandle handle) {
    if (open_.erase(handle)) ++closeCount_;
}

DeviceResult SimDevice::Write(DeviceHandle handle, const std::uint8_t* data, std::size_t n) {
    CameraDevice* camera = CameraOf(handle);
    if (!camera) {
        lastError_ = EBADF;
        return DeviceResult::Failed;
    }
    if (failWritesWithError) {
        lastError_ = failWritesWithError;
        return DeviceResult::Failed;
    }
    if (!camera->Write(data, n)) {
        lastError_ = EIO;
        return DeviceResult::Failed;
    }
    return DeviceResult::Ok;
}

DeviceResult SimDevice::Read(DeviceHandle handle, std::uint8_t* data, std::size_t n) {
    CameraDevice* camera = CameraOf(handle);
    if (!camera) {
        lastError_ = EBADF;
        return DeviceResult::Failed;
    }
    if (failReadsWithError) {
        lastError_ = failReadsWithError;
        return DeviceResult::Failed;
    }
    // A real device with nothing to send leaves the reader waiting until
    // the time-out.
    if (!camera->Read(data, n)) {
        lastError_ = ETIMEDOUT;
        return DeviceResult::Failed;
    }
    return DeviceResult::Ok;
}

}  // namespace orvex::sim
