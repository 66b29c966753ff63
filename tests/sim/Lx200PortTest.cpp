// The simulated LX200: command parsing, replies queued in order, the serial
// reading rule, moves at the chosen rate, slews and the focuser.

#include <gtest/gtest.h>

#include <string>

#include "sim/Lx200Port.h"

namespace orvex::sim {
namespace {

// Each test gets a mount on the still settings, a focuser with default optics and a port wired to
// both, and drives them only through bytes sent to and taken from the port.
class Lx200PortTest : public ::testing::Test {
protected:
    // The port holds the mount and the focuser, so they are declared above it and built first;
    // moving the port's field above them would build it around unbuilt objects.
    Lx200PortTest() : mount(Config().mount), focuser(OpticsConfig{}), port(mount, focuser, Config().telescope) {}

    static SimConfig Config() { return SimConfig::Still(); }

    // Times default to 0 so tests that ignore the clock all act at the same instant.
    void Send(const std::string& text, std::int64_t nowMs = 0) {
        port.Receive(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), nowMs);
    }
    std::string Take(std::size_t n) {
        // Starts as '?' so a byte Transmit failed to write would show; the tests expect zeros past
        // the queued replies.
        std::string bytes(n, '?');
        port.Transmit(reinterpret_cast<std::uint8_t*>(bytes.data()), n);
        return bytes;
    }

