/*
 * Holds the global header fields that the settings file does not keep, with two resets: one
 * empties the per-image header values before an Open, the other restores the start-up values.
 */
#include "files/FitsFields.h"

#include "imaging/ProcessingHistory.h"
#include "settings/SettingsRecord.h"

namespace orvex {

FitsFields fitsFields;

void ClearFitsFields() {
    ClearHistory();
    fitsFields.fitsDateObs.clear();
    fitsFields.fitsTimeObs.clear();
    settings.fitsObject.clear();
    settings.fitsObserver.clear();
    settings.fitsTelescope.clear();
    settings.fitsComment.clear();
    settings.fitsHistory.clear();
    settings.fitsInstrument = "Kestrova CCD";
    settings.fitsFilter = "None";
    settings.focalLength = 0.0;
    settings.aperture = 0.0;
    fitsFields.fitsExposure = 0.0;
}

void ResetFitsFields() { fitsFields = FitsFields{}; }

}  // namespace orvex
