#include "platform/NestedLoopStep.h"

#include <utility>

namespace orvex {
namespace {

NestedLoopStep* innermost = nullptr;

}  // namespace

NestedLoopStep::NestedLoopStep(std::function<bool()> step) : step_(std::move(step)), outer_(innermost) {
    innermost = this;
}

NestedLoopStep::~NestedLoopStep() {
    // Loops end in the order they began: each runs inside the one before.
    if (innermost == this) innermost = outer_;
}

bool NestedLoopStep::Run() {
    if (running_ || !goesOn_) return goesOn_;
    running_ = true;
    goesOn_ = step_();
    running_ = false;
    return goesOn_;
}

bool NestedLoopStepWaiting() { return innermost && innermost->goesOn_ && !innermost->running_; }

bool RunNestedLoopStep() {
    if (!NestedLoopStepWaiting()) return false;
    innermost->Run();
    return true;
}

}  // namespace orvex
