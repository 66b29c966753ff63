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
#include <QRegularExpression>
#include <QVBoxLayout>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/Commands.h"
#include "base/Messages.h"
#include "base/qt/QtControlIds.h"
#include "camera/UsbLink.h"
#include "imaging/DisplayState.h"
#include "platform/Ui.h"
#include "settings/AutoSaveDirectory.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {


// Control ids of the dialog resource.
constexpr int ID_SAVE_CHANGES = 1;
constexpr int ID_CANCEL = 2;
constexpr int ID_DEBUG_MODE = 17110;
constexpr int ID_START_TIME = 17111;
constexpr int ID_MID_EXPOSURE = 17112;
constexpr int ID_DISABLE_INTERRUPTS = 17116;
constexpr int ID_HYSTERESIS_RA = 17117;
constexpr int ID_LT_GRAY = 17118;
constexpr int ID_RED = 17119;
constexpr int ID_GRAY = 17120;
constexpr int ID_RA_RATE = 17121;
constexpr int ID_DEC_RATE = 17122;
constexpr int ID_DELAY_FOCUSSING = 17123;
constexpr int ID_SET_SLEW_VALUES = 17124;
constexpr int ID_RA_BACKLASH = 17125;
constexpr int ID_DEC_BACKLASH = 17126;
constexpr int ID_IGNORE_DRIFT = 17127;
constexpr int ID_GUIDING_NONE = 17128;
constexpr int ID_GUIDING_LX200 = 17129;
constexpr int ID_GUIDING_BOX = 17130;
constexpr int ID_MASK_FIRST = 17131;  // "7 Pixels" .. "15 Pixels": 17131..17136
constexpr int ID_HYSTERESIS_DEC = 17137;
constexpr int ID_SWAP_NS = 17138;
constexpr int ID_SWAP_EW = 17139;
constexpr int ID_BEEP = 17143;
constexpr int ID_UNSIGNED = 17144;
constexpr int ID_DIRECTION_DELAY = 17145;
constexpr int ID_SET_DIRECTORY = 17146;
constexpr int ID_DIR_NAME = 17147;
constexpr int ID_LONG_DELAY = 17148;
constexpr int ID_GUIDER_RA_RATE = 17149;
constexpr int ID_GUIDER_DEC_RATE = 17150;
constexpr int ID_GUIDER_RA_BACKLASH = 17151;
constexpr int ID_GUIDER_DEC_BACKLASH = 17152;
constexpr int ID_GUIDER_HYSTERESIS_RA = 17153;
constexpr int ID_GUIDER_HYSTERESIS_DEC = 17154;
constexpr int ID_FILTER_WHEEL = 17157;
constexpr int ID_FILTER_PORT = 17158;
constexpr int ID_COM_1 = 17160;
constexpr int ID_COM_2 = 17161;
constexpr int ID_FILTER_NAME_FIRST = 17162;  // "Filter 1" .. "Filter 8": 17162..17169
constexpr int ID_FILTER_COUNT = 17170;
constexpr int ID_SET_FILTER_DETAILS = 17171;
constexpr int ID_MAIN_TRAINING_FIRST = 17176;    // 1, 2, 4, 8 seconds: 17176..17179
constexpr int ID_GUIDER_TRAINING_FIRST = 17180;  // 17180..17183
constexpr int ID_IGNORE_VID_PID = 17194;

constexpr std::array<int, 6> MASK_RADII = {7, 8, 9, 11, 13, 15};
constexpr std::array<int, 4> TRAINING_SECONDS = {1, 2, 4, 8};
constexpr int NUMBER_CHARS = 6;  // "-32768"
constexpr int FILTER_COUNT_CHARS = 3;
constexpr int EDIT_MARGINS = 16;  // frame and padding around an edit's text
constexpr int WORD_MIN = -32768;  // the settings file keeps these numbers as 16-bit words
constexpr int WORD_MAX = 32767;
constexpr int MAIN_BACKLASH_MAX = 20;    // the file's reading rules refuse more
constexpr int GUIDER_BACKLASH_MAX = 30;

// One of the twelve number edits and the record field behind it.
struct NumberField {
    int id;
    const char* what;  // names the field in a message
    std::int32_t* wide;
    std::int16_t* narrow;
    int lowest;
    int highest;
    bool hysteresis;  // larger values become HYSTERESIS_LIMIT

