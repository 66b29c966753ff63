/*
 * Keeps training's fractional measurements beside the whole-number settings written with them.
 * Corrections get the fractional value only while the setting still holds that same number.
 */
#include "guiding/MainCameraCalibration.h"

#include "guiding/GuidingPreferences.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

double InUse(const MeasuredValue& measured, std::int32_t setting, double slowest) {
    // For example, 2.9 kept with setting 2 gives 2.9, but once the setting becomes 3 the pair no
    // longer matches and 3 is used. A value below the floor also falls back.
    if (measured.setting == setting && measured.value >= slowest) return measured.value;
    return setting;
}

// A rate of 0 (a damaged settings file) counts as 1, as it does in a
// correction.
double Rate(const MeasuredValue& measured, std::int32_t setting) {
    const double rate = InUse(measured, setting, SLOWEST_MEASURED_RATE);
    return rate != 0.0 ? rate : 1.0;
}

}  // namespace

// This reads the settings as they stand, so it must run after training writes its whole numbers.
// The save's result is discarded.
void RememberMainTraining(const MainTrainingMeasured& measured) {
    MeasuredMainCamera& kept = guidingPreferences.mainCamera;
    kept.raPixelsPerSec = {measured.raPixelsPerSec, settings.raPixelsPerSec};
    kept.decPixelsPerSec = {measured.decPixelsPerSec, settings.decPixelsPerSec};
    kept.raBacklash = {measured.raBacklash, settings.raBacklash};
    kept.decBacklash = {measured.decBacklash, settings.decBacklash};
    static_cast<void>(SaveGuidingPreferences());
}

MainCameraAxes MainCameraAxesInUse() {
    const MeasuredMainCamera& kept = guidingPreferences.mainCamera;
    MainCameraAxes axes;
    axes.raPixelsPerSec = Rate(kept.raPixelsPerSec, settings.raPixelsPerSec);
    axes.decPixelsPerSec = Rate(kept.decPixelsPerSec, settings.decPixelsPerSec);
    // Backlash uses a floor of 0, so a negative measurement falls back to the setting.
    axes.raBacklash = InUse(kept.raBacklash, settings.raBacklash, 0.0);
    axes.decBacklash = InUse(kept.decBacklash, settings.decBacklash, 0.0);
    return axes;
}

}  // namespace orvex
