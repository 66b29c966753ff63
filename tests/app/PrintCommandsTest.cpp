// "&Print..." and "P&rint setup..." start the print program detached with
// its two command lines, and say nothing when it cannot be started.

#include "app/AppCommandRegistration.h"
#include "app/PrintCommands.h"
#include "base/Commands.h"
#include "platform/ProgramLauncher.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// One recorded launcher call. Program and arguments are compared whole against the expected
// command line.
struct Launch {
    std::string program;
    std::vector<std::string> args;
};

class PrintCommandsTest : public testing::ProgramFixture {
protected:
    // Handlers are cleared before RegisterAppCommands, so the table holds only the app commands.
    // The fake launcher records every launch and returns `started`, so no real program runs.
    void SetUp() override {
        testing::ProgramFixture::SetUp();
        ClearCommandHandlers();
        RegisterAppCommands();
        // The lambda reads `started` at each call. Setting it after SetUp, as the third test does,
        // still takes effect.
        SetLauncherForTests([this](const std::string& program, const std::vector<std::string>& args) {
            launches.push_back({program, args});
            return started;
        });
    }
    void TearDown() override {
        // The launcher is dropped first, so a later test cannot record into this fixture's vector.
        SetLauncherForTests(nullptr);
        ClearCommandHandlers();
        testing::ProgramFixture::TearDown();
    }

    std::vector<Launch> launches;
    bool started = true;
};

TEST_F(PrintCommandsTest, PrintHandsTheDisplayBitmapFileToThePrintProgram) {
    ASSERT_TRUE(DispatchCommand(CM_PRINT));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, "orvex-k7-print");
    EXPECT_EQ(launches[0].args, (std::vector<std::string>{"PRINT", Mapped("c:\\orvex_k7.bmp")}));
}

TEST_F(PrintCommandsTest, PrintSetupStartsThePrintProgramInSetUpMode) {
    ASSERT_TRUE(DispatchCommand(CM_PRINT_SETUP));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].program, "orvex-k7-print");
    EXPECT_EQ(launches[0].args, std::vector<std::string>{"SETUP"});
}

TEST_F(PrintCommandsTest, APrintProgramThatCannotBeStartedIsNotReported) {
    started = false;
    // Even with the start failing, both dispatches return true and each launch is still attempted
    // once: two launches, no message box.
    ASSERT_TRUE(DispatchCommand(CM_PRINT));
    ASSERT_TRUE(DispatchCommand(CM_PRINT_SETUP));
    EXPECT_EQ(launches.size(), 2u);
    EXPECT_TRUE(ui.boxes.empty());
}

}  // namespace
}  // namespace orvex
