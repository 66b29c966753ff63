/*
 * Takes the filter count and names over from the edits, and words the port of the filter wheel.
 */
#include "settings/DefaultsFilters.h"

#include "settings/DefaultsControls.h"
#include "settings/FilterWheelPort.h"
#include "settings/SettingsRecord.h"

namespace orvex {

void SetFilterDetails(const TypedText& typed) {
    const std::optional<int> count = WholeNumber(typed(ID_FILTER_COUNT));
    // For example, "12" or "abc" both store 7.
    settings.noOfFilters = count && *count > 0 && *count <= MAX_FILTERS ? *count : DEFAULT_FILTER_COUNT;
    for (int i = 0; i < MAX_FILTERS; ++i) settings.filterNames[i] = typed(ID_FILTER_NAME_FIRST + i).substr(0, FILTER_NAME_CHARS);
}

std::string FilterWheelPortText() {
    if (!settings.filterWheel) return {};
    // With the telescope on '1' the wheel gets port 1, shown as "on Com2".
    return "on Com" + std::to_string(FilterWheelSerialPort(settings.comPortForTelescope) + 1);
}

}  // namespace orvex