    int Value() const { return wide ? *wide : *narrow; }
    void Set(int value) const {
        if (wide) *wide = value;
        else *narrow = static_cast<std::int16_t>(value);
    }
};

std::array<NumberField, 12> NumberFields() {
    SettingsRecord& s = settings;
    return {{
        {ID_RA_RATE, "RA pixels per sec (Main Camera)", &s.raPixelsPerSec, nullptr, WORD_MIN, WORD_MAX, false},
        {ID_DEC_RATE, "Dec pixels per sec (Main Camera)", &s.decPixelsPerSec, nullptr, WORD_MIN, WORD_MAX, false},
        {ID_RA_BACKLASH, "RA Backlash (Main Camera)", &s.raBacklash, nullptr, 0, MAIN_BACKLASH_MAX, false},
        {ID_DEC_BACKLASH, "Dec Backlash (Main Camera)", &s.decBacklash, nullptr, 0, MAIN_BACKLASH_MAX, false},
        {ID_HYSTERESIS_RA, "Hysteresis in RA (Main Camera)", &s.hysteresisRa, nullptr, WORD_MIN, WORD_MAX, true},
        {ID_HYSTERESIS_DEC, "Hysteresis in Dec (Main Camera)", &s.hysteresisDec, nullptr, WORD_MIN, WORD_MAX, true},
        {ID_GUIDER_RA_RATE, "RA pixels per sec (AutoGuider)", nullptr, &s.guiderRaPixelsPerSec, WORD_MIN, WORD_MAX,
         false},
        {ID_GUIDER_DEC_RATE, "Dec pixels per sec (AutoGuider)", nullptr, &s.guiderDecPixelsPerSec, WORD_MIN,
         WORD_MAX, false},
        {ID_GUIDER_RA_BACKLASH, "RA Backlash (AutoGuider)", &s.guiderRaBacklash, nullptr, 0, GUIDER_BACKLASH_MAX,
         false},
        {ID_GUIDER_DEC_BACKLASH, "Dec Backlash (AutoGuider)", &s.guiderDecBacklash, nullptr, 0, GUIDER_BACKLASH_MAX,
         false},
        {ID_GUIDER_HYSTERESIS_RA, "Hysteresis in RA (AutoGuider)", &s.guiderHysteresisRa, nullptr, WORD_MIN,
         WORD_MAX, true},
        {ID_GUIDER_HYSTERESIS_DEC, "Hysteresis in Dec (AutoGuider)", &s.guiderHysteresisDec, nullptr, WORD_MIN,
         WORD_MAX, true},
    }};
}

// A signed whole number, spaces around it allowed.
bool ParseWhole(const QString& typed, int& value) {
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?[0-9]{1,9}\\s*$"));
    if (!whole.match(typed).hasMatch()) return false;
    bool ok = false;
    value = typed.trimmed().toInt(&ok);
    return ok;
}

// Checks the button of `id` in `group`; with no such button none is checked.
void CheckRadio(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

template <std::size_t N>
int IdOf(const std::array<int, N>& values, int value, int firstId, int fallbackId) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return firstId + static_cast<int>(i);
    return fallbackId;
}

int GuidingId(char letter) {
    switch (letter) {
        case 'n': return ID_GUIDING_NONE;
        case 'l': return ID_GUIDING_LX200;
        case 'b': return ID_GUIDING_BOX;
        default: return 0;  // none of the three
    }
}

int BackgroundId(char letter) {
    if (letter == 'l') return ID_LT_GRAY;
    if (letter == 'r') return ID_RED;
    return ID_GRAY;
}

// The serial port the filter wheel is on: the one the telescope does not
// use (0 for Com1, 1 for Com2).
int FilterWheelPortFor(char comPortForTelescope) { return comPortForTelescope == '2' ? 0 : 1; }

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
    right->addWidget(BuildSmallGroup("70 ms delay between",
                                     AddCheck(ID_DIRECTION_DELAY, "direction changes", &settings.directionChangeDelay,
                                              true)));
    right->addWidget(BuildSmallGroup("Disable Interrupts", AddCheck(ID_DISABLE_INTERRUPTS, "during Download",
                                                                    &settings.disableInterrupts, true)));
    right->addWidget(BuildSmallGroup("FITs defaults", AddCheck(ID_UNSIGNED, "Unsigned Integer Format",
                                                               &settings.unsignedIntegerFormat, true)));
    right->addWidget(BuildAutoSaveTiming());
    right->addWidget(BuildSmallGroup("Camera PID/VID Selection", AddCheck(ID_IGNORE_VID_PID, "Ignore Camera VID/PID",
                                                                          &settings.ignoreCameraVidPid, false)));
    right->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);

    auto* save = AddButton(ID_SAVE_CHANGES, "Save Changes");
    auto* cancel = AddButton(ID_CANCEL, "Cancel");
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

    RefreshDefaultsDialog();
}

