#pragma once
// The common file open and save dialogs on Qt.

#include "platform/Ui.h"

class QWidget;

namespace orvex {

// Shows the dialog `options` describe, modal over `owner` (may be null).
// The filter "label|pattern|..." becomes the dialog's file types; a pattern
// matches names in either case ("*.fit" also finds "IMG1.FIT").
FileDialogResult RunFileDialog(const FileDialogOptions& options, QWidget* owner);

}  // namespace orvex
