#pragma once
// The camera dialog's "Dithering" group: whether the star is moved between
// the frames of a guided series, by which pattern and how far, and when it
// counts as settled. The choices are guidingPreferences, kept in their file
// as soon as they change; the spin boxes' ranges keep them sensible.

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace orvex {

class DitherControls final : public QGroupBox {
    Q_OBJECT
public:
    explicit DitherControls(QWidget* parent = nullptr);

private:
    void Changed();
    // The settings below the switch mean nothing while it is off.
    void EnableDetails();

    QCheckBox* enabled_ = nullptr;
    QComboBox* pattern_ = nullptr;
    QDoubleSpinBox* radius_ = nullptr;
    QDoubleSpinBox* settlePixels_ = nullptr;
    QSpinBox* settleFrames_ = nullptr;
    QSpinBox* settleTimeout_ = nullptr;
};

}  // namespace orvex
