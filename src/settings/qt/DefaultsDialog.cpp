/*
 * Builds the Qt dialog for the program defaults and keeps its controls in step with the global
 * settings record. The constructor lays out three columns of group boxes, a filter-name block and
 * Save/Cancel buttons. While doing so it registers each check box, radio group and edit by id in
 * checks_, radioGroups_ and edits_. Check boxes, radio groups and the Set buttons send their id to
 * Click, which passes it to ClickDefaultsControl along with a reader for typed edit text.
 * RefreshDefaultsDialog then copies the record back into every registered control and the port
 * label. RunDefaultsDialog shows the dialog modally, and RegisterDefaultsCommand wraps it as the
 * program-defaults command.
 */
#include "settings/qt/DefaultsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

#include "base/Commands.h"
#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "settings/AutoSaveDirectory.h"
#include "settings/DefaultsClicks.h"
#include "settings/DefaultsControls.h"
#include "settings/DefaultsFilters.h"
#include "settings/DefaultsNumbers.h"
#include "settings/FilterWheelPort.h"
#include "settings/ProgramDefaultsCommand.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Six characters hold the widest 16-bit value, sign included.
constexpr int NUMBER_CHARS = 6;  // "-32768"
constexpr int FILTER_COUNT_CHARS = 3;

// Checks the button of `id` in `group`; with no such button none is checked.
void CheckRadio(QButtonGroup* group, int id) {
    // button() returns null for an id that has no button in the group, which leads to the clearing
    // path below.
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group will not uncheck its checked button. Exclusivity is therefore switched
    // off while every button is cleared, then restored, so an unknown id shows no choice at all.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

// The filter-name edits occupy ids ID_FILTER_NAME_FIRST up to ID_FILTER_NAME_FIRST + 7.
bool IsFilterName(int id) { return id >= ID_FILTER_NAME_FIRST && id < ID_FILTER_NAME_FIRST + MAX_FILTERS; }

// Creates a bold, centred column heading owned by parent.
QLabel* Header(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

TINIDialog::TINIDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Set Program Defaults"));
    // Modal to the main window, as a dialog is to its owner. Message boxes
    // shown meanwhile have no owner; an application-modal dialog would
    // block them too, and their OK could never be pressed.
    setWindowModality(Qt::WindowModal);

    // The order of the Build calls fixes the top-to-bottom order of the boxes within each column.
    auto* left = new QVBoxLayout;
    left->addWidget(BuildMaskRadius());
    left->addWidget(BuildTelescopeGuiding());
    left->addWidget(BuildComPort());
    left->addWidget(BuildDriveDirection());
    left->addWidget(BuildWindowBackground());
    left->addStretch();

    auto* middle = new QVBoxLayout;
    middle->addWidget(BuildRates());
    middle->addWidget(BuildTrainingTimes());
    middle->addWidget(BuildAutoSaveDirectory());
    middle->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(BuildSwitches());
    // AddCheck registers the box under its id before the group wraps it, so the group only lays it
    // out.
    right->addWidget(BuildSmallGroup("70 ms delay between", AddCheck(ID_DIRECTION_DELAY, "direction changes")));
    right->addWidget(BuildSmallGroup("Disable Interrupts", AddCheck(ID_DISABLE_INTERRUPTS, "during Download")));
    right->addWidget(BuildSmallGroup("FITs defaults", AddCheck(ID_UNSIGNED, "Unsigned Integer Format")));
    right->addWidget(BuildAutoSaveTiming());
    right->addWidget(BuildSmallGroup("Camera PID/VID Selection", AddCheck(ID_IGNORE_VID_PID, "Ignore Camera VID/PID")));
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);

    auto* save = AddButton(ID_SAVE_CHANGES, "Save Changes");
    auto* cancel = AddButton(ID_CANCEL, "Cancel");
    // Save and Cancel do not go through Click; they only end exec() with Accepted or Rejected.
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addWidget(BuildFilterNames());
    page->addLayout(buttons);
    page->setSizeConstraint(QLayout::SetMinimumSize);  // nothing can be squeezed out of sight

    // This refresh runs after every map is filled, so each control starts out showing the record.
    RefreshDefaultsDialog();
}

QCheckBox* TINIDialog::AddCheck(int id, const char* text) {
    QCheckBox* box = MakeCheck(this, id, QString::fromLatin1(text));
    // The id-keyed entry lets RefreshDefaultsDialog set the box from IsBoxChecked(id).
    checks_[id] = box;
    // clicked fires only on user action and not on setChecked, so the refresh that follows a click
    // never re-enters Click.
    connect(box, &QCheckBox::clicked, this, [this, id] { Click(id); });
    return box;
}

