#include "guiding/TrainedValues.h"

#include "guiding/GuideCorrection.h"
#include "settings/SettingsRecord.h"

namespace orvex {

TrainedValues trained;

void ResetTrainedValues() { trained = TrainedValues{}; }

bool GuidesWithTrainedValues() {
    const TrainedAxes axes{trained.raAxisX, trained.raAxisY, trained.decAxisX, trained.decAxisY};
    return trained.useTrainedValues && !settings.ignoreRaAngle && CanSplit(axes);
}

}  // namespace orvex
