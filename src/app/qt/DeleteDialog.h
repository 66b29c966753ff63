#pragma once
// TDeleteDialog, "DELETE FILE DIALOG": asks whether to delete the file whose
// path it shows. OK (1) accepts, Cancel (2) rejects.

#include <QDialog>

namespace orvex {

class TDeleteDialog final : public QDialog {
    Q_OBJECT
public:
    TDeleteDialog(const QString& path, QWidget* owner);
};

}  // namespace orvex
