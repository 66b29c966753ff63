/*
 * Turns the guide camera dialog's controls into changes of the shared guideCameraDialogState, the
 * guideCamera exposure and calibration, the settings record and the trained values, and builds the
 * texts the dialog shows from them. OpenGuideCameraDialog checks the drive and the camera, runs
 * the modal dialog, then reads and clears the two close flags and calls the installed exits.
 * RunGuiderExposures keeps exposing until stopRequested is set by StopGuiderExposures or a
 * left-button press. Picking a star takes two calls: StartGuideStarSelection arms
 * selectingGuideStar and ClickOnGuideFrame uses it up. Every change to the guiding values or the
 * direction letters is written to the settings file at once.
 */
#include "autoguiding/GuideCameraDialogRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuidingWindows.h"
#include "base/Messages.h"
#include "base/PointerModes.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/UsbLink.h"
#include "guiding/GuideStarLocation.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"
#include "platform/TransferWait.h"
#include "platform/Ui.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {

const char* const GUIDER_HELP_TEXT =
    "Select exposure range using Radio buttons on right of dialog Window \nVary exposure time using scroll "
    "arrows,and take exposure by pressing the 'Start' button\n\nRepeated exposures of 0.01 to 10 seconds will be "
    "made, \n\nPress the 'Stop' button to cease taking exposures.\n\nSelect a star to guide on by first pressing "
    "the 'Select Guide Star' button and then choosing a star\n\nAfter picking a star you may select training which "
    "will correct for orientation.\nThe Default button will reset back to stored guide rates and standard "
    "orientation";

namespace {

constexpr const char* NO_DRIVE_TEXT = "Please select a telescope drive method before using autoguider";
constexpr const char* NO_CAMERA_TEXT = "Sorry, No camera found on USB";
constexpr std::int64_t ONE_SECOND_PAUSE_MS = 1000;
// SetGuiderStretch clamps every stretch index into STRETCH_LEAST..STRETCH_MOST.
constexpr int STRETCH_LEAST = 5;
constexpr int STRETCH_MOST = GUIDER_GAIN_NONE;  // 8 bit: the frame as read
// Each pass looks for the star again around the centre the pass before found; a pass that finds
// nothing ends the passes early.
constexpr int CENTRING_PASSES = 3;
// The frame's client rectangle where the pointer reads a value.
constexpr int READOUT_LEFT = 11, READOUT_RIGHT = 509, READOUT_TOP = 46, READOUT_BOTTOM = 334;

// One unit radio button: its letter, the largest value and the value it
// starts at.
struct GuiderUnit {
    int id;
    char letter;
    // Becomes guiderExposureMax when this unit is chosen.
    int most;
    // The exposure value is reset to this when the unit is chosen.
    int start;
};
// Choosing tenths, for example, sets the limit to 100 and the value to 5.
constexpr GuiderUnit UNITS[] = {{ID_GUIDER_HUNDREDTHS, 'h', 500, 5},
                                {ID_GUIDER_TENTHS, 't', 100, 5},
                                {ID_GUIDER_SECONDS, 's', 10, 1}};

// A failed write is reported by a message only; callers go on as if it had been written.
void WriteSettingsReporting() {
    if (WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveFailed);
}

// The camera, found the first time the dialog opens.
bool MakeSureOfGuideCamera() {
    if (usbLink.cameraFound) return true;
    // A missing settings file is reported, but the camera search still goes on.
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::NoIniFile);
    // A camera another process holds is left alone: its message says it all.
    if (FindCamera() == FindResult::InUse) return false;
    // FindCamera's result says only whether the camera is held elsewhere, so cameraFound is
    // checked again.
    if (usbLink.cameraFound) return true;
    ShowMessage(MessageCode::FreeText, NO_CAMERA_TEXT);
    return false;
}

// Accepts a base-10 whole number in the int16 range with spaces around it: " 42 " gives 42, while
// "4x" and "40000" fail, and on failure `value` is left as it was.
bool ReadWhole(const std::string& text, int& value) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const long number = std::strtol(begin, &end, 10);
    if (end == begin || number < -32768 || number > 32767) return false;
    while (*end == ' ') ++end;
    if (*end != '\0') return false;
    value = static_cast<int>(number);
    return true;
}

// Truncates towards zero: 12.9 gives "12" and -3.7 gives "-3".
std::string Whole(double value) { return std::to_string(static_cast<long>(value)); }

// Both exits stay null until SetGuideCameraDialogExits installs them.
GuideCameraDialogExits exits;

}  // namespace

void SetGuideCameraDialogExits(GuideCameraDialogExits installed) { exits = installed; }

