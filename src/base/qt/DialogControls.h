#pragma once
// The numbered controls every dialog builds. Each carries its id's object
// name (IdName), so tests and tools find it by the id the program gives it,
// and each kind behaves alike in every dialog: a push button never takes
// Enter from an edit (numbers typed are taken over only by a click), a
// show-only edit takes no typing.

#include <QString>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace orvex {

constexpr int EDIT_MARGINS = 16;  // frame and padding around an edit's text

QPushButton* MakeButton(QWidget* parent, int id, const QString& text);
QCheckBox* MakeCheck(QWidget* parent, int id, const QString& text);
// Added to `group` under its id, so the group's idClicked names the control.
QRadioButton* MakeRadio(QWidget* parent, int id, const QString& text, QButtonGroup* group);
QLineEdit* MakeEdit(QWidget* parent, int id);
QLineEdit* MakeShowOnlyEdit(QWidget* parent, int id);

// The width that shows `chars` digits in `widget`'s font, with the margins.
int DigitsWidth(const QWidget* widget, int chars);
// The width that shows `text` in `widget`'s font, with the margins.
int TextWidth(const QWidget* widget, const QString& text);

// The OK, Cancel and Help row that ends a dialog: buttons id1 (the
// default), id2 and id9, appended to `column`. OK accepts the dialog, or
// runs `onOk` instead when one is given (a dialog that checks its input
// first); Cancel rejects it; Help shows its text in a box under its own
// title. The texts must outlive the dialog.
void AddOkCancelHelpRow(QDialog* dialog, QBoxLayout* column, const char* helpTitle, const char* helpText,
                        std::function<void()> onOk = {});

}  // namespace orvex
