#pragma once
// The telescope control windows' logic: going to a catalogue object, a
// planet or typed coordinates on an LX200, and what "Info from Scope"
// shows. Moving with the arrows and the focuser is the telescope drive's
// (TelescopeDrive.h). The windows are "ORVEX_K7 Move Telescope" for an
// LX200 and "Move Telescope" for the control box; both are modeless.

#include <string>

#include "base/ModelessWindow.h"

namespace orvex {

// Titles and texts of the boxes the LX200 window shows.
constexpr const char* TELESCOPE_BOX_CAPTION = "Halvex - Control Telescope";
constexpr const char* OBJECT_OUT_OF_RANGE_TEXT = "Object out of range, or Invalid entry - try again";
constexpr const char* INVALID_COORDINATES_TEXT =
    "Invalid Co-ordinates set.\n\nRange is R.A. 0hr 00min, to 23hr 59mins\n        Dec  -89deg 00min, to +89deg 59mins";
constexpr const char* TELESCOPE_HELP_TEXT =
    "Enter a Messier or CNGC number and press the GoTo Object button.\n\nIf you enter both numbers the Messier "
    "will be favoured. To use CGNC numbers ensure the Messier number is 0";

constexpr int MESSIER_LAST = 110;
constexpr int CNGC_LAST = 7815;

// The planet buttons Mercury..Pluto and their star-catalogue numbers.
struct PlanetButton {
    int id;
    const char* name;
    int number;
};
constexpr PlanetButton PLANETS[] = {{104, "Mercury", 901}, {105, "Venus", 902},   {106, "Mars", 904},
                                    {107, "Jupiter", 905}, {108, "Saturn", 906},  {109, "Uranus", 907},
                                    {110, "Neptune", 908}, {111, "Pluto", 909}};

// Install the windows (not owned; nullptr removes).
void SetMoveTelescopeWindow(ModelessWindow* window);
void SetControlBoxWindow(ModelessWindow* window);

// Telescope Control: connects when not yet connected (reads the settings
// file, selects the port; the LX200 counts as connected, the control box
// does not), then opens the control-box window for drive 'b' and the LX200
// window otherwise.
void OpenTelescopeControl();
// "Finished" (or the close box) in either window.
void CloseTelescopeControl();

// Sends "#:LI#" and, 200 ms later, reads the telescope's description of its
// target into usbLink.telescopeReply.
void ReadScopeInfo();

// Selects catalogue object `number` ('m' Messier "#:LM ", 's' star
// catalogue "#:LS ", 'c' CNGC "#:LC "; the number as "%04d" and "#"), reads
// its description, beeps and slews ("#:MS#", the reply read 500 ms later).
void GotoCatalogue(char kind, int number);

// Sets the target ("#:Sr HH:MM.0#", "#:Sd sDD*MM#"), asks for the
// description, beeps and slews. `southern` gives the declination's sign,
// so that -0 deg 30 min can be sent.
void GotoCoordinates(int hours, int minutes, int degrees, int decMinutes, bool southern);

// "GoTo Object": the Messier number when 1..110, else the CNGC number when
// 1..7815, else the "Object out of range" box and nothing is sent.
void GotoObjectButton(int messier, int cngc);

// A declination as typed in the "Deg" edit: its whole number and whether
// it carries a minus sign (so "-0" is south of the equator). False when the
// text is not a whole number.
struct TypedDegrees {
    int degrees = 0;
    bool southern = false;
};
bool ParseTypedDegrees(const std::string& text, TypedDegrees& out);

// "Go To ": refuses with the "Invalid Co-ordinates set." box unless
// 0 <= hours < 24, 0 <= minutes < 60, -89 <= degrees < 90 and
// 0 <= decMinutes < 60.
void GotoCoordinatesButton(int hours, int minutes, const TypedDegrees& dec, int decMinutes);

// What "Info from Scope" shows: the telescope's last description, and after
// a catalogue slew the telescope refused, its reason after it.
std::string ScopeInfoText();

// The radio buttons the rate and focuser speed commands stand for:
// 'S' Slew, 'M' Find, 'C' Centre, anything else Guide; 'F' fast, else slow.
char RateButtonLetter();
bool FocusFast();

}  // namespace orvex
