// The request record stays bounded however long the camera is talked to.

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/RequestRecord.h"

namespace orvex::sim {
namespace {

// Five more adds than the capacity push out the five oldest: dropped() counts them, index 0 holds
// time 5, and the newest is last. Clear also resets the drop count.
TEST(RequestRecordTest, KeepsTheNewestRequestsInOrderOnceFull) {
    constexpr std::size_t extra = 5;
    const std::uint8_t clear[8] = {0x40, 0x01, 0x08, 0, 0, 0, 0, 0};
    RequestRecord record;
    for (std::size_t i = 0; i < REQUEST_RECORD_CAPACITY + extra; ++i)
        record.Add(static_cast<std::int64_t>(i), clear, sizeof clear);

    ASSERT_EQ(record.size(), REQUEST_RECORD_CAPACITY);
    EXPECT_EQ(record.dropped(), extra);
    for (std::size_t i = 0; i < record.size(); ++i)
        ASSERT_EQ(record[i].timeMs, static_cast<std::int64_t>(extra + i)) << i;
    EXPECT_EQ(record.back().timeMs, static_cast<std::int64_t>(REQUEST_RECORD_CAPACITY + extra - 1));
    EXPECT_EQ(record.WithCode(0x01).size(), REQUEST_RECORD_CAPACITY);

    record.Clear();
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(record.dropped(), 0u);
}

}  // namespace
}  // namespace orvex::sim
