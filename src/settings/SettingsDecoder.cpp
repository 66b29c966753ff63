// The reading half of SettingsCodec.h.

#include <algorithm>
#include <bit>
#include <string_view>

#include "settings/SettingsCards.h"
#include "settings/SettingsCodec.h"

namespace orvex {
namespace {

// Reads fields in file order from a fixed, bounded buffer. The first field
// that is missing or fails its check stops the decoder: that field and all
// after it are left untouched, so the record never holds a half-read field.
class FieldDecoder {
public:
    explicit FieldDecoder(std::span<const std::uint8_t> bytes)
        : bytes_(bytes.first(std::min(bytes.size(), SETTINGS_FILE_BYTES))) {}

    DecodeOutcome Outcome() const { return outcome_; }

    void Unsigned16(std::int32_t& field) {
        if (const std::uint8_t* p = Take(2)) field = Bits16(p);
    }
    template <typename Integer>
    void Word(Integer& field) {
        if (const std::uint8_t* p = Take(2)) field = static_cast<std::int16_t>(Bits16(p));
    }
    void WordInRange(std::int32_t& field, std::int32_t low, std::int32_t high) {
        std::int32_t value = 0;
        Word(value);
        if (Stopped()) return;
        if (value < low || value > high) return Fail(DecodeStatus::Invalid);
        field = value;
    }
    void WordAsFloat(float& field) {
        if (const std::uint8_t* p = Take(2)) field = static_cast<float>(static_cast<std::int16_t>(Bits16(p)));
    }
    void TelescopePort(char& field) {
        std::int32_t number = 0;
        Word(number);
        if (!Stopped()) field = number >= 1 && number <= 4 ? static_cast<char>('0' + number) : '5';
    }
    void Background(char& letter, Rgb& colour) {
        if (const std::uint8_t* p = Take(1)) {
            letter = static_cast<char>(*p);
            colour = BackgroundColourFor(letter);
        }
    }
    // A letter that must be one of `allowed`.
    void LetterOf(char& field, std::string_view allowed) {
        if (const std::uint8_t* p = Take(1)) {
            if (allowed.find(static_cast<char>(*p)) == std::string_view::npos) return Fail(DecodeStatus::Invalid);
            field = static_cast<char>(*p);
        }
    }
    // The drive directions: accepted when the east or west slot holds 'e' or 'w'.
    void Directions(char& north, char& south, char& east, char& west) {
        if (const std::uint8_t* p = Take(4)) {
            auto eastWest = [](std::uint8_t b) { return b == 'e' || b == 'w'; };
            if (!eastWest(p[2]) && !eastWest(p[3])) return Fail(DecodeStatus::Invalid);
            north = static_cast<char>(p[0]);
            south = static_cast<char>(p[1]);
            east = static_cast<char>(p[2]);
            west = static_cast<char>(p[3]);
        }
    }
    // '1' or '0'; any other byte fails.
    void OneZero(bool& field) {
        if (const std::uint8_t* p = Take(1)) {
            if (*p != '1' && *p != '0') return Fail(DecodeStatus::Invalid);
            field = *p == '1';
        }
    }
    // True only for '1'; any other byte is false, never a failure.
    void OneOrFalse(bool& field) {
        if (const std::uint8_t* p = Take(1)) field = *p == '1';
    }
    // True only for 'y'.
    void YesNo(bool& field) {
        if (const std::uint8_t* p = Take(1)) field = *p == 'y';
    }
    // 'y' or 'n'; any other byte is reported and leaves the field as it was.
    void FastPar(bool& field) {
        if (const std::uint8_t* p = Take(1)) {
            if (*p == 'y' || *p == 'n') field = *p == 'y';
            else outcome_.fastParUnreadable = true;
        }
    }
    void Card(std::string& field) {
        if (const std::uint8_t* p = Take(CARD_BYTES)) field = CardValue(p);
    }
    void ChunkCards(std::string& field) {
        if (const std::uint8_t* p = Take(CHUNK_CARDS_BYTES)) field = ChunkCardsValue(p);
    }
    void Double(double& field) {
        if (const std::uint8_t* p = Take(8)) {
            std::uint64_t bits = 0;
            for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
            field = std::bit_cast<double>(bits);
        }
    }
    // The folder name up to its NUL; empty stands for the default folder.
    void AutoSaveDir(std::string& name, std::string& directory) {
        if (const std::uint8_t* p = Take(AUTOSAVE_DIR_BYTES)) {
            name = SlotText(p, AUTOSAVE_DIR_BYTES);
            if (name.empty()) name = DEFAULT_AUTO_SAVE_DIRECTORY;
            directory = name;
        }
    }
    void FilterNames(std::array<std::string, MAX_FILTERS>& names) {
        if (const std::uint8_t* p = Take(MAX_FILTERS * FILTER_SLOT_BYTES)) {
            for (std::size_t i = 0; i < names.size(); ++i) names[i] = SlotText(p + i * FILTER_SLOT_BYTES, FILTER_SLOT_BYTES);
        }
    }

private:
    bool Stopped() const { return outcome_.status != DecodeStatus::Complete; }
    void Fail(DecodeStatus status) { outcome_.status = status; }

