/*
 * Maps a window caption to a manual page by matching each table entry as a prefix of the caption.
 * The first match wins, and the contents page is the fallback.
 */
#include "app/HelpPages.h"

namespace orvex {
namespace {

struct PageOfCaption {
    std::string_view captionStart;  // the caption, or how it starts
    std::string_view page;
};

// Because entries are matched as prefixes, a caption with text added after its start still finds
// its page. An entry that is a prefix of a later entry would shadow that later one, so the order
// of entries matters.
constexpr PageOfCaption PAGES[] = {
    {"ORVEX_K7  -  Camera Control Interface", "taking-pictures.html"},
    {"ORVEX_K7 Focus Pause", "taking-pictures.html"},
    {"Auto Guider Camera Control", "guiding.html"},
    {"AutoGuider Camera Guiding", "guiding.html"},
    {"Guiding Info", "guiding.html"},
    {"Guiding Graph", "guiding.html"},
    {"ORVEX_K7 Move Telescope", "guiding.html"},
    {"Move Telescope", "guiding.html"},
    {"FITS DETAILS", "files.html"},
    {"DELETE FILE DIALOG", "files.html"},
    {"Label Current Image", "files.html"},
    {"MERGE IMAGES", "calibration.html"},
    {"Median Filter", "calibration.html"},
    {"Normal Stretch", "calibration.html"},
    {"Non-Linear Stretch", "calibration.html"},
    {"Power Law Stretch", "calibration.html"},
    {"Unsharp Mask Filter", "calibration.html"},
    {"PHOTOMETRY", "calibration.html"},
    {"Histogram of Current Image", "calibration.html"},
    {"3-D Intensity Plot", "calibration.html"},
    {"INTENSITY PROFILE OF ONE OR MORE ROWS", "calibration.html"},
    {"Stretch Display", "menus.html"},
    {"Set Program Defaults", "menus.html"},
};

}  // namespace

std::string_view HelpPageOfWindow(std::string_view caption) {
    // Training shows its progress in the guide camera dialog's caption.
    for (const PageOfCaption& entry : PAGES)
        if (caption.substr(0, entry.captionStart.size()) == entry.captionStart) return entry.page;
    // An empty caption, or one that matches no entry, falls through to the contents page.
    return HELP_CONTENTS_PAGE;
}

}  // namespace orvex
