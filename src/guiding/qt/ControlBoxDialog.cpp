/*
 * Builds the control-box "Move Telescope" window: a horizontal and a vertical ArrowScrollBar.
 * Their presses go to PressControlBoxArrow with the settings' direction letter, and their releases
 * go to ReleaseControlBoxArrow. Finished, Escape and the close box all end in
 * CloseTelescopeControl.
 */
#include "guiding/qt/ControlBoxDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/qt/QtControlIds.h"
#include "guiding/TelescopeControl.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/qt/ArrowScrollBar.h"

namespace orvex {
namespace {

constexpr int ID_LEFT_RIGHT = 101;
constexpr int ID_UP_DOWN = 102;
// These ids become the widgets' object names through IdName.
constexpr int ID_FINISHED = 2;

// A press of an arrow when nothing moves: the line of that direction, held.
void Press(Compass way) { PressControlBoxArrow(DirectionLetter(way)); }

}  // namespace

TCBDialog::TCBDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Move Telescope"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* leftRight = new ArrowScrollBar(Qt::Horizontal, ID_LEFT_RIGHT, this);
    auto* upDown = new ArrowScrollBar(Qt::Vertical, ID_UP_DOWN, this);
    // The left arrow (step -1) means west and the right one east; on the vertical bar the upper
    // arrow means north and the lower one south. DirectionLetter applies the settings' letters
    // afterwards.
    connect(leftRight, &ArrowScrollBar::arrowPressed, this,
            [](int step) { Press(step < 0 ? Compass::West : Compass::East); });
    connect(upDown, &ArrowScrollBar::arrowPressed, this,
            [](int step) { Press(step < 0 ? Compass::North : Compass::South); });
    // Both bars share one release handler, which stops any running control-box move whichever bar
    // was let go.
    for (ArrowScrollBar* bar : {leftRight, upDown})
        connect(bar, &ArrowScrollBar::scrollEnded, this, [] { ReleaseControlBoxArrow(); });

    grid->addWidget(new QLabel(QStringLiteral("Up"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(upDown, 1, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Down"), this), 2, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Left"), this), 3, 0);
    grid->addWidget(leftRight, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Right"), this), 3, 2);
    auto* finished = new QPushButton(QStringLiteral("Finished"), this);
    finished->setObjectName(IdName(ID_FINISHED));
    // Not auto-default, so Enter in the window does not trigger Finished.
    finished->setAutoDefault(false);
    connect(finished, &QPushButton::clicked, this, &TCBDialog::reject);
    grid->addWidget(finished, 4, 0, 1, 3, Qt::AlignRight);
}

// Closing goes through CloseTelescopeControl instead of QDialog::reject.
void TCBDialog::reject() { CloseTelescopeControl(); }

}  // namespace orvex