    Mount mount;
    Focuser focuser;
    Lx200Port port;
};

// Queued: '1' for the valid RA, '0' for the +99 Dec, then "05:30.0#" (10 bytes in all). Take(10)
// after four bytes gets the last six and four zero bytes, so a read past the queue pads with
// zeros. The target commands leave the reported RA unchanged.
TEST_F(Lx200PortTest, RepliesQueueInOrderAndAReadTakesFromTheFront) {
    Send("#:Sr 05:45.3#");
    Send("#:Sd +99*00#");
    Send("#:GR#");
    EXPECT_EQ(Take(1), "1");
    EXPECT_EQ(Take(3), std::string("0") + "05");
    EXPECT_EQ(Take(10), std::string(":30.0#") + std::string(4, '\0'));
    EXPECT_EQ(Take(2), std::string(2, '\0'));
    EXPECT_EQ(port.QueuedBytes(), 0u);
}

// Each refused case breaks one field, e.g. minutes of 60, a one-digit hour, Dec above +90*00 or
// without its sign. These commands have no leading '#' and are still parsed.
TEST_F(Lx200PortTest, TargetTextsAreCheckedFieldByField) {
    struct Case {
        const char* command;
        char reply;
    };
    for (Case c : {Case{":Sr 23:59.9#", '1'}, Case{":Sr24:00.0#", '0'}, Case{":Sr 12:60.0#", '0'},
                   Case{":Sr 1:30.0#", '0'}, Case{":Sd +90*00#", '1'}, Case{":Sd -05*30#", '1'},
                   Case{":Sd +90*01#", '0'}, Case{":Sd 45*00#", '0'}, Case{":Sd +45*60#", '0'}}) {
        Send(c.command);
        EXPECT_EQ(Take(1)[0], c.reply) << c.command;
    }
}

// A command is gathered across writes until its '#'; "junk" has no ':' and gives no reply. The 15
// bytes are GD's "+30*00#" then GR's "05:30.0#".
TEST_F(Lx200PortTest, CommandsMaySpanSeveralWritesAndStrayTextIsDropped) {
    Send("#:G");
    Send("D#junk#:GR");
    Send("#");
    EXPECT_EQ(port.commands(), (std::vector<std::string>{"GD", "GR"}));
    EXPECT_EQ(Take(15), "+30*00#05:30.0#");
}

// West runs 1000–3000 ms (2 s) and north 1000–4000 ms (3 s), so x = 2 × rate and y = −3 × rate
// plus the backlash lost first. Each rate gets a fresh mount and port so no motion carries over.
TEST_F(Lx200PortTest, MovesRunAtTheChosenRateUntilStopped) {
    struct Case {
        const char* rate;
        double pxPerSec;
    };
    const MountConfig& m = Config().mount;
    for (Case c : {Case{"#:RG#", m.guideRatePxPerSec}, Case{"#:RC#", m.centreRatePxPerSec},
                   Case{"#:RM#", m.findRatePxPerSec}, Case{"#:RS#", m.slewRatePxPerSec}}) {
        Mount fresh(m);
        Lx200Port p(fresh, focuser, Config().telescope);
        auto send = [&](const std::string& t, std::int64_t at) {
            p.Receive(reinterpret_cast<const std::uint8_t*>(t.data()), t.size(), at);
        };
        send(c.rate, 0);
        send("#:Mw#", 1000);
        send("#:Mn#", 1000);
        send("#:Qw#", 3000);
        send("#:Q#", 4000);
        EXPECT_NEAR(fresh.PositionAt(9000).x, 2.0 * c.pxPerSec, 1e-6) << c.rate;
        // North first takes up the Dec gears' play.
        EXPECT_NEAR(fresh.PositionAt(9000).y, -3.0 * c.pxPerSec + m.dec.backlashPx, 1e-6) << c.rate;
    }
}

// "1" and "1" accept the target, "0" accepts the slew; by 600 s the slew has ended and GR/GD
// report the target.
TEST_F(Lx200PortTest, SlewReachesTheTargetAndReportsIt) {
    Send("#:Sr 06:00.0#", 0);
    Send("#:Sd +31*00#", 0);
    Send("#:MS#", 0);
    EXPECT_EQ(Take(3), "110");
    EXPECT_TRUE(mount.SlewingAt(100));
    Send("#:GR#", 600000);
    Send("#:GD#", 600000);
    EXPECT_EQ(Take(15), "06:00.0#+31*00#");
}

// Both axes run at slew rate for 1 s; pixels become degrees through arcsecPerPixel / 3600, and RA
// moves in hours, 15 degrees each. Dec gains less the backlash taken up first.
TEST_F(Lx200PortTest, NorthRaisesTheDeclinationAndWestLowersTheRightAscension) {
    const TelescopeConfig t = Config().telescope;
    const double slewDegPerSec = Config().mount.slewRatePxPerSec * t.arcsecPerPixel / 3600.0;
    const double backlashDeg = Config().mount.dec.backlashPx * t.arcsecPerPixel / 3600.0;
    Send("#:RS#", 0);
    Send("#:Mn#", 0);
    Send("#:Mw#", 0);
    Send("#:Q#", 1000);
    EXPECT_NEAR(port.DecDegAt(2000), t.homeDecDeg + slewDegPerSec - backlashDeg, 1e-9);
    EXPECT_NEAR(port.RaHoursAt(2000), t.homeRaHours - slewDegPerSec / 15.0, 1e-9);
}

// The Dec is accepted with '1'; the slew gets '1' and the message, and the mount does not move.
TEST_F(Lx200PortTest, TargetThatNeverRisesIsRefused) {
    Send("#:Sd -40*00#");
    Send("#:MS#");
    EXPECT_EQ(Take(23), "11Object Below Horizon#");
    EXPECT_FALSE(mount.SlewingAt(100));
}

// LM and LS queue no reply: the first Take gets only LI's 28 bytes and five zero bytes of padding.
TEST_F(Lx200PortTest, LibraryObjectsBecomeTheTarget) {
    Send("#:LM 0031#");
    Send("#:LI#");
    EXPECT_EQ(Take(33), std::string("M31 EX GAL MAG 3.5 SZ178.0'#") + std::string(5, '\0'));
    Send("#:LS 0903#");  // unused planet number: the target stays
    Send("#:LI#");
    EXPECT_EQ(Take(28), "M31 EX GAL MAG 3.5 SZ178.0'#");
    Send("#:LS 0905#");
    Send("#:LI#");
    EXPECT_EQ(Take(8), "JUPITER#");
    EXPECT_EQ(port.QueuedBytes(), 0u);
}

// FS picks the slow speed and FF the fast: +2 s slow, then −1 s fast.
TEST_F(Lx200PortTest, FocuserMovesAtTheChosenSpeed) {
    Send("#:FS#", 0);
    Send("#:F+#", 0);
    Send("#:FQ#", 2000);
    Send("#:FF#", 2000);
    Send("#:F-#", 3000);
    Send("#:FQ#", 4000);
    OpticsConfig o;
    EXPECT_NEAR(focuser.PositionAt(10000), 2 * o.slowFocusStepsPerSec - o.fastFocusStepsPerSec, 1e-9);
}

}  // namespace
}  // namespace orvex::sim
