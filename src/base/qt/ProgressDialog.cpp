#include "base/qt/ProgressDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace orvex {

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
