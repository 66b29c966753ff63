#include "guiding/TrainedValues.h"

namespace orvex {

TrainedValues trained;

void ResetTrainedValues() { trained = TrainedValues{}; }

}  // namespace orvex