QButtonGroup* TINIDialog::AddRadioGroup(DefaultsRadioGroup group) {
    auto* buttons = new QButtonGroup(this);
    radioGroups_[group] = buttons;
    // idClicked passes the clicked button's group id straight to Click.
    connect(buttons, &QButtonGroup::idClicked, this, &TINIDialog::Click);
    return buttons;
}

QRadioButton* TINIDialog::AddRadio(QButtonGroup* group, int id, const char* text) {
    return MakeRadio(this, id, QString::fromLatin1(text), group);
}

// An edit wide enough to show `shownChars` characters; a number edit keeps
// that width, a text edit grows with its column.
QLineEdit* TINIDialog::AddEdit(int id, int maxChars, int shownChars, bool number) {
    QLineEdit* edit = MakeEdit(this, id);
    edit->setMaxLength(maxChars);
    const int width = DigitsWidth(edit, shownChars);
    // A number edit keeps a fixed width, while a text edit may grow with its layout column.
    if (number) edit->setFixedWidth(width);
    else edit->setMinimumWidth(width);
    // Stored by id, both for Typed and for the refresh.
    edits_[id] = edit;
    return edit;
}

QPushButton* TINIDialog::AddButton(int id, const char* text) {
    // Numbers typed into an edit are taken over only by a click: Enter must
    // not close the dialog behind the user's back.
    return MakeButton(this, id, QString::fromLatin1(text));
}

QGroupBox* TINIDialog::BuildSmallGroup(const char* title, QWidget* control) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(control);
    return box;
}

QGroupBox* TINIDialog::BuildMaskRadius() {
    auto* box = new QGroupBox(QStringLiteral("Radius of Guide Star Mask"), this);
    QButtonGroup* radius = AddRadioGroup(DefaultsRadioGroup::MaskRadius);
    auto* grid = new QGridLayout(box);
    // Radii fill columns of three: index i goes to row i % 3, column i / 3, so i = 4 lands at row
    // 1, column 1. The id offset from ID_MASK_FIRST equals the index in MASK_RADII.
    for (int i = 0; i < static_cast<int>(MASK_RADII.size()); ++i) {
        const std::string text = std::to_string(MASK_RADII[i]) + " Pixels";
        grid->addWidget(AddRadio(radius, ID_MASK_FIRST + i, text.c_str()), i % 3, i / 3);
    }
    return box;
}

QGroupBox* TINIDialog::BuildTelescopeGuiding() {
    auto* box = new QGroupBox(QStringLiteral("Telescope Guiding"), this);
    QButtonGroup* guiding = AddRadioGroup(DefaultsRadioGroup::TelescopeGuiding);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddRadio(guiding, ID_GUIDING_NONE, "None"));
    column->addWidget(AddRadio(guiding, ID_GUIDING_LX200, "Meade LX200 (Tm)"));
    column->addWidget(AddRadio(guiding, ID_GUIDING_BOX, "Via Control Box"));
    return box;
}

QGroupBox* TINIDialog::BuildComPort() {
    auto* box = new QGroupBox(QStringLiteral("Com Port For Telescope"), this);
    QButtonGroup* comPort = AddRadioGroup(DefaultsRadioGroup::ComPort);
    // This label is in none of the id maps; RefreshDefaultsDialog sets its text from
    // FilterWheelPortText.
    filterWheelPort_ = new QLabel(this);
    filterWheelPort_->setObjectName(IdName(ID_FILTER_PORT));
    // Room for the longest text, so the row does not move when it appears.
    filterWheelPort_->setMinimumWidth(filterWheelPort_->fontMetrics().horizontalAdvance(QStringLiteral("on Com2 ")));
    auto* grid = new QGridLayout(box);
    grid->addWidget(AddRadio(comPort, ID_COM_1, "Com 1"), 0, 0);
    grid->addWidget(AddRadio(comPort, ID_COM_2, "Com 2"), 0, 1);
    grid->addWidget(AddCheck(ID_FILTER_WHEEL, "Filter Wheel"), 1, 0);
    grid->addWidget(filterWheelPort_, 1, 1);
    return box;
}

QGroupBox* TINIDialog::BuildDriveDirection() {
    auto* box = new QGroupBox(QStringLiteral("Telescope Drive Direction"), this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddCheck(ID_SWAP_NS, "Swap n/s direction"));
    column->addWidget(AddCheck(ID_SWAP_EW, "Swap e/w direction"));
    return box;
}

QGroupBox* TINIDialog::BuildWindowBackground() {
    auto* box = new QGroupBox(QStringLiteral("Window Background"), this);
    QButtonGroup* background = AddRadioGroup(DefaultsRadioGroup::WindowBackground);
    auto* row = new QHBoxLayout(box);
    row->addWidget(AddRadio(background, ID_LT_GRAY, "Lt Gray"));
    row->addWidget(AddRadio(background, ID_RED, "Red"));
    row->addWidget(AddRadio(background, ID_GRAY, "Gray"));
    return box;
}

