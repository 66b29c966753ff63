/*
 * Builds the numbered Qt controls and the closing OK, Cancel and Help row. Each control is created
 * with the given parent, which owns and deletes it, and is named IdName(id) so it can be looked up
 * by its id.
 */
#include "base/qt/DialogControls.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/qt/QtControlIds.h"
#include "platform/Ui.h"

namespace orvex {

QPushButton* MakeButton(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(IdName(id));
    // An auto-default button would become the default once focused and then take Enter; with it
    // off, only an explicit default such as OK reacts to Enter.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* MakeCheck(QWidget* parent, int id, const QString& text) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(IdName(id));
    return check;
}

QRadioButton* MakeRadio(QWidget* parent, int id, const QString& text, QButtonGroup* group) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(IdName(id));
    // Registered under its id, so the group's checkedId and idClicked report this same id; group
    // must not be null.
    group->addButton(radio, id);
    return radio;
}

QLineEdit* MakeEdit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(IdName(id));
    return edit;
}

QLineEdit* MakeShowOnlyEdit(QWidget* parent, int id) {
    QLineEdit* edit = MakeEdit(parent, id);
    edit->setReadOnly(true);
    return edit;
}

int DigitsWidth(const QWidget* widget, int chars) {
    // The advance of the digit 0 times the count, plus the margins: at 7 pixels a digit, 5 chars
    // gives 35 + 16 = 51.
    return widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + EDIT_MARGINS;
}

int TextWidth(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().horizontalAdvance(text) + EDIT_MARGINS;
}

void AddOkCancelHelpRow(QDialog* dialog, QBoxLayout* column, const char* helpTitle, const char* helpText,
                        std::function<void()> onOk) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    // Ids 1, 2 and 9 are the same in every dialog, so tests find the row's buttons by these ids.
    ok->setObjectName(IdName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    cancel->setObjectName(IdName(2));
    auto* help = new QPushButton(QStringLiteral("Help"), dialog);
    help->setObjectName(IdName(9));
    // With onOk, OK does only what onOk does, so the dialog closes only if onOk accepts it.
    if (onOk) QObject::connect(ok, &QPushButton::clicked, dialog, std::move(onOk));
    else QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // The lambda captures the two pointers, not copies of the texts.
    QObject::connect(help, &QPushButton::clicked, dialog, [helpTitle, helpText] { ui().MessageBox(helpTitle, helpText); });
    auto* buttons = new QHBoxLayout;
    // The stretch comes first, so the three buttons sit at the right edge.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    // addLayout gives the row to column, which then owns it.
    column->addLayout(buttons);
}

}  // namespace orvex