QCheckBox* TINIDialog::AddCheck(int id, const char* text, bool* flag, bool readsNumbers) {
    auto* box = new QCheckBox(QString::fromLatin1(text), this);
    box->setObjectName(IdName(id));
    checks_.push_back({box, flag});
    connect(box, &QCheckBox::clicked, this, [this, flag, readsNumbers] {
        *flag = !*flag;
        Finish(readsNumbers);
    });
    return box;
}

QButtonGroup* TINIDialog::AddRadioGroup(const std::function<void(int)>& chosen) {
    auto* group = new QButtonGroup(this);
    connect(group, &QButtonGroup::idClicked, this, chosen);
    return group;
}

QRadioButton* TINIDialog::AddRadio(QButtonGroup* group, int id, const char* text) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), this);
    radio->setObjectName(IdName(id));
    group->addButton(radio, id);
    return radio;
}

// An edit wide enough to show `shownChars` characters; a number edit keeps
// that width, a text edit grows with its column.
QLineEdit* TINIDialog::AddEdit(int id, int maxChars, int shownChars, bool number) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(IdName(id));
    edit->setMaxLength(maxChars);
    const int width = edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * shownChars + EDIT_MARGINS;
    if (number) edit->setFixedWidth(width);
    else edit->setMinimumWidth(width);
    edits_[id] = edit;
    return edit;
}

QPushButton* TINIDialog::AddButton(int id, const char* text) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    button->setObjectName(IdName(id));
    // Numbers typed into an edit are taken over only by a click: Enter must
    // not close the dialog behind the user's back.
    button->setAutoDefault(false);
    return button;
}

QGroupBox* TINIDialog::BuildSmallGroup(const char* title, QWidget* control) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(control);
    return box;
}

QGroupBox* TINIDialog::BuildMaskRadius() {
    auto* box = new QGroupBox(QStringLiteral("Radius of Guide Star Mask"), this);
    maskRadius_ = AddRadioGroup([this](int id) {
        settings.guideStarMaskRadius = MASK_RADII[id - ID_MASK_FIRST];
        Finish(true);
    });
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < static_cast<int>(MASK_RADII.size()); ++i) {
        const std::string text = std::to_string(MASK_RADII[i]) + " Pixels";
        grid->addWidget(AddRadio(maskRadius_, ID_MASK_FIRST + i, text.c_str()), i % 3, i / 3);
    }
    return box;
}

QGroupBox* TINIDialog::BuildTelescopeGuiding() {
    auto* box = new QGroupBox(QStringLiteral("Telescope Guiding"), this);
    telescopeGuiding_ = AddRadioGroup([this](int id) {
        if (id == ID_GUIDING_NONE) {
            ReadDialogNumbers();
            settings.telescopeGuiding = 'n';
            Finish(false);
            return;
        }
        settings.telescopeGuiding = id == ID_GUIDING_LX200 ? 'l' : 'b';
        Finish(true);
    });
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddRadio(telescopeGuiding_, ID_GUIDING_NONE, "None"));
    column->addWidget(AddRadio(telescopeGuiding_, ID_GUIDING_LX200, "Meade LX200 (Tm)"));
    column->addWidget(AddRadio(telescopeGuiding_, ID_GUIDING_BOX, "Via Control Box"));
    return box;
}

QGroupBox* TINIDialog::BuildComPort() {
    auto* box = new QGroupBox(QStringLiteral("Com Port For Telescope"), this);
    comPort_ = AddRadioGroup([this](int id) {
        settings.comPortForTelescope = id == ID_COM_1 ? '1' : '2';
        Finish(true);
    });
    filterWheelPort_ = new QLabel(this);
    filterWheelPort_->setObjectName(IdName(ID_FILTER_PORT));
    // Room for the longest text, so the row does not move when it appears.
    filterWheelPort_->setMinimumWidth(filterWheelPort_->fontMetrics().horizontalAdvance(QStringLiteral("on Com2 ")));
    auto* grid = new QGridLayout(box);
    grid->addWidget(AddRadio(comPort_, ID_COM_1, "Com 1"), 0, 0);
    grid->addWidget(AddRadio(comPort_, ID_COM_2, "Com 2"), 0, 1);
    grid->addWidget(AddCheck(ID_FILTER_WHEEL, "Filter Wheel", &settings.filterWheel, false), 1, 0);
    grid->addWidget(filterWheelPort_, 1, 1);
    return box;
}

