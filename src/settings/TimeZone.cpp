/*
 * Stores the last applied zone text in a function-local static, and shifts local times to UT by
 * the record's hour offset.
 */
#include "settings/TimeZone.h"

#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr std::int64_t MS_PER_HOUR = 3'600'000;

std::string& ZoneText() {
    static std::string text;
    return text;
}

}  // namespace

void ApplyTimeZone() { ZoneText() = "TZ=GMT" + std::to_string(settings.timeDifferenceToUt); }

std::string TimeZoneText() { return ZoneText(); }

void ResetTimeZone() { ZoneText().clear(); }

CalendarTime LocalToUt(const CalendarTime& local) {
    // The offset is widened before multiplying: 600 hours × 3,600,000 ms is 2,160,000,000, which
    // would overflow a 32-bit product.
    return AddMilliseconds(local, static_cast<std::int64_t>(settings.timeDifferenceToUt) * MS_PER_HOUR);
}

}  // namespace orvex
