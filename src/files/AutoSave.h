#pragma once
// The automatic FITS save after an exposure (and Quick Save): the next free
// "IMG<n>.FIT" in the auto-save folder, stamped with the exposure's date and
// time, followed by the settings copy file that records the number used.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

namespace orvex {

constexpr std::int32_t AUTO_SAVE_LAST_NUMBER = 65530;  // then numbering starts again at 1

enum class [[nodiscard]] AutoSaveResult {
    Ok = 0,
    WriteFailed = 1,         // no free name, or the FITS file could not be written
    SettingsCopyFailed = 3,  // the image is saved; the settings copy is not
};

// The number after `lastNum`: 1 after 65530 (or anything outside 0..65529).
std::int32_t NextAutoSaveNumber(std::int32_t lastNum);

// The first number after `lastNum`, in the order NextAutoSaveNumber counts,
// that `taken` does not claim; 0 when all 65530 numbers are taken.
std::int32_t FindFreeAutoSaveNumber(std::int32_t lastNum, const std::function<bool(std::int32_t)>& taken);

// The path on this system of auto-save file `number`: autoSaveDirName +
// "\IMG<number>.FIT" mapped from "c:\..." (an absolute path of this system
// is used as it is; a relative name lies under drive c:, never under the
// current folder; an empty name means autoSaveDirectory). "" when the
// folder is on another drive letter.
std::string AutoSaveFilePath(std::int32_t number);

// Sets fitsTimeObs and fitsDateObs from exposureStartStamp and
// exposureEndTime. With autoSaveStartTime: the local start as "HH:MM:SS.hh"
// and "YYYY-MM-DD". Otherwise the mid-exposure time, start +
// trunc((end - start) / 2) in whole seconds, in UT (local +
// timeDifferenceToUt hours) as "HH:MM:SS" and "YYYY-MM-DD". When the start
// was never stamped (no exposure since start-up), the clock's time now
// stands for both.
void StampAutoSaveTime();

// Saves `image` as the next "IMG<n>.FIT" (16-bit). Never replaces a file:
// numbers whose file exists are passed over, and lastNum ends as the number
// used. WriteFailed when all 65530 names are taken or the write fails;
// SettingsCopyFailed when the settings copy written after it failed.
AutoSaveResult AutoSaveFits(const std::uint16_t* image);

}  // namespace orvex
