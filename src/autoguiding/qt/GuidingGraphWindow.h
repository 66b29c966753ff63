#pragma once
// "Guiding Graph": how well guiding holds the star. The graph of the RA and
// Dec errors and pulses of the newest frames, their RMS and peak in pixels
// and arc-seconds, how many frames to show, the focal length that gives
// the arc-seconds, and where the guide log goes. It draws straight from
// guidingRecord and guidingPreferences; it changes only the preferences.

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace orvex {

class GuidingGraphPlot;

class TGuidingGraphDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TGuidingGraphDialog(QWidget* owner);

    void Refresh();

    QString StatisticsText() const;
    QString StatusText() const;

    // Escape and the close button close it as the logic does.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FramesChosen();
    void FocalLengthChanged(double mm);

    QComboBox* frames_;
    QDoubleSpinBox* focalLength_;
    QLabel* scale_;
    GuidingGraphPlot* plot_;
    QLabel* statistics_;
    QLabel* status_;
};

using GuidingGraphDialogWindow = QtModelessWindow<TGuidingGraphDialog>;

// The window the logic opens (installed at start-up).
GuidingGraphDialogWindow& InstalledGuidingGraphWindow();
void RegisterGuidingGraphWindow(QWidget* owner);

}  // namespace orvex
