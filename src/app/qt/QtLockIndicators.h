#pragma once
// The caps-lock, num-lock and overtype indicators of the status bar. The
// lock states are the keyboard's own, read from the X server whenever a key
// is pressed or released or the program becomes active; where the platform
// does not report them (another window system, no display) the two fields
// stay empty rather than guess. Insert toggles overtype.

#include <QObject>

class QLabel;
class QStatusBar;

namespace orvex {

class QtLockIndicators final : public QObject {
    Q_OBJECT
public:
    // Adds the three fields to the right of `statusBar` and watches the keys
    // typed anywhere in the program.
    explicit QtLockIndicators(QStatusBar* statusBar);
    ~QtLockIndicators() override;

    bool CapsLock() const { return caps_; }
    bool NumLock() const { return num_; }
    bool Overtype() const { return overtype_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadLockStates();
    void Show();

    QLabel* capsField_;
    QLabel* numField_;
    QLabel* overtypeField_;
    bool caps_ = false;
    bool num_ = false;
    bool overtype_ = false;
};

}  // namespace orvex
