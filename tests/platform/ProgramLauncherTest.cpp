// Starting a helper program detached: it runs with the arguments given and
// is not waited for; one that cannot be found or run is reported as such.

#include "platform/ProgramLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;

std::string ReadWhenThere(const fs::path& path) {
    // The helper runs on its own; give it a few seconds to write its file.
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramLauncherTest, StartsAProgramFromTheSearchPathWithItsArguments) {
    const fs::path out = fs::temp_directory_path() / ("orvex-launch-" + std::to_string(getpid()));
    fs::remove(out);
    ASSERT_TRUE(StartDetached("sh", {"-c", "printf '%s|%s' \"$1\" \"$2\" > \"$0\"", out.string(), "PRINT",
                                     "c:\\a file.bmp"}));
    EXPECT_EQ(ReadWhenThere(out), "PRINT|c:\\a file.bmp");
    fs::remove(out);
}

TEST(ProgramLauncherTest, AProgramThatCannotBeRunIsNotStarted) {
    EXPECT_FALSE(StartDetached("orvex-no-such-program", {}));
    EXPECT_FALSE(StartDetached("/nonexistent/orvex-k7-print", {"SETUP"}));
    // A file that is there but may not be run.
    const fs::path plain = fs::temp_directory_path() / ("orvex-plain-" + std::to_string(getpid()));
    std::ofstream(plain) << "not a program";
    fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(StartDetached(plain.string(), {}));
    fs::remove(plain);
}

TEST(ProgramLauncherTest, FindsProgramsOnTheSearchPath) {
    EXPECT_FALSE(FindProgram("sh").empty());
    EXPECT_EQ(FindProgram("orvex-no-such-program"), "");
    EXPECT_EQ(FindProgram(""), "");
}

}  // namespace
}  // namespace orvex
