#pragma once
// What the display pipeline works from: the view options, the display
// stretch parameters and the flags other parts set for the small frames.
// None of this is kept in the settings file; it lives while the program runs.
// Code outside imaging/ reads the fields and changes them only through the
// functions below.

#include <array>
#include <cstdint>
#include <string>

namespace orvex {

constexpr int DISPLAY_STRETCH_ENTRIES = 255;

// One colour of a BMP colour table, in file order.
struct PaletteEntry {
    std::uint8_t blue, green, red, reserved;
    bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, 256>;

// The logical-palette record built at start-up: version 0x300, 256 entries,
// entry i grey level i with the flag byte 1.
struct LogicalPalette {
    std::uint16_t version = 0x300;
    std::uint16_t count = 256;
    struct Entry {
        std::uint8_t red, green, blue, flags;
    };
    std::array<Entry, 256> entries{};
};

struct DisplayState {
    // View flags, 0 or 1.
    std::int32_t vyra7Geometry = 0;   // resample 290 rows to 373
    std::int32_t fitToWindow = 0;     // stretch the picture to the window
    std::int32_t falseColour = 0;
    std::int32_t autoContrast = 0;
    std::int32_t displayStretch = 0;  // display-only non-linear stretch

    double displayStretchPower = 25;     // 2..50, set by the Stretch Display dialog
    std::int32_t focusStretchPower = 14; // used while the focus frame is shown

    // Set by the sequencer and guiding: mainImage then holds a 128 x 128
    // frame in its first 16384 words.
    std::int32_t focusFrameDisplay = 0;
    std::int32_t guideFrameDisplay = 0;
    std::int32_t useFocusBitmap = 0;  // show the focus bitmap file

    std::uint8_t displayMin = 255;       // smallest non-zero byte before a stretch
    std::int32_t redisplayPending = 0;   // the next paint runs Redisplay first
    std::int32_t focusBitmapReady = 0;   // set whenever the focus bitmap is written
    std::array<std::uint16_t, DISPLAY_STRETCH_ENTRIES> displayStretchTable{};

    std::string currentFileName = "(Untitled)";  // shown in the frame caption
    bool backgroundChanged = false;  // the defaults dialog changed the colour
};

extern DisplayState display;
extern LogicalPalette greyPalette;

// Back to the start-up values.
void ResetDisplayState();

// mainImage holds a 128 x 128 focus frame (focusFrameDisplay) or guiding
// frame (guideFrameDisplay) in its first 16384 words, or no longer does.
void SetFocusFrameShown(bool shown);
void SetGuideFrameShown(bool shown);

// The name the frame caption gives the picture (currentFileName), kept for
// the next Redisplay; SetCurrentFileName (imaging/Redisplay.h) also
// captions the window at once.
void NameShownPicture(const std::string& name);

// The next paint of the main window runs Redisplay first; the paint takes
// the request (true once for each).
void RequestRedisplay();
bool TakeRedisplayRequest();

// The background colour changed: the main window takes a brush of the new
// colour at its next paint, which takes the change (true once for each);
// ForgetBackgroundChange drops it (a window built with the colour already).
void NoteBackgroundChanged();
bool TakeBackgroundChange();
void ForgetBackgroundChange();

// The picture shown at its own size in normal geometry: fit to window and
// Vyra7 geometry off.
void ShowPictureUnscaled();

// The display stretch's power (the Stretch Display dialog) and the focus
// frame's stretch power (the camera dialog's bar).
void SetDisplayStretchPower(double power);
void SetFocusStretchPower(std::int32_t power);
// Fills greyPalette with the grey ramp (start-up).
void CreateGreyPalette();

}  // namespace orvex
