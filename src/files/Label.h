#pragma once
// The image label: one line of text, optionally followed by a date and time,
// drawn with the built-in font (LabelFont.h) into the top 10 rows of an
// image, with the label marker that tells later processing to leave those
// rows alone (ImageStore.h, IsLabelled).

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex {

constexpr int LABEL_CELLS = 64;               // character cells of 8 pixels across the strip
constexpr std::size_t LABEL_TEXT_CHARS = 30;  // what the Label dialog takes
constexpr int LABEL_DATE_CELLS = 24;          // room kept for the date and time when centring
constexpr int LABEL_MARKER_PIXELS = 6;        // pixels 0..5 of row 0 hold LABEL_MARKER

struct LabelState {
    std::string labelText;          // emptied before each use of the Label dialog
    bool labelAutoDate = true;      // append a date and time
    bool labelUseFitsDate = false;  // take them from the FITS fields, not the clock
};

extern LabelState labelState;
// Back to the start-up values (tests).
void ResetLabelState();

// The date and time that follow the text: "  hh:mm:ss UT dd-mm-yyyy" from
// the local clock (not converted to UT, whatever the letters say), or, with
// labelUseFitsDate, " " + fitsTimeObs + " UT " + fitsDateObs.
std::string LabelDateText();

// The line as drawn: the text centred as if the date took 24 cells (0 with
// autoDate off), then the date text when autoDate is on. Cut after cell 63.
std::string LabelLine(bool autoDate, const std::string& text);

// Clears rows 0..9 of `image` (a full frame, 512 words a row), draws
// LabelLine(autoDate, text) in them, 65535 for a set bit and 0 otherwise
// (a character the font lacks leaves its cell black), and writes the label
// marker. Ink stays in columns 0..509 (the padding columns of the strip are
// cleared); nothing outside the first 5120 words is touched.
void DrawLabel(bool autoDate, const std::string& text, std::uint16_t* image);

}  // namespace orvex
