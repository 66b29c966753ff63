#pragma once
// The caps-lock, num-lock and overtype indicators of the status bar. Qt does
// not report the lock states, so they are read from the keys typed: a letter
// whose case disagrees with Shift means caps lock is on, a keypad key that
// gives a digit means num lock is on; Insert toggles overtype. The states
// correct themselves with the next such key.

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
    void Show();

    QLabel* capsField_;
    QLabel* numField_;
    QLabel* overtypeField_;
    bool caps_ = false;
    bool num_ = false;
    bool overtype_ = false;
};

}  // namespace orvex
