/*
 * Drives the telescope over the serial link with text commands. Catalogue gotos select the object,
 * read its description and then slew, while coordinate gotos set right ascension and declination
 * first. Replies land in the usbLink buffers, which ScopeInfoText later joins with any refusal
 * stored in telescopeDrive. The buttons check typed input before anything is sent, and the two
 * modeless windows are held as pointers that the two setters install and that are never owned.
 */
#include "guiding/TelescopeControl.h"

#include <cstdio>
#include <cstdlib>

#include "base/Messages.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr std::int64_t INFO_REPLY_WAIT_MS = 200;
constexpr std::int64_t SLEW_REPLY_WAIT_MS = 500;
constexpr std::int64_t COORDINATE_SLEW_WAIT_MS = 1;
// Send writes exactly this many bytes: "#:LM " plus four digits plus "#" is 10.
constexpr int CATALOGUE_COMMAND_BYTES = 10;
// "#:Sr " (5), "HH:MM.0" (7) and "#" (1) make 13.
constexpr int RA_COMMAND_BYTES = 13;
// "#:Sd " (5), sign, two degree digits, "*", two minute digits and "#" make 12.
constexpr int DEC_COMMAND_BYTES = 12;
constexpr const char* INFO_COMMAND = "#:LI#";
constexpr const char* SLEW_COMMAND = "#:MS#";

ModelessWindow* moveTelescopeWindow = nullptr;
ModelessWindow* controlBoxWindow = nullptr;

constexpr const char* NO_CAMERA_TEXT = "Sorry, No camera found on USB";

// The byte count, not the string's end, decides how much goes out.
void Send(const char* text, int bytes) { SerialWrite(telescopeLink.telescopePort, text, bytes); }

// The telescope is reached through the camera. With the camera gone every
// request of a goto would fail unseen, so the user is told once, up front.
bool TelescopeReachable() {
    if (CameraReachable()) return true;
    ShowMessage(MessageCode::FreeText, NO_CAMERA_TEXT);
    return false;
}

// Any kind other than 'm' or 's' gets the CNGC prefix.
const char* CataloguePrefix(char kind) {
    switch (kind) {
        case 'm': return "#:LM ";
        case 's': return "#:LS ";
        default: return "#:LC ";
    }
}

}  // namespace

void SetMoveTelescopeWindow(ModelessWindow* window) { moveTelescopeWindow = window; }
void SetControlBoxWindow(ModelessWindow* window) { controlBoxWindow = window; }

void OpenTelescopeControl() {
    if (!telescopeLink.telescopeConnected) {
        ConnectTelescope();
        // The control box has no conversation to open: it connects at its
        // first pulse.
        if (settings.telescopeGuiding == 'b') SetTelescopeConnected(false);
    }
    // Nothing opens if the matching window was never installed.
    ModelessWindow* window = settings.telescopeGuiding == 'b' ? controlBoxWindow : moveTelescopeWindow;
    if (window) window->Open();
}

void CloseTelescopeControl() {
    // Both are closed whichever one is open; an uninstalled one is skipped.
    for (ModelessWindow* window : {moveTelescopeWindow, controlBoxWindow})
        if (window) window->Close();
}

void ReadScopeInfo() {
    usbLink.telescopeReply[0] = '\0';
    Send(INFO_COMMAND, LX200_COMMAND_BYTES);
    ProgramWaitFor(INFO_REPLY_WAIT_MS);
    SerialRead(telescopeLink.telescopePort);
}

void GotoCatalogue(char kind, int number) {
    // Cleared before the reachability test, so a goto that finds no camera still empties the
    // description.
    usbLink.telescopeReply[0] = '\0';
    if (!TelescopeReachable()) return;
    char command[CATALOGUE_COMMAND_BYTES + 8];
    // Messier 31 gives "#:LM 0031#" and planet number 901 gives "#:LS 0901#".
    std::snprintf(command, sizeof command, "%s%04d#", CataloguePrefix(kind), number);
    Send(command, CATALOGUE_COMMAND_BYTES);
    ReadScopeInfo();
    ui().Beep();
    Send(SLEW_COMMAND, LX200_COMMAND_BYTES);
    ProgramWaitFor(SLEW_REPLY_WAIT_MS);
    SerialReadAcknowledged(telescopeLink.telescopePort);
    // The refusal is taken from the status reply after the slew, even when it is empty.
    telescopeDrive.slewRefusal = usbLink.telescopeStatusReply.data();
}

