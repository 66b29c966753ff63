/*
 * Loads and saves guidingPreferences as name=value lines. Loading resets to the defaults, reads
 * the file into a 4096-byte buffer and applies each line. A value is kept only when it parses
 * completely as a number and lies in its field's range, so a bad line leaves that field's default.
 * Saving formats every field into a 2048-byte buffer. It adds the measured main-camera values only
 * where a setting was recorded, and writes through an AtomicFile that must open, write and commit.
 */
#include "guiding/GuidingPreferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/InputFile.h"
#include "platform/NameValueLines.h"
#include "platform/Paths.h"

namespace orvex {

GuidingPreferences guidingPreferences;

namespace {

// The stack buffer Load reads into; only the length ReadWholeFile returns is parsed.
constexpr std::size_t FILE_CAPACITY = 4096;

bool ParseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "2.5x" and " 3" both fail, so the line is dropped.
    return error == std::errc{} && end == text.data() + text.size();
}

// The largest whole number a measured value is kept beside (the settings
// file's words).
constexpr double MEASURED_SETTING_MAX = 65535;

// Load and Save share this table, so each measured name is read and written the same way.
struct MeasuredName {
    const char* name;
    MeasuredValue MeasuredMainCamera::*field;
};
constexpr MeasuredName MEASURED_NAMES[] = {
    {"trainedRaPixelsPerSec", &MeasuredMainCamera::raPixelsPerSec},
    {"trainedDecPixelsPerSec", &MeasuredMainCamera::decPixelsPerSec},
    {"trainedRaBacklash", &MeasuredMainCamera::raBacklash},
    {"trainedDecBacklash", &MeasuredMainCamera::decBacklash},
};

// "trainedRaPixelsPerSec=2.93" and "trainedRaPixelsPerSecSetting=2".
void ApplyMeasured(std::string_view name, double value) {
    // Each entry checks both the plain name and the name plus "Setting", whose seven letters are
    // the +7.
    for (const MeasuredName& m : MEASURED_NAMES) {
        MeasuredValue& kept = guidingPreferences.mainCamera.*m.field;
        const std::string_view base = m.name;
        if (name == base && value >= 0 && value <= MEASURED_SETTING_MAX) kept.value = value;
        // The setting must be a whole number in 0..65535: "2" is kept, "2.5" ignored.
        if (name.size() == base.size() + 7 && name.substr(0, base.size()) == base &&
            name.substr(base.size()) == "Setting" && value >= 0 && value <= MEASURED_SETTING_MAX &&
            value == static_cast<std::int32_t>(value))
            kept.setting = static_cast<std::int32_t>(value);
    }
}

// One name=value line; unknown names and values out of range are ignored.
void ApplyLine(std::string_view name, std::string_view text) {
    // A text that does not parse is dropped before any name is checked. A parsed value is offered
    // to every test, and only a matching name and range take it.
    double value = 0;
    if (!ParseNumber(text, value)) return;
    ApplyMeasured(name, value);
    GuidingPreferences& p = guidingPreferences;
    if (name == "focalLengthMm" && value >= 0 && value <= 100000) p.focalLengthMm = value;
    // graphFrames needs no whole value: 150.7 passes the range and truncates to 150.
    if (name == "graphFrames" && value >= GRAPH_FRAMES_MIN && value <= GRAPH_FRAMES_MAX)
        p.graphFrames = static_cast<std::int32_t>(value);
    // Flags take only 0 or 1; 2 is ignored.
    if (name == "dither" && (value == 0 || value == 1)) p.dither = value == 1;
    if (name == "ditherPixels" && value >= DITHER_PIXELS_MIN && value <= DITHER_PIXELS_MAX) p.ditherPixels = value;
    if (name == "ditherPattern" && (value == 0 || value == 1)) p.ditherPattern = static_cast<DitherPattern>(value);
    if (name == "settlePixels" && value >= SETTLE_PIXELS_MIN && value <= SETTLE_PIXELS_MAX) p.settlePixels = value;
    if (name == "settleFrames" && value >= SETTLE_FRAMES_MIN && value <= SETTLE_FRAMES_MAX)
        p.settleFrames = static_cast<std::int32_t>(value);
    if (name == "settleTimeoutSec" && value >= SETTLE_TIMEOUT_MIN_SEC && value <= SETTLE_TIMEOUT_MAX_SEC)
        p.settleTimeoutSec = static_cast<std::int32_t>(value);
    // lostStarWaitSec and assistantSeconds must be whole: 10.5 is ignored rather than truncated.
    const bool whole = value == static_cast<double>(static_cast<std::int64_t>(value));
    if (name == "lostStarWaitSec" && whole && value >= 0 && value <= LOST_STAR_WAIT_MAX_SEC)
        p.lostStarWaitSec = static_cast<std::int32_t>(value);
    if (name == "predictPeriodicError" && (value == 0 || value == 1)) p.predictPeriodicError = value == 1;
    // 0 means not known; anything else must lie in 30..3600, so 10 is ignored.
    if (name == "wormPeriodSec" && (value == 0 || (value >= WORM_PERIOD_MIN_SEC && value <= WORM_PERIOD_MAX_SEC)))
        p.wormPeriodSec = value;
    if (name == "guiderRaDeadBandPx" && value >= 0 && value <= DEAD_BAND_MAX_PX) p.guiderRaDeadBandPx = value;
    if (name == "guiderDecDeadBandPx" && value >= 0 && value <= DEAD_BAND_MAX_PX) p.guiderDecDeadBandPx = value;
    if (name == "assistantSeconds" && whole && value >= ASSISTANT_SECONDS_MIN && value <= ASSISTANT_SECONDS_MAX)
        p.assistantSeconds = static_cast<std::int32_t>(value);
    if (name == "guiderArcsecPerPixel" && value >= 0 && value <= GUIDER_ARCSEC_PER_PIXEL_MAX)
        p.guiderArcsecPerPixel = value;
}

}  // namespace

