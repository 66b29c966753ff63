// The telescope drive against the simulated camera: what reaches the serial
// port and the guide-output port, when, and what the mount does with it.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "camera/CommandBlock.h"
#include "camera/ExposureFixture.h"
#include "camera/UsbLink.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

// One request as the drive sees it: a serial write "port 0 #:Me#" or the
// guide lines "lines 4", with its clock time.
struct Sent {
    // Clock time of the request in milliseconds, as the simulated camera recorded it; the expected
    // times below are absolute because SetUp starts every test at 1000.
    std::int64_t atMs;
    std::string what;
    bool operator==(const Sent&) const = default;
};

// Lets googletest print each mismatched Sent as "time text" when an EXPECT_EQ on a vector of them
// fails.
std::ostream& operator<<(std::ostream& out, const Sent& s) { return out << s.atMs << " " << s.what; }

// Each test starts with the LX200 drive chosen ('l') and the clock at 1000 ms. The expected
// timestamps below are worked out from that start.
class TelescopeDriveTest : public ExposureFixture {
protected:
    void SetUp() override {
        ExposureFixture::SetUp();
        // 'l' selects the LX200 serial drive; the PulseTelescope test shows that 'b' and 'n' both
        // drive the guide lines instead.
        settings.telescopeGuiding = 'l';
        clock.Advance(1000);  // pulses start at 1000 ms
    }

    // Turns the recorded requests into comparable entries. Serial writes show as "port <index>
    // <text>", guide-port requests as "lines <value>", and any other request as "code <n>", so an
    // unexpected request still appears in the vector and fails the comparison.
    std::vector<Sent> Wire() const {
        std::vector<Sent> sent;
        for (const sim::RecordedRequest& r : Requests()) {
            if (r.code() == CMD_SERIAL_WRITE)
                sent.push_back({r.timeMs, "port " + std::to_string(r.index()) + " " + r.ParameterText()});
            else if (r.code() == CMD_GUIDE_PORT)
                sent.push_back({r.timeMs, "lines " + std::to_string(r.value())});
            else
                sent.push_back({r.timeMs, "code " + std::to_string(r.code())});
        }
        return sent;
    }
    // The texts only, times dropped.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Sent& s : Wire()) texts.push_back(s.what);
        return texts;
    }

    // Builds a pulse from a direction letter and a duration in milliseconds.
    static TelescopePulse Pulse(char letter, std::int32_t ms) { return {letter, ms}; }
};

// Traced from 1000 ms: the rate command goes out at once, the move 20 ms later at 1020, and the
// quit 500 ms after the move at 1520. A final 4 ms wait leaves the clock at 1524, so the duration
// is counted from the move, not from the rate command.
TEST_F(TelescopeDriveTest, Lx200PulseSendsGuideRateThenMovesForItsDurationFromTheMoveCommand) {
    PulseLx200(Pulse('e', 500));
    EXPECT_EQ(Wire(), (std::vector<Sent>{{1000, "port 0 #:RG#"}, {1020, "port 0 #:Me#"}, {1520, "port 0 #:Qe#"}}));
    EXPECT_EQ(clock.NowMs(), 1524);

    // Each command is one serial write of exactly five bytes, no zero after.
    const sim::RecordedRequest& move = Requests()[1];
    EXPECT_EQ(move.bytes.size(), COMMAND_BLOCK_BYTES + 5);
    EXPECT_EQ(move.length(), 5);
    EXPECT_EQ(std::string(move.bytes.end() - 5, move.bytes.end()), "#:Me#");
    // The simulated telescope parsed the same three commands, which shows each five-byte write
    // arrived framed and whole.
    EXPECT_EQ(camera->telescope().commands(), (std::vector<std::string>{"RG", "Me", "Qe"}));
}

// With Com '2' the writes go to serial index 1. Each letter's quit matches its own move letter.
// The record is cleared between letters so Texts holds only the current pulse.
TEST_F(TelescopeDriveTest, Lx200PulseOfEachLetterQuitsTheSameDirectionOnTheChosenPort) {
    settings.comPortForTelescope = '2';
    SelectTelescopePort();
    for (char letter : {'n', 's', 'e', 'w'}) {
        SCOPED_TRACE(letter);
        camera->record().Clear();
        PulseLx200(Pulse(letter, 40));
        const std::string l(1, letter);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"port 1 #:RG#", "port 1 #:M" + l + "#", "port 1 #:Q" + l + "#"}));
    }
}

