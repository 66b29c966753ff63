// The serial pass-through: writes as bytes on the wire, the reply text rules,
// the acknowledged read and the filter wheel command.

#include <gtest/gtest.h>

#include <string>

#include "camera/CameraLinkFixture.h"
#include "camera/SerialPort.h"
#include "camera/UsbLink.h"
#include "settings/FilterWheelPort.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with the simulated camera already found, so every write and read goes over a
// live link; telescopePort() takes the port from the simulated camera's configuration rather than
// assuming 0 or 1.
class SerialPortTest : public CameraLinkFixture {
protected:
    void SetUp() override {
        CameraLinkFixture::SetUp();
        FindSimulatedCamera();
    }
    int telescopePort() const { return camera->config().telescope.telescopePort; }
    sim::SerialPeer& telescopeSide() { return camera->port(telescopePort()); }
};

// A serial write is an eight-byte header followed by the text: 0x40 and 0x0A, the port in byte 4,
// the count in byte 6. The telescope side keeps only the command between "#:" and "#", here "Qn".
TEST_F(SerialPortTest, StopNorthCommandIsThirteenBytesOnPortZero) {
    SerialWrite(0, "#:Qn#", 5);
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x0A, 0, 0, 0, 0, 0x05, 0, 0x23, 0x3A, 0x51, 0x6E, 0x23}));
    EXPECT_EQ(camera->telescope().commands(), std::vector<std::string>{"Qn"});
}

// A count of 6 against four characters of text sends two zero bytes after them, and port 1 shows
// up in byte 4.
TEST_F(SerialPortTest, CountBeyondTheTextIsPaddedWithZeros) {
    SerialWrite(1, "#:Q#", 6);
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x0A, 0, 0, 0x01, 0, 0x06, 0, '#', ':', 'Q', '#', 0, 0}));
}

// A read always fetches 33 bytes, and telescopeReply is cut at the first '#'. The tail "more" is
// therefore consumed and dropped rather than left for the next read.
TEST_F(SerialPortTest, ReplyTextEndsAtTheFirstHash) {
    telescopeSide().QueueReply("12:34:56#more");
    SerialRead(telescopePort());
    EXPECT_STREQ(usbLink.telescopeReply.data(), "12:34:56");
    EXPECT_EQ(camera->record().back().length(), 33);

    // The read took all 13 bytes; what followed the '#' is gone.
    EXPECT_EQ(telescopeSide().QueuedBytes(), 0u);
    // With nothing queued, the reply comes back as an empty string.
    SerialRead(telescopePort());
    EXPECT_STREQ(usbLink.telescopeReply.data(), "");
}

// Without a '#', the reply holds exactly the 33 bytes the read fetched, and the other 7 of the 40
// are not returned.
TEST_F(SerialPortTest, ReplyWithoutHashKeepsAll33Characters) {
    std::string reply(40, 'x');
    // Letters A to Z repeat, so a shift or a wrong cut changes the compared text.
    for (int i = 0; i < 40; ++i) reply[i] = static_cast<char>('A' + i % 26);
    telescopeSide().QueueReply(reply);
    SerialRead(telescopePort());
    EXPECT_EQ(std::string(usbLink.telescopeReply.data()), reply.substr(0, 33));
}

// Both answers stay queued until a read. The single 33-byte read joins them up to the first '#'.
TEST_F(SerialPortTest, TelescopeAnswersAreReadInTheOrderTheyWereQueued) {
    SerialWrite(telescopePort(), "#:Sr 05:30.0#", 13);
    SerialWrite(telescopePort(), "#:GD#", 5);
    SerialRead(telescopePort());
    // The "1" of :Sr stays in front of the declination.
    EXPECT_STREQ(usbLink.telescopeReply.data(), "1+30*00");
}

