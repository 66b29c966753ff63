#pragma once
// The one progress window: a small modeless window with a bar of range
// 0..256 between the labels "0%" and "100%", titled with the caption of the
// operation. Processing runs without an event loop, so every move repaints
// the bar at once.

#include <QWidget>

class QProgressBar;

namespace orvex {

constexpr int PROGRESS_RANGE = 256;

class TProgressDialog final : public QWidget {
    Q_OBJECT
public:
    // `owner` (may be null) is the window it stays in front of.
    TProgressDialog(const QString& caption, QWidget* owner);

    void SetPosition(int position);
    int Position() const;

private:
    QProgressBar* bar_;
};

}  // namespace orvex
