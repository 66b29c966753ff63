/*
 * SerialPeer is a byte queue for the far end of a port: QueueReply appends bytes, and Transmit
 * drains them from the front and pads with zeros.
 */
#include "sim/SerialPeer.h"

namespace orvex::sim {

void SerialPeer::Transmit(std::uint8_t* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (queue_.empty()) {
            out[i] = 0;
            continue;
        }
        out[i] = queue_.front();
        queue_.pop_front();
    }
}

void SerialPeer::QueueReply(const std::string& bytes) {
    for (char c : bytes) queue_.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace orvex::sim
