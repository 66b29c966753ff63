#pragma once
// The FITS header fields that are not kept in the settings file. The others
// (object, telescope, instrument, observer, origin, history, comment,
// filter, focal length, aperture, unsignedIntegerFormat) live in the
// settings record; the header is built from both.

#include <cstddef>
#include <string>

namespace orvex {

// Longest texts the header fields hold (what the FITS details dialog takes).
constexpr std::size_t FITS_TEXT_CHARS = 67;      // object, telescope, ... filter
constexpr std::size_t FITS_DATE_CHARS = 10;      // YYYY-MM-DD
constexpr std::size_t FITS_TIME_CHARS = 11;      // HH:MM:SS.hh
constexpr std::size_t FITS_LONG_TEXT_CHARS = 255;  // history and comment

struct FitsFields {
    std::string fitsDateObs;  // DATE-OBS
    std::string fitsTimeObs;  // TIME-OBS
    double fitsPixelWidth = 0.0;   // PIXWIDTH, set by the exposure sequencer
    double fitsPixelHeight = 0.0;  // PIXHEIGH
    double fitsExposure = 0.0;     // EXPTIME, seconds
    bool fitsEightBit = false;     // write 8-bit data (Save as FITS only)
};

extern FitsFields fitsFields;

// Run before every Open: empties the 15 processing history lines,
// fitsDateObs, fitsTimeObs and the settings' fitsObject, fitsObserver,
// fitsTelescope, fitsComment and fitsHistory; sets fitsInstrument to
// "Kestrova CCD", fitsFilter to "None" and focalLength, aperture and
// fitsExposure to 0. fitsOrigin, the pixel sizes and the flags stay.
// Only memory changes, never the settings file.
void ClearFitsFields();

// Back to the start-up values (tests).
void ResetFitsFields();

}  // namespace orvex
