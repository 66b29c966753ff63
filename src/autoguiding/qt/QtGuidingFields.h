#pragma once
// Small pieces the two guiding windows build their fields from.

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <string>

namespace orvex {

// A field's name, right-aligned beside it.
QLabel* FieldLabel(const char* text, QWidget* parent);

// A read-only edit named after its id, wide enough for "-32.768".
QLineEdit* GuidingField(int id, QWidget* parent);

// Sets the text only when it changed, so a refresh per frame does not
// flicker.
void ShowField(QLineEdit* edit, const std::string& text);
void ShowCaption(QWidget* window, const std::string& caption);

// The line that warns of a saturated guide star, in red; its height is kept
// while it is empty, so the window does not jump when it shows.
QLabel* SaturationLine(QWidget* parent);
void ShowSaturation(QLabel* line, const std::string& text);

}  // namespace orvex
