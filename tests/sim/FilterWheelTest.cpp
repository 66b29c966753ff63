// The filter wheel takes only well-formed commands.

#include <gtest/gtest.h>

#include "sim/FilterWheel.h"

namespace orvex::sim {
namespace {

TEST(FilterWheelTest, TurnsOnGoodCommandsAndDropsTheRest) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        int position;
    };
    const Case cases[] = {
        {{0xA5, 0x01, 0x04, 0xAA}, 4},
        {{0xA5, 0x01, 0x04, 0xAB}, 1},              // wrong check byte
        {{0xA5, 0x01, 0x09, 0xAF}, 1},              // no ninth position
        {{0x00, 0xA5, 0xA5, 0x01, 0x02, 0xA8}, 2},  // noise before a command
        {{0xA5, 0x01, 0x08, 0xAE}, 8},
    };
    for (const Case& c : cases) {
        FilterWheel wheel;
        wheel.Receive(c.bytes.data(), c.bytes.size(), 0);
        EXPECT_EQ(wheel.position(), c.position);
        std::uint8_t reply[4] = {1, 1, 1, 1};
        wheel.Transmit(reply, 4);
        EXPECT_EQ(reply[0] | reply[1] | reply[2] | reply[3], 0);
    }
}

}  // namespace
}  // namespace orvex::sim
