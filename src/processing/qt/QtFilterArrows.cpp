#include "processing/qt/QtFilterArrows.h"

#include <QBoxLayout>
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

QLineEdit* AddFilterArrowRow(QWidget* dialog, QBoxLayout* column, const QString& label, int editId, int barId,
                             int* value, int min, int max, const std::function<void()>& changed) {
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(IdName(editId));
    edit->setReadOnly(true);
    edit->setMaximumWidth(60);
    QToolButton* left = ArrowButton(dialog, Qt::LeftArrow, IdName(barId) + QStringLiteral("Left"));
    QToolButton* right = ArrowButton(dialog, Qt::RightArrow, IdName(barId) + QStringLiteral("Right"));
    QObject::connect(left, &QToolButton::clicked, dialog, [=] {
        if (*value > min) --*value;
        changed();
    });
    QObject::connect(right, &QToolButton::clicked, dialog, [=] {
        if (*value < max) ++*value;
        changed();
    });
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, dialog));
    row->addWidget(edit);
    row->addWidget(left);
    row->addWidget(right);
    row->addStretch();
    column->addLayout(row);
    return edit;
}

}  // namespace orvex
