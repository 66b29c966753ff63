#pragma once
// A test fixture that starts every test from the program's start-up state:
// a scripted Ui that records every box, a virtual clock, drive c: in a fresh
// temporary folder, and all global state reset.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ProgramState.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ScriptedUi.h"

namespace orvex::testing {

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        driveRoot_ = pattern;
        previousRoot_ = DriveRoot();
        SetDriveRoot(driveRoot_);
        SetUi(&ui);
        SetProgramClock(&clock);
        ResetProgramState();
    }

    void TearDown() override {
        AtomicFile::FailWritesAfterForTests(-1);
        AtomicFile::StartNoReplaceAtForTests(NoReplaceMethod::RenameNoReplace);
        AtomicFile::RecordSyncsForTests(nullptr);
        AtomicFile::SimulateDiskFaultForTests({}, DiskFault::None);
        SetUi(nullptr);
        SetProgramClock(nullptr);
        SetDriveRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(driveRoot_, ec);
    }

    // The path on this system of a "c:\..." program path.
    std::string Mapped(const std::string& programPath) const { return MapPath(programPath); }
    const std::string& driveRoot() const { return driveRoot_; }

    ScriptedUi ui;
    VirtualClock clock;

private:
    std::string driveRoot_;
    std::string previousRoot_;
};

}  // namespace orvex::testing
