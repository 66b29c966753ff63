// The LX200 window's gotos against the simulated telescope: the strings on
// the wire, the range checks that send nothing, and what "Info from Scope"
// shows of the telescope's answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "camera/CommandBlock.h"
#include "camera/ExposureFixture.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeControl.h"
#include "guiding/TelescopeDrive.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

using Texts = std::vector<std::string>;

// Runs the telescope functions against the simulated camera and checks what went out on the serial
// link through the camera's recorded requests.
class TelescopeControlTest : public ExposureFixture {
protected:
    void SetUp() override {
        ExposureFixture::SetUp();
        // Every test starts with the drive set to 'l'; the opening test below shows that 'l' is
        // the drive that connects the serial link and 'b' is not.
        settings.telescopeGuiding = 'l';
    }

    // The serial writes, in order.
    Texts Serial() const {
        // Only CMD_SERIAL_WRITE requests are kept, in the order they were recorded, so the reads
        // that fetch the telescope's replies do not appear.
        Texts texts;
        for (const sim::RecordedRequest& r : Requests())
            if (r.code() == CMD_SERIAL_WRITE) texts.push_back(r.ParameterText());
        return texts;
    }

    Texts Boxes() const { return ui.BoxTexts(); }
};

// The cases show Messier numbers 1..110 win, otherwise catalogue numbers 1..7815 are used: {111,
// 1} and {-5, 42} fall through to the second, and {0, 7816} or {111, -1} send nothing.
TEST_F(TelescopeControlTest, GotoObjectPrefersMessierThenCngcWithinTheirRanges) {
    struct Case {
        int messier, cngc;
        const char* selected;  // nullptr: refused
    };
    for (const Case& c : {Case{31, 224, "#:LM 0031#"}, Case{110, 0, "#:LM 0110#"}, Case{0, 7815, "#:LC 7815#"},
                          Case{111, 1, "#:LC 0001#"}, Case{-5, 42, "#:LC 0042#"}, Case{0, 7816, nullptr},
                          Case{0, 0, nullptr}, Case{111, -1, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.messier) + " " + std::to_string(c.cngc));
        // The record and the boxes are cleared per case, so each case sees only its own writes and
        // box.
        camera->record().Clear();
        ui.boxes.clear();
        GotoObjectButton(c.messier, c.cngc);
        if (c.selected) {
            // An accepted goto writes three strings: the selection with its number padded to four
            // digits, the info request, then the slew.
            EXPECT_EQ(Serial(), (Texts{c.selected, "#:LI#", "#:MS#"}));
            EXPECT_TRUE(Boxes().empty());
        } else {
            EXPECT_TRUE(Serial().empty());
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].caption, "Halvex - Control Telescope");
            EXPECT_EQ(ui.boxes[0].text, "Object out of range, or Invalid entry - try again");
        }
    }
}

TEST_F(TelescopeControlTest, PlanetSelectsTheStarCatalogueReadsItsNameAndSlews) {
    GotoCatalogue('s', 906);  // Saturn
    EXPECT_EQ(Serial(), (Texts{"#:LS 0906#", "#:LI#", "#:MS#"}));
    EXPECT_EQ(ScopeInfoText(), "SATURN");
    // One beep per goto, counted among the Ui events.
    EXPECT_EQ(std::count(ui.events.begin(), ui.events.end(), "beep"), 1);
    EXPECT_TRUE(camera->mount().SlewingAt(clock.NowMs()));
}

TEST_F(TelescopeControlTest, CatalogueGotoWaitsForTheDescriptionThenForTheSlewReply) {
    // Starting at 1000 makes the expected times distinct from the clock's start.
    clock.Advance(1000);
    GotoCatalogue('m', 42);
    std::vector<std::int64_t> times;
    for (const sim::RecordedRequest& r : Requests()) times.push_back(r.timeMs);
    // Select, describe, its read 200 ms later, slew, its status read 500 ms later.
    ASSERT_GE(times.size(), 5u);
    EXPECT_EQ(times[0], 1000);
    // times[1], the description request, is not pinned; the slew at times[3] equals the
    // description's read at times[2], so it goes out with no further wait.
    EXPECT_EQ(times[2], 1200);
    EXPECT_EQ(times[3], 1200);
    EXPECT_EQ(times[4], 1700);
    EXPECT_EQ(ScopeInfoText(), "M42 DIF NEB MAG 4.0 SZ 66.0'");
}

TEST_F(TelescopeControlTest, ATargetThatNeverRisesShowsTheTelescopesRefusal) {
    GotoCatalogue('c', 5);  // at -45.5 degrees, below the simulated site's horizon
    // The refusal is appended to the description after " - ", and the mount below is not slewing.
    EXPECT_EQ(ScopeInfoText(), "NGC5 OBJECT MAG 11.0 SZ  3.0' - Object Below Horizon");
    EXPECT_FALSE(camera->mount().SlewingAt(clock.NowMs()));
}

