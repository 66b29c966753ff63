/*
 * Builds the parameter rows of the filter dialogs. Each row has a label, a read-only edit and two
 * arrow buttons that change an integer through a pointer and then notify the dialog.
 */
#include "processing/qt/QtFilterArrows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "base/qt/QtControlIds.h"

namespace orvex {

namespace {

QToolButton* ArrowButton(QWidget* dialog, Qt::ArrowType arrow, const QString& name) {
    auto* button = new QToolButton(dialog);
    button->setArrowType(arrow);
    button->setObjectName(name);
    return button;
}

}  // namespace

QLineEdit* AddFilterArrowRow(QWidget* dialog, QGridLayout* grid, const QString& label, int editId, int barId,
                             int* value, int min, int max, const std::function<void()>& changed) {
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(IdName(editId));
    edit->setReadOnly(true);
    edit->setMaximumWidth(60);
    QToolButton* left = ArrowButton(dialog, Qt::LeftArrow, IdName(barId) + QStringLiteral("Left"));
    QToolButton* right = ArrowButton(dialog, Qt::RightArrow, IdName(barId) + QStringLiteral("Right"));
    // The lambdas copy the pointer, so *value must outlive the dialog; changed runs even when the
    // value is already at its limit and does not move.
    QObject::connect(left, &QToolButton::clicked, dialog, [=] {
        if (*value > min) --*value;
        changed();
    });
    QObject::connect(right, &QToolButton::clicked, dialog, [=] {
        if (*value < max) ++*value;
        changed();
    });
    // One grid for all rows, so that the edit boxes and arrows of every row
    // stand in one column, each level with its label.
    const int row = grid->count() == 0 ? 0 : grid->rowCount();
    auto* text = new QLabel(label, dialog);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label, edit and arrows take grid columns 0 to 3 of the row picked just above: row 0 in
    // an empty grid, otherwise the grid's row count.
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignVCenter);
    grid->addWidget(left, row, 2, Qt::AlignVCenter);
    grid->addWidget(right, row, 3, Qt::AlignVCenter);
    // Column 4 takes all the spare width, which keeps columns 0..3 packed to the left.
    grid->setColumnStretch(4, 1);
    return edit;
}

}  // namespace orvex
