/*
 * Holds the camera dialog's behaviour apart from its widgets: each handler reads or changes the
 * shared exposure, cameraDialog, guiding and filter-wheel state, and CameraDialogViewOf gathers
 * that state into one view for the window. The press handlers check the typed exposure and say
 * whether the dialog stays open, closes for exposures or closes without one. The scroll handlers
 * keep their values within limits through Stepped. The window registers a refresher that
 * RefreshCameraDialog calls.
 */
#include "sequencer/CameraDialogRules.h"

#include <charconv>
#include <cstdio>
#include <utility>

#include "base/Messages.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {

const char* const CAMERA_HELP_TEXT =
    "Select exposure range using Radio buttons on left of dialog Window \n"
    "Select anti-smear status using checkbox\n"
    "Vary exposure time using scroll arrows,and take exposure by pressing the 'Take Photo' button\n\n"
    "The Focus mode allows repeated exposures of 0.01 to 10 seconds to be made, and displays the value of the "
    "most saturated pixel. In a starfield, altering the focus until the maximum value is returned will give a "
    "good indication of best focus.\n\n"
    "It is posssible to use an 'slew and sum' mode, which will automatically sum images together, taking into "
    "account small amounts of drift in the telescope drive. To do this simply change the number of exposures "
    "from 1 to any value less than 100.\n\n"
    "Press Right Hand mouse button anywhere in HALVEX Window to pematurely terminate an exposure.\n\n"
    "The delay option gives an audible 10 second countdown to the exposure start\n\n"
    "If multiple is used to control Continuous mode Slew&Sum is disabled";

