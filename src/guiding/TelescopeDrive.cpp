/*
 * Moves the telescope by one of two drives: LX200 command strings on the telescope serial port, or
 * single guide-output lines of the control box. Timed pulses block the caller on the program clock
 * from lead to settle. The arrow Press and Release functions start and stop open-ended moves, and
 * keep their running flags and commands in the shared telescopeDrive record. Each Press fills that
 * record before starting, and each Release acts only when its flag says a move runs, so repeated
 * or unpaired events do nothing.
 */
#include "guiding/TelescopeDrive.h"

#include "base/Messages.h"
#include "camera/CameraRequests.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "platform/Clock.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {

// The one drive state shared by the telescope dialogs and the move functions below.
TelescopeDrive telescopeDrive;

void ResetTelescopeDrive() { telescopeDrive = TelescopeDrive{}; }

namespace {

// Every command built in this file, such as "#:Mn#", is exactly LX200_COMMAND_BYTES long, so the
// fixed-length write sends the whole string.
void SendLx200(const std::string& command) {
    SerialWrite(telescopeLink.telescopePort, command.c_str(), LX200_COMMAND_BYTES);
}

// Replaces all guide-output lines at once: one direction bit turns the others off, and 0 clears
// every line.
void SetGuideLines(std::uint8_t bits) {
    usbLink.guidePortBits = bits;
    SendGuidePort();
}

bool IsDirectionLetter(char letter) {
    return letter == 'n' || letter == 's' || letter == 'e' || letter == 'w';
}

// Guide-port line of a direction letter; 0 for any other letter.
std::uint8_t GuideBitFor(char letter) {
    switch (letter) {
        case 'n': return GUIDE_BIT_NORTH;
        case 'e': return GUIDE_BIT_EAST;
        case 'w': return GUIDE_BIT_WEST;
        case 's': return GUIDE_BIT_SOUTH;
        default: return 0;
    }
}

}  // namespace

char DirectionLetter(Compass way) {
    switch (way) {
        case Compass::North: return settings.dirNorth;
        case Compass::South: return settings.dirSouth;
        case Compass::East: return settings.dirEast;
        case Compass::West: return settings.dirWest;
    }
    // A Compass value outside the four cases, which the switch does not catch, falls back to the
    // north letter.
    return settings.dirNorth;
}

std::string MoveCommandFor(char letter) { return std::string("#:M") + letter + "#"; }
std::string QuitCommandFor(char letter) { return std::string("#:Q") + letter + "#"; }

void SelectTelescopePort() { SetTelescopePort(settings.comPortForTelescope == '1' ? 0 : 1); }

void ConnectTelescope() {
    if (telescopeLink.telescopeConnected) return;
    // The settings are read before the port is chosen, because SelectTelescopePort takes it from
    // settings.comPortForTelescope.
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) {
        ShowMessage(MessageCode::IniLoadGuiding);
        // A file that cannot be written either is reported at the next save.
        static_cast<void>(WriteSettings(SETTINGS_FILE));
    }
    SelectTelescopePort();
    SetTelescopeConnected(true);
}

void PulseLx200(const TelescopePulse& pulse) {
    // A 'b' setting still drives the control box even when this function is called directly.
    if (settings.telescopeGuiding == 'b') {
        PulseControlBox(pulse);
        return;
    }
    // The lead is counted from before the rate command is written, so LX200_LEAD_MS includes the
    // write time. For a 150 ms pulse the move goes out about 20 ms after the call and the quit
    // about 150 ms later, then 4 ms of settle.
    const std::int64_t leadEnd = ProgramNowMs() + LX200_LEAD_MS;
    const char letter = pulse.direction;
    if (IsDirectionLetter(letter)) {
        SendLx200(RATE_GUIDE);
        ProgramWaitUntil(leadEnd);
        // moveStart is taken before the move command is written, so that write counts toward
        // durationMs.
        const std::int64_t moveStart = ProgramNowMs();
        SendLx200(MoveCommandFor(letter));
        ProgramWaitUntil(moveStart + pulse.durationMs);
        SendLx200(QuitCommandFor(letter));
    }
    ProgramWaitFor(LX200_SETTLE_MS);
}