    // The next `width` bytes, or nullptr once decoding has stopped or when
    // the buffer ends inside the field (which stops it as short).
    const std::uint8_t* Take(std::size_t width) {
        if (Stopped()) return nullptr;
        if (bytes_.size() - position_ < width) {
            Fail(DecodeStatus::Short);
            return nullptr;
        }
        const std::uint8_t* field = bytes_.data() + position_;
        position_ += width;
        return field;
    }

    static std::uint16_t Bits16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

    // Text up to the NUL of a slot, at most width - 1 characters.
    static std::string SlotText(const std::uint8_t* slot, std::size_t width) {
        const auto* begin = reinterpret_cast<const char*>(slot);
        return std::string(begin, std::find(begin, begin + width - 1, '\0'));
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    DecodeOutcome outcome_;
};

}  // namespace

DecodeOutcome DecodeSettings(std::span<const std::uint8_t> bytes, SettingsRecord& r) {
    FieldDecoder in(bytes);
    in.Unsigned16(r.lastNum);
    in.Word(r.timeDifferenceToUt);
    in.FastPar(r.fastPar);
    in.Word(r.spareChoiceA);
    in.Word(r.guideStarMaskRadius);
    in.Word(r.spareChoiceB);
    in.TelescopePort(r.comPortForTelescope);
    in.Word(r.mainCameraTrainingTime);
    in.Background(r.windowBackground, r.backgroundColour);
    in.OneOrFalse(r.delayWhenFocussing);
    in.Word(r.raPixelsPerSec);
    in.Word(r.decPixelsPerSec);
    in.WordInRange(r.raBacklash, 0, MAIN_BACKLASH_MAX);
    in.WordInRange(r.decBacklash, 0, MAIN_BACKLASH_MAX);
    in.OneZero(r.ignoreDrift);
    in.LetterOf(r.telescopeGuiding, "lnb");
    in.OneZero(r.disableInterrupts);
    in.Word(r.hysteresisRa);
    in.Word(r.hysteresisDec);
    in.Directions(r.dirNorth, r.dirSouth, r.dirEast, r.dirWest);
    in.Card(r.fitsObject);
    in.Card(r.fitsTelescope);
    in.Card(r.fitsInstrument);
    in.Card(r.fitsObserver);
    in.Card(r.fitsOrigin);
    in.ChunkCards(r.fitsHistory);
    in.ChunkCards(r.fitsComment);
    in.Card(r.fitsFilter);
    in.Double(r.aperture);
    in.Double(r.focalLength);
    in.YesNo(r.unsignedIntegerFormat);
    in.YesNo(r.spareFlag);
    in.YesNo(r.beepAfterExposure);
    in.YesNo(r.directionChangeDelay);
    in.AutoSaveDir(r.autoSaveDirName, r.autoSaveDirectory);
    in.YesNo(r.controlBoxLongDelay);
    in.YesNo(r.debugMode);
    in.OneZero(r.autoSaveStartTime);
    in.Word(r.noOfFilters);
    in.FilterNames(r.filterNames);
    in.YesNo(r.filterWheel);
    in.Word(r.guiderRaPixelsPerSec);
    in.Word(r.guiderDecPixelsPerSec);
    in.WordInRange(r.guiderRaBacklash, 0, GUIDER_BACKLASH_MAX);
    in.WordInRange(r.guiderDecBacklash, 0, GUIDER_BACKLASH_MAX);
    in.Word(r.guiderHysteresisRa);
    in.Word(r.guiderHysteresisDec);
    in.YesNo(r.ignoreBacklash);
    in.WordAsFloat(r.guiderRaAngle);
    in.YesNo(r.ignoreRaAngle);
    in.YesNo(r.ignoreCameraVidPid);
    return in.Outcome();
}

}  // namespace orvex