QGroupBox* TINIDialog::BuildDriveDirection() {
    auto* box = new QGroupBox(QStringLiteral("Telescope Drive Direction"), this);
    swapNorthSouth_ = new QCheckBox(QStringLiteral("Swap n/s direction"), this);
    swapNorthSouth_->setObjectName(IdName(ID_SWAP_NS));
    swapEastWest_ = new QCheckBox(QStringLiteral("Swap e/w direction"), this);
    swapEastWest_->setObjectName(IdName(ID_SWAP_EW));
    connect(swapNorthSouth_, &QCheckBox::clicked, this, [this] {
        std::swap(settings.dirNorth, settings.dirSouth);
        Finish(true);
    });
    connect(swapEastWest_, &QCheckBox::clicked, this, [this] {
        std::swap(settings.dirEast, settings.dirWest);
        Finish(true);
    });
    auto* column = new QVBoxLayout(box);
    column->addWidget(swapNorthSouth_);
    column->addWidget(swapEastWest_);
    return box;
}

QGroupBox* TINIDialog::BuildWindowBackground() {
    auto* box = new QGroupBox(QStringLiteral("Window Background"), this);
    background_ = AddRadioGroup([this](int id) {
        settings.windowBackground = id == ID_LT_GRAY ? 'l' : id == ID_RED ? 'r' : 'g';
        settings.backgroundColour = BackgroundColourFor(settings.windowBackground);
        display.backgroundChanged = true;  // the main window takes a brush of the new colour
        Finish(true);
    });
    auto* row = new QHBoxLayout(box);
    row->addWidget(AddRadio(background_, ID_LT_GRAY, "Lt Gray"));
    row->addWidget(AddRadio(background_, ID_RED, "Red"));
    row->addWidget(AddRadio(background_, ID_GRAY, "Gray"));
    return box;
}

QGroupBox* TINIDialog::BuildRates() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Header("Main Camera", this), 0, 1);
    grid->addWidget(Header("AutoGuider", this), 0, 2);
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
        grid->addWidget(AddEdit(r.mainId, NUMBER_CHARS, NUMBER_CHARS + 1, true), row, 1);
        grid->addWidget(AddEdit(r.guiderId, NUMBER_CHARS, NUMBER_CHARS + 1, true), row, 2);
        ++row;
    }
    QPushButton* setSlew = AddButton(ID_SET_SLEW_VALUES, "Set slew values");
    connect(setSlew, &QPushButton::clicked, this, [this] { Finish(true); });
    grid->addWidget(setSlew, row, 1, 1, 2);
    return box;
}

QGroupBox* TINIDialog::BuildTrainingTimes() {
    auto* box = new QGroupBox(QStringLiteral("Default      Guide    Training      Time"), this);
    mainTraining_ = AddRadioGroup([this](int id) {
        settings.mainCameraTrainingTime = TRAINING_SECONDS[id - ID_MAIN_TRAINING_FIRST];
        Finish(id != ID_MAIN_TRAINING_FIRST + 3);  // "8 Sec" leaves the numbers
    });
    guiderTraining_ = AddRadioGroup([this](int id) {
        settings.guiderTrainingTime = TRAINING_SECONDS[id - ID_GUIDER_TRAINING_FIRST];
        Finish(false);
    });
    auto* grid = new QGridLayout(box);
    grid->addWidget(Header("Main Camera", this), 0, 0);
    grid->addWidget(Header("AutoGuider", this), 0, 1);
    for (int i = 0; i < static_cast<int>(TRAINING_SECONDS.size()); ++i) {
        const std::string text = std::to_string(TRAINING_SECONDS[i]) + " Sec";
        grid->addWidget(AddRadio(mainTraining_, ID_MAIN_TRAINING_FIRST + i, text.c_str()), i + 1, 0, Qt::AlignHCenter);
        grid->addWidget(AddRadio(guiderTraining_, ID_GUIDER_TRAINING_FIRST + i, text.c_str()), i + 1, 1,
                        Qt::AlignHCenter);
    }
    return box;
}

