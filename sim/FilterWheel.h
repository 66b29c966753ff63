#pragma once
// The filter wheel on the serial port the telescope does not use. It
// understands one command, A5 01 n (A6 + n), which turns it to position n
// (1..8); bytes that do not make up such a command are dropped. It never
// answers.

#include <cstdint>
#include <vector>

#include "sim/SerialPeer.h"

namespace orvex::sim {

class FilterWheel final : public SerialPeer {
public:
    void Receive(const std::uint8_t* data, std::size_t n, std::int64_t nowMs) override;

    int position() const { return position_; }
    int commandsAccepted() const { return commandsAccepted_; }

private:
    std::vector<std::uint8_t> pending_;
    int position_ = 1;
    int commandsAccepted_ = 0;
};

}  // namespace orvex::sim