void GotoCoordinates(int hours, int minutes, int degrees, int decMinutes, bool southern) {
    usbLink.telescopeReply[0] = '\0';
    if (!TelescopeReachable()) return;
    // A coordinate goto clears any earlier refusal and stores no new one.
    telescopeDrive.slewRefusal.clear();
    char command[32];
    std::snprintf(command, sizeof command, "#:Sr %02d:%02d.0#", hours, minutes);
    Send(command, RA_COMMAND_BYTES);
    // The sign comes from southern and the digits from abs(degrees): "-0" with 30 minutes sends
    // "#:Sd -00*30#".
    std::snprintf(command, sizeof command, "#:Sd %c%02d*%02d#", southern ? '-' : '+', std::abs(degrees), decMinutes);
    Send(command, DEC_COMMAND_BYTES);
    Send(INFO_COMMAND, LX200_COMMAND_BYTES);
    // Waits 1 ms here, against 200 and 500 ms for a catalogue goto.
    ProgramWaitFor(COORDINATE_SLEW_WAIT_MS);
    ui().Beep();
    Send(SLEW_COMMAND, LX200_COMMAND_BYTES);
    ProgramWaitFor(COORDINATE_SLEW_WAIT_MS);
    SerialReadAcknowledged(telescopeLink.telescopePort);
}

void GotoObjectButton(int messier, int cngc) {
    // A valid Messier number wins even when a CNGC number is also given.
    if (messier > 0 && messier <= MESSIER_LAST) {
        GotoCatalogue('m', messier);
    } else if (cngc > 0 && cngc <= CNGC_LAST) {
        GotoCatalogue('c', cngc);
    } else {
        ui().MessageBox(TELESCOPE_BOX_CAPTION, OBJECT_OUT_OF_RANGE_TEXT, BoxIcon::None);
    }
}

// Empty or all-space text fails, and out is changed only on success.
bool ParseTypedDegrees(const std::string& text, TypedDegrees& out) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    // Text with no digits, or a number beyond ±1000, is refused.
    if (end == begin || value < -1000 || value > 1000) return false;
    while (*end == ' ') ++end;
    // Only spaces may follow the number: "12 " parses, "12x" and "12.5" do not.
    if (*end != '\0') return false;
    out.degrees = static_cast<int>(value);
    // Taken from the first character, so "-0" is southern with degrees 0 while "+5" and "5" are
    // not.
    out.southern = *begin == '-';
    return true;
}

void GotoCoordinatesButton(int hours, int minutes, const TypedDegrees& dec, int decMinutes) {
    // Declination runs from -89 to 89 degrees; "-0" passes as 0 and keeps its southern sign.
    const bool valid = hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && dec.degrees >= -89 &&
                       dec.degrees < 90 && decMinutes >= 0 && decMinutes < 60;
    if (!valid) {
        ui().MessageBox(TELESCOPE_BOX_CAPTION, INVALID_COORDINATES_TEXT, BoxIcon::None);
        return;
    }
    GotoCoordinates(hours, minutes, dec.degrees, decMinutes, dec.southern);
}

std::string ScopeInfoText() {
    std::string text = usbLink.telescopeReply.data();
    // Joined with " - " only when both parts have text; otherwise whichever is present stands
    // alone.
    if (!telescopeDrive.slewRefusal.empty()) text += (text.empty() ? "" : " - ") + telescopeDrive.slewRefusal;
    return text;
}

char RateButtonLetter() {
    const std::string& rate = telescopeDrive.rateCommand;
    // The fourth character of the rate command picks the button; anything shorter, or an unlisted
    // letter, means Guide.
    const char letter = rate.size() > 3 ? rate[3] : 'G';
    return letter == 'S' || letter == 'M' || letter == 'C' ? letter : 'G';
}

bool FocusFast() {
    const std::string& speed = telescopeDrive.focusSpeedCommand;
    // Fast only when the fourth character is 'F'; a shorter command counts as slow.
    return speed.size() > 3 && speed[3] == 'F';
}

}  // namespace orvex
