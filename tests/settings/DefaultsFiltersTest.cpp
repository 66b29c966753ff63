// The filter wheel part of Set Program Defaults: "Set Filter Details" and
// the port shown beside "Filter Wheel".

#include "settings/DefaultsFilters.h"

#include <string>
#include <vector>

#include "settings/DefaultsControls.h"
#include "settings/DefaultsEdits.h"
#include "settings/FilterWheelPort.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Adds nothing to ProgramFixture.
class DefaultsFiltersTest : public ProgramFixture {};

// Counts 1 to 8 are stored, with surrounding spaces allowed. Anything else, including blank or
// non-numeric text, stores 7 without any message.
TEST_F(DefaultsFiltersTest, CountOutsideOneToEightBecomesSeven) {
    struct Case {
        std::string typed;
        int stored;
    };
    const std::vector<Case> cases = {{"3", 3}, {"1", 1}, {"8", 8}, {" 8 ", 8}, {"9", 7},
                                     {"0", 7}, {"-2", 7}, {"x", 7}, {"", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.typed + "'");
        // Starting from 5 ensures that a stored 7 came from the rule and not from the earlier
        // value.
        settings.noOfFilters = 5;
        DefaultsEdits edits;
        edits.typed = {{ID_FILTER_COUNT, c.typed}};
        SetFilterDetails(edits);
        EXPECT_EQ(settings.noOfFilters, c.stored);
    }
    EXPECT_TRUE(ui.boxes.empty());  // no message for any count
}

// All eight name edits are read whatever the count. Names over eight characters are cut, so
// "HydrogenAlpha1" becomes "Hydrogen". An edit left untyped shows the record's name, and that name
// is stored back.
TEST_F(DefaultsFiltersTest, AllEightNamesAreTakenEachCutToEightCharacters) {
    DefaultsEdits edits;
    edits.typed = {{ID_FILTER_COUNT, "2"},
                   {ID_FILTER_NAME_FIRST, "Lum"},
                   {ID_FILTER_NAME_FIRST + 2, "HydrogenAlpha1"},  // 14 characters
                   {ID_FILTER_NAME_FIRST + 7, ""}};
    SetFilterDetails(edits);
    EXPECT_EQ(settings.filterNames[0], "Lum");
    EXPECT_EQ(settings.filterNames[1], "Filter 2");  // shown unchanged, taken as shown
    EXPECT_EQ(settings.filterNames[2], "Hydrogen");
    EXPECT_EQ(settings.filterNames[7], "");           // beyond the count, still taken
}

// The wheel is on serial index 0 only when the telescope uses Com '2'; every other letter puts it
// on 1. The text shows "on Com" and the index plus one, or nothing when there is no filter wheel.
TEST_F(DefaultsFiltersTest, TheWheelIsOnThePortTheTelescopeDoesNotUse) {
    struct Case {
        char telescopePort;
        bool filterWheel;
        int wheelPort;
        const char* shown;
    };
    const Case cases[] = {{'1', true, 1, "on Com2"}, {'2', true, 0, "on Com1"}, {'5', true, 1, "on Com2"},
                          {'2', false, 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.telescopePort) + (c.filterWheel ? " with wheel" : " without"));
        settings.comPortForTelescope = c.telescopePort;
        settings.filterWheel = c.filterWheel;
        EXPECT_EQ(FilterWheelSerialPort(c.telescopePort), c.wheelPort);
        EXPECT_EQ(FilterWheelPortText(), c.shown);
    }
}

}  // namespace
}  // namespace orvex::testing
