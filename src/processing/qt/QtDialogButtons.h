#pragma once
// The OK, Cancel and Help row that ends every processing dialog: buttons
// id1, id2 and id9; Help shows its text in a box under its own title.

#include <functional>

class QBoxLayout;
class QDialog;

namespace orvex {

// Appends the row to `column`. OK accepts the dialog, or runs `onOk`
// instead when one is given (a dialog that checks its input first); Cancel
// rejects it. The texts must outlive the dialog.
void AddOkCancelHelpRow(QDialog* dialog, QBoxLayout* column, const char* helpTitle, const char* helpText,
                        std::function<void()> onOk = {});

}  // namespace orvex
