/*
 * Keeps a bounded, oldest-first log of raw request bytes together with their arrival times. Add
 * evicts and counts the oldest entry when the log is full, and WithCode copies out the entries
 * with a given code byte.
 */
#include "sim/RequestRecord.h"

namespace orvex::sim {

std::string RecordedRequest::ParameterText() const {
    // The parameter text follows the 8-byte header; shorter writes give an empty string.
    return bytes.size() > 8 ? std::string(bytes.begin() + 8, bytes.end()) : std::string();
}

void RequestRecord::Add(std::int64_t timeMs, const std::uint8_t* data, std::size_t n) {
    // Entries are added one at a time, so evicting one keeps the record at capacity.
    if (entries_.size() == REQUEST_RECORD_CAPACITY) {
        entries_.pop_front();
        ++dropped_;
    }
    entries_.push_back({timeMs, std::vector<std::uint8_t>(data, data + n)});
}

std::vector<RecordedRequest> RequestRecord::WithCode(std::uint8_t code) const {
    std::vector<RecordedRequest> found;
    for (const RecordedRequest& r : entries_)
        if (r.code() == code) found.push_back(r);
    return found;
}

}  // namespace orvex::sim
