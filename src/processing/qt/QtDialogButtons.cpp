/*
 * Builds the OK, Cancel and Help row that the processing dialogs share, and wires each button to
 * the dialog.
 */
#include "processing/qt/QtDialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "platform/Ui.h"

namespace orvex {

void AddOkCancelHelpRow(QDialog* dialog, QBoxLayout* column, const char* helpTitle, const char* helpText,
                        std::function<void()> onOk) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("id1"));
    // As the default button, OK is the one Enter presses.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("id2"));
    auto* help = new QPushButton(QStringLiteral("Help"), dialog);
    help->setObjectName(QStringLiteral("id9"));
    // A given onOk replaces accept, so it must accept the dialog itself once the input passes.
    if (onOk) QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    else QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Only the pointers are captured, which is why the help texts must outlive the dialog.
    QObject::connect(help, &QPushButton::clicked, dialog, [helpTitle, helpText] { ui().MessageBox(helpTitle, helpText); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    column->addLayout(buttons);
}

}  // namespace orvex