void OpenGuideCameraDialog() {
    // Checked before the camera is looked for, so without a drive there is no camera search.
    if (settings.telescopeGuiding == 'n') {
        ShowMessage(MessageCode::FreeText, NO_DRIVE_TEXT);
        return;
    }
    if (!MakeSureOfGuideCamera()) return;
    SelectTelescopePort();
    MarkGuiderAvailable();
    static_cast<void>(WriteGuiderBitmapReported());
    PrepareGuideCameraDialog();
    // The result is ignored; how the dialog was closed is read from the state flags below.
    static_cast<void>(ui().RunModal({DialogId::GuideCamera}));
    const bool mainCamera = guideCameraDialogState.goToMainCamera;
    const bool startGuiding = guideCameraDialogState.startGuidingRequested;
    // Cleared before the exits run, so each close acts on them once.
    guideCameraDialogState.goToMainCamera = 0;
    guideCameraDialogState.startGuidingRequested = 0;
    // An exit runs only when installed; if both flags are set, the main camera exit runs first.
    if (mainCamera && exits.goToMainCamera) exits.goToMainCamera();
    if (startGuiding && exits.startGuiding) exits.startGuiding();
    ui().RepaintMainWindow();
}

void PrepareGuideCameraDialog() {
    // No exposure loop may run until "Start" clears this.
    guideCameraDialogState.stopRequested = 1;
    SetGuiderDialogCaption(GUIDER_DIALOG_CAPTION);
    // A unit letter that matches no entry leaves the limit as it was.
    for (const GuiderUnit& unit : UNITS)
        if (unit.letter == guideCamera.guiderExposureUnit) guideCameraDialogState.guiderExposureMax = unit.most;
}

// An unknown id changes nothing.
void ChooseGuiderUnit(int id) {
    for (const GuiderUnit& unit : UNITS) {
        if (unit.id != id) continue;
        guideCamera.guiderExposureUnit = unit.letter;
        guideCameraDialogState.guiderExposureMax = unit.most;
        guideCamera.guiderExposureValue = static_cast<std::int16_t>(unit.start);
    }
}

// Only the sign of `step` counts: a step of +5 still moves the value by one.
void StepGuiderExposure(int step) {
    std::int16_t& value = guideCamera.guiderExposureValue;
    if (step < 0 && value > guideCameraDialogState.guiderExposureMin) --value;
    if (step > 0 && value < guideCameraDialogState.guiderExposureMax) ++value;
}

// An unknown unit letter shows as seconds.
int GuiderUnitButton() {
    for (const GuiderUnit& unit : UNITS)
        if (unit.letter == guideCamera.guiderExposureUnit) return unit.id;
    return ID_GUIDER_SECONDS;
}

void RunGuiderExposures(const std::function<void()>& refresh) {
    GuideCameraDialogState& d = guideCameraDialogState;
    d.stopRequested = 0;
    d.guiderRunning = 1;
    FlushGuider();
    FlushGuider();
    // Passes alternate, so each exposure is followed by a beep and, when "1 Sec Pause" is on, a
    // one-second wait.
    for (bool exposePass = true; !d.stopRequested; exposePass = !exposePass) {
        // The UI is pumped on every pass; this is how "Stop" and a left-button press can reach the
        // loop.
        if (PumpUi().leftButtonPressed) d.stopRequested = 1;
        if (d.stopRequested) break;
        if (exposePass) {
            LinkResult read = LinkResult::Ok;
            {
                WaitCursor busy;
                read = GuiderExposure();
            }
            // A camera that went away ends the run; a frame that could not
            // be read leaves the one before on show.
            if (CameraLost()) break;
            // `continue` still flips the pass, so a failed read is followed by the beep pass too.
            if (read != LinkResult::Ok) continue;
            if (refresh) refresh();
            d.guideFrameFresh = 1;
            static_cast<void>(WriteGuiderBitmapReported());
            if (refresh) refresh();
        } else {
            ui().Beep();
            if (d.onePausePerFrame) ProgramWaitFor(ONE_SECOND_PAUSE_MS);
        }
    }
    // Cleared on every way out, including a lost camera.
    d.guiderRunning = 0;
}

void StopGuiderExposures() { guideCameraDialogState.stopRequested = 1; }
void ToggleOnePausePerFrame() { guideCameraDialogState.onePausePerFrame = !guideCameraDialogState.onePausePerFrame; }

// Adds the step and then clamps, so an index already at the top stays there.
void StepGuiderStretch(int step) { SetGuiderStretch(guideCamera.guiderGainIndex + step); }

void SetGuiderStretch(int index) {
    guideCamera.guiderGainIndex = std::clamp(index, STRETCH_LEAST, STRETCH_MOST);
}

std::string GuiderStretchText() { return std::to_string(guideCamera.guiderGainIndex) + " bit"; }

void StartGuideStarSelection() {
    guideCameraDialogState.selectingGuideStar = 1;
    ui().SetCursor(CursorShape::Cross);
}

