#pragma once
// The filter wheel hangs on whichever of the camera's two serial ports the
// telescope does not use.

namespace orvex {

// The filter wheel's port (0 for Com1, 1 for Com2) with the telescope on
// "Com" `comPortForTelescope`: 0 when the telescope is on '2', otherwise 1.
int FilterWheelSerialPort(char comPortForTelescope);

}  // namespace orvex
