#pragma once
// Every movement of the telescope: timed pulses for guiding and training,
// and the open-ended moves the telescope dialogs start and stop. Two drive
// methods, chosen by settings.telescopeGuiding:
//   'l' Meade LX200: five-byte command strings written to the camera serial
//       port telescopeLink.telescopePort (SerialWrite);
//   'b' control box: direction lines on the camera's guide-output port
//       (usbLink.guidePortBits, SendGuidePort).
// Every wait goes through the program clock.

#include <cstdint>
#include <string>

namespace orvex {

// All LX200 strings the drive sends are this long; no terminating zero goes
// out.
constexpr int LX200_COMMAND_BYTES = 5;

// The rate commands (the Move Telescope dialog's rate buttons) and the
// focuser speeds.
constexpr const char* RATE_SLEW = "#:RS#";
constexpr const char* RATE_FIND = "#:RM#";
constexpr const char* RATE_CENTRE = "#:RC#";
constexpr const char* RATE_GUIDE = "#:RG#";
constexpr const char* FOCUS_FAST = "#:FF#";
constexpr const char* FOCUS_SLOW = "#:FS#";
constexpr const char* FOCUS_IN = "#:F+#";
constexpr const char* FOCUS_OUT = "#:F-#";
constexpr const char* FOCUS_QUIT = "#:FQ#";

// Guide-output lines.
constexpr std::uint8_t GUIDE_BIT_WEST = 1;
constexpr std::uint8_t GUIDE_BIT_SOUTH = 2;
constexpr std::uint8_t GUIDE_BIT_NORTH = 4;
constexpr std::uint8_t GUIDE_BIT_EAST = 8;

// Pulse timing, milliseconds.
constexpr std::int64_t LX200_LEAD_MS = 20;         // from the rate command to the move
constexpr std::int64_t LX200_SETTLE_MS = 4;        // after the quit command
constexpr std::int64_t CONTROL_BOX_LEAD_MS = 10;   // from the call to the lines on
constexpr std::int64_t CONTROL_BOX_SETTLE_MS = 300;  // after the lines are off
constexpr std::int64_t CONTROL_BOX_MOVE_LEAD_MS = 1;

// One timed pulse: a direction letter ('n', 's', 'e' or 'w', taken from
// settings.dirNorth/dirSouth/dirEast/dirWest through DirectionLetter) and
// how long the telescope moves that way.
struct TelescopePulse {
    char direction = 'n';
    std::int32_t durationMs = 0;
};

struct TelescopeDrive {
    // Direction letter of the control-box move the arrows started.
    char driveDirection = 'n';
    // An open-ended telescope move (LX200 or control box) is running.
    std::int32_t telescopeMoving = 0;
    // An open-ended focuser move is running.
    std::int32_t focusMoving = 0;
    // Sent before every open-ended LX200 move; the rate buttons change it.
    std::string rateCommand = RATE_SLEW;
    // "#:M" + direction letter + "#".
    std::string moveCommand = "#:Mn#";
    std::string focusSpeedCommand = FOCUS_FAST;
    std::string focusDirectionCommand = FOCUS_IN;
    // Why the telescope refused the last catalogue slew ("" when it went);
    // the LX200 window shows it after the object's description.
    std::string slewRefusal;
};

extern TelescopeDrive telescopeDrive;

// Back to the start-up values (slew rate, fast focuser, nothing moving).
void ResetTelescopeDrive();

// The four ways the telescope can be asked to go.
enum class Compass { North, South, East, West };

// The letter a movement toward `way` goes out with: the settings'
// direction letter, so a swap of north/south or east/west acts on every
// movement at once.
char DirectionLetter(Compass way);

// "#:M" + letter + "#" and "#:Q" + letter + "#".
std::string MoveCommandFor(char letter);
std::string QuitCommandFor(char letter);

// telescopeLink.telescopePort from settings.comPortForTelescope: 0 for Com 1,
// 1 for any other.
void SelectTelescopePort();

// Before the first telescope command of a run: reads the settings file
// (on failure "Unable to load INI file, please delete and try again" and the
// file is written afresh), selects the port and sets
// telescopeLink.telescopeConnected. Nothing once connected.
void ConnectTelescope();

// One timed pulse toward `pulse.direction` lasting `pulse.durationMs` from
// the move command (or lines on) to the quit command (or lines off). The LX200 pulse sends the guide rate, waits
// LX200_LEAD_MS, moves, quits and settles LX200_SETTLE_MS; with the control
// box chosen it hands over to PulseControlBox. The control-box pulse sets
// the lines after CONTROL_BOX_LEAD_MS and settles CONTROL_BOX_SETTLE_MS.
// A letter other than the four sends nothing and only settles.
void PulseLx200(const TelescopePulse& pulse);
void PulseControlBox(const TelescopePulse& pulse);

// The pulse of the chosen drive: PulseLx200 for 'l', PulseControlBox
// otherwise; nothing for a duration of 0 or less.
void PulseTelescope(const TelescopePulse& pulse);

// Open-ended moves. StartLx200Move sends rateCommand then moveCommand;
// StopLx200Move quits all four directions. StartFocus sends
// focusSpeedCommand then focusDirectionCommand; StopFocus quits the
// focuser. StartControlBoxMove sets the line of `letter` and leaves it set;
// StopControlBoxMove clears all lines.
void StartLx200Move();
void StopLx200Move();
void StartFocus();
void StopFocus();
void StartControlBoxMove(char letter);
void StopControlBoxMove();

// The dialogs' arrows. A press starts a move only when none is running and
// marks it running; the end of the scroll action stops it only when one is
// running. `letter` is a direction letter (DirectionLetter); `focusCommand`
// is FOCUS_IN or FOCUS_OUT.
void PressLx200Arrow(char letter);
void ReleaseLx200Arrow();
void PressControlBoxArrow(char letter);
void ReleaseControlBoxArrow();
void PressFocusArrow(const char* focusCommand);
void ReleaseFocusArrow();

}  // namespace orvex
