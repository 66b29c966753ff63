/*
 * Builds and refreshes the modeless guiding window: a header strip of star position and error
 * fields exactly GUIDE_FRAME_TOP tall, the guide frame pane below it at GUIDE_FRAME_LEFT, and a
 * side column of slew times, the saturation line and three buttons. Refresh pulls every text from
 * GuideCameraGuidingFields, reloads the guider bitmap file into the pane and puts the cross on the
 * picked star, so each call shows what the guiding state holds at that moment. The buttons and
 * reject only call the guiding logic's functions; the window never stops guiding by itself.
 */
#include "autoguiding/qt/GuideCameraGuidingWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/GuidingWindows.h"
#include "guiding/GuidingRecord.h"
#include "autoguiding/qt/GuideFrameView.h"
#include "autoguiding/qt/QtGuidingFields.h"
#include "base/qt/QtControlIds.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingState.h"
#include "imaging/ImageStore.h"

namespace orvex {
namespace {

// The cross of the guide camera dialog: on the selected star, 20 pixels
// each way.
std::optional<GuideCross> SelectedStarCross() {
    // With no star selected the cross is removed, and the pane drops it at its next paint.
    if (!pickedStar.guideStarSelected) return std::nullopt;
    GuideCross cross;
    // Only the centre is set, so each line reaches the GuideCross default of 20 pixels; the centre
    // is in picture pixels and the pane adds its own offset when drawing.
    cross.centre = QPoint(pickedStar.selectedStarX, pickedStar.selectedStarY);
    return cross;
}

}  // namespace

TGInfoDialog::TGInfoDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("AutoGuider Camera Guiding"));
    setModal(false);
    // The frame starts at client (10, 45): the star's place and error run
    // along the 45 pixels above it, the slew times and Stop Guiding beside it.
    auto* column = new QVBoxLayout(this);
    // A fixed size keeps the window at its layout's size, so it cannot be resized and the frame
    // stays at its place.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // Margins of 10 left and 0 top, with a header exactly 45 tall, put the frame's top-left pixel
    // at client (10, 45).
    column->setContentsMargins(GUIDE_FRAME_LEFT, 0, GUIDE_FRAME_LEFT, GUIDE_FRAME_LEFT);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(GUIDE_FRAME_TOP);
    auto* fields = new QHBoxLayout(header);
    fields->setContentsMargins(0, 0, 0, 0);
    x_ = GuidingField(ID_GUIDING_X, header);
    y_ = GuidingField(ID_GUIDING_Y, header);
    dx_ = GuidingField(ID_GUIDING_DX, header);
    dy_ = GuidingField(ID_GUIDING_DY, header);
    // Each label is paired with its field so that the four are laid out as label, field, gap, in
    // this order.
    const struct {
        const char* label;
        QLineEdit* edit;
    } row[] = {{"x", x_}, {"y", y_}, {"dx", dx_}, {"dy", dy_}};
    for (const auto& field : row) {
        fields->addWidget(FieldLabel(field.label, header));
        fields->addWidget(field.edit);
        fields->addSpacing(12);
    }
    fields->addStretch();
    column->addWidget(header);

    auto* body = new QHBoxLayout;
    body->setSpacing(GUIDE_FRAME_LEFT);
    // NoFrame gives a zero frame width, so the pane is exactly GUIDER_STRIDE by IMAGE_ROWS and its
    // picture starts at its own corner, at (10, 45).
    frame_ = new GuideFrameView(GUIDER_STRIDE, IMAGE_ROWS, QFrame::NoFrame, this);
    frame_->setObjectName(QStringLiteral("guideFrame"));
    body->addWidget(frame_, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    auto* slews = new QGridLayout;
    slewX_ = GuidingField(ID_GUIDING_SLEW_X, this);
    slewY_ = GuidingField(ID_GUIDING_SLEW_Y, this);
    slews->addWidget(FieldLabel("Slew time x axis", this), 0, 0);
    slews->addWidget(slewX_, 0, 1);
    slews->addWidget(FieldLabel("Slew time y axis", this), 1, 0);
    slews->addWidget(slewY_, 1, 1);
    side->addLayout(slews);
    saturated_ = SaturationLine(this);
    side->addWidget(saturated_);
    side->addStretch();
    auto* graph = new QPushButton(QStringLiteral("Graph..."), this);
    graph->setObjectName(QStringLiteral("guidingGraphButton"));
    // Not auto-default, so none of these buttons becomes the default that Enter presses.
    graph->setAutoDefault(false);
    connect(graph, &QPushButton::clicked, this, [] { OpenGuidingGraph(); });
    side->addWidget(graph);
    auto* assistant = new QPushButton(QStringLiteral("Assistant..."), this);
    assistant->setObjectName(QStringLiteral("guidingAssistantButton"));
    assistant->setAutoDefault(false);
    connect(assistant, &QPushButton::clicked, this, [] { OpenGuidingAssistant(); });
    side->addWidget(assistant);
    stop_ = new QPushButton(QStringLiteral("Stop Guiding"), this);
    stop_->setObjectName(IdName(ID_GUIDING_STOP));
    stop_->setAutoDefault(false);
    connect(stop_, &QPushButton::clicked, this, [] { StopGuideCameraGuiding(); });
    side->addWidget(stop_);
    body->addLayout(side);
    column->addLayout(body);
}

void TGInfoDialog::Refresh() {
    const GuideCameraGuidingTexts texts = GuideCameraGuidingFields();
    ShowCaption(this, texts.caption);
    ShowField(x_, texts.x);
    ShowField(y_, texts.y);
    ShowField(dx_, texts.dx);
    ShowField(dy_, texts.dy);
    ShowField(slewX_, texts.slewTimeX);
    ShowField(slewY_, texts.slewTimeY);
    ShowSaturation(saturated_, texts.saturated);
    // Stop follows the logic's own flag, which reject also tests.
    stop_->setEnabled(texts.stopEnabled);
    // The file is read again on every refresh; an unreadable file leaves the earlier picture in
    // the pane.
    frame_->LoadPicture(GUIDER_BITMAP_FILE);
    frame_->SetCross(SelectedStarCross());
}

void TGInfoDialog::reject() {
    // Escape and the close box act as Stop Guiding while the same flag that enables Stop is set;
    // otherwise the base reject hides the window.
    if (GuideCameraGuidingFields().stopEnabled) StopGuideCameraGuiding();
    else QDialog::reject();
}

}  // namespace orvex
