/*
 * Builds the Guiding Info window and fills it on each refresh. The constructor lays out four
 * read-only position fields, the guiding frame view, a saturation line and the Graph and Assistant
 * buttons. Refresh gets every text it shows from one GuidingInfoFields call, reloads the frame
 * picture from the focus bitmap file and places the reference cross from guidingLock. The window
 * holds only widget pointers, so each refresh shows the guiding state as it stands at that moment.
 */
#include "autoguiding/qt/GuidingInfoWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/GuidingWindows.h"
#include "autoguiding/qt/GuideFrameView.h"
#include "autoguiding/qt/QtGuidingFields.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "imaging/Redisplay.h"

namespace orvex {
namespace {

// The cross marks where guiding holds the star (the reference, in guiding
// frame pixels); its vertical line reaches 18 pixels up and 20 down.
GuideCross ReferenceCross() {
    // Only the upward reach is set here; every other part of the cross keeps the value a
    // default-built GuideCross starts with.
    GuideCross cross;
    // The centre is read from guidingLock on every call, so a reference that moved since the last
    // refresh moves the cross with it.
    cross.centre = QPoint(guidingLock.refX, guidingLock.refY);
    cross.up = 18;
    return cross;
}

}  // namespace

TInfoDialog::TInfoDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Guiding Info"));
    setModal(false);
    auto* column = new QVBoxLayout(this);
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it and it
    // changes size only when its contents ask.
    column->setSizeConstraint(QLayout::SetFixedSize);

    column->addWidget(new QLabel(QStringLiteral("Offsets from top left hand corner of displayed frame"), this));
    auto* grid = new QGridLayout;
    x_ = GuidingField(ID_INFO_X, this);
    y_ = GuidingField(ID_INFO_Y, this);
    dx_ = GuidingField(ID_INFO_DX, this);
    dy_ = GuidingField(ID_INFO_DY, this);
    grid->addWidget(FieldLabel("x", this), 0, 0);
    grid->addWidget(x_, 0, 1);
    grid->addWidget(FieldLabel("y", this), 0, 2);
    grid->addWidget(y_, 0, 3);
    grid->addWidget(FieldLabel("dx", this), 1, 0);
    grid->addWidget(dx_, 1, 1);
    grid->addWidget(FieldLabel("dy", this), 1, 2);
    grid->addWidget(dy_, 1, 3);
    // Column 4 takes all the spare width, so the four label and field pairs stay packed to the
    // left.
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);

    column->addWidget(new QLabel(QStringLiteral("Guiding frame"), this), 0, Qt::AlignHCenter);
    frame_ = new GuideFrameView(SMALL_FRAME_SIDE, SMALL_FRAME_SIDE, QFrame::StyledPanel | QFrame::Sunken, this);
    frame_->setObjectName(QStringLiteral("guidingFrame"));
    column->addWidget(frame_, 0, Qt::AlignHCenter);

    auto* graph = new QPushButton(QStringLiteral("Graph..."), this);
    graph->setObjectName(QStringLiteral("guidingGraphButton"));
    // Buttons in a QDialog are auto-default unless told otherwise, so without this Enter in the
    // window could press Graph.
    graph->setAutoDefault(false);
    connect(graph, &QPushButton::clicked, this, [] { OpenGuidingGraph(); });
    // A saturated star is told beside the button: the window keeps its size.
    auto* bottom = new QHBoxLayout;
    saturated_ = SaturationLine(this);
    bottom->addWidget(saturated_, 1);
    bottom->addWidget(graph);
    auto* assistant = new QPushButton(QStringLiteral("Assistant..."), this);
    assistant->setObjectName(QStringLiteral("guidingAssistantButton"));
    assistant->setAutoDefault(false);
    connect(assistant, &QPushButton::clicked, this, [] { OpenGuidingAssistant(); });
    bottom->addWidget(assistant);
    column->addLayout(bottom);
}

void TInfoDialog::Refresh() {
    const GuidingInfoTexts texts = GuidingInfoFields();
    ShowCaption(this, texts.caption);
    ShowField(x_, texts.x);
    ShowField(y_, texts.y);
    ShowField(dx_, texts.dx);
    ShowField(dy_, texts.dy);
    ShowSaturation(saturated_, texts.saturated);
    // The picture is reloaded from the file on every refresh, so the view shows whatever frame the
    // file holds now.
    frame_->LoadPicture(FOCUS_BITMAP_FILE);
    frame_->SetCross(ReferenceCross());
}

}  // namespace orvex
