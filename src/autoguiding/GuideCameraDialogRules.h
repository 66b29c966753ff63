#pragma once
// The rules behind the guide camera dialog ("Auto Guider Camera Control"):
// what each control does to the state and what the dialog shows. The dialog
// holds only its layout; it calls these and redraws from the state.

#include <cstdint>
#include <functional>
#include <string>

namespace orvex {

// Control ids the rules speak of.
constexpr int ID_GUIDER_HUNDREDTHS = 811;
constexpr int ID_GUIDER_TENTHS = 812;
constexpr int ID_GUIDER_SECONDS = 813;

// Where the guide frame is drawn in the dialog: its pixel (x, y) lies at
// client position (x + GUIDE_FRAME_LEFT, y + GUIDE_FRAME_TOP).
constexpr int GUIDE_FRAME_LEFT = 10;
constexpr int GUIDE_FRAME_TOP = 45;

constexpr const char* GUIDER_DIALOG_CAPTION = "Auto Guider Camera Control";
constexpr const char* GUIDER_HELP_CAPTION = "ORVEX_P3_USB - Control Brill Guider Camera";
extern const char* const GUIDER_HELP_TEXT;

// AutoGuider Camera Interface: refuses without a telescope drive, finds
// the camera the first time, selects the telescope port, writes a first
// guider bitmap, runs the dialog, then goes on to the camera dialog or to
// guide-camera guiding as the dialog was closed.
void OpenGuideCameraDialog();

// Where the closed dialog hands over: "Go to Main Camera" to the camera
// command, "Start Guiding" to guide-camera guiding. The autoguiding commands
// install both; until then closing only closes.
struct GuideCameraDialogExits {
    void (*goToMainCamera)() = nullptr;
    void (*startGuiding)() = nullptr;
};
void SetGuideCameraDialogExits(GuideCameraDialogExits exits);

// The dialog opens: no exposures run until "Start".
void PrepareGuideCameraDialog();

// Exposure: the unit radio buttons (811..813) and the value's arrows
// (-1 left, +1 right) within guiderExposureMin..guiderExposureMax.
void ChooseGuiderUnit(int id);
void StepGuiderExposure(int step);
// The unit button that is checked.
int GuiderUnitButton();

// "Start": guide-camera frames one after another, each written as the
// guider bitmap and shown, until "Stop" or a left mouse-button press;
// `refresh` redraws the dialog.
void RunGuiderExposures(const std::function<void()>& refresh);
void StopGuiderExposures();
void ToggleOnePausePerFrame();

// "Stretch Image" (815): the arrows step guiderGainIndex within 5..8, the
// page clicks go to 5 or 8, the thumb sets it; the text beside it (816).
void StepGuiderStretch(int step);
void SetGuiderStretch(int index);
std::string GuiderStretchText();

// "Select Guide Star", then a click on the frame at client position
// (x, y): outside the frame less the mask radius it is refused with
// "Sorry, outside Image area - try again"; otherwise the star is centred
// three times, the pointer follows it, and its place is shown.
void StartGuideStarSelection();
void ClickOnGuideFrame(int x, int y);

// The pointer over the dialog at client position (x, y): over the frame,
// the pixel and its value (high byte). False when outside (nothing changed).
bool PointerOverGuideFrame(int x, int y);

// Dark frame: "Take Darkframe", "Apply Darkframe" (only once one is taken)
// and the text under "DarkFrame ".
void TakeGuiderDark();
void ToggleApplyGuiderDark();
std::string GuiderDarkStatusText();
void ToggleGuiderHotPixelFilter();

// The guiding values: "Change Defaults" takes the five "Default" edits
// (false when one is no number: nothing changes), "Save Latest" copies the
// trained values into the defaults; both write the settings file.
bool ChangeGuiderDefaults(const std::string (&edits)[5]);
void SaveLatestGuiderValues();
// "Use Default" (833) and the text beside it (832), which says what the next
// guide-camera correction uses (GuidesWithTrainedValues): "Using Trained
// Vals", or "Using Default Vals", with the reason when trained values are
// chosen but "Ignore RA Angle" is ticked or the training found no motion.
void UseDefaultButton();
std::string UsingValuesText();
constexpr const char* USING_DEFAULTS_IGNORING_ANGLE = "Using Default Vals (Ignore RA Angle)";
constexpr const char* USING_DEFAULTS_NO_AXES = "Using Default Vals (no trained axes)";
// The "Default" and "Latest" columns (861..865, 866..870).
struct GuidingValueColumn {
    std::string raRate, decRate, raBacklash, decBacklash, raAngle;
};
GuidingValueColumn DefaultGuidingValues();
GuidingValueColumn LatestGuidingValues();

// "Swap n/s direction", "Swap e/w direction": exchange the letters and
// write the settings file.
void SwapNorthSouth();
void SwapEastWest();

// The arrows under "Move Telescope": -1 / +1 on the horizontal bar (west,
// east) or the vertical bar (north, south); the release stops the move.
void PressGuiderTelescopeArrow(bool vertical, int step);
void ReleaseGuiderTelescopeArrow();

// Where the crosses go, client coordinates: the selected star, and during a
// training the star found by the last step completed. False for none.
bool SelectedStarCross(int& x, int& y);
bool TrainingCross(int& x, int& y);

}  // namespace orvex