QGroupBox* TINIDialog::BuildSwitches() {
    auto* box = new QGroupBox(this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddCheck(ID_IGNORE_DRIFT, "Ignore drift < 1 pixel", &settings.ignoreDrift, true));
    column->addWidget(AddCheck(ID_DELAY_FOCUSSING, "1 sec delay when focussing", &settings.delayWhenFocussing, true));
    column->addWidget(AddCheck(ID_LONG_DELAY, "Control Box long-delay", &settings.controlBoxLongDelay, false));
    column->addWidget(AddCheck(ID_BEEP, "Beep after Exposure ends", &settings.beepAfterExposure, false));
    column->addWidget(AddCheck(ID_DEBUG_MODE, "Debug Mode", &settings.debugMode, false));
    return box;
}

QGroupBox* TINIDialog::BuildAutoSaveTiming() {
    auto* box = new QGroupBox(QStringLiteral("AutoSave Exposure Timing"), this);
    autoSaveTiming_ = AddRadioGroup([this](int id) {
        settings.autoSaveStartTime = id == ID_START_TIME;
        Finish(false);
    });
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddRadio(autoSaveTiming_, ID_START_TIME, "Start time to .01 sec"));
    column->addWidget(AddRadio(autoSaveTiming_, ID_MID_EXPOSURE, "Mid exposure to second"));
    return box;
}

QGroupBox* TINIDialog::BuildAutoSaveDirectory() {
    auto* box = new QGroupBox(QStringLiteral("Auto-Save Directory"), this);
    QLineEdit* name = AddEdit(ID_DIR_NAME, static_cast<int>(DIR_NAME_CHARS), 24, false);
    QPushButton* set = AddButton(ID_SET_DIRECTORY, "Set Directory");
    connect(set, &QPushButton::clicked, this, &TINIDialog::SetDirectory);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Dir Name"), this), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(set, 1, 1, Qt::AlignRight);
    return box;
}

QGroupBox* TINIDialog::BuildFilterNames() {
    auto* box = new QGroupBox(QStringLiteral("Filter Wheel Text"), this);
    QPushButton* set = AddButton(ID_SET_FILTER_DETAILS, "Set Filter Details");
    connect(set, &QPushButton::clicked, this, &TINIDialog::SetFilterDetails);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("No of Filters (Max 8)"), this));
    count->addWidget(AddEdit(ID_FILTER_COUNT, FILTER_COUNT_CHARS, NUMBER_CHARS + 1, true));
    count->addStretch();
    count->addWidget(set);
    auto* names = new QGridLayout;
    for (int i = 0; i < MAX_FILTERS; ++i) {
        const int row = i / 4;
        const int column = (i % 4) * 2;
        names->addWidget(new QLabel(QStringLiteral("Filter %1").arg(i + 1), this), row, column);
        QLineEdit* name = AddEdit(ID_FILTER_NAME_FIRST + i, FILTER_NAME_CHARS, FILTER_NAME_CHARS + 2, false);
        names->addWidget(name, row, column + 1);
        names->setColumnStretch(column + 1, 1);
    }
    auto* column = new QVBoxLayout(box);
    column->addLayout(count);
    column->addLayout(names);
    return box;
}

void TINIDialog::Finish(bool readNumbers) {
    if (readNumbers) ReadDialogNumbers();
    RefreshDefaultsDialog();
}

void TINIDialog::ReadDialogNumbers() {
    for (const NumberField& field : NumberFields()) {
        int value = 0;
        bool whole = ParseWhole(edits_.at(field.id)->text(), value);
        if (whole && field.hysteresis && value > HYSTERESIS_LIMIT) value = HYSTERESIS_LIMIT;
        if (whole && value >= field.lowest && value <= field.highest) {
            field.Set(value);
            continue;
        }
        const int highest = field.hysteresis ? HYSTERESIS_LIMIT : field.highest;
        ShowMessage(MessageCode::FreeText, std::string(field.what) + " must be a whole number from " +
                                       std::to_string(field.lowest) + " to " + std::to_string(highest) +
                                       ".\nIt stays at " + std::to_string(field.Value()) + ".");
    }
}

