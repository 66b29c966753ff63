#pragma once
// The application object "ORVEX_K7": builds the main frame, prepares the
// grey palette and the start pattern of the image store, and runs the
// event loop.

#include <QApplication>
#include <memory>

namespace orvex {

class THalvexFrameWindow;
class QtUi;

constexpr const char* APPLICATION_NAME = "ORVEX_K7";

// The main window with its frame, tool bar and status bar, connected to `ui`
// and with every command handler that exists registered. Not yet shown.
std::unique_ptr<THalvexFrameWindow> InitMainWindow(QtUi& ui);

class THalvexApp {
public:
    THalvexApp(int& argc, char** argv);
    ~THalvexApp();

    // The start-up steps that follow the Qt application's own, then the
    // event loop. Returns the loop's exit code.
    int Run();

private:
    QApplication application_;
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<THalvexFrameWindow> frame_;
};

}  // namespace orvex
