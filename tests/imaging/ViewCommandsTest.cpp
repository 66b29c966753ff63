/*
 * Tests the view menu commands on the shared display state. Each command toggles its own flag, and
 * fit to window and Vyra7 geometry clear each other when one is switched on. Photometry mode
 * blocks both of those commands. Each command's sequence of window requests is also checked. Drawn
 * reduces the scripted window's event log to a short list that cases compare directly.
 */
#include <gtest/gtest.h>

#include "base/PointerModes.h"
#include "imaging/Redisplay.h"
#include "imaging/ViewCommands.h"
#include "support/ProgramFixture.h"

namespace orvex {
namespace {

using ViewCommandsTest = testing::ProgramFixture;
using Events = std::vector<std::string>;

// What the window was asked to do, with each bitmap load shown as
// "redisplay" and the caption updates left out.
Events Drawn(const ScriptedUi& ui) {
    Events drawn;
    for (const std::string& e : ui.events) {
        // rfind with position 0 tests for a prefix, so caption updates are dropped and every load
        // becomes "redisplay", keeping file paths out of the lists.
        if (e.rfind("caption ", 0) == 0) continue;
        drawn.push_back(e.rfind("load ", 0) == 0 ? "redisplay" : e);
    }
    return drawn;
}

TEST_F(ViewCommandsTest, FitToWindowAndVyra7GeometryExcludeEachOther) {
    struct Case {
        const char* name;
        int fitBefore, vyra7Before;
        void (*command)();
        int fitAfter, vyra7After;
    };
    // Switching either mode on turns the other off; switching one off leaves the other unchanged.
    const Case cases[] = {
        {"fit on clears vyra7", 0, 1, CmdFitToWindow, 1, 0},
        {"fit off leaves vyra7 off", 1, 0, CmdFitToWindow, 0, 0},
        {"vyra7 on clears fit", 1, 0, CmdVyra7Geometry, 0, 1},
        {"vyra7 off leaves fit off", 0, 1, CmdVyra7Geometry, 0, 0},
    };
    for (const Case& c : cases) {
        display.fitToWindow = c.fitBefore;
        display.vyra7Geometry = c.vyra7Before;
        c.command();
        EXPECT_EQ(display.fitToWindow, c.fitAfter) << c.name;
        EXPECT_EQ(display.vyra7Geometry, c.vyra7After) << c.name;
    }
}

TEST_F(ViewCommandsTest, PhotometryModeIgnoresFitAndGeometry) {
    // With photometry mode set, neither command changes a flag or makes any request of the window.
    pointer.photometryMode = 1;
    CmdFitToWindow();
    CmdVyra7Geometry();
    EXPECT_EQ(display.fitToWindow, 0);
    EXPECT_EQ(display.vyra7Geometry, 0);
    EXPECT_TRUE(ui.events.empty());
    EXPECT_TRUE(ui.loadedBitmaps.empty());
}

TEST_F(ViewCommandsTest, EachCommandTogglesItsFlagAndRedraws) {
    struct Case {
        const char* name;
        void (*command)();
        std::int32_t DisplayState::*flag;
        std::size_t redisplays;
        Events events;
    };
    // Fit to window only adjusts the scroller, without a bitmap load, while the display stretch
    // toggle repaints both before and after its redisplay.
    const Case cases[] = {
        {"301 fit to window", CmdFitToWindow, &DisplayState::fitToWindow, 0, {"adjust scroller"}},
        {"303 vyra7 geometry", CmdVyra7Geometry, &DisplayState::vyra7Geometry, 1, {"redisplay", "adjust scroller"}},
        {"118 false colour", CmdFalseColour, &DisplayState::falseColour, 1, {"redisplay", "adjust scroller"}},
        {"119 auto contrast", CmdAutoContrast, &DisplayState::autoContrast, 1, {"redisplay", "adjust scroller"}},
        {"1901 display stretch", CmdToggleDisplayStretch, &DisplayState::displayStretch, 1,
         {"repaint", "redisplay", "repaint", "adjust scroller"}},
    };
    for (const Case& c : cases) {
        // Each command runs twice from its flag at 0, so the flag must read 1 and then 0.
        for (int expected : {1, 0}) {
            ui.events.clear();
            ui.loadedBitmaps.clear();
            c.command();
            EXPECT_EQ(display.*c.flag, expected) << c.name;
            EXPECT_EQ(ui.loadedBitmaps.size(), c.redisplays) << c.name;
            EXPECT_EQ(Drawn(ui), c.events) << c.name;
        }
    }
}

TEST_F(ViewCommandsTest, VyraGeometryCommandShowsTheTallerBitmap) {
    CmdVyra7Geometry();
    // 192054 is 1078 + 512 * 373, a bitmap holding the 373 rows of the Vyra7 layout.
    EXPECT_EQ(std::filesystem::file_size(Mapped(DISPLAY_BITMAP_FILE)), 192054u);
}

TEST_F(ViewCommandsTest, RefreshRedisplaysBetweenTwoRepaints) {
    display.displayStretch = 1;
    CmdRefreshDisplay();
    // Refresh redraws without toggling displayStretch.
    EXPECT_EQ(display.displayStretch, 1);
    EXPECT_EQ(ui.loadedBitmaps.size(), 1u);
    EXPECT_EQ(Drawn(ui), (Events{"repaint", "redisplay", "repaint", "adjust scroller"}));
}

}  // namespace
}  // namespace orvex
