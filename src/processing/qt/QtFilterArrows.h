#pragma once
// The arrow pairs of the filter dialogs: a left and a right arrow that step
// one integer parameter within its range. The buttons are named
// "id<bar>Left" and "id<bar>Right" after the scroll bar they stand for.

#include <functional>

class QGridLayout;
class QLineEdit;
class QString;
class QWidget;

namespace orvex {

// A row "label [edit] < >" appended to `grid`. The edit is read-only and
// named "id<editId>"; each arrow changes *value by one within min..max and
// then calls `changed`.
QLineEdit* AddFilterArrowRow(QWidget* dialog, QGridLayout* grid, const QString& label, int editId, int barId,
                             int* value, int min, int max, const std::function<void()>& changed);


}  // namespace orvex
