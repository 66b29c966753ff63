#pragma once
// The numbers of the messages (app/Messages.h) that the image file commands
// show. Kept in their own namespace so they can never clash with names the
// message table adds later.

namespace orvex::file_messages {

constexpr unsigned OPEN_FAILED = 11;           // "Failed to Open Vyra File"
constexpr unsigned NOT_A_VYRA_FILE = 12;       // "Sorry, you didn't choose a valid Vyra File"
constexpr unsigned FITS_LOAD_FAILED = 13;      // "Unable to load FITS file"
constexpr unsigned FITS_NOT_OURS = 14;         // "... File was not saved by this program"
constexpr unsigned SAVE_FAILED = 17;           // "Failed to Save Vyra File"
constexpr unsigned SHORT_WRITE = 18;           // "Unable to create/overwrite Vyra File"
constexpr unsigned INI_DEFAULTS_SET = 19;      // "Unable to load INI file, defaults set"
constexpr unsigned INI_SAVE_FAILED = 21;       // "Unable to save INI file, please check disk space"
constexpr unsigned WRITER_FAILED = 22;         // "Unable to create file, check disk space"
constexpr unsigned UNKNOWN_SIZE = 41;          // "You didn't choose an Vyra or a suitable FITS File"
constexpr unsigned QUICK_SAVE_FAILED = 49;     // "Unable to create file, check disk space"

}  // namespace orvex::file_messages
