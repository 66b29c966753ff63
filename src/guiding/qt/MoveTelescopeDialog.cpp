/*
 * Builds the LX200 "Move Telescope" window and passes each control's action on to the telescope
 * functions. The go-to buttons read the number edits. The rate and focuser-speed radio buttons set
 * command strings in telescopeDrive, and the arrow bars start and stop moves through the Press and
 * Release functions. Edits and radio buttons are kept in two hashes keyed by control id. After
 * every action, Refresh uses them to show the telescope's reply and to check the buttons again
 * from the drive state.
 */
#include "guiding/qt/MoveTelescopeDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "guiding/TelescopeControl.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/qt/ArrowScrollBar.h"
#include "platform/Ui.h"

namespace orvex {
namespace {

// Control ids, also used as the widgets' object names; the radio-button ids serve as their
// QButtonGroup ids too.
constexpr int ID_MESSIER = 101;
constexpr int ID_CNGC = 102;
constexpr int ID_GOTO_OBJECT = 103;
constexpr int ID_RA_HOURS = 112;
constexpr int ID_RA_MINUTES = 113;
constexpr int ID_DEC_DEGREES = 114;
constexpr int ID_DEC_MINUTES = 115;
constexpr int ID_GOTO_COORDINATES = 116;
constexpr int ID_SCOPE_INFO = 117;
constexpr int ID_EAST_WEST = 118;
constexpr int ID_NORTH_SOUTH = 119;
constexpr int ID_SLEW = 120;
constexpr int ID_FIND = 121;
constexpr int ID_CENTRE = 122;
constexpr int ID_GUIDE = 123;
constexpr int ID_FOCUS = 124;
constexpr int ID_FOCUS_FAST = 125;
constexpr int ID_FOCUS_SLOW = 126;
constexpr int ID_HELP = 9;
constexpr int ID_FINISHED = 2;

constexpr int NUMBER_WIDTH = 48;

QLineEdit* NumberEdit(QWidget* parent, int id) {
    QLineEdit* edit = MakeEdit(parent, id);
    edit->setFixedWidth(NUMBER_WIDTH);
    edit->setMaxLength(6);
    return edit;
}

// What a number edit holds, as a signed whole number; 0 when it holds none.
int NumberFrom(const QLineEdit* edit) {
    // toInt needs the whole trimmed text to be a number: " 42 " gives 42, while "4a" and an empty
    // edit give 0.
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

TMTDialog::TMTDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("ORVEX_K7 Move Telescope"));
    setModal(false);
    auto* column = new QVBoxLayout(this);

    auto* gotos = new QHBoxLayout;
    gotos->addWidget(BuildGotoObject());
    gotos->addWidget(BuildPlanets());
    column->addLayout(gotos);
    column->addWidget(BuildCoordinates());

    auto* info = new QHBoxLayout;
    info->addWidget(new QLabel(QStringLiteral("Info from Scope"), this));
    auto* scopeInfo = new QLineEdit(this);
    scopeInfo->setObjectName(IdName(ID_SCOPE_INFO));
    scopeInfo->setReadOnly(true);
    edits_[ID_SCOPE_INFO] = scopeInfo;
    info->addWidget(scopeInfo, 1);
    column->addLayout(info);

    auto* controls = new QHBoxLayout;
    controls->addWidget(BuildMoves());
    controls->addWidget(BuildRates());
    controls->addWidget(BuildFocus());
    column->addLayout(controls);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* help = MakeButton(this, ID_HELP, QStringLiteral("Help"));
    connect(help, &QPushButton::clicked, this, [] {
        ui().MessageBox(TELESCOPE_BOX_CAPTION, TELESCOPE_HELP_TEXT, BoxIcon::None);
    });
    QPushButton* finished = MakeButton(this, ID_FINISHED, QStringLiteral("Finished"));
    connect(finished, &QPushButton::clicked, this, &TMTDialog::reject);
    buttons->addWidget(help);
    buttons->addWidget(finished);
    column->addLayout(buttons);

