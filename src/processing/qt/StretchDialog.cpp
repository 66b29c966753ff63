/*
 * Lets the user pick the black and white levels of a normal stretch over a preview of the
 * high-byte histogram. Each bar's actionTriggered goes to BlackScroll or WhiteScroll, which move
 * black_ or white_ only while black stays below white. ShowLevels then writes both levels into the
 * read-only edits, puts both bars back on the held levels and repaints the preview band.
 * CmdNormalStretch runs the dialog modally and hands the levels on when OK ends it.
 */
#include "processing/qt/StretchDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "imaging/ImageStore.h"
#include "platform/Ui.h"
#include "processing/StretchCommands.h"

namespace orvex {
namespace {

// Also the layout's top margin, so the controls start below the painted area, and the height of
// the band ShowLevels repaints.
constexpr int PREVIEW_HEIGHT = 240;  // the histogram and the marker strip sit above the controls
constexpr int AXIS_LEFT = 5;
constexpr int AXIS_TOP = 5;
constexpr int AXIS_BOTTOM = 213;
constexpr int AXIS_RIGHT = 263;
// Bin 0 lands on x = 8 and bin 255 on x = 263, the right end of the axis.
constexpr int BIN_LEFT = 8;          // bin b is drawn at x = b + 8
constexpr int BIN_BASE = 210;
constexpr int BIN_MAX_HEIGHT = 210;
// A bin of 1050 counts draws 210 pixels, the full height; 1055 gives 211, which is drawn at 210
// and in red.
constexpr int COUNTS_PER_PIXEL = 5;
constexpr int MARKER_BOTTOM = 230;
constexpr int MARKER_TOP = 220;
constexpr int PAGE = 10;

constexpr const char* HELP_TEXT =
    "Use controls to vary intensity from 0 to 255, where the lowest value will be shown as black and the highest "
    "by white. It is possible to darken the image overall by increasing the white level to 300.";

// A vertical line from y 230 up to 220, topped by a caret whose point is at y 221, inside the
// strip that paintEvent outlines.
void DrawMarker(QPainter& painter, int x) {
    painter.drawLine(x, MARKER_BOTTOM, x, MARKER_TOP);
    painter.drawLine(x - 3, 224, x, 221);
    painter.drawLine(x, 221, x + 3, 224);
}

}  // namespace

TStretchDialog::TStretchDialog(QWidget* owner)
    : QDialog(owner),
      blackShown_(new QLineEdit(QStringLiteral("0"), this)),
      whiteShown_(new QLineEdit(QStringLiteral("255"), this)),
      blackBar_(new QScrollBar(Qt::Horizontal, this)),
      whiteBar_(new QScrollBar(Qt::Horizontal, this)) {
    setWindowTitle(QStringLiteral("Normal Stretch"));
    blackShown_->setObjectName(IdName(101));
    whiteShown_->setObjectName(IdName(104));
    blackBar_->setObjectName(IdName(102));
    whiteBar_->setObjectName(IdName(103));
    // Their "Scroll here" menu would move a thumb without changing B or W.
    blackBar_->setContextMenuPolicy(Qt::NoContextMenu);
    whiteBar_->setContextMenuPolicy(Qt::NoContextMenu);
    for (QLineEdit* shown : {blackShown_, whiteShown_}) {
        shown->setReadOnly(true);  // only the bars change the levels
        shown->setMaximumWidth(48);
    }
    // Black goes 0..255 and white 1..300; the handlers, not these ranges, keep black below white.
    blackBar_->setRange(0, NORMAL_BLACK_MAX);
    whiteBar_->setRange(NORMAL_WHITE_MIN, NORMAL_WHITE_MAX);
    blackBar_->setPageStep(PAGE);
    whiteBar_->setPageStep(PAGE);
    connect(blackBar_, &QScrollBar::actionTriggered, this, &TStretchDialog::BlackScroll);
    connect(whiteBar_, &QScrollBar::actionTriggered, this, &TStretchDialog::WhiteScroll);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Black"), this), 0, 0);
    grid->addWidget(blackShown_, 0, 1);
    grid->addWidget(blackBar_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("White"), this), 1, 0);
    grid->addWidget(whiteShown_, 1, 1);
    grid->addWidget(whiteBar_, 1, 2);
    grid->setColumnStretch(2, 1);


    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, PREVIEW_HEIGHT, 8, 8);
    column->addLayout(grid);
    AddOkCancelHelpRow(this, column, "Halvex - Normal Stretch", HELP_TEXT);
    setMinimumWidth(280);
    ShowLevels();
}