// A status byte of '0' ends the acknowledged read after one request, 0x40 0x0B with count 1, and
// leaves the status reply empty.
TEST_F(SerialPortTest, StatusZeroEndsTheAcknowledgedReadAtOnce) {
    SerialWrite(telescopePort(), "#:MS#", 5);  // slew to the (home) target: "0"
    camera->record().Clear();
    // The 'x' makes the test prove that the status reply is cleared, not merely left as it was.
    usbLink.telescopeStatusReply[0] = 'x';
    SerialReadAcknowledged(telescopePort());
    ASSERT_EQ(camera->record().size(), 1u);
    EXPECT_EQ(camera->record()[0].bytes, (Bytes{0x40, 0x0B, 0, 0, 0, 0, 1, 0}));
    EXPECT_STREQ(usbLink.telescopeStatusReply.data(), "");
}

// A status byte other than '0' is followed by a 33-byte text read. The ":Sd" answer "1" has no
// text after it, so that status reply ends up empty.
TEST_F(SerialPortTest, OtherStatusIsFollowedByTheTextRead) {
    SerialWrite(telescopePort(), "#:Sd -60*00#", 12);
    SerialReadAcknowledged(telescopePort());  // the "1" of :Sd, then nothing more
    EXPECT_STREQ(usbLink.telescopeStatusReply.data(), "");
    SerialWrite(telescopePort(), "#:MS#", 5);  // a target that never rises here
    camera->record().Clear();
    SerialReadAcknowledged(telescopePort());
    ASSERT_EQ(camera->record().size(), 2u);
    EXPECT_EQ(camera->record()[0].length(), 1);
    EXPECT_EQ(camera->record()[1].length(), 33);
    EXPECT_STREQ(usbLink.telescopeStatusReply.data(), "Object Below Horizon");
}

// After the header (port 1, count 4) come 0xA5, 0x01, the position and a checksum. The checksum is
// their sum: 0xA5 + 0x01 + 0x03 = 0xA9.
TEST_F(SerialPortTest, SelectFilterThreeOnPortOneIsTwelveBytes) {
    usbLink.filterPosition = 3;
    settings.comPortForTelescope = '1';  // the wheel on Com2
    EXPECT_EQ(SelectFilter(), FilterResult::Ok);
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x0A, 0, 0, 0x01, 0, 0x04, 0, 0xA5, 0x01, 0x03, 0xA9}));
    EXPECT_EQ(camera->filterWheel().position(), 3);
}

// Byte 10 carries the position and byte 11 the checksum 0xA5 + 0x01 + n. For n = 8 that is 0xAE,
// as the final request shows.
TEST_F(SerialPortTest, EveryFilterPositionTurnsTheWheel) {
    settings.comPortForTelescope = '1';  // the wheel on Com2
    for (int n = 1; n <= 8; ++n) {
        usbLink.filterPosition = static_cast<std::int16_t>(n);
        ASSERT_EQ(SelectFilter(), FilterResult::Ok) << n;
        const Bytes& sent = camera->record().back().bytes;
        EXPECT_EQ(sent[10], n);
        EXPECT_EQ(sent[11], 0xA6 + n);
        EXPECT_EQ(camera->filterWheel().position(), n);
    }
    EXPECT_EQ(LastRequest(), (Bytes{0x40, 0x0A, 0, 0, 0x01, 0, 0x04, 0, 0xA5, 0x01, 0x08, 0xAE}));
}

// Only positions 1 to 8 are accepted. 0, 9 and -1 each return NoSuchPosition, and no request is
// recorded at all.
TEST_F(SerialPortTest, PositionOutsideTheWheelSendsNothing) {
    for (int n : {0, 9, -1}) {
        usbLink.filterPosition = static_cast<std::int16_t>(n);
        EXPECT_EQ(SelectFilter(), FilterResult::NoSuchPosition);
    }
    EXPECT_TRUE(camera->record().empty());
}

// The wheel's port is the other one of the two: '1' gives port 1 and '2' gives port 0.
TEST_F(SerialPortTest, FilterWheelUsesThePortTheTelescopeDoesNot) {
    EXPECT_EQ(FilterWheelSerialPort('1'), 1);
    EXPECT_EQ(FilterWheelSerialPort('2'), 0);
    EXPECT_EQ(FilterWheelSerialPort(settings.comPortForTelescope), 1);
    EXPECT_EQ(usbLink.filterPosition, 1);
}

}  // namespace
}  // namespace orvex::testing
