/*
 * Gives the program its device: the installed one when set, otherwise a SocketDevice created on
 * first use and kept for the process.
 */
#include "platform/Device.h"

#include "platform/SocketDevice.h"

namespace orvex {
namespace {

SocketDevice& StandardDevice() {
    static SocketDevice device;
    return device;
}

Device* installed = nullptr;

}  // namespace

Device& ProgramDevice() { return installed ? *installed : StandardDevice(); }

Device* SetProgramDevice(Device* instance) {
    Device* old = installed;
    installed = instance;
    return old;
}

}  // namespace orvex
