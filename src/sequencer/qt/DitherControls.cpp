/*
 * Builds the "Dithering" group from guidingPreferences and writes every control back to them on
 * any change. The constructor fills a checkbox, a pattern combo whose item data carries the
 * DitherPattern value, two one-decimal pixel boxes and two integer count boxes, then lays them out
 * in a four-column grid. Every change signal goes to Changed, which copies all six controls into
 * the preferences at once, saves them and runs EnableDetails so the detail controls follow the
 * checkbox.
 */
#include "sequencer/qt/DitherControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "guiding/GuidingPreferences.h"

namespace orvex {
namespace {

// The range is set before the value, so a stored value outside [min, max] is shown and later saved
// as the nearest limit, rounded to one decimal.
QDoubleSpinBox* PixelBox(const char* name, double min, double max, double step, double value, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setSingleStep(step);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(value);
    return box;
}

// The integer counterpart of PixelBox, with a caller-given suffix; a stored value outside the
// range is likewise clamped when it is set.
QSpinBox* CountBox(const char* name, int min, int max, int value, const char* suffix, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(min, max);
    box->setSuffix(QString::fromLatin1(suffix));
    box->setValue(value);
    return box;
}

}  // namespace

DitherControls::DitherControls(QWidget* parent) : QGroupBox(QStringLiteral("Dithering"), parent) {
    const GuidingPreferences& p = guidingPreferences;
    enabled_ = new QCheckBox(QStringLiteral("Dither between guided frames"), this);
    enabled_->setObjectName(QStringLiteral("ditherEnabled"));
    enabled_->setChecked(p.dither);
    enabled_->setToolTip(QStringLiteral("Move the star a little before each frame of a guided series, "
                                        "so that a stack of the frames has no fixed pattern noise"));
    pattern_ = new QComboBox(this);
    pattern_->setObjectName(QStringLiteral("ditherPattern"));
    pattern_->addItem(QStringLiteral("Random"), static_cast<int>(DitherPattern::Random));
    pattern_->addItem(QStringLiteral("Spiral"), static_cast<int>(DitherPattern::Spiral));
    // Only Spiral selects index 1; any other stored pattern shows as Random, and the next change
    // writes Random back.
    pattern_->setCurrentIndex(p.ditherPattern == DitherPattern::Spiral ? 1 : 0);
    // Every value is set before the signals are connected below, so filling the controls from the
    // preferences neither calls Changed nor saves anything.
    radius_ = PixelBox("ditherPixels", DITHER_PIXELS_MIN, DITHER_PIXELS_MAX, 0.5, p.ditherPixels, this);
    radius_->setToolTip(QStringLiteral("The farthest the star is moved from where it was at the series' start, "
                                       "in pixels of the camera that guides: the guide camera's while it guides"));
    settlePixels_ = PixelBox("settlePixels", SETTLE_PIXELS_MIN, SETTLE_PIXELS_MAX, 0.1, p.settlePixels, this);
    settleFrames_ = CountBox("settleFrames", SETTLE_FRAMES_MIN, SETTLE_FRAMES_MAX, p.settleFrames, " frames", this);
    settleTimeout_ = CountBox("settleTimeoutSec", SETTLE_TIMEOUT_MIN_SEC, SETTLE_TIMEOUT_MAX_SEC, p.settleTimeoutSec, " s", this);
    settleTimeout_->setToolTip(QStringLiteral("The next exposure starts after this long even if the star has not settled"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(enabled_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Pattern"), this), 1, 0);
    grid->addWidget(pattern_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Radius"), this), 1, 2);
    grid->addWidget(radius_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Settle below"), this), 2, 0);
    grid->addWidget(settlePixels_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("for"), this), 2, 2);
    grid->addWidget(settleFrames_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Time limit"), this), 3, 0);
    grid->addWidget(settleTimeout_, 3, 1);

    // All six controls feed the same slot, which rewrites every dithering preference, not only the
    // one that changed.
    connect(enabled_, &QCheckBox::toggled, this, &DitherControls::Changed);
    connect(pattern_, &QComboBox::currentIndexChanged, this, &DitherControls::Changed);
    connect(radius_, &QDoubleSpinBox::valueChanged, this, &DitherControls::Changed);
    connect(settlePixels_, &QDoubleSpinBox::valueChanged, this, &DitherControls::Changed);
    connect(settleFrames_, &QSpinBox::valueChanged, this, &DitherControls::Changed);
    connect(settleTimeout_, &QSpinBox::valueChanged, this, &DitherControls::Changed);
    // Needed once here: setChecked ran before the connection, so no toggled signal set the initial
    // enabled state.
    EnableDetails();
}

void DitherControls::Changed() {
    GuidingPreferences& p = guidingPreferences;
    p.dither = enabled_->isChecked();
    // The stored pattern comes from the item's data, not its index, so reordering the items would
    // not change what is saved.
    p.ditherPattern = static_cast<DitherPattern>(pattern_->currentData().toInt());
    p.ditherPixels = radius_->value();
    p.settlePixels = settlePixels_->value();
    p.settleFrames = settleFrames_->value();
    p.settleTimeoutSec = settleTimeout_->value();
    static_cast<void>(SaveGuidingPreferences());  // a choice that cannot be kept still applies now
    EnableDetails();
}

// Only the five input controls follow the checkbox; the labels beside them stay enabled.
void DitherControls::EnableDetails() {
    for (QWidget* w : std::initializer_list<QWidget*>{pattern_, radius_, settlePixels_, settleFrames_, settleTimeout_})
        w->setEnabled(enabled_->isChecked());
}

}  // namespace orvex
