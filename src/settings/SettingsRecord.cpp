/*
 * Defines the one global settings record, its reset to default member values, and the mapping from
 * background letter to colour.
 */
#include "settings/SettingsRecord.h"

namespace orvex {

SettingsRecord settings;

void ResetSettings() { settings = SettingsRecord{}; }

Rgb BackgroundColourFor(char windowBackground) {
    switch (windowBackground) {
        case 'l': return {192, 192, 192};
        case 'g': return {90, 90, 90};
        default: return {120, 40, 40};
    }
}

}  // namespace orvex
