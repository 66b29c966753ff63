/*
 * Maps a message code to the text a box shows, and shows it. MessageText first handles the two
 * codes whose text comes from the caller. Every other code indexes the fixed table at code minus
 * one, and any number outside 1..59 gives an empty text. ShowMessage passes the result, with the
 * shared caption, to the platform's message box and returns whatever that returns.
 */
#include "base/Messages.h"

#include <array>

#include "platform/Ui.h"

namespace orvex {
namespace {

// Codes 1..59; several codes share a text and some are never raised, but
// every code keeps its place. "\n" is a line break.
constexpr std::array<const char*, 59> kMessages = {
    /*  1 */ "Warning!\nNo INI file found, please set defaults...",
    /*  2 */ "Vyra Interface not found.\n\nPort set to default.\n\nIf you have a Vyra Camera make sure all the cables are plugged in and it is switched on. ",
    /*  3 */ "Failed to Open Darkframe Vyra File",
    /*  4 */ "Sorry, chosen Darkframe is not an Vyra File",
    /*  5 */ "Failed to Open Flatfield Vyra File",
    /*  6 */ "Sorry, chosen Flatfield is not a Vyra File",
    /*  7 */ "Image not Colour Converted",
    /*  8 */ "Failed to create temp bitmap",
    /*  9 */ "Unable to create temp bitmap file header",
    /* 10 */ "Unable to create temp bitmap file",
    /* 11 */ "Failed to Open Vyra File",
    /* 12 */ "Sorry, you didn't choose a valid Vyra File",
    /* 13 */ "Unable to load FITS file",
    /* 14 */ "Unable to load FITS file, File was not saved by this program",
    /* 15 */ "Unable to load FITS file, File was not saved by this program",
    /* 16 */ "Sorry, you didn't choose an Vyra File",
    /* 17 */ "Failed to Save Vyra File",
    /* 18 */ "Unable to create/overwrite Vyra File",
    /* 19 */ "Unable to load INI file, defaults set",
    /* 20 */ "Unable to load INI file, please delete and try again",
    /* 21 */ "Unable to save INI file, please check disk space",
    /* 22 */ "Unable to create file, check disk space",
    /* 23 */ "Unable to load INI file, please delete and try again",
    /* 24 */ "Unable to save INI file, please check disk space",
    /* 25 */ "Image not Colour Converted",
    /* 26 */ "Unable to contact camera, please check cables",
    /* 27 */ "Unable to load INI file, please delete and try again",
    /* 28 */ "Unable to save INI file, please check disk space",
    /* 29 */ "Unable to create file, check disk space",
    /* 30 */ "Sorry, Merging only available in standard Geometry. Ensure Image is not stretched to fit window or in Vyra geometry.",
    /* 31 */ "Sorry, you are already in Merging mode.",
    /* 32 */ "Cannot open bitmap file",
    /* 33 */ "Sorry. Guide star lost.\n\nStar may have moved more than 10 pixels, or has different intensity to previous reading (+/-5%)",
    /* 34 */ "Sorry. Cannot find suitable guide star\n\nStar must be at least +/-5% of next brightest.",
    /* 35 */ "Sorry, Can Only Select Star in Standard or 150% Display Options.",
    /* 36 */ "Sorry. No Connection to Telescope",
    /* 37 */ "Sorry, you cannot run Photometry, Row Plot and Merging at the same time",
    /* 38 */ "Sorry, Photometry only available in standard Geometry. Ensure Image is not stretched to fit window or in Vyra geometry.",
    /* 39 */ "Sorry, you are already in Photometry mode. Click left Mouse button when on object you wish to measure",
    /* 40 */ "Sorry, outside Image area - try again",
    /* 41 */ "You didn't choose an Vyra or a suitable FITS File",
    /* 42 */ "Unable to load INI file, defaults set",
    /* 43 */ "Sorry, Merging only available in standard Geometry. Ensure Image is not stretched to fit window or in Vyra geometry.",
    /* 44 */ "Sorry, you are already in Merging mode.",
    /* 45 */ "Failed to Open Vyra or suitable FITs File",
    /* 46 */ "Sorry, chosen Comparison file is not an Vyra or FITs File",
    /* 47 */ "Sorry, Rowplot is only available in Standard Geometry",
    /* 48 */ "Sorry, Row Plot only available in standard Geometry. Ensure Image is not stretched to fit window",
    /* 49 */ "Unable to create file, check disk space",
    /* 50 */ nullptr,  // the caller's own text
    /* 51 */ "Guiding Terminated",
    /* 52 */ "Sorry! Mk 2 Controlbox not present. Self-guiding not available",
    /* 53 */ "You must first take an image and pick a star",
    /* 54 */ "Communication with telescope failed",
    /* 55 */ "Telescope interface not set or camera not found",
    /* 56 */ "",
    /* 57 */ "Selfguiding terminated - lost star",
    /* 58 */ "Sorry, cannot oblige at this time",
    /* 59 */ "Sorry, already guiding with external camera",
};

}  // namespace

std::string MessageText(MessageCode code, const std::string& text) {
    // The caller's text is cut to FREE_TEXT_LIMIT characters: a 600-character text shows only its
    // first 498.
    if (code == MessageCode::FreeText) return text.substr(0, FREE_TEXT_LIMIT);
    // CameraInUse (60) lies past the table's 59 entries, so it is handled before the lookup. An
    // empty name becomes "another program", and a long name is cut like free text.
    if (code == MessageCode::CameraInUse)
        return "Sorry, the camera is in use by " + (text.empty() ? std::string("another program") : text.substr(0, FREE_TEXT_LIMIT));
    // Codes are one-based and the table is zero-based: code 33 reads kMessages[32], the lost guide
    // star text.
    const auto number = static_cast<unsigned>(code);
    // A code of 0 or 61 and above fails this test and falls through to an empty string.
    if (number >= 1 && number <= kMessages.size()) return kMessages[number - 1];
    return {};
}

// The same caption is used for every code, so boxes differ only in their text.
int ShowMessage(MessageCode code, const std::string& text) {
    return ui().MessageBox(MESSAGE_CAPTION, MessageText(code, text));
}

}  // namespace orvex