// The guide-line bits are n=4, e=8, w=1 and s=2. The line is set 10 ms after the call and cleared
// 250 ms after that. A further 300 ms pause follows, so 10+250+300 = 560 ms pass in all and the
// port bits end at 0.
TEST_F(TelescopeDriveTest, ControlBoxPulseHoldsTheLineThenPausesBeforeReturning) {
    struct Case {
        char letter;
        int bits;
    };
    for (const Case& c : {Case{'n', 4}, Case{'e', 8}, Case{'w', 1}, Case{'s', 2}}) {
        SCOPED_TRACE(c.letter);
        camera->record().Clear();
        const std::int64_t start = clock.NowMs();
        PulseControlBox(Pulse(c.letter, 250));
        EXPECT_EQ(Wire(), (std::vector<Sent>{{start + 10, "lines " + std::to_string(c.bits)}, {start + 260, "lines 0"}}));
        EXPECT_EQ(clock.NowMs(), start + 560);
        EXPECT_EQ(usbLink.guidePortBits, 0);
    }
}

// With drive 'b', an LX200 pulse takes the control-box path and its timing: line at 1010, cleared
// at 1260, clock at 1560.
TEST_F(TelescopeDriveTest, Lx200PulseGoesToTheControlBoxWhenTheBoxDrives) {
    settings.telescopeGuiding = 'b';
    PulseLx200(Pulse('n', 250));
    EXPECT_EQ(Wire(), (std::vector<Sent>{{1010, "lines 4"}, {1260, "lines 0"}}));
    EXPECT_EQ(clock.NowMs(), 1560);
}

TEST_F(TelescopeDriveTest, AnUnknownLetterSendsNothingAndOnlyWaitsOut) {
    struct Case {
        const char* name;
        // A plain function pointer, so PulseLx200 and PulseControlBox must share this signature.
        void (*pulse)(const TelescopePulse&);
        std::int64_t waitMs;
    };
    // An unknown letter spends only the path's trailing wait: 4 ms on the LX200 path, the 300 ms
    // pause on the control box. The pulse's own 500 ms is never waited.
    for (const Case& c : {Case{"lx200", PulseLx200, 4}, Case{"control box", PulseControlBox, 300}}) {
        SCOPED_TRACE(c.name);
        const std::int64_t start = clock.NowMs();
        c.pulse(Pulse('x', 500));
        EXPECT_TRUE(Wire().empty());
        EXPECT_EQ(clock.NowMs(), start + c.waitMs);
    }
}

// Drive 'n' is driven through the guide lines, as 'b' is. A duration of zero or below sends
// nothing on either drive.
TEST_F(TelescopeDriveTest, PulseTelescopeUsesTheChosenDriveAndSkipsEmptyPulses) {
    struct Case {
        char drive;
        std::int32_t ms;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {'l', 100, {"port 0 #:RG#", "port 0 #:Mw#", "port 0 #:Qw#"}},
        {'b', 100, {"lines 1", "lines 0"}},
        {'n', 100, {"lines 1", "lines 0"}},
        {'l', 0, {}},
        {'b', -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.drive) + " " + std::to_string(c.ms));
        camera->record().Clear();
        settings.telescopeGuiding = c.drive;
        PulseTelescope(Pulse('w', c.ms));
        EXPECT_EQ(Texts(), c.sent);
    }
}

// Each swap setting maps a compass direction to the opposite letter, and that letter is what
// reaches the telescope or the lines.
TEST_F(TelescopeDriveTest, SwappedDirectionsReachTheTelescopeAsTheOppositeLetter) {
    settings.dirEast = 'w';  // "Swap e/w direction"
    settings.dirWest = 'e';
    settings.dirNorth = 's';  // "Swap n/s direction"
    settings.dirSouth = 'n';

    PulseLx200(Pulse(DirectionLetter(Compass::East), 100));
    PulseControlBox(Pulse(DirectionLetter(Compass::North), 100));
    // An arrow press sends the drive's rate command as the fixture leaves it (RS here), then the
    // move. The release sends quits for all four directions.
    PressLx200Arrow(DirectionLetter(Compass::West));
    ReleaseLx200Arrow();
    PressControlBoxArrow(DirectionLetter(Compass::South));

    EXPECT_EQ(Texts(), (std::vector<std::string>{"port 0 #:RG#", "port 0 #:Mw#", "port 0 #:Qw#",  // east
                                                 "lines 2", "lines 0",                                 // north
                                                 "port 0 #:RS#", "port 0 #:Me#",                      // west
                                                 "port 0 #:Qn#", "port 0 #:Qs#", "port 0 #:Qe#", "port 0 #:Qw#",
                                                 "lines 4"}));  // south
}

