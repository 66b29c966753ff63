#pragma once
// A guiding loop runs inside the command that started it and keeps the
// windows alive by dispatching their events between its steps. One of those
// events may open a nested event loop of its own - a modal dialog, a
// message box, a menu - and until that loop ends the guiding loop cannot
// take its next step: the telescope would drift while the user works. So a
// guiding loop keeps its step here for as long as it runs, and the Ui runs
// the step from inside such a nested loop while it waits for the user (the
// Qt Ui from a timer; never inside a procedure's own pump or a transfer,
// where another procedure is using the camera). Single-threaded: the step
// runs on the program's only thread, between two events.

#include <functional>

namespace orvex {

class NestedLoopStep {
public:
    // `step` takes one step of the loop and says whether the loop goes on;
    // once it has said no, it is not run from a nested loop again (the loop
    // itself ends when its own pump returns).
    explicit NestedLoopStep(std::function<bool()> step);
    ~NestedLoopStep();
    NestedLoopStep(const NestedLoopStep&) = delete;
    NestedLoopStep& operator=(const NestedLoopStep&) = delete;

    // The loop's own step, run through here so that a nested loop opened
    // inside it (a message box about a failed transfer) does not start
    // another step before this one is done. Returns what the step said.
    bool Run();

private:
    std::function<bool()> step_;
    bool goesOn_ = true;
    bool running_ = false;
    NestedLoopStep* outer_ = nullptr;  // a loop started inside another

    friend bool RunNestedLoopStep();
    friend bool NestedLoopStepWaiting();
};

// Whether a loop's step is waiting to be run from a nested loop.
bool NestedLoopStepWaiting();

// The Ui calls this from inside a nested event loop that waits for the
// user: runs the innermost loop's step once, unless none is waiting or it
// is running already. Returns whether a step ran.
bool RunNestedLoopStep();

}  // namespace orvex
