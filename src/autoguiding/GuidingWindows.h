#pragma once
// The two modeless windows guiding shows, and the guide camera dialog as
// training and guiding see it. The logic keeps what they show (guidingLoop,
// guidingLock, pickedStar, stars, the bitmap files); the Qt side installs
// the windows, tests install RecordingWindow or none.
//   Guiding Info (dialog 22, guidingInfoWindow): main-camera guiding and
//     self-guiding; the star's place in the guiding frame, the error, and the
//     focus bitmap of the guiding frame with a cross over it.
//   AutoGuider Camera Guiding (dialog 25, guidingWindow): guide-camera
//     guiding; the guide star's place, the error, the last slew times, the
//     guider bitmap, and "Stop Guiding".

#include <string>

#include "base/ModelessWindow.h"

namespace orvex {

// Install the windows (not owned; nullptr removes).
void SetGuidingInfoWindow(ModelessWindow* window);
void SetGuideCameraGuidingWindow(ModelessWindow* window);
// The guide camera dialog while it is open (issue its Refresh to redraw the
// frame, the step marks and the caption guidingLoop.guiderDialogCaption).
void SetGuideCameraDialogWindow(ModelessWindow* window);

// Open, redraw and close them. Opening an open window or closing a closed
// one does nothing; without a window installed these only keep the state.
void OpenGuidingInfo();
void RefreshGuidingInfo();
void CloseGuidingInfo();
void OpenGuideCameraGuiding();
void RefreshGuideCameraGuiding();
void CloseGuideCameraGuiding();
void RefreshGuideCameraDialog();

// What the Guiding Info window shows: caption guidingStatus; x and y the
// star's place in the guiding frame (starX + starXTenths x 0.1), dx and dy
// the error in pixels (errX x 0.001), each "%1.1f"; `saturated` "guide star
// saturated" while the newest guided frame's star is (GuidingRecord.h),
// else "".
struct GuidingInfoTexts {
    std::string caption, x, y, dx, dy, saturated;
};
GuidingInfoTexts GuidingInfoFields();

// What the AutoGuider Camera Guiding window shows: as above for the guide
// star (guideStarX ...), the slew times "%5d" and `saturated` as above.
// "Stop Guiding" is enabled only while guide-camera guiding runs
// (externalGuidingActive).
struct GuideCameraGuidingTexts {
    std::string caption, x, y, dx, dy, slewTimeX, slewTimeY, saturated;
    bool stopEnabled = false;
};
GuideCameraGuidingTexts GuideCameraGuidingFields();

// "Stop Guiding": clears externalGuidingActive and redraws the window; the
// guiding loop ends at its next pass.
void StopGuideCameraGuiding();

// A new guide frame (guideCamera.guiderImage) to be seen: writes the guider
// bitmap file and redraws the guide camera dialog and the guiding window
// where they are open. A bitmap that cannot be written is reported with the
// bitmap messages.
void ShowGuideFrame();

// Writes the guider bitmap file, reporting a failure with the bitmap
// messages; true when it was written.
bool WriteGuiderBitmapReported();

// A new main-camera guiding frame to be seen: the main window shows it
// (Redisplay, the small frame) and the Guiding Info window redraws.
void ShowGuidingFrame();

}  // namespace orvex
