/*
 * With the telescope on Com2 the wheel takes Com1 (0); any other letter gives Com2.
 */
#include "settings/FilterWheelPort.h"

namespace orvex {

int FilterWheelSerialPort(char comPortForTelescope) { return comPortForTelescope == '2' ? 0 : 1; }

}  // namespace orvex
