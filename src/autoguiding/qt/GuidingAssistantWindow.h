#pragma once
// "Guiding Assistant": how long to watch the guide star, Start, what the
// last watch measured, a button that applies its recommendations, and the
// guiding options they go into. The logic keeps all of it
// (autoguiding/GuidingAssistantRun.h, guidingPreferences).

#include <QDialog>

#include "base/qt/QtModelessWindow.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace orvex {

class GuidingOptionsControls;

class TGuidingAssistantDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TGuidingAssistantDialog(QWidget* owner);

    void Refresh();

    QString ReportText() const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QSpinBox* minutes_;
    QPushButton* start_;
    QLabel* status_;
    QLabel* report_;
    QPushButton* apply_;
    GuidingOptionsControls* options_;
};

using GuidingAssistantDialogWindow = QtModelessWindow<TGuidingAssistantDialog>;

void RegisterGuidingAssistantWindow(QWidget* owner);

}  // namespace orvex
