#pragma once
// "Guiding options": the guiding preferences that change how guiding acts,
// kept as they change - how long to keep guiding through a lost star, the
// periodic error's prediction and the worm's period, the guide camera's
// dead bands (what the guiding assistant recommends) and its scale.

#include <QGroupBox>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace orvex {

class GuidingOptionsControls final : public QGroupBox {
    Q_OBJECT
public:
    explicit GuidingOptionsControls(QWidget* parent);

    // Shows the preferences again (after the assistant's recommendations
    // were applied); a box being edited keeps what the user types.
    void Refresh();

private:
    void Changed();

    QSpinBox* lostStarWait_;
    QCheckBox* predict_;
    QDoubleSpinBox* wormPeriod_;
    QDoubleSpinBox* raDeadBand_;
    QDoubleSpinBox* decDeadBand_;
    QDoubleSpinBox* scale_;
    bool refreshing_ = false;
};

}  // namespace orvex
