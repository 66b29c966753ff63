/*
 * Checks that the help page opened from a window depends only on its caption. The main window
 * opens index.html with or without a file in its title, and so does an empty caption. The guider
 * windows and the graph share guiding.html, and each dialog opens its own page.
 */
#include <gtest/gtest.h>

#include "app/HelpPages.h"

namespace orvex {
namespace {

TEST(HelpPagesTest, EachWindowOpensItsOwnPage) {
    struct Case {
        const char* caption;
        const char* page;
    };
    const Case cases[] = {
        {"ORVEX K7 USB2 Camera Software", "index.html"},
        {"ORVEX_K7 - ~M42.RAW", "index.html"},
        {"ORVEX_K7  -  Camera Control Interface", "taking-pictures.html"},
        {"Auto Guider Camera Control", "guiding.html"},
        {"Auto Guider Camera Control - Training / East", "guiding.html"},
        {"Guiding Graph", "guiding.html"},
        {"FITS DETAILS", "files.html"},
        {"MERGE IMAGES", "calibration.html"},
        {"Set Program Defaults", "menus.html"},
        {"", "index.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpPageOfWindow(c.caption), c.page) << c.caption;
}

}  // namespace
}  // namespace orvex