void TINIDialog::SetFilterDetails() {
    int count = 0;
    if (!ParseWhole(edits_.at(ID_FILTER_COUNT)->text(), count) || count <= 0 || count > MAX_FILTERS)
        count = DEFAULT_FILTER_COUNT;
    settings.noOfFilters = count;
    for (int i = 0; i < MAX_FILTERS; ++i) {
        // The settings file keeps 8-bit text; a character it cannot hold becomes '?'.
        const QByteArray name = edits_.at(ID_FILTER_NAME_FIRST + i)->text().left(FILTER_NAME_CHARS).toLatin1();
        settings.filterNames[i] = name.toStdString();
    }
    Finish(true);
}

void TINIDialog::SetDirectory() {
    // A refused name has been reported; the old directory stays.
    static_cast<void>(SetAutoSaveDirectory(edits_.at(ID_DIR_NAME)->text().toStdString()));
    Finish(true);
}

void TINIDialog::RefreshDefaultsDialog() {
    for (const CheckControl& check : checks_) check.box->setChecked(*check.flag);
    swapNorthSouth_->setChecked(settings.swapNorthSouth());
    swapEastWest_->setChecked(settings.swapEastWest());

    CheckRadio(maskRadius_, IdOf(MASK_RADII, settings.guideStarMaskRadius, ID_MASK_FIRST, ID_MASK_FIRST + 5));
    CheckRadio(telescopeGuiding_, GuidingId(settings.telescopeGuiding));
    CheckRadio(mainTraining_, IdOf(TRAINING_SECONDS, settings.mainCameraTrainingTime, ID_MAIN_TRAINING_FIRST,
                                   ID_MAIN_TRAINING_FIRST + 3));
    CheckRadio(guiderTraining_, IdOf(TRAINING_SECONDS, settings.guiderTrainingTime, ID_GUIDER_TRAINING_FIRST, 0));
    CheckRadio(comPort_, settings.comPortForTelescope == '1' ? ID_COM_1 : ID_COM_2);
    CheckRadio(background_, BackgroundId(settings.windowBackground));
    CheckRadio(autoSaveTiming_, settings.autoSaveStartTime ? ID_START_TIME : ID_MID_EXPOSURE);

    for (const NumberField& field : NumberFields()) edits_.at(field.id)->setText(QString::number(field.Value()));
    edits_.at(ID_DIR_NAME)->setText(QString::fromStdString(settings.autoSaveDirName));
    edits_.at(ID_FILTER_COUNT)->setText(QString::number(settings.noOfFilters));
    for (int i = 0; i < MAX_FILTERS; ++i)
        edits_.at(ID_FILTER_NAME_FIRST + i)->setText(QString::fromLatin1(settings.filterNames[i].c_str()));

    usbLink.filterWheelPort = FilterWheelPortFor(settings.comPortForTelescope);
    QString port;
    if (settings.filterWheel) port = QStringLiteral("on Com%1").arg(usbLink.filterWheelPort + 1);
    filterWheelPort_->setText(port);
}

void TINIDialog::showEvent(QShowEvent* event) {
    RefreshDefaultsDialog();
    QDialog::showEvent(event);
}

bool RunDefaultsDialog(QWidget* owner) {
    TINIDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted;
}

void RunProgramDefaultsCommand(const std::function<bool()>& runDialog,
                               const std::function<void()>& applyTelescopeButtonRule) {
    const Rgb shownBackground = settings.backgroundColour;
    if (ReadSettings(SETTINGS_FILE) != SettingsResult::Ok) {
        ShowMessage(MessageCode::IniLoadDefaultsDialog);
        static_cast<void>(WriteSettings(SETTINGS_FILE));  // the save below reports a failure
    }
    // The file may hold another background than the one on screen.
    if (!(settings.backgroundColour == shownBackground)) display.backgroundChanged = true;

    if (runDialog() && WriteSettings(SETTINGS_FILE) != SettingsResult::Ok) ShowMessage(MessageCode::IniSaveDefaultsDialog);
    applyTelescopeButtonRule();
    ui().RepaintMainWindow();
}

void RegisterDefaultsCommand(QWidget* owner, std::function<void()> applyTelescopeButtonRule) {
    RegisterCommand(CM_PROGRAM_DEFAULTS, [owner, applyRule = std::move(applyTelescopeButtonRule)] {
        RunProgramDefaultsCommand([owner] { return RunDefaultsDialog(owner); }, applyRule);
    });
}

}  // namespace orvex
