#pragma once
// The settings record as the bytes of its file: 1,379 bytes, little-endian,
// no header, no padding, every field in one fixed order. Encoding and
// decoding touch no file and show nothing; SettingsFile does that.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "settings/SettingsRecord.h"

namespace orvex {

constexpr std::size_t SETTINGS_FILE_BYTES = 1379;
using SettingsBytes = std::array<std::uint8_t, SETTINGS_FILE_BYTES>;
// The auto-save folder name: its text, its NUL, then spaces.
constexpr std::size_t AUTOSAVE_DIR_BYTES = 100;
// One filter name: the name, its NUL, then zeros.
constexpr std::size_t FILTER_SLOT_BYTES = 10;
// The largest backlash a file may hold; the decoder refuses more.
constexpr std::int32_t MAIN_BACKLASH_MAX = 20;
constexpr std::int32_t GUIDER_BACKLASH_MAX = 30;

// The file image of `record`. Words hold the low 16 bits of a value; a
// telescope port other than '1'..'4' is written as 5; guider rates,
// backlash and hysteresis of 50 or more are written as 10 (the guider Dec
// backlash as 0); the guider RA angle is truncated toward zero.
SettingsBytes EncodeSettings(const SettingsRecord& record);

enum class DecodeStatus {
    Complete,  // every field was present and valid
    Short,     // the bytes ended before a field
    Invalid,   // a field failed its check; it and the fields after it are untouched
};

struct DecodeOutcome {
    DecodeStatus status = DecodeStatus::Complete;
    // The fast_par byte was neither 'y' nor 'n' (the field kept its value).
    bool fastParUnreadable = false;
};

// Decodes `bytes` (at most the first 1,379 are used) into `record` field by
// field, in file order. Each field is stored as soon as it is decoded, so
// when decoding stops, the fields before the stop hold the file's values and
// the rest keep what they held. Only fields wholly inside `bytes` are read.
DecodeOutcome DecodeSettings(std::span<const std::uint8_t> bytes, SettingsRecord& record);

}  // namespace orvex