void PulseControlBox(const TelescopePulse& pulse) {
    const std::int64_t leadEnd = ProgramNowMs() + CONTROL_BOX_LEAD_MS;
    const std::uint8_t bit = GuideBitFor(pulse.direction);
    if (bit != 0) {
        ProgramWaitUntil(leadEnd);
        const std::int64_t linesOn = ProgramNowMs();
        SetGuideLines(bit);
        ProgramWaitUntil(linesOn + pulse.durationMs);
        SetGuideLines(0);
    }
    ProgramWaitFor(CONTROL_BOX_SETTLE_MS);
}

void PulseTelescope(const TelescopePulse& pulse) {
    // A zero or negative duration returns at once, with no lead or settle wait.
    if (pulse.durationMs <= 0) return;
    // Any setting other than 'l', 'b' included, uses the control box.
    if (settings.telescopeGuiding == 'l')
        PulseLx200(pulse);
    else
        PulseControlBox(pulse);
}

void StartLx200Move() {
    SendLx200(telescopeDrive.rateCommand);
    SendLx200(telescopeDrive.moveCommand);
}

void StopLx200Move() {
    telescopeDrive.telescopeMoving = 0;
    // All four directions are quit, not only the one in moveCommand, so the move stops whatever
    // letter started it.
    for (char letter : {'n', 's', 'e', 'w'}) SendLx200(QuitCommandFor(letter));
}

void StartFocus() {
    SendLx200(telescopeDrive.focusSpeedCommand);
    SendLx200(telescopeDrive.focusDirectionCommand);
}

void StopFocus() {
    // The focuser's own flag: a running telescope move stays guarded.
    telescopeDrive.focusMoving = 0;
    SendLx200(FOCUS_QUIT);
}

void StartControlBoxMove(char letter) {
    ProgramWaitFor(CONTROL_BOX_MOVE_LEAD_MS);
    // A letter other than the four gives bit 0, so after the wait this clears all lines instead of
    // setting one.
    SetGuideLines(GuideBitFor(letter));
}

void StopControlBoxMove() { SetGuideLines(0); }

void PressLx200Arrow(char letter) {
    // ArrowScrollBar repeats arrowPressed while an arrow is held. This guard makes those repeats,
    // and a second arrow pressed during a move, do nothing, so the first direction keeps going
    // until release.
    if (telescopeDrive.telescopeMoving) return;
    // The rate is not set here: StartLx200Move sends whatever rateCommand the rate buttons left.
    telescopeDrive.moveCommand = MoveCommandFor(letter);
    StartLx200Move();
    telescopeDrive.telescopeMoving = 1;
}

void ReleaseLx200Arrow() {
    if (!telescopeDrive.telescopeMoving) return;
    StopLx200Move();
    telescopeDrive.telescopeMoving = 0;
}

void PressControlBoxArrow(char letter) {
    if (telescopeDrive.telescopeMoving) return;
    telescopeDrive.driveDirection = letter;
    StartControlBoxMove(letter);
    telescopeDrive.telescopeMoving = 1;
}

void ReleaseControlBoxArrow() {
    if (!telescopeDrive.telescopeMoving) return;
    StopControlBoxMove();
    telescopeDrive.telescopeMoving = 0;
}

void PressFocusArrow(const char* focusCommand) {
    if (telescopeDrive.focusMoving) return;
    // focusSpeedCommand stays as the speed buttons left it; only the direction changes with each
    // press.
    telescopeDrive.focusDirectionCommand = focusCommand;
    StartFocus();
    telescopeDrive.focusMoving = 1;
}

void ReleaseFocusArrow() {
    if (!telescopeDrive.focusMoving) return;
    StopFocus();
    telescopeDrive.focusMoving = 0;
}

}  // namespace orvex
