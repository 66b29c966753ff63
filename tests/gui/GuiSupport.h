#pragma once
// The window tests' fixture: the real main window with the Qt Ui installed,
// drive c: in a fresh temporary folder and all global state reset, so every
// test starts as the program does.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/ProgramState.h"
#include "app/qt/HalvexFrameWindow.h"
#include "app/qt/HalvexWindow.h"
#include "app/qt/QtHalvexApp.h"
#include "app/qt/QtUi.h"
#include "base/Commands.h"
#include "base/PointerModes.h"
#include "imaging/DisplayState.h"
#include "imaging/ImageStore.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace orvex::testing {

// Texts of the message boxes the watchdog of gui_main.cpp answered.
std::vector<std::string>& AnsweredBoxes();

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvex-gui-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        driveRoot_ = pattern;
        previousRoot_ = DriveRoot();
        SetDriveRoot(driveRoot_);
        ResetProgramState();
        ClearCommandHandlers();
        AnsweredBoxes().clear();
        SetUi(&ui);
    }

    void TearDown() override {
        ui.SetMainView(nullptr);
        frame.reset();
        SetUi(nullptr);
        ClearCommandHandlers();
        SetDriveRoot(previousRoot_);
        std::error_code ec;
        std::filesystem::remove_all(driveRoot_, ec);
        EXPECT_TRUE(AnsweredBoxes().empty()) << "unexpected message: " << AnsweredBoxes().front();
    }

    // Builds and shows the main window as start-up does, with the settings
    // as the test left them.
    void OpenMainWindow() {
        frame = InitMainWindow(ui);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    THalvexWindow& client() { return *frame->Client(); }
    QAction* action(int id) { return frame->Action(id); }

    // What the client area shows now.
    QImage ClientPicture() { return client().viewport()->grab().toImage(); }

    QtUi ui;
    std::unique_ptr<THalvexFrameWindow> frame;

private:
    std::string driveRoot_;
    std::string previousRoot_;
};

}  // namespace orvex::testing
