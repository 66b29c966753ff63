#include "base/qt/ProgressDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace orvex {

namespace {
constexpr int CAPTION_ROOM = 140;  // title-bar buttons and margins
}  // namespace

TProgressDialog::TProgressDialog(const QString& caption, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      bar_(new QProgressBar(this)) {
    setWindowTitle(caption);
    setAttribute(Qt::WA_ShowWithoutActivating);
    bar_->setObjectName(QStringLiteral("id101"));
    bar_->setRange(0, PROGRESS_RANGE);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(220);
    // Wide enough for the whole caption ("READ Vyra CAMERA - takes 2 - 3 ")
    // beside the title bar's buttons; a window manager elides a longer one.
    QFont title = font();
    title.setBold(true);
    setMinimumWidth(QFontMetrics(title).horizontalAdvance(caption) + CAPTION_ROOM);
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("0%"), this));
    row->addWidget(bar_, 1);
    row->addWidget(new QLabel(QStringLiteral("100%"), this));
}

void TProgressDialog::SetPosition(int position) {
    bar_->setValue(position < 0 ? 0 : position > PROGRESS_RANGE ? PROGRESS_RANGE : position);
    // No event loop runs while processing: draw now.
    bar_->repaint();
}

int TProgressDialog::Position() const { return bar_->value(); }

}  // namespace orvex
