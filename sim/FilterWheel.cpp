/*
 * Collects incoming serial bytes into a pending prefix and turns the wheel once a complete, valid
 * select command has built up.
 */
#include "sim/FilterWheel.h"

#include "camera/SerialPort.h"

namespace orvex::sim {

void FilterWheel::Receive(const std::uint8_t* data, std::size_t n, std::int64_t) {
    for (std::size_t i = 0; i < n; ++i) {
        pending_.push_back(data[i]);
        // Keep only a prefix that can still become a command.
        while (!pending_.empty()) {
            bool good = pending_[0] == FILTER_COMMAND_START &&
                        (pending_.size() < 2 || pending_[1] == FILTER_COMMAND_SELECT) &&
                        (pending_.size() < 3 || (pending_[2] >= 1 && pending_[2] <= FILTER_POSITIONS)) &&
                        (pending_.size() < 4 || pending_[3] == FILTER_CHECKSUM_BASE + pending_[2]);
            if (good) break;
            // Dropping the first byte and checking again lets a command start anywhere in the
            // stream: junk followed by A5 01 03 A9 still selects position 3.
            pending_.erase(pending_.begin());
        }
        if (pending_.size() == FILTER_COMMAND_BYTES) {
            position_ = pending_[2];
            ++commandsAccepted_;
            pending_.clear();
        }
    }
}

}  // namespace orvex::sim
