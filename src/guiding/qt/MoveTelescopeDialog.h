#pragma once
// TMTDialog, "ORVEX_K7 Move Telescope": the LX200 window. Goes to a Messier
// or CNGC object, a planet or typed coordinates, sets the rate of the arrow
// moves, moves the telescope and the focuser while an arrow is held, and
// shows what the telescope said of its target. Modeless; Escape and the
// close box act as Finished.

#include <QDialog>
#include <QHash>

#include "base/qt/QtModelessWindow.h"

class QAbstractButton;
class QLineEdit;

namespace orvex {

class TMTDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TMTDialog(QWidget* owner);

    // Shows the telescope reply and the rate and focuser speed again.
    void Refresh();

protected:
    void reject() override;

private:
    QWidget* BuildGotoObject();
    QWidget* BuildPlanets();
    QWidget* BuildCoordinates();
    QWidget* BuildMoves();
    QWidget* BuildRates();
    QWidget* BuildFocus();
    int NumberIn(int id) const;

    QHash<int, QLineEdit*> edits_;
    QHash<int, QAbstractButton*> radioButtons_;
};

using MoveTelescopeWindow = QtModelessWindow<TMTDialog>;

}  // namespace orvex
