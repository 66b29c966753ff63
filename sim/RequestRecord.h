#pragma once
// The camera's record of the writes it received: the bytes and the clock
// time they arrived. Tests check the bytes on the wire and pulse timing
// against it.
//
// Only the newest REQUEST_RECORD_CAPACITY requests are kept: the focus mode
// sends a request a millisecond for as long as it runs, and the daemon runs
// for hours, so an unbounded record would grow without end.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace orvex::sim {

// Room for the longest run of requests a test reads back whole (a focus
// exposure of a few seconds: a clear a millisecond, then the read) several
// times over, in well under a megabyte.
constexpr std::size_t REQUEST_RECORD_CAPACITY = 8192;

struct RecordedRequest {
    std::int64_t timeMs = 0;
    std::vector<std::uint8_t> bytes;

    // Header fields (0 when the write was too short to hold them).
    std::uint8_t code() const { return bytes.size() > 1 ? bytes[1] : 0; }
    std::uint16_t value() const { return Field(2); }
    std::uint16_t index() const { return Field(4); }
    std::uint16_t length() const { return Field(6); }
    // The parameter block as text (serial writes).
    std::string ParameterText() const;

private:
    std::uint16_t Field(std::size_t at) const {
        return bytes.size() >= at + 2 ? static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)) : 0;
    }
};

class RequestRecord {
public:
    using Entries = std::deque<RecordedRequest>;

    // Records a write; when the record is full the oldest request goes.
    void Add(std::int64_t timeMs, const std::uint8_t* data, std::size_t n);
    void Clear() {
        entries_.clear();
        dropped_ = 0;
    }

    // Oldest first.
    const Entries& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const RecordedRequest& back() const { return entries_.back(); }
    const RecordedRequest& operator[](std::size_t i) const { return entries_[i]; }
    // The requests with request code `code`, in order.
    std::vector<RecordedRequest> WithCode(std::uint8_t code) const;
    // Requests let go since the last Clear to keep within the capacity.
    std::size_t dropped() const { return dropped_; }

private:
    Entries entries_;
    std::size_t dropped_ = 0;
};

}  // namespace orvex::sim
