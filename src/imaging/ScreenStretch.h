#pragma once
// The automatic screen stretch: a view of a picture in which the sky is a
// dark grey and the stars are white, whatever the exposure. It changes only
// what a window shows, never mainImage, the display stretch settings, the
// display bitmap file or any saved file.
//
// The levels come from the picture's median and its median absolute
// deviation (MAD), as the common astronomy viewers take them: black 2.8
// normalised MADs below the median, the median lifted to a quarter of white
// by a midtones transfer function, everything above rising smoothly to white.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/DisplayState.h"
#include "imaging/Redisplay.h"

namespace orvex {

constexpr double SCREEN_STRETCH_SKY_LEVEL = 0.25;     // the median's grey, a fraction of white
constexpr double SCREEN_STRETCH_SHADOW_MADS = -2.8;   // black, in normalised MADs from the median
constexpr double MAD_TO_SIGMA = 1.4826;               // a normal distribution's sigma per MAD

// Levels as fractions of the full scale (0..1): every level at or below
// `shadows` is black; `midtones` is the balance of the transfer function.
struct ScreenStretchLevels {
    double shadows = 0.0;
    double midtones = 0.5;
};

// The midtones transfer function: 0 -> 0, m -> 0.5, 1 -> 1 for x in 0..1.
double MidtonesTransfer(double midtones, double x);

// The levels for a histogram of counts per level (256 or 65536 bins). A
// histogram with no counts, or a picture of one level, gives levels that
// show that level as the sky grey (nothing divides by zero).
ScreenStretchLevels FindScreenStretch(const std::vector<std::uint32_t>& histogram);

// The 8-bit view of every one of `levelCount` levels under `levels`.
std::vector<std::uint8_t> ScreenStretchTable(const ScreenStretchLevels& levels, std::size_t levelCount);

// The colours of a stretched view: grey, or the false colours when the view
// shows them.
Palette ScreenStretchPalette();

// `count` bytes of an 8-bit picture stretched in place from their own
// histogram (the guide camera's frame and the focus window, which have only
// their bitmap file's bytes).
void ScreenStretchBytes(std::uint8_t* pixels, std::size_t count);

// The 8-bit view of mainImage laid out as the display pipeline lays it out
// (full frame, Vyra7 rows or the 128 x 128 small frame, as the view flags
// say) but stretched from the 16-bit pixels, into `view`
// (DISPLAY_BUFFER_BYTES). The levels come from the pixels the view shows.
void BuildScreenStretchedView(std::uint8_t* view);

// What the main window shows of a display bitmap read back (or built in
// memory) while the screen stretch is on: its pixels replaced by the
// stretched view of mainImage (the first width x height bytes, as the
// bitmap writer takes them) and its colours by ScreenStretchPalette. The
// bitmap file itself is not touched.
void ScreenStretchMainView(DisplayBitmap& bitmap);

// The same for the guide camera's frame and the focus window: the bitmap's
// own bytes stretched, its colours replaced.
void ScreenStretchSmallView(DisplayBitmap& bitmap);

}  // namespace orvex
