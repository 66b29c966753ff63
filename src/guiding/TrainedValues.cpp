/*
 * Holds the one shared record of guide-camera training results and flags, with small setters for
 * the writes made from outside guiding. GuidesWithTrainedValues reads that record together with
 * the settings to pick trained or default values for each correction.
 */
#include "guiding/TrainedValues.h"

#include "guiding/GuideCorrection.h"
#include "settings/SettingsRecord.h"

namespace orvex {

TrainedValues trained;

void ResetTrainedValues() { trained = TrainedValues{}; }

void SetTrainingActive(bool active) { trained.trainingActive = active; }
void RequestTrainingStop(bool requested) { trained.trainingStopRequested = requested; }

void MarkTrainingStep(std::int32_t step, std::int32_t starX, std::int32_t starY) {
    trained.trainingStep = step;
    trained.trainingStarX = starX;
    trained.trainingStarY = starY;
}

void UseTrainedValues(bool use) { trained.useTrainedValues = use; }
void MarkMainCameraTrained() { trained.mainCameraTrained = 1; }

bool GuidesWithTrainedValues() {
    // CanSplit gets the unrounded axis components, and all three conditions must hold.
    const TrainedAxes axes{trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY};
    return trained.useTrainedValues && !settings.ignoreRaAngle && CanSplit(axes);
}

}  // namespace orvex