namespace {

// A unit with its radio, the arrows' limit and the value it starts from.
struct UnitChoice {
    int radioId;
    char unit;
    std::int32_t maxValue;
    std::int32_t startValue;
};

// Choosing a unit resets the value to its start: seconds allow up to 300 and start at 1, while
// thousandths allow up to 500 and start at 5.
constexpr UnitChoice UNIT_CHOICES[] = {
    {ID_CAM_UNIT_THOUSANDTHS, UNIT_THOUSANDTHS, 500, 5},
    {ID_CAM_UNIT_HUNDREDTHS, UNIT_HUNDREDTHS, 500, 5},
    {ID_CAM_UNIT_TENTHS, UNIT_TENTHS, 100, 1},
    {ID_CAM_UNIT_SECONDS, UNIT_SECONDS, 300, 1},
    {ID_CAM_UNIT_MINUTES, UNIT_MINUTES, 90, 1},
};

// The value of an arrows-only bar after `action`, kept within min..max by
// the arrows (a value already outside stays where it is).
std::int32_t Stepped(std::int32_t value, BarAction action, std::int32_t min, std::int32_t max) {
    // Only the two line steps move the value, by one, and only while it is short of the limit in
    // that direction: from 1 with min 1, LineUp leaves 1. Every other action returns the value
    // unchanged.
    if (action == BarAction::LineUp && value > min) return value - 1;
    if (action == BarAction::LineDown && value < max) return value + 1;
    return value;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// A typed 0, or text that is empty or not a plain number, keeps the dialog open and leaves
// exposureValue as it was.
CameraDialogEnd TakePhotoWith(std::string_view typedExposureValue) {
    const std::int32_t value = TypedExposureValue(typedExposureValue);
    if (value == 0) return CameraDialogEnd::StaysOpen;
    exposure.exposureValue = value;
    return CameraDialogEnd::TakeExposures;
}

// One function-local slot shared by the setter and RefreshCameraDialog; it stays empty until the
// window registers a function.
std::function<void()>& Refresher() {
    static std::function<void()> refresh;
    return refresh;
}

}  // namespace

// Spaces and tabs at either end are dropped, and the rest must be all digits: " 12 " gives 12,
// while "1.5", "-3" and "" give 0. A number too big for 32 bits makes from_chars report an error
// and also gives 0.
std::int32_t TypedExposureValue(std::string_view typed) {
    while (!typed.empty() && IsSpace(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && IsSpace(typed.back())) typed.remove_suffix(1);
    if (typed.empty()) return 0;
    for (char c : typed)
        if (c < '0' || c > '9') return 0;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error != std::errc{} || end != typed.data() + typed.size()) return 0;
    return value;
}

CameraDialogEnd PressTakePhoto(std::string_view typedExposureValue) { return TakePhotoWith(typedExposureValue); }

CameraDialogEnd PressAutoGuide(std::string_view typedExposureValue) {
    if (guidingLoop.externalGuidingActive) {
        ShowMessage(MessageCode::AlreadyGuidingExternal);
        return CameraDialogEnd::StaysOpen;
    }
    // Guide-camera guiding is asked for only when a guide star is selected and self-guiding is
    // off; the camera command's CleanUp clears it and closes that camera's window.
    if (pickedStar.guideStarSelected && !guidingLoop.selfGuidingActive) cameraDialog.guideCameraGuiding = 1;
    return TakePhotoWith(typedExposureValue);
}

CameraDialogEnd PressGotoGuider() {
    if (guidingLoop.externalGuidingActive) {
        ShowMessage(MessageCode::AlreadyGuidingExternal);
        return CameraDialogEnd::StaysOpen;
    }
    // With 'n' for the telescope drive, the user is asked to pick a drive method and the dialog
    // stays open.
    if (settings.telescopeGuiding == 'n') {
        ShowMessage(MessageCode::FreeText, "Please select a telescope drive method before using autoguider");
        return CameraDialogEnd::StaysOpen;
    }
    // The dialog closes with no exposure; the camera command's CloseWithoutExposure clears this
    // flag and calls the installed hook.
    cameraDialog.gotoGuiderRequested = 1;
    return CameraDialogEnd::NoExposure;
}

// A unit the table lacks shows the minutes radio, while an unknown radio id reads as seconds in
// UnitOfRadio.
int UnitRadioOf(char unit) {
    for (const UnitChoice& choice : UNIT_CHOICES)
        if (choice.unit == unit) return choice.radioId;
    return ID_CAM_UNIT_MINUTES;
}

char UnitOfRadio(int radioId) {
    for (const UnitChoice& choice : UNIT_CHOICES)
        if (choice.radioId == radioId) return choice.unit;
    return UNIT_SECONDS;
}

// An id not in the table changes nothing; a known one sets the unit, the arrows' limit and the
// start value together, so tenths gives a limit of 100 and a value of 1.
void ChooseExposureUnit(int radioId) {
    for (const UnitChoice& choice : UNIT_CHOICES) {
        if (choice.radioId != radioId) continue;
        exposure.exposureUnit = choice.unit;
        cameraDialog.exposureMaxValue = choice.maxValue;
        exposure.exposureValue = choice.startValue;
    }
}

void ScrollExposureValue(BarAction action) {
    exposure.exposureValue = Stepped(exposure.exposureValue, action, EXPOSURE_MIN_VALUE, cameraDialog.exposureMaxValue);
}

void ScrollNumberOfExposures(BarAction action) {
    cameraDialog.numberOfExposures = Stepped(cameraDialog.numberOfExposures, action, 1, MAX_EXPOSURES);
}

void ScrollDelayBetweenExposures(BarAction action) {
    cameraDialog.delayBetweenExposures =
        Stepped(cameraDialog.delayBetweenExposures, action, 0, MAX_DELAY_BETWEEN_MINUTES);
}

// Page steps jump straight to the lowest or highest power; the thumb's position is passed on as it
// is, without Stepped's limits.
void ScrollFocusStretch(BarAction action, std::int32_t thumbPosition) {
    std::int32_t power = display.focusStretchPower;
    switch (action) {
        case BarAction::LineUp:
        case BarAction::LineDown: power = Stepped(power, action, FOCUS_STRETCH_MIN, FOCUS_STRETCH_MAX); break;
        case BarAction::PageUp: power = FOCUS_STRETCH_MIN; break;
        case BarAction::PageDown: power = FOCUS_STRETCH_MAX; break;
        case BarAction::ThumbPosition:
        case BarAction::ThumbTrack: power = thumbPosition; break;
        case BarAction::Other: break;
    }
    SetFocusStretchPower(power);
}

namespace {

// A star size for the dialog: two decimals, "--" when the last focus frame
// had no star, "" before the first.
std::string StarSizeText(double pixels) {
    // Blank while focusMetric.frames is 0, "--" when the last result found no star, otherwise two
    // decimals such as 2.35.
    if (focusMetric.frames == 0) return "";
    if (!focusMetric.last.found) return "--";
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", pixels);
    return text;
}

// Maps a checkbox id to the field it toggles; an id not listed gives nullptr.
std::int32_t* SwitchFlag(int id) {
    switch (id) {
        case ID_CAM_AVERAGE: return &cameraDialog.averageExposures;
        case ID_CAM_ALTERNATIVE_SLEW: return &cameraDialog.alternativeSlewMethod;
        case ID_CAM_DELAY_BEFORE: return &cameraDialog.delayBeforeExposure;
        case ID_CAM_CONTINUOUS: return &cameraDialog.continuousMode;
        case ID_CAM_AUTO_SAVE: return &cameraDialog.autoSaveImage;
        case ID_CAM_AUTO_DARK: return &cameraDialog.autoRemoveDark;
        case ID_CAM_AUTO_FLAT: return &cameraDialog.autoApplyFlat;
        case ID_CAM_AUTO_EXPOSURE: return &exposure.autoExposureMode;
        case ID_CAM_PAUSE_FOCUS: return &cameraDialog.pauseFocusExposures;
        case ID_CAM_AUTOSTART: return &cameraDialog.autoStartControlDialog;
        case ID_CAM_TOGGLE_GUIDE_FRAME: return &cameraDialog.toggleGuideFrame;
        default: return nullptr;
    }
}

}  // namespace

const std::int32_t* CameraDialogSwitchFlag(int id) { return SwitchFlag(id); }

void ToggleCameraDialogSwitch(int id) {
    // Any nonzero value becomes 0 and 0 becomes 1; an id that SwitchFlag does not know is ignored.
    if (std::int32_t* flag = SwitchFlag(id)) *flag = *flag ? 0 : 1;
}

// Each threshold is 12 seconds in its unit, so 11 seconds is short and 12 is not; minutes and any
// other unit are never short.
bool IsShortExposure(char unit, std::int32_t value) {
    switch (unit) {
        case UNIT_THOUSANDTHS: return value < 12000;
        case UNIT_HUNDREDTHS: return value < 1200;
        case UNIT_TENTHS: return value < 120;
        case UNIT_SECONDS: return value < 12;
        default: return false;
    }
}

void PrepareTelescopePort() {
    if (telescopeLink.telescopeConnected) return;
    SelectTelescopePort();
    // Closing that port of the computer would follow here; the program never
    // opens the computer's serial ports (the telescope is reached through the
    // camera), so there is nothing to close.
}

void ClickSelfGuide() {
    // The port is prepared on the first click only, since selfGuideReady then stays set.
    if (!cameraDialog.selfGuideReady) {
        PrepareTelescopePort();
        cameraDialog.selfGuideReady = 1;
    }
    // The click turns self-guiding off when it is on. Otherwise it turns it on with the main
    // exposure if that is short, else with the stored self-guide exposure if that is short, else
    // it beeps. With 30 s and a stored 5 tenths, the second case applies.
    if (guidingLoop.selfGuidingActive) {
        SetSelfGuidingActive(false);
    } else if (IsShortExposure(exposure.exposureUnit, exposure.exposureValue)) {
        SetSelfGuidingActive(true);
        SetSelfGuideExposure(exposure.exposureUnit, exposure.exposureValue);
    } else if (IsShortExposure(readout.selfGuideUnit, readout.selfGuideValue)) {
        SetSelfGuidingActive(true);
    } else {
        ui().Beep();
    }
}

void ClickMatchingDark() {
    // Until a self-guide click has prepared the port, this click prepares it, shows the
    // control-box message and leaves the matching dark off.
    if (!cameraDialog.selfGuideReady) {
        PrepareTelescopePort();
        ShowMessage(MessageCode::NoMk2ControlBox);
        return;
    }
    cameraDialog.matchingDark = cameraDialog.matchingDark ? 0 : 1;
    // Turning it on takes the current guide frame count, starts self-guiding and stops continuous
    // mode; turning it off leaves self-guiding as it is. While it is on, PrepareRun uses 100 ms
    // self-guide frames.
    if (cameraDialog.matchingDark) {
        cameraDialog.guideFramesNeeded = sequencer.guideFrameCount;
        SetSelfGuidingActive(true);
        cameraDialog.continuousMode = 0;
    }
}

namespace {

void SendFilterPosition(std::int32_t position) {
    usbLink.filterPosition = static_cast<std::int16_t>(position);
    // A position the wheel has not (no filters set up) sends nothing; the
    // dialog shows the position all the same, as it always did.
    static_cast<void>(SelectFilter());
}

}  // namespace

void PressFilterFirst() { SendFilterPosition(1); }

void PressFilterNext() {
    // Wraps past the last filter: with 5 filters, position 5 goes to 1.
    const std::int32_t next = usbLink.filterPosition + 1;
    SendFilterPosition(next > settings.noOfFilters ? 1 : next);
}

void PressFilterPrev() {
    const std::int32_t previous = usbLink.filterPosition - 1;
    SendFilterPosition(previous < 1 ? settings.noOfFilters : previous);
}

// A box of its own rather than ShowMessage: it has its own caption, and its
// text is longer than the 498 characters a message shows.
void ShowCameraDialogHelp() { ui().MessageBox(CAMERA_HELP_TITLE, CAMERA_HELP_TEXT); }

void PrepareCameraDialog() { sequencer.focusStop = 1; }

void PressFocusStop() { sequencer.focusStop = 1; }

std::string CameraStatusText() {
    const bool single = cameraDialog.numberOfExposures == 1;
    // Continuous mode comes first: continuous with 3 exposures shows "Series Imaging" even while
    // self-guiding.
    if (cameraDialog.continuousMode) return single ? "Continuous Imaging" : "Series Imaging";
    if (guidingLoop.selfGuidingActive) return "Selfguide Next Image";
    return single ? "Single Image" : "Auto Merging";
}

std::string GuiderStatusText() {
    if (!guidingLoop.guiderAvailable) return "Guider Camera not detected";
    return guidingLoop.externalGuidingActive ? "Already Autoguiding" : "Guider Camera available";
}

std::string SelfGuideUnitWord(char unit) {
    switch (unit) {
        case UNIT_HUNDREDTHS: return "hundredths";
        case UNIT_THOUSANDTHS: return "thousandths";
        case UNIT_SECONDS: return "seconds";
        case UNIT_TENTHS: return "tenths";
        default: return "minutes";
    }
}

CameraDialogView CameraDialogViewOf() {
    CameraDialogView view;
    view.drawFocusBitmap = display.focusBitmapReady != 0;
    view.cameraStatus = CameraStatusText();
    view.guiderStatus = GuiderStatusText();

    view.subDir = settings.autoSaveDirName;
    view.exposureBarMax = cameraDialog.exposureMaxValue;
    view.delayBetweenExposures = cameraDialog.delayBetweenExposures;
    view.lastFileNumber = settings.lastNum;
    view.exposureValue = exposure.exposureValue;
    view.numberOfExposures = cameraDialog.numberOfExposures;
    view.darkFramePath = fileChoices.darkFramePath;
    view.flatFramePath = fileChoices.flatFramePath;
    const std::int32_t position = usbLink.filterPosition;
    // A filter name is set only for positions 1..MAX_FILTERS, so position 0 leaves the view's
    // default.
    if (position >= 1 && position <= MAX_FILTERS) view.filterName = settings.filterNames[position - 1];
    view.filterPosition = position;

    view.selfGuideChecked = guidingLoop.selfGuidingActive != 0;
    // The self-guide fields are filled only once a star is picked and a self-guide value of at
    // least 1 is stored.
    if (pickedStar.starPicked && readout.selfGuideValue >= 1) {
        view.selfGuideValue = std::to_string(readout.selfGuideValue);
        view.guideFramesNeeded = cameraDialog.guideFramesNeeded;
        view.selfGuideUnit = SelfGuideUnitWord(readout.selfGuideUnit);
    }

    view.matchingDark = cameraDialog.matchingDark != 0;
    view.unitRadio = UnitRadioOf(exposure.exposureUnit);
    // Each id in CAMERA_DIALOG_SWITCHES must be one that SwitchFlag knows, since the pointer is
    // read without a null check.
    for (std::size_t i = 0; i < CAMERA_DIALOG_SWITCHES.size(); ++i)
        view.switches[i] = *CameraDialogSwitchFlag(CAMERA_DIALOG_SWITCHES[i]) != 0;

    view.focusStretchPower = display.focusStretchPower;
    view.focusMaxValue = exposure.focusMaxValue;
    view.focusHfr = StarSizeText(focusMetric.last.hfr);
    view.focusFwhm = StarSizeText(focusMetric.last.fwhm);
    view.focusHfrSeries = RecentFocusHfr();
    return view;
}

void SetCameraDialogRefresher(std::function<void()> refresh) { Refresher() = std::move(refresh); }

// Does nothing until a refresher is set.
void RefreshCameraDialog() {
    if (Refresher()) Refresher()();
}

}  // namespace orvex
