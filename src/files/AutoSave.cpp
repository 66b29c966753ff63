#include "files/AutoSave.h"

#include <chrono>
#include <cstdio>

#include "files/ExposureStamps.h"
#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"
#include "settings/TimeZone.h"

namespace orvex {
namespace {


bool IsValid(const CalendarTime& t) {
    using namespace std::chrono;
    year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    return date.ok() && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
           t.second < 60 && t.hundredths >= 0 && t.hundredths < 100;
}

// Whole seconds since 1970-01-01 00:00 of the same clock; hundredths dropped.
std::int64_t WholeSeconds(const CalendarTime& t) {
    using namespace std::chrono;
    sys_days date{year{t.year} / t.month / t.day};
    return date.time_since_epoch().count() * 86'400LL + (t.hour * 60 + t.minute) * 60 + t.second;
}

std::string DateText(const CalendarTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

}  // namespace

std::int32_t NextAutoSaveNumber(std::int32_t lastNum) {
    return lastNum >= AUTO_SAVE_LAST_NUMBER || lastNum < 0 ? 1 : lastNum + 1;
}

std::int32_t FindFreeAutoSaveNumber(std::int32_t lastNum, const std::function<bool(std::int32_t)>& taken) {
    std::int32_t number = lastNum;
    for (std::int32_t tries = 0; tries < AUTO_SAVE_LAST_NUMBER; ++tries) {
        number = NextAutoSaveNumber(number);
        if (!taken(number)) return number;
    }
    return 0;
}

std::string AutoSaveFilePath(std::int32_t number) {
    std::string folder = settings.autoSaveDirName;
    if (folder.empty()) folder = settings.autoSaveDirectory;
    if (folder.empty()) folder = DEFAULT_AUTO_SAVE_DIRECTORY;
    std::string name = "IMG" + std::to_string(number) + ".FIT";
    // A "c:\..." folder (a relative name is one) is a program path; an
    // absolute one names a folder of this system, joined with its own
    // separator.
    folder = AnchorRelativeFolder(folder);
    if (folder.size() >= 2 && folder[1] == ':') return MapPath(folder + "\\" + name);
    return JoinPath(folder, name);
}

void StampAutoSaveTime() {
    CalendarTime start = exposureStartStamp;
    CalendarTime end = exposureEndTime;
    if (!IsValid(start)) start = end = ProgramClock().LocalTime();
    if (!IsValid(end)) end = start;

    char text[32];
    if (settings.autoSaveStartTime) {
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", start.hour, start.minute, start.second,
                      start.hundredths);
        fitsFields.fitsTimeObs = text;
        fitsFields.fitsDateObs = DateText(start);
        return;
    }
    CalendarTime wholeStart = start;
    wholeStart.hundredths = 0;
    std::int64_t halfSeconds = (WholeSeconds(end) - WholeSeconds(start)) / 2;  // truncated toward zero
    CalendarTime mid = LocalToUt(AddMilliseconds(wholeStart, halfSeconds * 1000));
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", mid.hour, mid.minute, mid.second);
    fitsFields.fitsTimeObs = text;
    fitsFields.fitsDateObs = DateText(mid);
}

AutoSaveResult AutoSaveFits(const std::uint16_t* image) {
    // The zone is recorded as it always was; UT itself comes from the
    // explicit offset (LocalToUt), never from the process-wide TZ.
    ApplyTimeZone();

    // An automatic save never replaces a file: names already taken are
    // passed over, once round the whole range of numbers at most. (A folder
    // on another drive letter maps to no path; its write fails below.)
    auto taken = [](std::int32_t n) {
        std::string path = AutoSaveFilePath(n);
        return !path.empty() && PathExists(path);
    };
    std::int32_t number = FindFreeAutoSaveNumber(settings.lastNum, taken);
    if (number == 0) return AutoSaveResult::WriteFailed;
    settings.lastNum = number;

    StampAutoSaveTime();
    CreateAutoSaveFolder();
    std::string path = AutoSaveFilePath(number);
    if (path.empty()) return AutoSaveResult::WriteFailed;
    AtomicFile file(path, Durability::Durable);
    if (!file.IsOpen() || !WriteFitsContent(file, image, false)) return AutoSaveResult::WriteFailed;

    // Another program saving into the folder may have taken the name since
    // it was found free: the file then takes the next free one. The final
    // step itself refuses to replace, so two savers never share a name.
    for (std::int32_t tries = 0; tries < AUTO_SAVE_LAST_NUMBER; ++tries) {
        switch (file.CommitAsNew(AutoSaveFilePath(number))) {
            case CommitResult::Ok:
                settings.lastNum = number;
                return WriteSettingsCopy() == SettingsResult::Ok ? AutoSaveResult::Ok
                                                                 : AutoSaveResult::SettingsCopyFailed;
            case CommitResult::NameTaken:
                number = FindFreeAutoSaveNumber(number, taken);
                if (number == 0) return AutoSaveResult::WriteFailed;
                break;
            case CommitResult::Failed: return AutoSaveResult::WriteFailed;
        }
    }
    return AutoSaveResult::WriteFailed;
}

}  // namespace orvex
