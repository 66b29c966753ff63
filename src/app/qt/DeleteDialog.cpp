/*
 * Builds the delete confirmation: a prompt, the path in a read-only line edit and OK/Cancel
 * buttons, top to bottom. The caller reads the answer from the dialog's accept or reject result.
 */
#include "app/qt/DeleteDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

TDeleteDialog::TDeleteDialog(const QString& path, QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("DELETE FILE DIALOG"));
    auto* shown = new QLineEdit(path, this);
    // Object names let the path box and both buttons be found by name.
    shown->setObjectName(QStringLiteral("id101"));
    shown->setReadOnly(true);
    // Read-only, so the path can be selected but not changed; the width gives a long path room.
    shown->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Delete this file?"), this));
    column->addWidget(shown);
    column->addWidget(buttons);
}

}  // namespace orvex
