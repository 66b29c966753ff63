/*
 * Edits guidingPreferences through six controls and saves them on every change. The constructor
 * builds the boxes, fills them once with Refresh and only then connects their change signals, so
 * that first fill writes nothing back. Refresh copies the preferences in under the refreshing_
 * flag, because each setValue or setChecked emits a signal that reaches Changed. Changed ignores
 * those signals; for any other change it writes all six values back at once and saves.
 */
#include "autoguiding/qt/GuidingOptionsControls.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

#include "guiding/GuidingPreferences.h"

namespace orvex {
namespace {

// Every box built here has 0 as its minimum, and Qt shows the special value text whenever the
// value equals that minimum, so a worm period of 0 reads "not known" instead of "0 s".
QDoubleSpinBox* NumberBox(const char* name, double max, int decimals, double step, const char* suffix,
                          const char* zeroText, QWidget* parent) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, max);
    box->setDecimals(decimals);
    box->setSingleStep(step);
    box->setSuffix(QString::fromLatin1(suffix));
    box->setSpecialValueText(QString::fromLatin1(zeroText));
    return box;
}

}  // namespace

GuidingOptionsControls::GuidingOptionsControls(QWidget* parent) : QGroupBox(QStringLiteral("Guiding options"), parent) {
    lostStarWait_ = new QSpinBox(this);
    lostStarWait_->setObjectName(QStringLiteral("lostStarWaitSec"));
    lostStarWait_->setRange(0, LOST_STAR_WAIT_MAX_SEC);
    lostStarWait_->setSuffix(QStringLiteral(" s"));
    lostStarWait_->setToolTip(QStringLiteral("0: a lost star ends guiding at once"));
    predict_ = new QCheckBox(QStringLiteral("Predict the periodic error (RA)"), this);
    predict_->setObjectName(QStringLiteral("predictPeriodicError"));
    predict_->setToolTip(QStringLiteral("Learn the worm's error from the corrections and meet it ahead of time"));
    wormPeriod_ = NumberBox("wormPeriodSec", WORM_PERIOD_MAX_SEC, 0, 1, " s", "not known", this);
    raDeadBand_ = NumberBox("guiderRaDeadBandPx", DEAD_BAND_MAX_PX, 2, 0.01, " px", "as guiding has it", this);
    decDeadBand_ = NumberBox("guiderDecDeadBandPx", DEAD_BAND_MAX_PX, 2, 0.01, " px", "as guiding has it", this);
    scale_ = NumberBox("guiderArcsecPerPixel", GUIDER_ARCSEC_PER_PIXEL_MAX, 2, 0.1, " \"/px", "not known", this);
    scale_->setToolTip(QStringLiteral("The guide camera's pixel scale, for arc-seconds"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Keep guiding through a lost star for up to"), this), 0, 0, 1, 3);
    grid->addWidget(lostStarWait_, 0, 3);
    grid->addWidget(predict_, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Worm period"), this), 1, 2);
    grid->addWidget(wormPeriod_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Guide camera dead band RA"), this), 2, 0);
    grid->addWidget(raDeadBand_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dec"), this), 2, 2);
    grid->addWidget(decDeadBand_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Guide camera scale"), this), 3, 0);
    grid->addWidget(scale_, 3, 1);
    Refresh();

    // Connected after Refresh, so filling the boxes during construction neither rewrites nor saves
    // the preferences.
    connect(lostStarWait_, &QSpinBox::valueChanged, this, &GuidingOptionsControls::Changed);
    connect(predict_, &QCheckBox::toggled, this, &GuidingOptionsControls::Changed);
    for (QDoubleSpinBox* box : {wormPeriod_, raDeadBand_, decDeadBand_, scale_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &GuidingOptionsControls::Changed);
}

void GuidingOptionsControls::Refresh() {
    const GuidingPreferences& p = guidingPreferences;
    // Without this flag each setValue below would run Changed while the other boxes still hold old
    // values, writing a mix of old and new values and saving it.
    refreshing_ = true;
    // A focused box is left alone so a refresh does not overwrite a number the user is still
    // typing; that number reaches the preferences through Changed.
    if (!lostStarWait_->hasFocus()) lostStarWait_->setValue(p.lostStarWaitSec);
    predict_->setChecked(p.predictPeriodicError);
    const struct {
        QDoubleSpinBox* box;
        double value;
    } boxes[] = {{wormPeriod_, p.wormPeriodSec}, {raDeadBand_, p.guiderRaDeadBandPx},
                 {decDeadBand_, p.guiderDecDeadBandPx}, {scale_, p.guiderArcsecPerPixel}};
    for (const auto& b : boxes)
        if (!b.box->hasFocus()) b.box->setValue(b.value);
    refreshing_ = false;
}

// All six fields are written from the controls, not only the one that changed, so the preferences
// match every control at once.
void GuidingOptionsControls::Changed() {
    if (refreshing_) return;
    GuidingPreferences& p = guidingPreferences;
    p.lostStarWaitSec = lostStarWait_->value();
    p.predictPeriodicError = predict_->isChecked();
    // A period below the shortest a worm has is taken as not known.
    p.wormPeriodSec = wormPeriod_->value() >= WORM_PERIOD_MIN_SEC ? wormPeriod_->value() : 0;
    p.guiderRaDeadBandPx = raDeadBand_->value();
    p.guiderDecDeadBandPx = decDeadBand_->value();
    p.guiderArcsecPerPixel = scale_->value();
    static_cast<void>(SaveGuidingPreferences());  // a choice that cannot be kept still applies now
}

}  // namespace orvex