void ClickOnGuideFrame(int x, int y) {
    // A click while no selection is armed is ignored.
    if (!guideCameraDialogState.selectingGuideStar) return;
    const int r = settings.guideStarMaskRadius;
    // The star box of radius r must fit: with r = 10, x is accepted from 20 to 500 and y from 55
    // to 325, and a refused click leaves the selection armed for another try.
    if (x < r + GUIDE_FRAME_LEFT || x > 510 - r || y < r + GUIDE_FRAME_TOP || y > 335 - r) {
        ShowMessage(MessageCode::OutsideImageArea);
        return;
    }
    pointer.starBoxRadius = r;
    bool centred = true;
    for (int pass = 0; pass < CENTRING_PASSES && centred; ++pass) {
        // A box that leaves the frame ends the selection, with a box saying
        // so.
        const StarFix fix =
            LocateGuideStar(x - GUIDE_FRAME_LEFT, y - GUIDE_FRAME_TOP, guideCamera.guiderImage, pointer.starBoxRadius);
        centred = fix.Found();
        if (!centred) {
            ShowGuideStarNotFound(fix);
            break;
        }
        // The shift from the click to the found star, so the next pass and the pointer start on
        // the star: a click at x 100 with the star at frame x 93 gives dx = 93 + 10 - 100 = 3.
        const int dx = stars.guideStarX + GUIDE_FRAME_LEFT - x;
        const int dy = stars.guideStarY + GUIDE_FRAME_TOP - y;
        x += dx;
        y += dy;
        ui().MovePointerBy(dx, dy);
    }
    // Only a star centred on every pass is selected and its position shown.
    if (centred) {
        SelectGuideStar(stars.guideStarX, stars.guideStarY);
        char text[64];
        std::snprintf(text, sizeof text, "x position = %5d\ny position = %5d", pickedStar.selectedStarX,
                      pickedStar.selectedStarY);
        ShowMessage(MessageCode::FreeText, text);
    }
    // Disarmed after every click that passed the bounds check, whether or not a star was found.
    guideCameraDialogState.selectingGuideStar = 0;
    ui().SetCursor(CursorShape::Arrow);
}

bool PointerOverGuideFrame(int x, int y) {
    // The readout rectangle starts one pixel inside the frame offset, so cursorX runs 1..499 and
    // cursorY 1..289.
    if (x < READOUT_LEFT || x > READOUT_RIGHT || y < READOUT_TOP || y > READOUT_BOTTOM) return false;
    GuideCameraDialogState& d = guideCameraDialogState;
    d.cursorX = x - GUIDE_FRAME_LEFT;
    d.cursorY = y - GUIDE_FRAME_TOP;
    // Row-major index into the 16-bit frame; the shift keeps the high byte.
    d.cursorValue = guideCamera.guiderImage[d.cursorY * GUIDER_STRIDE + d.cursorX] >> 8;
    return true;
}

void TakeGuiderDark() {
    GuideCameraDialogState& d = guideCameraDialogState;
    // Cleared first, so a failed read or write leaves no dark frame marked as available.
    d.guiderDarkTaken = 0;
    // Raised only for this one exposure and lowered before its result is checked.
    guideCamera.guiderDarkInhibit = 1;
    FlushGuider();
    const LinkResult read = GuiderExposure();
    guideCamera.guiderDarkInhibit = 0;
    // No dark frame from a frame that could not be read: the link has said why.
    if (read != LinkResult::Ok) return;
    if (!WriteGuiderBitmapReported()) return;
    d.guideFrameFresh = 1;
    std::copy_n(guideCamera.guiderImage, GUIDER_WORDS, guideCamera.guiderDarkFrame);
    char value[16];
    // A value of 5 in tenths gives " 5 tenth ", which GuiderDarkStatusText joins to its status
    // words.
    std::snprintf(value, sizeof value, "%2d", static_cast<int>(guideCamera.guiderExposureValue));
    const char* unit = guideCamera.guiderExposureUnit == 'h'   ? " hundredth "
                       : guideCamera.guiderExposureUnit == 't' ? " tenth "
                                                               : " second ";
    d.guiderDarkText = std::string(value) + unit;
    d.guiderDarkTaken = 1;
}

void ToggleApplyGuiderDark() {
    // Without a dark frame the toggle can only switch subtraction off.
    if (!guideCameraDialogState.guiderDarkTaken) {
        guideCamera.guiderDarkSubtract = 0;
        return;
    }
    guideCamera.guiderDarkSubtract = !guideCamera.guiderDarkSubtract;
}

std::string GuiderDarkStatusText() {
    if (!guideCameraDialogState.guiderDarkTaken) return "No darkframe has been taken";
    return guideCameraDialogState.guiderDarkText +
           (guideCamera.guiderDarkSubtract ? "darkframe being used" : "darkframe available");
}

