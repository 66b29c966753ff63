#include "files/qt/LabelDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/Label.h"
#include "files/LabelCommand.h"

namespace orvex {

TLabelDialog::TLabelDialog(QWidget* owner)
    : QDialog(owner),
      text_(new QLineEdit(this)),
      autoDate_(new QCheckBox(QStringLiteral("Auto Date"), this)),
      useFitsDate_(new QCheckBox(QStringLiteral("Use FITs Date"), this)) {
    setWindowTitle(QStringLiteral("Label Current Image"));
    setModal(true);

    text_->setObjectName(QStringLiteral("id4090"));
    text_->setMaxLength(static_cast<int>(LABEL_TEXT_CHARS));
    text_->setMinimumWidth(260);
    autoDate_->setObjectName(QStringLiteral("id102"));
    useFitsDate_->setObjectName(QStringLiteral("id103"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id104"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id2"));

    // The rules decide; the boxes then show the flags as they stand (a
    // refused "Use FITs Date" click leaves its box clear).
    connect(autoDate_, &QCheckBox::clicked, this, [this] {
        LabelAutoDateClicked();
        ShowOptions();
    });
    connect(useFitsDate_, &QCheckBox::clicked, this, [this] {
        LabelUseFitsDateClicked();
        ShowOptions();
    });
    connect(ok, &QPushButton::clicked, this, &TLabelDialog::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(autoDate_);
    options->addWidget(useFitsDate_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Enter the Label text"), this));
    column->addWidget(text_);
    column->addLayout(options);
    column->addLayout(buttons);
    ShowOptions();
}

void TLabelDialog::showEvent(QShowEvent* event) {
    ShowOptions();
    QDialog::showEvent(event);
}

void TLabelDialog::ShowOptions() {
    autoDate_->setChecked(labelState.labelAutoDate);
    useFitsDate_->setChecked(labelState.labelUseFitsDate);
}

void TLabelDialog::OkClicked() {
    // One byte per character, as the font draws them; a character outside
    // Latin-1 becomes '?', which the font leaves black like any other it lacks.
    labelState.labelText = text_->text().left(static_cast<int>(LABEL_TEXT_CHARS)).toLatin1().toStdString();
    accept();
}

}  // namespace orvex
