// The writing half of SettingsCodec.h.

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>

#include "settings/SettingsCards.h"
#include "settings/SettingsCodec.h"

namespace orvex {
namespace {

// Guider rates, backlash and hysteresis of this much or more are not kept:
// the file gets a safe value instead.
constexpr std::int32_t GUIDER_VALUE_LIMIT = 50;

// Appends fields to the file image in order; the layout is fixed, so the
// positions never depend on the record's contents.
class FieldWriter {
public:
    explicit FieldWriter(SettingsBytes& bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }

    void Byte(std::uint8_t value) { bytes_[position_++] = value; }
    void Word(std::int32_t value) {  // low 16 bits, little-endian
        auto bits = static_cast<std::uint16_t>(value);
        Byte(static_cast<std::uint8_t>(bits & 0xFF));
        Byte(static_cast<std::uint8_t>(bits >> 8));
    }
    void YesNo(bool flag) { Byte(flag ? 'y' : 'n'); }
    void OneZero(bool flag) { Byte(flag ? '1' : '0'); }
    void Double(double value) {  // IEEE 754 binary64, little-endian
        auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // The next `width` bytes, for a caller to fill completely.
    std::uint8_t* Block(std::size_t width) {
        std::uint8_t* block = bytes_.data() + position_;
        position_ += width;
        return block;
    }
    // `text` cut to `width` - 1 characters, its NUL, then `fill` to `width`.
    void Text(const std::string& text, std::size_t width, std::uint8_t fill) {
        std::uint8_t* block = Block(width);
        std::memset(block, fill, width);
        std::size_t length = std::min({text.size(), width - 1, std::strlen(text.c_str())});
        std::memcpy(block, text.data(), length);
        block[length] = '\0';
    }

private:
    SettingsBytes& bytes_;
    std::size_t position_ = 0;
};

std::int32_t TelescopePortNumber(char port) { return port >= '1' && port <= '4' ? port - '0' : 5; }

std::int32_t GuiderValue(std::int32_t value, std::int32_t substitute) {
    return value >= GUIDER_VALUE_LIMIT ? substitute : value;
}

// Whole degrees, truncated toward zero; an angle that is no number is 0.
std::int32_t WholeDegrees(float angle) {
    if (!std::isfinite(angle)) return 0;
    double whole = std::clamp(std::trunc(static_cast<double>(angle)), -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(whole);
}

}  // namespace

SettingsBytes EncodeSettings(const SettingsRecord& r) {
    SettingsBytes bytes{};
    FieldWriter out(bytes);
    out.Word(r.lastNum);
    out.Word(r.timeDifferenceToUt);
    out.YesNo(r.fastPar);
    out.Word(r.spareChoiceA);
    out.Word(r.guideStarMaskRadius);
    out.Word(r.spareChoiceB);
    out.Word(TelescopePortNumber(r.comPortForTelescope));
    out.Word(r.mainCameraTrainingTime);
    out.Byte(static_cast<std::uint8_t>(r.windowBackground));
    out.OneZero(r.delayWhenFocussing);
    out.Word(r.raPixelsPerSec);
    out.Word(r.decPixelsPerSec);
    out.Word(r.raBacklash);
    out.Word(r.decBacklash);
    out.OneZero(r.ignoreDrift);
    out.Byte(static_cast<std::uint8_t>(r.telescopeGuiding));
    out.OneZero(r.disableInterrupts);
    out.Word(r.hysteresisRa);
    out.Word(r.hysteresisDec);
    for (char letter : {r.dirNorth, r.dirSouth, r.dirEast, r.dirWest}) out.Byte(static_cast<std::uint8_t>(letter));
    EncodeCard("OBJECT  = '", r.fitsObject, out.Block(CARD_BYTES));
    EncodeCard("TELESCOP= '", r.fitsTelescope, out.Block(CARD_BYTES));
    EncodeCard("INSTRUME= '", r.fitsInstrument, out.Block(CARD_BYTES));
    EncodeCard("OBSERVER= '", r.fitsObserver, out.Block(CARD_BYTES));
    EncodeCard("ORIGIN  = '", r.fitsOrigin, out.Block(CARD_BYTES));
    EncodeChunkCards("HISTORY = '", r.fitsHistory, out.Block(CHUNK_CARDS_BYTES));
    EncodeChunkCards("COMMENT = '", r.fitsComment, out.Block(CHUNK_CARDS_BYTES));
    EncodeCard("FILTER  = '", r.fitsFilter, out.Block(CARD_BYTES));
    out.Double(r.aperture);
    out.Double(r.focalLength);
    out.YesNo(r.unsignedIntegerFormat);
    out.YesNo(r.spareFlag);
    out.YesNo(r.beepAfterExposure);
    out.YesNo(r.directionChangeDelay);
    out.Text(r.autoSaveDirName, AUTOSAVE_DIR_BYTES, ' ');
    out.YesNo(r.controlBoxLongDelay);
    out.YesNo(r.debugMode);
    out.OneZero(r.autoSaveStartTime);
    out.Word(r.noOfFilters);
    for (const std::string& name : r.filterNames) out.Text(name, FILTER_SLOT_BYTES, 0);
    out.YesNo(r.filterWheel);
    out.Word(GuiderValue(r.guiderRaPixelsPerSec, 10));
    out.Word(GuiderValue(r.guiderDecPixelsPerSec, 10));
    out.Word(GuiderValue(r.guiderRaBacklash, 10));
    out.Word(GuiderValue(r.guiderDecBacklash, 0));
    out.Word(GuiderValue(r.guiderHysteresisRa, 10));
    out.Word(GuiderValue(r.guiderHysteresisDec, 10));
    out.YesNo(r.ignoreBacklash);
    out.Word(WholeDegrees(r.guiderRaAngle));
    out.YesNo(r.ignoreRaAngle);
    out.YesNo(r.ignoreCameraVidPid);
    assert(out.Position() == SETTINGS_FILE_BYTES);
    return bytes;
}

}  // namespace orvex
