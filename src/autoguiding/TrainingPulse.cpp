#include "autoguiding/TrainingPulse.h"

namespace orvex {

void PulseTrainingMove(Compass way, std::int32_t pulseMs) {
    if (pulseMs <= 0) return;
    telescopeDrive.driveDirection = DirectionLetter(way);
    telescopeDrive.pulseDuration = pulseMs;
    PulseLx200();
}

}  // namespace orvex
