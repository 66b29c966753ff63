#pragma once
// The settings record: the program's persistent configuration, one global
// record read and written directly by every part of the program. Its file
// form is 1,379 bytes in a fixed field order (see SettingsFile.h and SettingsCodec.h).
// The values below are the start-up defaults, which a fresh file receives.

#include <array>
#include <cstdint>
#include <string>

#include "imaging/Rgb.h"

namespace orvex {

constexpr int MAX_FILTERS = 8;
// Where automatic saves go while no directory has been chosen.
constexpr const char* DEFAULT_AUTO_SAVE_DIRECTORY = "c:\\AUTOSAVE";

struct SettingsRecord {
    std::int32_t lastNum = 0;             // number of the last "IMG<n>.FIT" auto-save
    std::int32_t timeDifferenceToUt = 0;  // hours; UT = local time + this
    bool fastPar = false;                 // legacy switch, kept in the file
    std::int32_t spareChoiceA = 0;        // legacy choice, kept in the file
    std::int32_t spareChoiceB = 1;        // legacy choice, kept in the file
    bool spareFlag = false;               // legacy switch, kept in the file
    std::int32_t guideStarMaskRadius = 8; // pixels: 7, 8, 9, 11, 13 or 15
    char comPortForTelescope = '1';
    std::int32_t mainCameraTrainingTime = 1;  // seconds: 1, 2, 4, 8
    std::int32_t guiderTrainingTime = 2;      // seconds; not kept in the file
    char windowBackground = 'l';              // 'l' Lt Gray, 'r' Red, 'g' Gray
    Rgb backgroundColour{192, 192, 192};      // follows windowBackground
    bool delayWhenFocussing = true;
    std::int32_t raPixelsPerSec = 2;
    std::int32_t decPixelsPerSec = 2;
    std::int32_t raBacklash = 0;
    std::int32_t decBacklash = 0;
    std::int32_t hysteresisRa = 0;
    std::int32_t hysteresisDec = 0;
    bool ignoreDrift = false;
    char telescopeGuiding = 'n';  // 'n' none, 'l' Meade LX200, 'b' via control box
    bool disableInterrupts = true;
    char dirNorth = 'n', dirSouth = 's', dirEast = 'e', dirWest = 'w';
    std::string fitsObject, fitsTelescope;
    std::string fitsInstrument = "Kestrova CCD";
    std::string fitsObserver, fitsOrigin;
    std::string fitsHistory, fitsComment;
    std::string fitsFilter = "None";
    double aperture = 0.0;     // square inches
    double focalLength = 0.0;  // inches
    bool unsignedIntegerFormat = false;
    bool beepAfterExposure = false;
    bool directionChangeDelay = false;
    std::string autoSaveDirName;                    // as entered; empty = default
    std::string autoSaveDirectory = DEFAULT_AUTO_SAVE_DIRECTORY;  // the folder actually used
    bool controlBoxLongDelay = false;
    bool debugMode = false;
    bool autoSaveStartTime = true;
    std::int32_t noOfFilters = 7;
    std::array<std::string, MAX_FILTERS> filterNames{"Blank",    "Filter 2", "Filter 3", "Filter 4",
                                                     "Filter 5", "Filter 6", "Filter 7", "Filter 8"};
    bool filterWheel = false;
    std::int16_t guiderRaPixelsPerSec = 6;
    std::int16_t guiderDecPixelsPerSec = 6;
    std::int32_t guiderRaBacklash = 0;
    std::int32_t guiderDecBacklash = 0;
    std::int32_t guiderHysteresisRa = 0;
    std::int32_t guiderHysteresisDec = 0;
    float guiderRaAngle = 0.0f;  // degrees, kept as a whole number
    bool ignoreBacklash = true;
    bool ignoreRaAngle = true;
    bool ignoreCameraVidPid = false;

    bool swapNorthSouth() const { return dirNorth == 's'; }
    bool swapEastWest() const { return dirEast == 'w'; }
};

// The one settings record of the program.
extern SettingsRecord settings;

// Back to the start-up defaults (tests start from here).
void ResetSettings();

// The window background colour a background letter stands for:
// 'l' light grey, 'g' grey, anything else red.
Rgb BackgroundColourFor(char windowBackground);

}  // namespace orvex
