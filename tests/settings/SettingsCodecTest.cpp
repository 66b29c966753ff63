#include <gtest/gtest.h>

#include <algorithm>

#include "settings/SettingsCodec.h"

namespace orvex {
namespace {

// Text regions with no NUL and no apostrophe come back at most as long as
// their field allows.
TEST(SettingsCodecTest, UnterminatedTextsStayWithinTheirFields) {
    SettingsBytes bytes = EncodeSettings(SettingsRecord{});
    std::fill(bytes.begin() + 36, bytes.begin() + 1156, 'x');    // every card
    std::fill(bytes.begin() + 1176, bytes.begin() + 1276, 'd');  // dir name
    std::fill(bytes.begin() + 1281, bytes.begin() + 1361, 'f');  // filter slots
    SettingsRecord record;
    EXPECT_EQ(DecodeSettings(bytes, record).status, DecodeStatus::Complete);
    EXPECT_EQ(record.fitsObject, std::string(69, 'x'));
    EXPECT_EQ(record.fitsFilter, std::string(69, 'x'));
    EXPECT_EQ(record.fitsHistory, std::string(69 * 3 + 51, 'x'));
    EXPECT_EQ(record.autoSaveDirName, std::string(99, 'd'));
    for (const std::string& name : record.filterNames) EXPECT_EQ(name, std::string(9, 'f'));
}

TEST(SettingsCodecTest, EveryCutOfTheFileIsShort) {
    SettingsBytes bytes = EncodeSettings(SettingsRecord{});
    for (std::size_t size = 0; size < SETTINGS_FILE_BYTES; ++size) {
        SettingsRecord record;
        ASSERT_EQ(DecodeSettings(std::span(bytes.data(), size), record).status, DecodeStatus::Short) << size;
    }
}

}  // namespace
}  // namespace orvex
