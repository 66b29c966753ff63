#pragma once
// User messages: every numbered report the program shows goes through
// ShowMessage, which owns the canned texts. A caller names a message by its
// code; FreeText (50) shows a text the caller composed (positions, values,
// the processing history). Several codes share a text and some are never
// raised, but every code keeps its number.

#include <string>

namespace orvex {

enum class MessageCode : unsigned {
    NoIniFile = 1,                  // "Warning!\nNo INI file found, please set defaults..."
    InterfaceNotFound = 2,          // "Vyra Interface not found. ..."
    DarkFrameOpenFailed = 3,        // "Failed to Open Darkframe Vyra File"
    DarkFrameNotVyraFile = 4,       // "Sorry, chosen Darkframe is not an Vyra File"
    FlatFieldOpenFailed = 5,        // "Failed to Open Flatfield Vyra File"
    FlatFieldNotVyraFile = 6,       // "Sorry, chosen Flatfield is not a Vyra File"
    NotColourConverted = 7,         // "Image not Colour Converted"
    BitmapCreateFailed = 8,         // "Failed to create temp bitmap"
    BitmapHeaderFailed = 9,         // "Unable to create temp bitmap file header"
    BitmapWriteFailed = 10,         // "Unable to create temp bitmap file"
    VyraFileOpenFailed = 11,        // "Failed to Open Vyra File"
    NotAValidVyraFile = 12,         // "Sorry, you didn't choose a valid Vyra File"
    FitsLoadFailed = 13,            // "Unable to load FITS file"
    FitsNotSavedByProgram = 14,     // "Unable to load FITS file, File was not saved by this program"
    FitsNotSavedByProgramAlt = 15,  // same text as 14
    NotAVyraFile = 16,              // "Sorry, you didn't choose an Vyra File"
    VyraFileSaveFailed = 17,        // "Failed to Save Vyra File"
    VyraFileShortWrite = 18,        // "Unable to create/overwrite Vyra File"
    IniLoadDefaultsSet = 19,        // "Unable to load INI file, defaults set"
    IniLoadGuiding = 20,            // "Unable to load INI file, please delete and try again"
    IniSaveFailed = 21,             // "Unable to save INI file, please check disk space"
    FileCreateFailed = 22,          // "Unable to create file, check disk space"
    IniLoadDefaultsDialog = 23,     // same text as 20
    IniSaveDefaultsDialog = 24,     // same text as 21
    NotColourConvertedAlt = 25,     // same text as 7
    CameraNotContacted = 26,        // "Unable to contact camera, please check cables"
    IniLoadTelescope = 27,          // same text as 20
    IniSaveFailedAlt = 28,          // same text as 21
    FileCreateFailedAlt = 29,       // same text as 22
    MergeGeometryAlt = 30,          // same text as 43
    AlreadyMergingAlt = 31,         // same text as 44
    CannotOpenBitmap = 32,          // "Cannot open bitmap file"
    GuideStarLost = 33,             // "Sorry. Guide star lost. ..."
    NoSuitableGuideStar = 34,       // "Sorry. Cannot find suitable guide star ..."
    SelectStarGeometry = 35,        // "Sorry, Can Only Select Star in Standard or 150% Display Options."
    NoTelescopeConnection = 36,     // "Sorry. No Connection to Telescope"
    PointerModesExclusive = 37,     // "Sorry, you cannot run Photometry, Row Plot and Merging at the same time"
    PhotometryGeometry = 38,        // "Sorry, Photometry only available in standard Geometry. ..."
    AlreadyInPhotometry = 39,       // "Sorry, you are already in Photometry mode. ..."
    OutsideImageArea = 40,          // "Sorry, outside Image area - try again"
    NotVyraOrFitsFile = 41,         // "You didn't choose an Vyra or a suitable FITS File"
    IniLoadDefaultsSetAlt = 42,     // same text as 19
    MergeGeometry = 43,             // "Sorry, Merging only available in standard Geometry. ..."
    AlreadyMerging = 44,            // "Sorry, you are already in Merging mode."
    OperandOpenFailed = 45,         // "Failed to Open Vyra or suitable FITs File"
    OperandNotVyraOrFits = 46,      // "Sorry, chosen Comparison file is not an Vyra or FITs File"
    RowPlotGeometry = 47,           // "Sorry, Rowplot is only available in Standard Geometry"
    RowPlotGeometryAlt = 48,        // "Sorry, Row Plot only available in standard Geometry. ..."
    QuickSaveFailed = 49,           // same text as 22
    FreeText = 50,                  // the caller's own text
    GuidingTerminated = 51,         // "Guiding Terminated"
    NoMk2ControlBox = 52,           // "Sorry! Mk 2 Controlbox not present. Self-guiding not available"
    NoImageOrStar = 53,             // "You must first take an image and pick a star"
    TelescopeCommunicationFailed = 54,  // "Communication with telescope failed"
    TelescopeInterfaceNotSet = 55,  // "Telescope interface not set or camera not found"
    Empty = 56,                     // (empty text)
    SelfGuidingLostStar = 57,       // "Selfguiding terminated - lost star"
    CannotOblige = 58,              // "Sorry, cannot oblige at this time"
    AlreadyGuidingExternal = 59,    // "Sorry, already guiding with external camera"
    CameraInUse = 60,               // "Sorry, the camera is in use by " + who holds it
};

constexpr const char* MESSAGE_CAPTION = "ORVEX_K7";
constexpr std::size_t MESSAGE_BUFFER_SIZE = 500;
constexpr std::size_t FREE_TEXT_LIMIT = 498;  // characters of a caller's text shown

// The box text for `code`: the canned text of codes 1..49 and 51..59, the
// first 498 characters of `text` for FreeText, "Sorry, the camera is in use
// by " + `text` (the process holding it; "another program" when unknown) for
// CameraInUse, and "" for any other number.
std::string MessageText(MessageCode code, const std::string& text = {});

// Shows MessageText(code, text) in a plain OK box captioned "ORVEX_K7" and
// waits for OK. Returns the box result (always MB_OK).
int ShowMessage(MessageCode code, const std::string& text = {});

}  // namespace orvex
