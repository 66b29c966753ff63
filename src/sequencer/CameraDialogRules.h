#pragma once
// The rules of the camera control dialog ("ORVEX_K7  -  Camera Control
// Interface", dialog resource 7): what each of its controls does to the
// globals the camera command works from, and what every control shows.
// The window (sequencer/qt/CameraDialog.h) holds the layout and binds each
// control to its id; everything it decides is here, over the state of
// cameraDialog, exposure, readout, guidingLoop, pickedStar, sequencer, display,
// settings, fileChoices and usbLink.
//
// Every handler but "Take Photo", "AutoGuide", "Goto Guider", "Cancel",
// "Help", "Start" and "Stop" is followed by a refresh of the whole dialog
// (CameraDialogViewOf). Values typed into the edits are not read back,
// except the exposure value (105) by "Take Photo" and "AutoGuide".

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FocusMetric.h"

namespace orvex {

// Control ids of dialog resource 7.
constexpr int ID_CAM_TAKE_PHOTO = 1;        // default button
constexpr int ID_CAM_CANCEL = 2;
constexpr int ID_CAM_HELP = 9;
constexpr int ID_CAM_AUTOGUIDE = 10;
constexpr int ID_CAM_GOTO_GUIDER = 11;
constexpr int ID_CAM_STATUS = 12;           // "Camera Status" (disabled edit)
constexpr int ID_CAM_GUIDER_STATUS = 13;    // "Guider Camera" (disabled edit)
constexpr int ID_CAM_FILTER_FIRST = 14;
constexpr int ID_CAM_FILTER_NEXT = 15;
constexpr int ID_CAM_FILTER_PREV = 16;
constexpr int ID_CAM_FILTER_POSITION = 17;  // disabled edit
constexpr int ID_CAM_FILTER_NAME = 18;      // disabled edit
constexpr int ID_CAM_EXPOSURE_BAR = 104;    // up and down arrows of the exposure value
constexpr int ID_CAM_EXPOSURE_VALUE = 105;  // the one edit read back
constexpr int ID_CAM_AVERAGE = 106;
constexpr int ID_CAM_FOCUS_START = 107;
constexpr int ID_CAM_FOCUS_STOP = 108;
constexpr int ID_CAM_FOCUS_MAX_VALUE = 109;
constexpr int ID_CAM_EXPOSURES_BAR = 111;
constexpr int ID_CAM_EXPOSURES = 112;
constexpr int ID_CAM_AUTO_DARK = 113;
constexpr int ID_CAM_DARK_PATH = 114;
constexpr int ID_CAM_ALTERNATIVE_SLEW = 115;
constexpr int ID_CAM_AUTO_SAVE = 116;
constexpr int ID_CAM_DELAY_BEFORE = 117;
constexpr int ID_CAM_CONTINUOUS = 118;
constexpr int ID_CAM_DELAY_BAR = 119;
constexpr int ID_CAM_DELAY_BETWEEN = 120;
constexpr int ID_CAM_LAST_FILE = 121;
constexpr int ID_CAM_AUTO_FLAT = 122;
constexpr int ID_CAM_FLAT_PATH = 123;
constexpr int ID_CAM_AUTO_EXPOSURE = 124;
constexpr int ID_CAM_PAUSE_FOCUS = 125;
constexpr int ID_CAM_STRETCH_BAR = 126;
constexpr int ID_CAM_STRETCH = 127;
constexpr int ID_CAM_SELF_GUIDE = 129;
constexpr int ID_CAM_SELF_GUIDE_UNIT = 130;
constexpr int ID_CAM_SELF_GUIDE_VALUE = 131;
constexpr int ID_CAM_AUTOSTART = 132;
constexpr int ID_CAM_MATCHING_DARK = 133;
constexpr int ID_CAM_GUIDE_FRAMES = 134;
constexpr int ID_CAM_SUB_DIR = 135;
constexpr int ID_CAM_TOGGLE_GUIDE_FRAME = 136;
constexpr int ID_CAM_UNIT_THOUSANDTHS = 701;  // the exposure unit radios, 701..705
constexpr int ID_CAM_UNIT_HUNDREDTHS = 702;
constexpr int ID_CAM_UNIT_TENTHS = 703;
constexpr int ID_CAM_UNIT_SECONDS = 704;
constexpr int ID_CAM_UNIT_MINUTES = 705;

// The focus stretch's limits (the other limits are CameraDialogSettings.h's).
constexpr std::int32_t FOCUS_STRETCH_MIN = 1;      // bar 126 runs 1..50
constexpr std::int32_t FOCUS_STRETCH_MAX = 50;

// ---- Closing the dialog ----

// How a button ends the dialog.
enum class [[nodiscard]] CameraDialogEnd {
    StaysOpen,      // nothing to close for
    TakeExposures,  // result 1: the camera command runs the exposures
    NoExposure,     // result 2: as Cancel
};

// "Take Photo" (1) with the text of control 105: a whole number other than
// 0 becomes exposure.exposureValue and the dialog closes with result 1; a 0
// or text that is not a number changes nothing and the dialog stays open.
CameraDialogEnd PressTakePhoto(std::string_view typedExposureValue);

// "AutoGuide" (10): while guiding with the guide camera
// (externalGuidingActive), "Sorry, already guiding with external camera"
// and nothing else. Otherwise guide-camera guiding is asked for
// (cameraDialog.guideCameraGuiding) when a guide star is selected in the
// guide camera dialog and the exposure does not self-guide; then as "Take
// Photo".
CameraDialogEnd PressAutoGuide(std::string_view typedExposureValue);

// "Goto Guider" (11): refused with a message while guiding with the guide
// camera, or while no telescope drive method is set (telescopeGuiding 'n');
// otherwise sets cameraDialog.gotoGuiderRequested and closes with result 2.
CameraDialogEnd PressGotoGuider();

// The whole number the exposure edit holds, read as the dialog reads it:
// digits, with spaces around them allowed; anything else (a sign, a
// fraction, letters, nothing, more than fits 32 bits) reads as 0.
std::int32_t TypedExposureValue(std::string_view typed);

// ---- Exposure range and the arrows ----

// The radio of each unit letter (705 for any letter but 'q', 'h', 't', 's'),
// and the letter of each radio ('s' for an id that is not one).
int UnitRadioOf(char unit);
char UnitOfRadio(int radioId);

// Choosing a unit (701..705): exposure.exposureUnit, the arrows' limit
// cameraDialog.exposureMaxValue and a fresh exposure.exposureValue:
// 'q' 500 and 5, 'h' 500 and 5, 't' 100 and 1, 's' 300 and 1, 'm' 90 and 1.
void ChooseExposureUnit(int radioId);

// What a scroll bar reports.
enum class BarAction {
    LineUp,         // its up arrow
    LineDown,       // its down arrow
    PageUp,         // a click above the thumb
    PageDown,       // a click below it
    ThumbPosition,  // the thumb let go
    ThumbTrack,     // the thumb dragged
    Other,          // anything else (top, bottom, end of a scroll)
};

// Bars 104, 111 and 119 are used only as arrows: the up arrow takes one
// off, the down arrow adds one, within exposureValue 1..exposureMaxValue,
// numberOfExposures 1..99 and delayBetweenExposures 0..20. Every other
// action changes nothing.
void ScrollExposureValue(BarAction action);
void ScrollNumberOfExposures(BarAction action);
void ScrollDelayBetweenExposures(BarAction action);

// Bar 126, display.focusStretchPower 1..50: the arrows step by one, page
// up and page down go to 1 and 50, the thumb sets the power to its
// position.
void ScrollFocusStretch(BarAction action, std::int32_t thumbPosition);

// ---- Check boxes ----

// The plain switches: 106, 113, 115, 116, 117, 118, 122, 124, 125, 132,
// 136. Each toggles its flag; any other id toggles nothing.
void ToggleCameraDialogSwitch(int id);
// The flag a plain switch shows; nullptr for any other id.
const std::int32_t* CameraDialogSwitchFlag(int id);
// The plain switches, in the order the refresh shows them.
constexpr std::array<int, 11> CAMERA_DIALOG_SWITCHES = {
    ID_CAM_AVERAGE,   ID_CAM_ALTERNATIVE_SLEW, ID_CAM_DELAY_BEFORE,   ID_CAM_CONTINUOUS,
    ID_CAM_AUTO_SAVE, ID_CAM_AUTO_DARK,        ID_CAM_AUTO_FLAT,      ID_CAM_AUTO_EXPOSURE,
    ID_CAM_PAUSE_FOCUS, ID_CAM_AUTOSTART,      ID_CAM_TOGGLE_GUIDE_FRAME,
};

// A self-guiding or main exposure short enough to self-guide with: 'q'
// below 12000, 'h' below 1200, 't' below 120, 's' below 12; never minutes.
bool IsShortExposure(char unit, std::int32_t value);

// "Self-Guide Next Exposure" (129). The first click of the run prepares
// the telescope port (unless a telescope is connected). Then: a set box is
// cleared; otherwise a short main exposure becomes the self-guiding
// exposure and the box is set; else a short self-guiding exposure already
// set only sets the box; else a beep.
void ClickSelfGuide();

// "Take matching Darkframe" (133). Before the first self-guide click of the
// run: the telescope port is prepared, "Sorry! Mk 2 Controlbox not
// present. Self-guiding not available" is shown and nothing else happens.
// Afterwards it toggles cameraDialog.matchingDark; set, the dark takes as
// many guiding frames as the last self-guided exposure did, self-guides
// and is not continuous.
void ClickMatchingDark();

// The telescope port the self-guide clicks prepare: the settings' com port
// (as selecting the telescope port does; closing the serial port after it
// has nothing to do here, where serial data travels through the camera),
// unless a telescope is connected already.
void PrepareTelescopePort();

// ---- Filter wheel ----

// "First" (14), "Next" (15) and "Prev" (16): usbLink.filterPosition becomes
// 1, the next position (after settings.noOfFilters comes 1) or the one
// before (before 1 comes noOfFilters), and the filter wheel command for it
// is sent (SelectFilter; nothing is sent for a position the wheel has not).
void PressFilterFirst();
void PressFilterNext();
void PressFilterPrev();

// ---- Help, set-up, focus mode ----

constexpr const char* CAMERA_HELP_TITLE = "HALVEX - Control Vyra Camera";
extern const char* const CAMERA_HELP_TEXT;

// "Help" (9): the help text in a box captioned "HALVEX - Control Vyra Camera".
void ShowCameraDialogHelp();

// The window's set-up before it is first shown: the focus mode is stopped
// (sequencer.focusStop = 1).
void PrepareCameraDialog();

// "Stop" (108): ends the focus mode at its next pass.
void PressFocusStop();

// ---- What the controls show ----

// Control 12: "Continuous Imaging" / "Series Imaging" in continuous mode
// (one exposure / more), else "Selfguide Next Image" when self-guiding,
// "Single Image" for one exposure, "Auto Merging" for more.
std::string CameraStatusText();
// Control 13: "Guider Camera not detected" until the guide camera dialog
// has been used in this run, then "Already Autoguiding" while guiding with
// the guide camera, else "Guider Camera available".
std::string GuiderStatusText();
// Control 130: 'h' "hundredths", 'q' "thousandths", 's' "seconds", 't'
// "tenths", any other letter "minutes".
std::string SelfGuideUnitWord(char unit);

// What every control shows after RefreshCameraDialog, in the order the
// refresh writes them.
struct CameraDialogView {
    // The focus bitmap file (FOCUS_BITMAP_FILE) is drawn, in the "Focus
    // Window", once it has been written (display.focusBitmapReady).
    bool drawFocusBitmap = false;
    // The status and guider words.
    std::string cameraStatus;  // 12
    std::string guiderStatus;  // 13
    // The numbers, paths and filter.
    std::string subDir;                     // 135
    std::int32_t exposureBarMax = 0;        // 104 range 0..exposureBarMax
    std::int32_t exposuresBarMax = MAX_EXPOSURES;            // 111 range 0..99
    std::int32_t delayBarMax = MAX_DELAY_BETWEEN_MINUTES;    // 119 range 0..20
    std::int32_t delayBetweenExposures = 0; // 120
    std::int32_t lastFileNumber = 0;        // 121
    std::int32_t exposureValue = 0;         // 105
    std::int32_t numberOfExposures = 0;     // 112
    std::string darkFramePath;              // 114
    std::string flatFramePath;              // 123
    std::string filterName;                 // 18 ("" for a position without a name)
    std::int32_t filterPosition = 0;        // 17
    // The self-guiding group. Value and unit are emptied ("") while no
    // star is picked or the value is below 1; the guiding frames are then
    // left as they were (nullopt).
    bool selfGuideChecked = false;                     // 129
    std::string selfGuideValue;                        // 131
    std::optional<std::int32_t> guideFramesNeeded;     // 134
    std::string selfGuideUnit;                         // 130
    // The boxes and the unit.
    bool matchingDark = false;  // 133
    int unitRadio = ID_CAM_UNIT_SECONDS;  // the one checked of 701..705
    std::array<bool, CAMERA_DIALOG_SWITCHES.size()> switches{};  // as CAMERA_DIALOG_SWITCHES
    // The stretch.
    std::int32_t focusStretchPower = 0;  // 127, and bar 126's position
    std::int32_t stretchBarMin = FOCUS_STRETCH_MIN;
    std::int32_t stretchBarMax = FOCUS_STRETCH_MAX;
    // The focus mode's peak, shown with the numbers above.
    std::int32_t focusMaxValue = 0;  // 109
    // Beside it, the focus mode's star size ("2.41"; "--" for a frame with
    // no star to measure; "" before the first frame) and the HFR of the
    // recent frames.
    std::string focusHfr;
    std::string focusFwhm;
    FocusHfrSeries focusHfrSeries;
};

CameraDialogView CameraDialogViewOf();

// The open dialog's refresh, for the focus mode to call after each frame
// (it refreshes the controls and redraws the focus bitmap). The window
// installs it while it is open; with none installed the call does nothing.
void SetCameraDialogRefresher(std::function<void()> refresh);
void RefreshCameraDialog();

}  // namespace orvex
