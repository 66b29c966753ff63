#pragma once
// What must be in place before guiding may start; each check tells the user
// what is missing.

#include "sequencer/GuidingLink.h"

namespace orvex {

// Main-camera guiding and self-guiding: a telescope drive chosen, the camera
// found and a star picked, else "You must first take an image and pick a
// star" (PreconditionFailed); then the telescope connected, else
// "Communication with telescope failed" (NoTelescope).
GuidingResult CheckMainCameraGuiding();

// Guide-camera guiding: a telescope drive chosen and the camera found, else
// "Telescope interface not set or camera not found"; a guide star selected
// on the guide frame, else "You must first take an image and pick a star".
// Either failure is PreconditionFailed.
GuidingResult CheckGuideCameraGuiding();

}  // namespace orvex