    // Refresh must come after every Build call, because it indexes edits_ and radioButtons_ with
    // operator[]. That operator inserts a null pointer for an id not yet built.
    Refresh();
}

QWidget* TMTDialog::BuildGotoObject() {
    auto* box = new QGroupBox(QStringLiteral("Go To Object"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Messier Object"), box), 0, 0);
    edits_[ID_MESSIER] = NumberEdit(box, ID_MESSIER);
    grid->addWidget(edits_[ID_MESSIER], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("CNGC Object"), box), 1, 0);
    edits_[ID_CNGC] = NumberEdit(box, ID_CNGC);
    grid->addWidget(edits_[ID_CNGC], 1, 1);
    QPushButton* go = MakeButton(box, ID_GOTO_OBJECT, QStringLiteral("GoTo Object"));
    connect(go, &QPushButton::clicked, this, [this] {
        // Both edits are read, an empty one as 0, and GotoObjectButton receives the pair; Refresh
        // then shows whatever the telescope replied.
        GotoObjectButton(NumberIn(ID_MESSIER), NumberIn(ID_CNGC));
        Refresh();
    });
    grid->addWidget(go, 2, 0, 1, 2);
    return box;
}

QWidget* TMTDialog::BuildPlanets() {
    auto* box = new QGroupBox(QStringLiteral("Planets"), this);
    auto* grid = new QGridLayout(box);
    int i = 0;
    // Four buttons per row: the sixth planet (i = 5) goes to row 1, column 1.
    for (const PlanetButton& planet : PLANETS) {
        QPushButton* button = MakeButton(box, planet.id, QString::fromLatin1(planet.name));
        const int number = planet.number;
        connect(button, &QPushButton::clicked, this, [this, number] {
            GotoCatalogue('s', number);
            Refresh();
        });
        grid->addWidget(button, i / 4, i % 4);
        ++i;
    }
    return box;
}

QWidget* TMTDialog::BuildCoordinates() {
    auto* box = new QGroupBox(QStringLiteral("Go To Co-ordinates"), this);
    auto* row = new QHBoxLayout(box);
    const struct {
        const char* before;
        int id;
        const char* after;
    } fields[] = {{"R.A.", ID_RA_HOURS, "hrs"},
                  {nullptr, ID_RA_MINUTES, "mins"},
                  {"Dec.", ID_DEC_DEGREES, "Deg"},
                  {nullptr, ID_DEC_MINUTES, "mins"}};
    for (const auto& field : fields) {
        // A null leading label puts the minutes edit right after the previous unit label, giving
        // "R.A. [ ] hrs [ ] mins".
        if (field.before) row->addWidget(new QLabel(QString::fromLatin1(field.before), box));
        edits_[field.id] = NumberEdit(box, field.id);
        row->addWidget(edits_[field.id]);
        row->addWidget(new QLabel(QString::fromLatin1(field.after), box));
    }
    edits_[ID_DEC_DEGREES]->setToolTip(QStringLiteral("Degrees, with a minus sign south of the equator (-0 for -0 deg 30 min)"));
    row->addStretch();
    QPushButton* go = MakeButton(box, ID_GOTO_COORDINATES, QStringLiteral("Go To "));
    connect(go, &QPushButton::clicked, this, [this] {
        TypedDegrees dec;
        // The degrees go through ParseTypedDegrees on the raw text instead of NumberIn, because
        // toInt turns "-0" into 0 and would lose the sign of -0 deg 30 min. Text that cannot be
        // parsed leaves a default TypedDegrees.
        if (!ParseTypedDegrees(edits_[ID_DEC_DEGREES]->text().toStdString(), dec)) dec = {};
        GotoCoordinatesButton(NumberIn(ID_RA_HOURS), NumberIn(ID_RA_MINUTES), dec, NumberIn(ID_DEC_MINUTES));
        Refresh();
    });
    row->addWidget(go);
    return box;
}

QWidget* TMTDialog::BuildMoves() {
    auto* box = new QGroupBox(QStringLiteral("Move"), this);
    auto* grid = new QGridLayout(box);
    auto* eastWest = new ArrowScrollBar(Qt::Horizontal, ID_EAST_WEST, box);
    auto* northSouth = new ArrowScrollBar(Qt::Vertical, ID_NORTH_SOUTH, box);
    // Same mapping as the control-box window: the left arrow is west, right east, upper north and
    // lower south, each through DirectionLetter.
    connect(eastWest, &ArrowScrollBar::arrowPressed, this, [](int step) {
        PressLx200Arrow(DirectionLetter(step < 0 ? Compass::West : Compass::East));
    });
    connect(northSouth, &ArrowScrollBar::arrowPressed, this, [](int step) {
        PressLx200Arrow(DirectionLetter(step < 0 ? Compass::North : Compass::South));
    });
    // One release handler for both bars stops whichever LX200 move is running.
    for (ArrowScrollBar* bar : {eastWest, northSouth})
        connect(bar, &ArrowScrollBar::scrollEnded, this, [] { ReleaseLx200Arrow(); });
    grid->addWidget(new QLabel(QStringLiteral("N"), box), 0, 1, Qt::AlignHCenter);
    grid->addWidget(northSouth, 1, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("S"), box), 2, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("W"), box), 3, 0);
    grid->addWidget(eastWest, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("E"), box), 3, 2);
    return box;
}

