/*
 * Builds and updates the labels, fields, saturation line and caption of the guiding windows; each
 * Show function compares the new text with the current one and sets it only when they differ.
 */
#include "autoguiding/qt/QtGuidingFields.h"

#include <QFontMetrics>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"

namespace orvex {

QLabel* FieldLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* GuidingField(int id, QWidget* parent) {
    QLineEdit* edit = MakeShowOnlyEdit(parent, id);
    // The field never takes keyboard focus, so Tab passes over it.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    // A fixed width measured from "-32.768" keeps the field from resizing as its numbers change
    // length.
    edit->setFixedWidth(TextWidth(edit, QStringLiteral("-32.768")));
    return edit;
}

void ShowField(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

QLabel* SaturationLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(QStringLiteral("guideStarSaturated"));
    line->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // One line of the label's font height is reserved even while the text is empty.
    line->setMinimumHeight(line->fontMetrics().height());
    return line;
}

void ShowSaturation(QLabel* line, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (line->text() != shown) line->setText(shown);
}

void ShowCaption(QWidget* window, const std::string& caption) {
    const QString shown = QString::fromStdString(caption);
    if (window->windowTitle() != shown) window->setWindowTitle(shown);
}

}  // namespace orvex
