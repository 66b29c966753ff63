/*
 * Wraps GuidingGraphPlot with a choice of frames shown, a focal length with the main camera's
 * pixel scale, the statistics and the guiding status. Both controls write guidingPreferences, save
 * them and call Refresh; Refresh reads the preferences and guidingRecord back into every control
 * and asks the plot to repaint. Escape and the close box go through CloseGuidingGraph, and one
 * window object lives in InstalledGuidingGraphWindow.
 */
#include "autoguiding/qt/GuidingGraphWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "autoguiding/qt/GuidingGraphPlot.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"

namespace orvex {
TGuidingGraphDialog::TGuidingGraphDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Guiding Graph"));
    setObjectName(QStringLiteral("guidingGraph"));
    setModal(false);

    frames_ = new QComboBox(this);
    frames_->setObjectName(QStringLiteral("graphFrames"));
    // Choices in steps of 100; each item keeps its number as data so Refresh can find it with
    // findData.
    for (int n = GRAPH_FRAMES_MIN; n <= GRAPH_FRAMES_MAX; n += 100) frames_->addItem(QString::number(n), n);
    // activated fires only for the user's choices, so setting the index in Refresh does not save
    // again.
    connect(frames_, &QComboBox::activated, this, &TGuidingGraphDialog::FramesChosen);

    focalLength_ = new QDoubleSpinBox(this);
    focalLength_->setObjectName(QStringLiteral("focalLength"));
    focalLength_->setRange(0, 20000);
    focalLength_->setDecimals(0);
    focalLength_->setSuffix(QStringLiteral(" mm"));
    // The special text shows at the minimum, 0, in place of "0 mm".
    focalLength_->setSpecialValueText(QStringLiteral("not set"));
    focalLength_->setToolTip(QStringLiteral("The main camera's focal length, for errors in arc-seconds"));
    // The blocker in Refresh keeps its own setValue from reaching this slot.
    connect(focalLength_, &QDoubleSpinBox::valueChanged, this, &TGuidingGraphDialog::FocalLengthChanged);
    scale_ = new QLabel(this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Frames shown"), this));
    controls->addWidget(frames_);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(QStringLiteral("Focal length"), this));
    controls->addWidget(focalLength_);
    controls->addWidget(scale_);
    controls->addStretch();

    auto* legend = new QLabel(
        QStringLiteral("<span style='color:#3a9ad0'>&#9632;</span> RA (x) &nbsp; "
                       "<span style='color:#d04848'>&#9632;</span> Dec (y) &nbsp; lines: error, bars: pulses "
                       "(up west/north, down east/south)"),
        this);

    plot_ = new GuidingGraphPlot(this);
    statistics_ = new QLabel(this);
    statistics_->setObjectName(QStringLiteral("guidingStatistics"));
    statistics_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("guidingStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* column = new QVBoxLayout(this);
    column->addLayout(controls);
    column->addWidget(legend);
    column->addWidget(plot_, 1);
    column->addWidget(statistics_);
    column->addWidget(status_);
    resize(640, 400);
}

QString TGuidingGraphDialog::StatisticsText() const {
    // The statistics cover the same number of frames as the plot.
    const GuidingStats stats = RecentGuidingStats(guidingPreferences.graphFrames);
    if (stats.frames == 0) return QStringLiteral("No guided frames yet.");
    return QString::fromStdString(GuidingSummaryText(stats));
}

QString TGuidingGraphDialog::StatusText() const {
    QString text;
    if (guidingRecord.running)
        text = QString("Guiding: %1, frame %2.").arg(GuidingRunKindName(guidingRecord.kind)).arg(guidingRecord.frames);
    else if (!guidingRecord.lastSummary.empty())
        text = QString("Last run (%1): %2").arg(GuidingRunKindName(guidingRecord.kind), QString::fromStdString(guidingRecord.lastSummary));
    else
        text = QStringLiteral("Not guiding.");
    // The log line is added only when a log path is set, telling whether it could be written.
    if (!guidingRecord.logPath.empty())
        text += guidingRecord.logFailed
                    ? QString("\nThe guide log %1 cannot be written.").arg(QString::fromStdString(guidingRecord.logPath))
                    : QString("\nGuide log: %1").arg(QString::fromStdString(guidingRecord.logPath));
    return text;
}

void TGuidingGraphDialog::Refresh() {
    const int index = frames_->findData(guidingPreferences.graphFrames);
    // A preference not among the choices gives -1 and leaves the list as it is.
    if (index >= 0) frames_->setCurrentIndex(index);
    // While the user edits the box it is not set back from the preference.
    if (!focalLength_->hasFocus()) {
        const QSignalBlocker quiet(focalLength_);
        focalLength_->setValue(guidingPreferences.focalLengthMm);
    }
    const PixelScale scale = ScaleOf(MAIN_PIXEL_WIDTH_UM, MAIN_PIXEL_HEIGHT_UM, guidingPreferences.focalLengthMm);
    // Without a known scale the label is emptied.
    scale_->setText(scale.Known() ? QString("%1 x %2 \"/px").arg(scale.x, 0, 'f', 2).arg(scale.y, 0, 'f', 2) : QString());
    statistics_->setText(StatisticsText());
    status_->setText(StatusText());
    // update only schedules a repaint; the plot reads the record and preferences itself.
    plot_->update();
}

void TGuidingGraphDialog::FramesChosen() {
    guidingPreferences.graphFrames = frames_->currentData().toInt();
    static_cast<void>(SaveGuidingPreferences());  // a choice that cannot be kept still applies now
    Refresh();
}

void TGuidingGraphDialog::FocalLengthChanged(double mm) {
    // The box has focus while the user changes it, so the Refresh below leaves its value alone.
    guidingPreferences.focalLengthMm = mm;
    static_cast<void>(SaveGuidingPreferences());  // as above
    Refresh();
}

void TGuidingGraphDialog::reject() { CloseGuidingGraph(); }

void TGuidingGraphDialog::closeEvent(QCloseEvent* event) {
    // Ignored so that CloseGuidingGraph alone decides how the window goes away.
    event->ignore();
    CloseGuidingGraph();
}

GuidingGraphDialogWindow& InstalledGuidingGraphWindow() {
    // One wrapper for the whole program, made at the first call.
    static GuidingGraphDialogWindow window;
    return window;
}

void RegisterGuidingGraphWindow(QWidget* owner) {
    InstalledGuidingGraphWindow().SetOwner(owner);
    // The logic is given the same object this accessor returns to every caller.
    SetGuidingGraphWindow(&InstalledGuidingGraphWindow());
}

}  // namespace orvex
