#pragma once
// "Print Setup": where pictures are printed (a printer of the system or a
// PDF file), on what paper and which way round.

#include <QDialog>

#include "PrintSetup.h"

class QComboBox;
class QRadioButton;

namespace orvex::print {

class TPrintSetupDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TPrintSetupDialog(const PrintSetup& setup, QWidget* parent = nullptr);

    // What the dialog shows now.
    PrintSetup Setup() const;

private:
    QComboBox* destination_;
    QComboBox* paper_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
};

// The name the destination list gives the PDF file.
inline constexpr const char* PDF_FILE_DESTINATION = "PDF file";

}  // namespace orvex::print