TEST_F(TelescopeControlTest, TypedCoordinatesAreCheckedThenSentAsTargetAndSlew) {
    struct Case {
        int hours, minutes;
        const char* degrees;
        int decMinutes;
        Texts sent;  // empty: refused
    };
    // Accepted ranges are hours 0..23, minutes 0..59, degrees -89..89 and minutes 0..59; "-0" with
    // 30 is sent as "-00*30", so the sign comes from the typed text, not from the number's value.
    const Case cases[] = {
        {23, 59, "-5", 7, {"#:Sr 23:59.0#", "#:Sd -05*07#", "#:LI#", "#:MS#"}},
        {5, 35, "30", 0, {"#:Sr 05:35.0#", "#:Sd +30*00#", "#:LI#", "#:MS#"}},
        {0, 0, "-0", 30, {"#:Sr 00:00.0#", "#:Sd -00*30#", "#:LI#", "#:MS#"}},  // just south of the equator
        {0, 0, "0", 30, {"#:Sr 00:00.0#", "#:Sd +00*30#", "#:LI#", "#:MS#"}},
        {0, 0, "-89", 59, {"#:Sr 00:00.0#", "#:Sd -89*59#", "#:LI#", "#:MS#"}},
        {24, 0, "10", 0, {}},
        {-1, 0, "10", 0, {}},
        {12, 60, "10", 0, {}},
        {12, 0, "90", 0, {}},
        {12, 0, "-90", 0, {}},
        {12, 0, "10", 60, {}},
        {12, 0, "10", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes) + " " + c.degrees);
        camera->record().Clear();
        ui.boxes.clear();
        TypedDegrees dec;
        // Every text in this table parses; the refusals come from the range check inside
        // GotoCoordinatesButton.
        ASSERT_TRUE(ParseTypedDegrees(c.degrees, dec));
        GotoCoordinatesButton(c.hours, c.minutes, dec, c.decMinutes);
        EXPECT_EQ(Serial(), c.sent);
        if (c.sent.empty()) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text,
                      "Invalid Co-ordinates set.\n\nRange is R.A. 0hr 00min, to 23hr 59mins\n        Dec  -89deg "
                      "00min, to +89deg 59mins");
        } else {
            EXPECT_TRUE(ui.boxes.empty());
            // A coordinate goto leaves the info text empty, unlike a catalogue goto.
            EXPECT_EQ(ScopeInfoText(), "");
        }
    }
}

TEST_F(TelescopeControlTest, TypedDegreesKeepTheirSignAndRefuseWhatIsNoNumber) {
    struct Case {
        const char* text;
        bool valid;
        int degrees;
        bool southern;
    };
    // "-0" is told from "0" only by the southern flag; spaces around a number are accepted, while
    // a lone sign, trailing letters or a value too long for an int are refused.
    for (const Case& c : {Case{"-0", true, 0, true}, Case{" 12 ", true, 12, false}, Case{"+7", true, 7, false},
                          Case{"-45", true, -45, true}, Case{"", false, 0, false}, Case{"4x", false, 0, false},
                          Case{"-", false, 0, false}, Case{"99999999999", false, 0, false}}) {
        TypedDegrees dec;
        EXPECT_EQ(ParseTypedDegrees(c.text, dec), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(dec.degrees, c.degrees) << c.text;
        EXPECT_EQ(dec.southern, c.southern) << c.text;
    }
}

TEST_F(TelescopeControlTest, OpeningConnectsTheLx200ButNotTheControlBox) {
    // The port is one less than this digit: '2' gives telescopePort 1 below.
    settings.comPortForTelescope = '2';
    for (char drive : {'l', 'b'}) {
        // Connecting reads the settings file: the drive comes from there.
        settings.telescopeGuiding = drive;
        ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
        // Reset each pass so the 'b' case cannot pass on the 1 left by 'l'.
        telescopeLink.telescopeConnected = 0;
        // Each window counts its openings; both must be installed before OpenTelescopeControl
        // runs.
        RecordingWindow lx200, box;
        SetMoveTelescopeWindow(&lx200);
        SetControlBoxWindow(&box);
        OpenTelescopeControl();
        EXPECT_EQ(telescopeLink.telescopeConnected, drive == 'l' ? 1 : 0) << drive;
        EXPECT_EQ(telescopeLink.telescopePort, 1) << drive;
        EXPECT_EQ(lx200.opened, drive == 'l' ? 1 : 0) << drive;
        EXPECT_EQ(box.opened, drive == 'b' ? 1 : 0) << drive;
        // The windows are locals of the loop body, so they are uninstalled before they go out of
        // scope.
        SetMoveTelescopeWindow(nullptr);
        SetControlBoxWindow(nullptr);
    }
}

TEST_F(TelescopeControlTest, RadioButtonsFollowTheFourthLetterOfTheCommands) {
    struct Case {
        const char* rate;
        char button;
    };
    // A rate command whose fourth letter is not one of the known ones, or an empty command, falls
    // back to 'G'.
    for (const Case& c : {Case{RATE_SLEW, 'S'}, Case{RATE_FIND, 'M'}, Case{RATE_CENTRE, 'C'}, Case{RATE_GUIDE, 'G'},
                          Case{"#:R?#", 'G'}, Case{"", 'G'}}) {
        telescopeDrive.rateCommand = c.rate;
        EXPECT_EQ(RateButtonLetter(), c.button) << c.rate;
    }
    telescopeDrive.focusSpeedCommand = FOCUS_FAST;
    EXPECT_TRUE(FocusFast());
    telescopeDrive.focusSpeedCommand = FOCUS_SLOW;
    EXPECT_FALSE(FocusFast());
}

}  // namespace
}  // namespace orvex::testing