QWidget* TMTDialog::BuildRates() {
    auto* box = new QGroupBox(QStringLiteral("Rate"), this);
    auto* column = new QVBoxLayout(box);
    // The group, owned by the dialog, makes the four rate buttons exclusive.
    auto* group = new QButtonGroup(this);
    const struct {
        int id;
        const char* text;
        const char* command;
    } rates[] = {{ID_SLEW, "Slew", RATE_SLEW},
                 {ID_FIND, "Find", RATE_FIND},
                 {ID_CENTRE, "Centre", RATE_CENTRE},
                 {ID_GUIDE, "Guide", RATE_GUIDE}};
    for (const auto& rate : rates) {
        auto* button = new QRadioButton(QString::fromLatin1(rate.text), box);
        button->setObjectName(IdName(rate.id));
        group->addButton(button, rate.id);
        radioButtons_[rate.id] = button;
        column->addWidget(button);
        const char* command = rate.command;
        connect(button, &QRadioButton::clicked, this, [this, command] {
            // Only stored here: a move already running keeps its rate, and the next arrow press
            // sends the new one before its move command.
            telescopeDrive.rateCommand = command;
            Refresh();
        });
    }
    return box;
}

QWidget* TMTDialog::BuildFocus() {
    auto* box = new QGroupBox(QStringLiteral("Focus"), this);
    auto* row = new QHBoxLayout(box);
    auto* focus = new ArrowScrollBar(Qt::Vertical, ID_FOCUS, box);
    connect(focus, &ArrowScrollBar::arrowPressed, this,
            [](int step) { PressFocusArrow(step < 0 ? FOCUS_IN : FOCUS_OUT); });
    connect(focus, &ArrowScrollBar::scrollEnded, this, [] { ReleaseFocusArrow(); });
    row->addWidget(focus);
    auto* speeds = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    for (const auto& [id, text, command] : {std::tuple{ID_FOCUS_FAST, "fast", FOCUS_FAST},
                                           std::tuple{ID_FOCUS_SLOW, "slow", FOCUS_SLOW}}) {
        auto* button = new QRadioButton(QString::fromLatin1(text), box);
        button->setObjectName(IdName(id));
        group->addButton(button, id);
        radioButtons_[id] = button;
        speeds->addWidget(button);
        // A C++17 lambda cannot capture a structured binding, so command is copied into an
        // init-capture.
        connect(button, &QRadioButton::clicked, this, [this, command = command] {
            telescopeDrive.focusSpeedCommand = command;
            Refresh();
        });
    }
    speeds->addStretch();
    row->addLayout(speeds);
    return box;
}

// QHash::value returns the edit without inserting an entry.
int TMTDialog::NumberIn(int id) const { return NumberFrom(edits_.value(id)); }

void TMTDialog::Refresh() {
    edits_[ID_SCOPE_INFO]->setText(QString::fromLatin1(ScopeInfoText().c_str()));
    const int rateId = [] {
        // The letters are the same as in RATE_SLEW ("#:RS#"), RATE_FIND and RATE_CENTRE; any other
        // letter checks Guide.
        switch (RateButtonLetter()) {
            case 'S': return ID_SLEW;
            case 'M': return ID_FIND;
            case 'C': return ID_CENTRE;
            default: return ID_GUIDE;
        }
    }();
    // Checking one button of an exclusive group unchecks the others, so only the current rate
    // stays checked.
    radioButtons_[rateId]->setChecked(true);
    radioButtons_[FocusFast() ? ID_FOCUS_FAST : ID_FOCUS_SLOW]->setChecked(true);
}

// Escape, the close box and Finished all close through CloseTelescopeControl instead of
// QDialog::reject.
void TMTDialog::reject() { CloseTelescopeControl(); }

}  // namespace orvex
