#pragma once
// Planted: the camera reaching up into the sequencer.
#include "camera/UsbLink.h"
#include "sequencer/SequencerState.h"
