#pragma once
// A modeless window that the program's logic opens, redraws and closes: the
// merge, photometry, histogram, 3-D plot and row-profile windows. The logic
// keeps the state the window shows; the Qt side implements this and installs
// it, tests install a recording double. While none is installed the logic
// runs without a window.

namespace orvex {

class ModelessWindow {
public:
    virtual ~ModelessWindow() = default;
    virtual void Open() = 0;     // create and show (the logic opens it once)
    virtual void Refresh() = 0;  // show the state again
    virtual void Close() = 0;    // hide and release
};

// Counts what the logic asked of a window; for tests.
class RecordingWindow final : public ModelessWindow {
public:
    void Open() override { ++opened; }
    void Refresh() override { ++refreshed; }
    void Close() override { ++closed; }
    int opened = 0;
    int refreshed = 0;
    int closed = 0;
};

}  // namespace orvex
