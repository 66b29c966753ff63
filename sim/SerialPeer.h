#pragma once
// Whatever hangs on one of the camera's serial ports. The camera passes the
// bytes of a serial write to it, and a serial read of n bytes takes n bytes
// from it: up to n from the front of what it has queued, then zero bytes.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace orvex::sim {

class SerialPeer {
public:
    virtual ~SerialPeer() = default;
    virtual void Receive(const std::uint8_t* data, std::size_t n, std::int64_t nowMs) = 0;

    // Takes up to n queued bytes into `out` and fills the rest with zeros.
    void Transmit(std::uint8_t* out, std::size_t n);
    std::size_t QueuedBytes() const { return queue_.size(); }
    // Puts bytes at the back of the receive queue: the peer's replies, or
    // anything a test wants the port to have sent.
    void QueueReply(const std::string& bytes);

private:
    std::deque<std::uint8_t> queue_;
};

}  // namespace orvex::sim
