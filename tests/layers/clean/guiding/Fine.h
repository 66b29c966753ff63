#pragma once
// Includes from its own layer and below only.
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "platform/Clock.h"