QGroupBox* TINIDialog::BuildRates() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Header("Main Camera", this), 0, 1);
    grid->addWidget(Header("AutoGuider", this), 0, 2);
    // Each row pairs a main-camera edit with an autoguider edit, labelled once at the left.
    const struct {
        const char* label;
        int mainId;
        int guiderId;
    } rows[] = {
        {"RA pixels per sec", ID_RA_RATE, ID_GUIDER_RA_RATE},
        {"Dec pixels per sec", ID_DEC_RATE, ID_GUIDER_DEC_RATE},
        {"RA Backlash", ID_RA_BACKLASH, ID_GUIDER_RA_BACKLASH},
        {"Dec Backlash", ID_DEC_BACKLASH, ID_GUIDER_DEC_BACKLASH},
        {"Hysteresis in RA (0-10)", ID_HYSTERESIS_RA, ID_GUIDER_HYSTERESIS_RA},
        {"Hysteresis in Dec (0-20)", ID_HYSTERESIS_DEC, ID_GUIDER_HYSTERESIS_DEC},
    };
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.label), this), row, 0);
        // Both edits accept six characters and are sized for seven.
        grid->addWidget(AddEdit(r.mainId, NUMBER_CHARS, NUMBER_CHARS + 1, true), row, 1);
        grid->addWidget(AddEdit(r.guiderId, NUMBER_CHARS, NUMBER_CHARS + 1, true), row, 2);
        ++row;
    }
    // A push button belongs to no group, so it is wired to Click explicitly with its id.
    QPushButton* setSlew = AddButton(ID_SET_SLEW_VALUES, "Set slew values");
    connect(setSlew, &QPushButton::clicked, this, [this] { Click(ID_SET_SLEW_VALUES); });
    // The button spans both edit columns below the last row.
    grid->addWidget(setSlew, row, 1, 1, 2);
    return box;
}

QGroupBox* TINIDialog::BuildTrainingTimes() {
    auto* box = new QGroupBox(QStringLiteral("Default      Guide    Training      Time"), this);
    QButtonGroup* mainTraining = AddRadioGroup(DefaultsRadioGroup::MainTrainingTime);
    // The two groups share the TRAINING_SECONDS labels but use separate id ranges, so each records
    // its own choice.
    QButtonGroup* guiderTraining = AddRadioGroup(DefaultsRadioGroup::GuiderTrainingTime);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Header("Main Camera", this), 0, 0);
    grid->addWidget(Header("AutoGuider", this), 0, 1);
    for (int i = 0; i < static_cast<int>(TRAINING_SECONDS.size()); ++i) {
        const std::string text = std::to_string(TRAINING_SECONDS[i]) + " Sec";
        // Row i + 1 is used because row 0 holds the headings.
        grid->addWidget(AddRadio(mainTraining, ID_MAIN_TRAINING_FIRST + i, text.c_str()), i + 1, 0, Qt::AlignHCenter);
        grid->addWidget(AddRadio(guiderTraining, ID_GUIDER_TRAINING_FIRST + i, text.c_str()), i + 1, 1,
                        Qt::AlignHCenter);
    }
    return box;
}

QGroupBox* TINIDialog::BuildSwitches() {
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddCheck(ID_IGNORE_DRIFT, "Ignore drift < 1 pixel"));
    column->addWidget(AddCheck(ID_DELAY_FOCUSSING, "1 sec delay when focussing"));
    column->addWidget(AddCheck(ID_LONG_DELAY, "Control Box long-delay"));
    column->addWidget(AddCheck(ID_BEEP, "Beep after Exposure ends"));
    column->addWidget(AddCheck(ID_DEBUG_MODE, "Debug Mode"));
    return box;
}

QGroupBox* TINIDialog::BuildAutoSaveTiming() {
    auto* box = new QGroupBox(QStringLiteral("AutoSave Exposure Timing"), this);
    QButtonGroup* timing = AddRadioGroup(DefaultsRadioGroup::AutoSaveTiming);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddRadio(timing, ID_START_TIME, "Start time to .01 sec"));
    column->addWidget(AddRadio(timing, ID_MID_EXPOSURE, "Mid exposure to second"));
    return box;
}