void ResetGuidingPreferences() { guidingPreferences = GuidingPreferences{}; }

bool LoadGuidingPreferences() {
    // Resetting first means a missing line keeps its default and nothing from an earlier load
    // survives.
    ResetGuidingPreferences();
    std::uint8_t bytes[FILE_CAPACITY];
    const long long length = ReadWholeFile(GUIDING_PREFERENCES_FILE, bytes, sizeof bytes);
    // On a failed read the defaults stay in place and false is returned.
    if (length < 0) return false;
    std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    ForEachNameValue(text, ApplyLine);
    return true;
}

bool SaveGuidingPreferences() {
    const GuidingPreferences& p = guidingPreferences;
    char text[2048];
    // snprintf returns the length it wanted, which may exceed the buffer; the checks below catch
    // that.
    int length = std::snprintf(text, sizeof text,
                               "focalLengthMm=%g\ngraphFrames=%d\ndither=%d\nditherPixels=%g\n"
                               "ditherPattern=%d\nsettlePixels=%g\nsettleFrames=%d\nsettleTimeoutSec=%d\n"
                               "lostStarWaitSec=%d\npredictPeriodicError=%d\nwormPeriodSec=%g\n"
                               "guiderRaDeadBandPx=%g\nguiderDecDeadBandPx=%g\nassistantSeconds=%d\n"
                               "guiderArcsecPerPixel=%g\n",
                               p.focalLengthMm, p.graphFrames, p.dither ? 1 : 0, p.ditherPixels,
                               static_cast<int>(p.ditherPattern), p.settlePixels, p.settleFrames,
                               p.settleTimeoutSec, p.lostStarWaitSec, p.predictPeriodicError ? 1 : 0,
                               p.wormPeriodSec, p.guiderRaDeadBandPx, p.guiderDecDeadBandPx, p.assistantSeconds,
                               p.guiderArcsecPerPixel);
    for (const MeasuredName& m : MEASURED_NAMES) {
        const MeasuredValue& kept = p.mainCamera.*m.field;
        // Entries never measured (setting -1) are skipped, and appending stops once the text has
        // failed or filled the buffer.
        if (kept.setting < 0 || length <= 0 || static_cast<std::size_t>(length) >= sizeof text) continue;
        // The value is written to three decimals, followed by its whole-number setting on its own
        // line.
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "%s=%.3f\n%sSetting=%d\n",
                                m.name, kept.value, m.name, static_cast<int>(kept.setting));
    }
    const std::string path = MapPath(GUIDING_PREFERENCES_FILE);
    // A truncated text or unmapped path writes nothing, leaving the old file as it was.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text || path.empty()) return false;
    // The folder result is ignored; if it cannot be made, the AtomicFile fails to open and false
    // is returned.
    static_cast<void>(CreateFolders(ParentFolder(path)));
    AtomicFile file(path, Durability::Durable);
    // Each step runs only if the one before succeeded.
    return file.IsOpen() && file.Write(text, static_cast<std::size_t>(length)) && file.Commit();
}

}  // namespace orvex