void ToggleGuiderHotPixelFilter() { guideCamera.guiderHotPixelFilter = !guideCamera.guiderHotPixelFilter; }

bool ChangeGuiderDefaults(const std::string (&edits)[5]) {
    // All five edits are read before anything is stored, so one bad edit changes nothing.
    int values[5];
    for (int i = 0; i < 5; ++i)
        if (!ReadWhole(edits[i], values[i])) return false;
    settings.guiderRaPixelsPerSec = static_cast<std::int16_t>(values[0]);
    settings.guiderDecPixelsPerSec = static_cast<std::int16_t>(values[1]);
    settings.guiderRaBacklash = values[2];
    settings.guiderDecBacklash = values[3];
    settings.guiderRaAngle = static_cast<float>(values[4]);
    WriteSettingsReporting();
    return true;
}

void SaveLatestGuiderValues() {
    // Clamped to the int16 range: a trained rate of 40000 is stored as 32767.
    settings.guiderRaPixelsPerSec = static_cast<std::int16_t>(std::clamp(trained.latestRaRate, -32768, 32767));
    settings.guiderDecPixelsPerSec = static_cast<std::int16_t>(std::clamp(trained.latestDecRate, -32768, 32767));
    settings.guiderRaBacklash = trained.latestRaBacklash;
    settings.guiderDecBacklash = trained.latestDecBacklash;
    settings.guiderRaAngle = trained.latestRaAngle;
    WriteSettingsReporting();
}

void UseDefaultButton() {
    // With valid training the choice toggles and the button label follows it; without, defaults
    // are forced and the caption is changed instead.
    if (trained.trainedValuesValid) {
        UseTrainedValues(!trained.useTrainedValues);
        guideCameraDialogState.useDefaultLabel = trained.useTrainedValues ? "Use Defaults" : "Use Trained";
    } else {
        UseTrainedValues(false);
        SetGuiderDialogCaption("Use Defaults");
    }
}

std::string UsingValuesText() {
    // GuidesWithTrainedValues decides first; the reasons are shown only when trained values are
    // chosen but not used.
    if (GuidesWithTrainedValues()) return "Using Trained Vals";
    // Trained values chosen but not usable: say why guiding uses the
    // defaults all the same.
    if (trained.useTrainedValues)
        return settings.ignoreRaAngle ? USING_DEFAULTS_IGNORING_ANGLE : USING_DEFAULTS_NO_AXES;
    return "Using Default Vals";
}

GuidingValueColumn DefaultGuidingValues() {
    return {std::to_string(settings.guiderRaPixelsPerSec), std::to_string(settings.guiderDecPixelsPerSec),
            std::to_string(settings.guiderRaBacklash), std::to_string(settings.guiderDecBacklash),
            Whole(settings.guiderRaAngle)};
}

GuidingValueColumn LatestGuidingValues() {
    return {std::to_string(trained.latestRaRate), std::to_string(trained.latestDecRate),
            std::to_string(trained.latestRaBacklash), std::to_string(trained.latestDecBacklash),
            Whole(trained.latestRaAngle)};
}

void SwapNorthSouth() {
    std::swap(settings.dirNorth, settings.dirSouth);
    WriteSettingsReporting();
}

void SwapEastWest() {
    std::swap(settings.dirEast, settings.dirWest);
    WriteSettingsReporting();
}

void PressGuiderTelescopeArrow(bool vertical, int step) {
    // A step of 0 counts as positive, giving south or east.
    const Compass way = vertical ? (step < 0 ? Compass::North : Compass::South) : (step < 0 ? Compass::West : Compass::East);
    // 'b' drives through the control box; every other letter goes to the LX200 arrows.
    if (settings.telescopeGuiding == 'b') PressControlBoxArrow(DirectionLetter(way));
    else PressLx200Arrow(DirectionLetter(way));
}

void ReleaseGuiderTelescopeArrow() {
    if (settings.telescopeGuiding == 'b') ReleaseControlBoxArrow();
    else ReleaseLx200Arrow();
}

bool SelectedStarCross(int& x, int& y) {
    if (!pickedStar.guideStarSelected) return false;
    // Frame coordinates moved to client coordinates by the frame offsets.
    x = pickedStar.selectedStarX + GUIDE_FRAME_LEFT;
    y = pickedStar.selectedStarY + GUIDE_FRAME_TOP;
    return true;
}

bool TrainingCross(int& x, int& y) {
    if (!trained.trainingActive) return false;
    x = trained.trainingStarX + GUIDE_FRAME_LEFT;
    y = trained.trainingStarY + GUIDE_FRAME_TOP;
    return true;
}

}  // namespace orvex