// A step that would put white at or below black, or above 300, is refused rather than shortened:
// with black 10 and white 18 a page down is refused (20 < 18 fails), and so is a page up from 295.
void TStretchDialog::WhiteScroll(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            if (white_ > 0 && black_ + 1 < white_) --white_;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            if (white_ < NORMAL_WHITE_MAX) ++white_;
            break;
        case QAbstractSlider::SliderPageStepSub:
            if (white_ > PAGE - 1 && black_ + PAGE < white_) white_ -= PAGE;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            if (white_ < NORMAL_WHITE_MAX - PAGE + 1) white_ += PAGE;
            break;
        case QAbstractSlider::SliderMove:
            // A dragged thumb at or left of black is ignored, and ShowLevels then snaps it back to
            // white.
            if (whiteBar_->sliderPosition() > black_) white_ = whiteBar_->sliderPosition();
            break;
        default:
            break;
    }
    ShowLevels();
}

// The same rule from below: with white 255, a page up from black 240 gives 250 (240 < 246 and 240
// < 245), but a page down from 5 is refused, so only single steps reach 0.
void TStretchDialog::BlackScroll(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            if (black_ > 0) --black_;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            if (black_ < NORMAL_BLACK_MAX && black_ < white_ - 1) ++black_;
            break;
        case QAbstractSlider::SliderPageStepSub:
            if (black_ > PAGE - 1) black_ -= PAGE;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            if (black_ < NORMAL_BLACK_MAX - PAGE + 1 && black_ < white_ - PAGE) black_ += PAGE;
            break;
        case QAbstractSlider::SliderMove:
            if (blackBar_->sliderPosition() < white_) black_ = blackBar_->sliderPosition();
            break;
        default:
            break;
    }
    ShowLevels();
}

void TStretchDialog::ShowLevels() {
    blackShown_->setText(QString::number(black_));
    whiteShown_->setText(QString::number(white_));
    // The bars' signals are blocked while each one is moved back, and both the thumb position and
    // the value are set, so each bar shows its held level.
    for (auto [bar, level] : {std::pair{blackBar_, black_}, std::pair{whiteBar_, white_}}) {
        QSignalBlocker block(bar);
        bar->setSliderPosition(level);
        bar->setValue(level);
    }
    update(0, 0, width(), PREVIEW_HEIGHT);
}

void TStretchDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::blue);
    painter.drawLine(AXIS_LEFT, AXIS_TOP, AXIS_LEFT, AXIS_BOTTOM);
    painter.drawLine(AXIS_LEFT, AXIS_BOTTOM, AXIS_RIGHT, AXIS_BOTTOM);
    // Ticks every 32 pixels from x 40 to 264, so every 32 bins from bin 32; the tick under bin 128
    // (x 136) is longest, those under bins 64 and 192 (x 72 and 200) come next.
    for (int x = 40; x <= 264; x += 32) {
        int end = x == 136 ? 220 : (x == 72 || x == 200) ? 218 : 215;
        painter.drawLine(x, AXIS_BOTTOM, x, end);
    }
    for (int bin = 0; bin < 256; ++bin) {
        // Integer division: a bin with fewer than 5 counts gets height 0 and draws nothing.
        long long height = images.highByteHistogram[bin] / COUNTS_PER_PIXEL;
        painter.setPen(height > BIN_MAX_HEIGHT ? Qt::red : Qt::gray);
        int drawn = static_cast<int>(std::min<long long>(height, BIN_MAX_HEIGHT));
        if (drawn > 0) painter.drawLine(bin + BIN_LEFT, BIN_BASE, bin + BIN_LEFT, BIN_BASE - drawn);
    }
    // The marker strip.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(QPoint(4, 219), QPoint(268, 232)));
    DrawMarker(painter, black_ + BIN_LEFT);
    // The white marker stops at x 263, so any white level from 255 to 300 shows at the right end.
    DrawMarker(painter, std::min(white_, NORMAL_BLACK_MAX) + BIN_LEFT);
}

void CmdNormalStretch(QWidget* owner) {
    TStretchDialog dialog(owner);
    // On Cancel or close nothing runs; the levels are read from the dialog after exec returns,
    // while the dialog still exists.
    if (dialog.exec() != QDialog::Accepted) return;
    ui().RepaintMainWindow();
    RunNormalStretch(dialog.Black(), dialog.White());
}

}  // namespace orvex