// While one move runs, further presses in any direction are ignored: telescopeMoving stays 1 and
// moveCommand keeps the first move. Only the first release sends the four quits. RATE_CENTRE goes
// out as RC, and the simulated telescope then reports the Centre rate.
TEST_F(TelescopeDriveTest, Lx200ArrowHeldStartsOneMoveAtTheChosenRateAndStopsItOnce) {
    telescopeDrive.rateCommand = RATE_CENTRE;
    PressLx200Arrow('w');
    PressLx200Arrow('w');  // a second press while moving
    PressLx200Arrow('n');
    EXPECT_EQ(telescopeDrive.telescopeMoving, 1);
    EXPECT_EQ(telescopeDrive.moveCommand, "#:Mw#");
    ReleaseLx200Arrow();
    ReleaseLx200Arrow();
    EXPECT_EQ(telescopeDrive.telescopeMoving, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"port 0 #:RC#", "port 0 #:Mw#", "port 0 #:Qn#", "port 0 #:Qs#",
                                                 "port 0 #:Qe#", "port 0 #:Qw#"}));
    EXPECT_EQ(camera->telescope().rate(), sim::MoveRate::Centre);
}

TEST_F(TelescopeDriveTest, ControlBoxArrowHeldKeepsItsLineUntilReleasedOnce) {
    PressControlBoxArrow('e');
    clock.Advance(2000);
    PressControlBoxArrow('w');  // a second press while moving
    EXPECT_EQ(usbLink.guidePortBits, 8);
    EXPECT_EQ(camera->mount().guideLines(), 8);
    ReleaseControlBoxArrow();
    ReleaseControlBoxArrow();
    EXPECT_EQ(Wire(), (std::vector<Sent>{{1001, "lines 8"}, {3001, "lines 0"}}));
    EXPECT_EQ(telescopeDrive.telescopeMoving, 0);
    EXPECT_EQ(telescopeDrive.driveDirection, 'e');
}

// A focus press sends the chosen speed, then the direction. A second press is ignored while
// focusMoving is 1. Only the first release sends FQ.
TEST_F(TelescopeDriveTest, FocusArrowSendsTheChosenSpeedThenDirectionAndStopsOnce) {
    struct Case {
        const char* speed;
        const char* direction;
    };
    for (const Case& c : {Case{FOCUS_FAST, FOCUS_IN}, Case{FOCUS_SLOW, FOCUS_OUT}}) {
        SCOPED_TRACE(std::string(c.speed) + c.direction);
        camera->record().Clear();
        telescopeDrive.focusSpeedCommand = c.speed;
        PressFocusArrow(c.direction);
        // This compares pointers, which works because c.direction is one of the two constants
        // themselves.
        PressFocusArrow(c.direction == FOCUS_IN ? FOCUS_OUT : FOCUS_IN);  // ignored while moving
        EXPECT_EQ(telescopeDrive.focusMoving, 1);
        ReleaseFocusArrow();
        ReleaseFocusArrow();
        EXPECT_EQ(telescopeDrive.focusMoving, 0);
        EXPECT_EQ(Texts(), (std::vector<std::string>{std::string("port 0 ") + c.speed, std::string("port 0 ") + c.direction,
                                                     "port 0 #:FQ#"}));
    }
}

TEST_F(TelescopeDriveTest, TheFocuserMovesFasterAtTheFastSpeed) {
    // Returns how far the focuser moved while FOCUS_IN was held for 1000 ms at the given speed,
    // read from the simulated focuser's position before and after.
    auto stepsIn = [&](const char* speed) {
        telescopeDrive.focusSpeedCommand = speed;
        const double before = camera->focuser().PositionAt(clock.NowMs());
        PressFocusArrow(FOCUS_IN);
        clock.Advance(1000);
        ReleaseFocusArrow();
        return camera->focuser().PositionAt(clock.NowMs()) - before;
    };
    const double slow = stepsIn(FOCUS_SLOW);
    const double fast = stepsIn(FOCUS_FAST);
    EXPECT_GT(slow, 0.0);
    EXPECT_GT(fast, slow);
}

