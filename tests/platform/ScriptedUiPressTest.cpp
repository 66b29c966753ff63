// Presses scheduled on the program clock, as the long waits of the camera
// and guiding will see them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/ScriptedUi.h"

namespace orvex {
namespace {

// What one PumpMessages call is expected to report at a given time.
struct Pump {
    // Clock time at which the pump is called; the flags default to false, so an entry such as
    // {11999} expects nothing reported.
    std::int64_t atMs;
    bool key = false;
    bool mouse = false;
    bool left = false;
};

// One scenario: the script schedules presses on a fresh ScriptedUi, and the pumps are listed in
// time order.
struct Case {
    std::string name;
    std::function<void(ScriptedUi&)> script;
    std::vector<Pump> pumps;
};

// A press is reported by the first pump at or after its time, and only once: a key scheduled at
// 12000 is absent at 11999, seen at 12000 and gone at 12001.
const std::vector<Case> CASES = {
    {"key", [](ScriptedUi& ui) { ui.ScheduleKeyPress(12000); },
     {{0}, {11999}, {.atMs = 12000, .key = true}, {12001}}},
    {"a late pump still sees it", [](ScriptedUi& ui) { ui.ScheduleKeyPress(500); },
     {{.atMs = 40000, .key = true}, {40001}}},
    {"left button", [](ScriptedUi& ui) { ui.ScheduleMousePress(3000, MouseButton::Left); },
     {{2999}, {.atMs = 3000, .mouse = true, .left = true}, {3000}}},
    {"the right button is not the left", [](ScriptedUi& ui) { ui.ScheduleMousePress(3000, MouseButton::Right); },
     {{.atMs = 3000, .mouse = true}}},
    {"scheduled out of order",
     [](ScriptedUi& ui) {
         // Presses scheduled out of order are still reported in time order.
         ui.ScheduleMousePress(9000, MouseButton::Right);
         ui.ScheduleKeyPress(2000);
     },
     {{.atMs = 2000, .key = true}, {8999}, {.atMs = 9000, .mouse = true}}},
    {"two come due at one pump",
     [](ScriptedUi& ui) {
         // Both presses are due by 300, so one pump reports them together.
         ui.ScheduleKeyPress(100);
         ui.ScheduleMousePress(200, MouseButton::Left);
     },
     {{.atMs = 300, .key = true, .mouse = true, .left = true}, {400}}},
    {"the answer queue joins what has come due",
     [](ScriptedUi& ui) {
         // The first pump combines the queued mouse press with the key press due at 0; the queue's
         // second, empty entry and the pump after it report nothing.
         ui.pumpResults = {PumpResult{.mouseButtonPressed = true}, PumpResult{}};
         ui.ScheduleKeyPress(0);
     },
     {{.atMs = 0, .key = true, .mouse = true}, {1}, {2}}},
};

TEST(ScriptedUiPressTest, PumpReportsEachPressOnceItsTimeHasCome) {
    for (const Case& c : CASES) {
        VirtualClock clock;
        // ScriptedUi reads due times from the program clock, so it is set to this case's clock and
        // cleared before that clock goes out of scope at the end of the iteration.
        SetProgramClock(&clock);
        ScriptedUi ui;
        c.script(ui);
        for (const Pump& expected : c.pumps) {
            // The virtual clock jumps forward to the pump's time; a time already passed leaves it
            // where it is.
            clock.WaitUntil(expected.atMs);
            const PumpResult seen = ui.PumpMessages();
            EXPECT_EQ(seen.keyPressed, expected.key) << c.name << " at " << expected.atMs;
            EXPECT_EQ(seen.mouseButtonPressed, expected.mouse) << c.name << " at " << expected.atMs;
            EXPECT_EQ(seen.leftButtonPressed, expected.left) << c.name << " at " << expected.atMs;
        }
        SetProgramClock(nullptr);
    }
}

}  // namespace
}  // namespace orvex