QGroupBox* TINIDialog::BuildAutoSaveDirectory() {
    auto* box = new QGroupBox(QStringLiteral("Auto-Save Directory"), this);
    // The name edit accepts DIR_NAME_CHARS characters and starts 24 characters wide.
    QLineEdit* name = AddEdit(ID_DIR_NAME, static_cast<int>(DIR_NAME_CHARS), 24, false);
    QPushButton* set = AddButton(ID_SET_DIRECTORY, "Set Directory");
    connect(set, &QPushButton::clicked, this, [this] { Click(ID_SET_DIRECTORY); });
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Dir Name"), this), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(set, 1, 1, Qt::AlignRight);
    return box;
}

QGroupBox* TINIDialog::BuildFilterNames() {
    auto* box = new QGroupBox(QStringLiteral("Filter Wheel Text"), this);
    QPushButton* set = AddButton(ID_SET_FILTER_DETAILS, "Set Filter Details");
    connect(set, &QPushButton::clicked, this, [this] { Click(ID_SET_FILTER_DETAILS); });
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("No of Filters (Max 8)"), this));
    // The count edit accepts three characters but is as wide as the rate edits.
    count->addWidget(AddEdit(ID_FILTER_COUNT, FILTER_COUNT_CHARS, NUMBER_CHARS + 1, true));
    count->addStretch();
    count->addWidget(set);
    auto* names = new QGridLayout;
    // Filters run four to a row, each taking a label column and an edit column: i = 5 gives row 1,
    // label column 2, edit column 3.
    for (int i = 0; i < MAX_FILTERS; ++i) {
        const int row = i / 4;
        const int column = (i % 4) * 2;
        names->addWidget(new QLabel(QStringLiteral("Filter %1").arg(i + 1), this), row, column);
        QLineEdit* name = AddEdit(ID_FILTER_NAME_FIRST + i, FILTER_NAME_CHARS, FILTER_NAME_CHARS + 2, false);
        names->addWidget(name, row, column + 1);
        // Only the edit columns stretch, so the labels keep their natural width.
        names->setColumnStretch(column + 1, 1);
    }
    auto* column = new QVBoxLayout(box);
    column->addLayout(count);
    column->addLayout(names);
    return box;
}

void TINIDialog::Click(int id) {
    // The reader lets ClickDefaultsControl fetch any edit's current text by id. The refresh
    // afterwards rewrites every edit from the record, so typed text the click did not take over is
    // lost.
    ClickDefaultsControl(id, [this](int edit) { return Typed(edit); });
    RefreshDefaultsDialog();
}

std::string TINIDialog::Typed(int id) const {
    // at() throws std::out_of_range for an id with no registered edit.
    const QString text = edits_.at(id)->text();
    // The settings file keeps filter names as 8-bit text; a character it
    // cannot hold becomes '?'.
    if (IsFilterName(id)) return text.toLatin1().toStdString();
    // Every other edit is converted to UTF-8 text.
    return text.toStdString();
}

void TINIDialog::ReadDialogNumbers() {
    // This is the same reader Click uses, so numbers are read from the edits exactly as typed.
    ReadDefaultsNumbers([this](int edit) { return Typed(edit); });
}

void TINIDialog::RefreshDefaultsDialog() {
    for (const auto& [id, box] : checks_) box->setChecked(IsBoxChecked(id));
    for (const auto& [group, buttons] : radioGroups_) CheckRadio(buttons, CheckedRadio(group));

    // Each field's controlId must name a registered edit, otherwise at() throws.
    for (const DefaultsNumberField& field : DefaultsNumberFields())
        edits_.at(field.controlId)->setText(QString::number(field.Value()));
    edits_.at(ID_DIR_NAME)->setText(QString::fromStdString(settings.autoSaveDirName));
    edits_.at(ID_FILTER_COUNT)->setText(QString::number(settings.noOfFilters));
    for (int i = 0; i < MAX_FILTERS; ++i)
        edits_.at(ID_FILTER_NAME_FIRST + i)->setText(QString::fromLatin1(settings.filterNames[i].c_str()));

    filterWheelPort_->setText(QString::fromStdString(FilterWheelPortText()));
}

void TINIDialog::showEvent(QShowEvent* event) {
    // Refreshing on each show picks up record changes made while the dialog was hidden.
    RefreshDefaultsDialog();
    QDialog::showEvent(event);
}

bool RunDefaultsDialog(QWidget* owner) {
    // A new dialog is built on the stack for each call; exec() blocks, and the result is true only
    // after Save.
    TINIDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted;
}

void RegisterDefaultsCommand(QWidget* owner, std::function<void()> applyTelescopeButtonRule) {
    // The command keeps the owner pointer, so owner must outlive every run of the command.
    RegisterCommand(CM_PROGRAM_DEFAULTS, [owner, applyRule = std::move(applyTelescopeButtonRule)] {
        RunProgramDefaultsCommand([owner] { return RunDefaultsDialog(owner); }, applyRule);
    });
}

}  // namespace orvex