// Stopping the focuser sends only FQ and leaves telescopeMoving at 1, so a later arrow press is
// still ignored. In the command list, the focus press shows as FF then F+ between the move and the
// quits.
TEST_F(TelescopeDriveTest, StoppingTheFocuserLeavesARunningTelescopeMoveGuarded) {
    PressLx200Arrow('n');
    PressFocusArrow(FOCUS_IN);
    ReleaseFocusArrow();
    PressLx200Arrow('s');  // still the first move's button held
    EXPECT_EQ(telescopeDrive.telescopeMoving, 1);
    EXPECT_EQ(telescopeDrive.moveCommand, "#:Mn#");
    ReleaseLx200Arrow();
    EXPECT_EQ(camera->telescope().commands(),
              (std::vector<std::string>{"RS", "Mn", "FF", "F+", "FQ", "Qn", "Qs", "Qe", "Qw"}));
}

// A 2000 ms pulse moves the mount's x by 2 seconds times the guide rate: plus for 'w', minus for
// 'e'. This holds to 1e-9 even though the rate command goes out 20 ms before the move.
TEST_F(TelescopeDriveTest, Lx200PulseMovesTheMountAtGuideRateForItsDuration) {
    settings.comPortForTelescope = '1';
    const double guideRate = camera->config().mount.guideRatePxPerSec;
    struct Case {
        char letter;
        double sign;
    };
    for (const Case& c : {Case{'w', +1.0}, Case{'e', -1.0}}) {
        SCOPED_TRACE(c.letter);
        const double before = camera->mount().PositionAt(clock.NowMs()).x;
        PulseLx200(Pulse(c.letter, 2000));
        EXPECT_NEAR(camera->mount().PositionAt(clock.NowMs()).x - before, c.sign * 2.0 * guideRate, 1e-9);
    }
}

// Only Com '1' gives serial index 0; '2', '3' and '4' all give 1.
TEST_F(TelescopeDriveTest, SelectTelescopePortTakesComOneAsZeroAndAnyOtherAsOne) {
    for (auto [com, port] : {std::pair{'1', 0}, std::pair{'2', 1}, std::pair{'3', 1}, std::pair{'4', 1}}) {
        settings.comPortForTelescope = com;
        SelectTelescopePort();
        EXPECT_EQ(telescopeLink.telescopePort, port) << com;
    }
}

// The file holds '2' while memory holds '1'. After ConnectTelescope, memory holds '2' and the port
// is 1, so the file was read. No Clear happens before the final check, so neither connect sent any
// request.
TEST_F(TelescopeDriveTest, ConnectTelescopeReadsTheSettingsOnceAndTakesItsPort) {
    settings.comPortForTelescope = '2';
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    settings.comPortForTelescope = '1';

    ConnectTelescope();
    EXPECT_EQ(telescopeLink.telescopeConnected, 1);
    EXPECT_EQ(settings.comPortForTelescope, '2');
    EXPECT_EQ(telescopeLink.telescopePort, 1);
    EXPECT_TRUE(ui.BoxTexts().empty());

    settings.comPortForTelescope = '1';
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    // The file now says '1', but the port stays 1, so a connected link skips both the read and the
    // port choice.
    ConnectTelescope();  // already connected: neither read nor port chosen again
    EXPECT_EQ(telescopeLink.telescopePort, 1);
    EXPECT_TRUE(Wire().empty());
}

// A file cut to 100 bytes fails to load, so a message box appears and the file is written back at
// full size, 1379 bytes. Port 1 matches the '3' saved in the file rather than the '1' in memory,
// so the com-port field was still taken from the surviving start of the file.
TEST_F(TelescopeDriveTest, ConnectTelescopeWithAnUnreadableFileSaysSoAndWritesItAfresh) {
    settings.comPortForTelescope = '3';
    ASSERT_EQ(WriteSettings(SETTINGS_FILE), SettingsResult::Ok);
    std::filesystem::resize_file(Mapped(SETTINGS_FILE), 100);  // ends before its last field
    settings.comPortForTelescope = '1';

    ConnectTelescope();
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{"Unable to load INI file, please delete and try again"});
    EXPECT_EQ(std::filesystem::file_size(Mapped(SETTINGS_FILE)), 1379u);
    EXPECT_EQ(telescopeLink.telescopeConnected, 1);
    EXPECT_EQ(telescopeLink.telescopePort, 1);  // the port came from the file's start
}

}  // namespace
}  // namespace orvex::testing
