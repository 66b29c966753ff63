#pragma once
// The twelve number edits of the Set Program Defaults dialog: the record
// field behind each, the numbers it takes and how typed text is read.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/SettingsRecord.h"

namespace orvex {

constexpr int HYSTERESIS_LIMIT = 20;  // larger hysteresis is stored as this

// The text of the dialog's edit `controlId`, as the user left it.
using TypedText = std::function<std::string(int controlId)>;

// One number edit and the settings field behind it (16 or 32 bits wide).
struct DefaultsNumberField {
    int controlId;
    const char* what;  // names the field in a message
    std::int32_t SettingsRecord::*wide;
    std::int16_t SettingsRecord::*narrow;
    int lowest;
    int highest;
    bool hysteresis;  // larger values become HYSTERESIS_LIMIT

    int Value() const { return wide ? settings.*wide : settings.*narrow; }
    void Set(int value) const {
        if (wide) settings.*wide = value;
        else settings.*narrow = static_cast<std::int16_t>(value);
    }
};

// Rates, backlash and hysteresis of the main camera, then of the
// AutoGuider. Backlash must lie in 0..20 (main camera) or 0..30
// (AutoGuider), as the settings file checks when it is read; other numbers
// must fit the file's 16-bit words.
const std::array<DefaultsNumberField, 12>& DefaultsNumberFields();

// A signed whole number of at most nine digits, spaces around it allowed;
// nothing for any other text.
std::optional<int> WholeNumber(std::string_view typed);

// What `typed` stores in `field`: the whole number, hysteresis above 20 as
// 20; nothing when the text is no whole number or lies outside the range.
std::optional<int> TypedDefaultsNumber(const DefaultsNumberField& field, std::string_view typed);

// Takes every number edit over into the record. A refused text is reported
// in a message naming the field, its range and the value it keeps.
void ReadDefaultsNumbers(const TypedText& typed);

}  // namespace orvex
