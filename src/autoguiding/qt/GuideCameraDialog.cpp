/*
 * Builds the guide camera's modal dialog: a picture of the guide frame with crosses over it, and
 * groups of controls around it. Most controls call a free function from the dialog rules, then
 * call Refresh. Refresh reads the shared state (guideCameraDialogState, guideCamera, settings,
 * trained, pickedStar) back into every widget, so the widgets always mirror that state rather than
 * their own clicks. Training runs inside the Train click and redraws the dialog through the hook
 * registered in the constructor. While trainingActive is set, the control groups are disabled,
 * keys are swallowed and closing is deferred until training returns. Any close sets stopRequested,
 * so the exposure loop ends.
 */
#include "autoguiding/qt/GuideCameraDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "autoguiding/GuideCameraDialogRules.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/GuideCameraTraining.h"
#include "autoguiding/GuidingWindows.h"
#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "camera/GuideCameraSettings.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "guiding/qt/ArrowScrollBar.h"
#include "imaging/qt/QtDisplayBitmap.h"
#include "platform/Paths.h"
#include "platform/Ui.h"
#include "settings/SettingsRecord.h"

namespace orvex {

// The guide frame, 500 x 290, with the crosses over it. Its pixel (x, y)
// is the dialog's client position (x + 10, y + 45), as the rules count.
class GuideCameraPicture final : public QWidget {
public:
    // The widget is sized to the guide frame. Mouse tracking makes pointer moves without a pressed
    // button reach mouseMoveEvent, so PointerOverGuideFrame sees every move.
    explicit GuideCameraPicture(TGSXDialog* dialog) : QWidget(dialog), dialog_(dialog) {
        setFixedSize(GUIDER_STRIDE_PIXELS, GUIDER_ROWS_PIXELS);
        setMouseTracking(true);
    }

    // The picture is cleared first, so a failed read or an unselected, stale frame leaves the
    // widget black. Otherwise the bitmap file is read from disk again on each call.
    void Reload() {
        picture_ = {};
        if (!guideCameraDialogState.guideFrameFresh && !pickedStar.guideStarSelected) return;
        auto bitmap = std::make_unique<DisplayBitmap>();
        if (ReadDisplayBitmap(MapPath(GUIDER_BITMAP_FILE), *bitmap)) picture_ = ToSmallViewImage(*bitmap);
    }

protected:
    // Order matters: black fill, then the frame, then the green selected-star cross, then the red
    // training cross drawn over it. Each cross is drawn only when its rules function reports a
    // position.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
        int x = 0, y = 0;
        if (SelectedStarCross(x, y)) DrawCross(painter, x, y, SELECTED_COLOUR);
        if (TrainingCross(x, y)) DrawCross(painter, x, y, TRAINING_COLOUR);
    }
    // The dialog is refreshed only when PointerOverGuideFrame returns true for the pointer's
    // client position.
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint at = ClientPosition(event);
        if (PointerOverGuideFrame(at.x(), at.y())) dialog_->Refresh();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // With the control box, a right-button release also ends any held arrow move, whether or
        // not a star is being selected.
        if (event->button() == Qt::RightButton && settings.telescopeGuiding == 'b') ReleaseControlBoxArrow();
        if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
        // Only left or right releases made while guide-star selection is on pick a star.
        if (!guideCameraDialogState.selectingGuideStar) return;
        const QPoint at = ClientPosition(event);
        ClickOnGuideFrame(at.x(), at.y());
        dialog_->Refresh();
    }

private:
    static constexpr int GUIDER_STRIDE_PIXELS = 500;
    static constexpr int GUIDER_ROWS_PIXELS = 290;
    static constexpr int CROSS_ARM = 20;
    static inline const QColor SELECTED_COLOUR{0, 255, 0};
    static inline const QColor TRAINING_COLOUR{255, 64, 64};

    // Turns widget-local coordinates into the dialog client coordinates the rules count in. For
    // example, local (100, 20) becomes (100 + GUIDE_FRAME_LEFT, 20 + GUIDE_FRAME_TOP).
    static QPoint ClientPosition(const QMouseEvent* event) {
        const QPoint local = event->position().toPoint();
        return {local.x() + GUIDE_FRAME_LEFT, local.y() + GUIDE_FRAME_TOP};
    }
    // A cross centred on client position (x, y).
    static void DrawCross(QPainter& painter, int x, int y, const QColor& colour) {
        painter.setPen(QPen(colour, 1));
        // This undoes the offset ClientPosition adds, because the rules give cross centres in
        // client coordinates. Each line spans 2 × CROSS_ARM + 1 = 41 pixels, and parts outside the
        // widget are clipped.
        x -= GUIDE_FRAME_LEFT;
        y -= GUIDE_FRAME_TOP;
        painter.drawLine(x, y - CROSS_ARM, x, y + CROSS_ARM);
        painter.drawLine(x - CROSS_ARM, y, x + CROSS_ARM, y);
    }

    // Not owned. The dialog is this widget's Qt parent, so the pointer outlives the widget.
    TGSXDialog* dialog_;
    // Null until a bitmap is read. paintEvent then shows black only.
    QImage picture_;
};

namespace {

// These ids become the controls' object names (MakeButton, IdName) and are the keys of buttons_
// and edits_. Refresh and the actions find each control through them.
constexpr int ID_EXPOSURE_VALUE_BAR = 810;
constexpr int ID_EXPOSURE_VALUE = 814;
constexpr int ID_STRETCH = 815;
constexpr int ID_STRETCH_TEXT = 816;
constexpr int ID_CURSOR_X = 818, ID_CURSOR_Y = 819, ID_CURSOR_VALUE = 827;
constexpr int ID_SELECTED_X = 820, ID_SELECTED_Y = 821;
constexpr int ID_SELECT_STAR = 822;
constexpr int ID_START = 823, ID_STOP = 824;
constexpr int ID_ONE_SECOND_PAUSE = 826;
constexpr int ID_TRAIN = 828;
constexpr int ID_USING_TEXT = 832;
constexpr int ID_USE_DEFAULT = 833;
// Row i of VALUE_ROWS uses id ID_DEFAULT_FIRST + i for its default and ID_LATEST_FIRST + i for its
// latest value. For example, Dec Backlash (i = 3) uses 864 and 869.
constexpr int ID_DEFAULT_FIRST = 861;  // 861..865
constexpr int ID_LATEST_FIRST = 866;   // 866..870
constexpr int ID_CHANGE_DEFAULTS = 871;
constexpr int ID_SAVE_LATEST = 872;
constexpr int ID_IGNORE_BACKLASH = 873;
constexpr int ID_GO_TO_MAIN_CAMERA = 874;
constexpr int ID_SWAP_NORTH_SOUTH = 875;
constexpr int ID_SWAP_EAST_WEST = 876;
constexpr int ID_START_GUIDING = 878;
constexpr int ID_IGNORE_RA_ANGLE = 885;
constexpr int ID_TELESCOPE_NORTH_SOUTH = 911;
constexpr int ID_TELESCOPE_EAST_WEST = 912;
constexpr int ID_DARK_TEXT = 913;
constexpr int ID_APPLY_DARK = 914;
constexpr int ID_TAKE_DARK = 915;
constexpr int ID_HOT_PIXEL_FILTER = 916;
constexpr int ID_HELP = 9;
constexpr int ID_CLOSE = 2;

// Fixed widths, in pixels, of the small readout edits and of the guiding-value edits.
constexpr int SMALL_EDIT = 44;
constexpr int VALUE_EDIT = 52;

// The order must match the field order Refresh reads from GuidingValueColumn and the array handed
// to ChangeGuiderDefaults: RA rate, Dec rate, RA backlash, Dec backlash, RA angle.
const char* const VALUE_ROWS[] = {"R.A. ", "Dec", "RA Backlash ", "Dec Backlash", "RA Angle"};

// QLineEdit::setText moves the cursor to the end and clears the undo history. Skipping unchanged
// text keeps the frequent Refresh calls from disturbing an edit the user is in.
void SetTextKeepingEdits(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) edit->setText(shown);
}

}  // namespace

TGSXDialog::TGSXDialog(QWidget* owner) : QDialog(owner) {
    setModal(true);
    auto* outer = new QHBoxLayout(this);
    // The left margin puts the frame's left edge at GUIDE_FRAME_LEFT, the x offset that
    // ClientPosition and DrawCross assume. This top margin of 6 is one of the two 6s BuildReadouts
    // takes off the row height.
    outer->setContentsMargins(GUIDE_FRAME_LEFT, 6, 10, 10);

    // Left: the readouts above the frame, the frame, the guiding values below.
    auto* left = new QVBoxLayout;
    left->addWidget(BuildReadouts());
    frame_ = new GuideCameraPicture(this);
    left->addWidget(frame_, 0, Qt::AlignLeft);
    auto* lower = new QHBoxLayout;
    QWidget* telescope = BuildTelescope();
    QWidget* values = BuildGuidingValues();
    lower->addWidget(telescope);
    lower->addWidget(values, 1);
    left->addLayout(lower);
    outer->addLayout(left);

    // Right: exposure, star, dark frame, closing buttons.
    auto* right = new QVBoxLayout;
    QWidget* exposure = BuildExposure();
    QWidget* dark = BuildDarkFrame();
    QWidget* closing = BuildClosingButtons();
    right->addWidget(exposure);
    right->addWidget(dark);
    right->addStretch();
    right->addWidget(closing);
    outer->addLayout(right);
    // Only these groups are disabled during training. The readouts row and the picture stay
    // enabled.
    controlGroups_ = {telescope, values, exposure, dark, closing};

    // Training redraws the dialog after each of its moves.
    SetGuideCameraDialogWindow(&redrawHook_);
    // Refresh indexes every control by id, so it can only run once all groups are built.
    Refresh();
}

// Unregisters the redraw hook, so training cannot redraw a dialog that no longer exists.
TGSXDialog::~TGSXDialog() { SetGuideCameraDialogWindow(nullptr); }

// With a null action, the caller connects its own slot. Otherwise a click runs the action and then
// Refresh, so the dialog shows whatever state the action changed. The button is filed under its id
// either way.
QPushButton* TGSXDialog::AddButton(QWidget* parent, int id, const QString& text, void (*action)()) {
    QPushButton* button = MakeButton(parent, id, text);
    if (action) connect(button, &QPushButton::clicked, this, [this, action] {
        action();
        Refresh();
    });
    buttons_[id] = button;
    return button;
}

// Unlike AddButton, the action is always connected, so it must not be null. The box's checked
// state is then re-set by Refresh from the shared state.
QCheckBox* TGSXDialog::AddCheck(QWidget* parent, int id, const QString& text, void (*action)()) {
    QCheckBox* check = MakeCheck(parent, id, text);
    connect(check, &QCheckBox::clicked, this, [this, action] {
        action();
        Refresh();
    });
    buttons_[id] = check;
    return check;
}

// A width of 0 or less leaves the width to the layout.
QLineEdit* TGSXDialog::AddShowOnly(QWidget* parent, int id, int width) {
    QLineEdit* edit = MakeShowOnlyEdit(parent, id);
    if (width > 0) edit->setFixedWidth(width);
    edits_[id] = edit;
    return edit;
}

QWidget* TGSXDialog::BuildReadouts() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Co-Ordinates"), row));
    layout->addWidget(AddShowOnly(row, ID_CURSOR_X, SMALL_EDIT));
    layout->addWidget(AddShowOnly(row, ID_CURSOR_Y, SMALL_EDIT));
    layout->addWidget(new QLabel(QStringLiteral("val"), row));
    layout->addWidget(AddShowOnly(row, ID_CURSOR_VALUE, SMALL_EDIT));
    layout->addSpacing(16);
    layout->addWidget(new QLabel(QStringLiteral("Selected"), row));
    layout->addWidget(AddShowOnly(row, ID_SELECTED_X, SMALL_EDIT));
    layout->addWidget(AddShowOnly(row, ID_SELECTED_Y, SMALL_EDIT));
    layout->addStretch();
    // The frame starts 45 pixels down the client area.
    row->setFixedHeight(GUIDE_FRAME_TOP - 6 - 6);
    return row;
}

QWidget* TGSXDialog::BuildExposure() {
    auto* box = new QGroupBox(QStringLiteral("Exposure"), this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [id, text] : {std::pair{ID_GUIDER_HUNDREDTHS, "Hundredths"}, std::pair{ID_GUIDER_TENTHS, "Tenths"},
                                   std::pair{ID_GUIDER_SECONDS, "Seconds"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), box);
        radio->setObjectName(IdName(id));
        buttons_[id] = radio;
        // A copy is needed because C++17 lambdas cannot capture structured bindings.
        const int unitId = id;
        connect(radio, &QRadioButton::clicked, this, [this, unitId] {
            // Refresh checks the radio that GuiderUnitButton names, so the checked unit follows
            // the state, not the click alone.
            ChooseGuiderUnit(unitId);
            Refresh();
        });
        grid->addWidget(radio, row++, 0, 1, 3);
    }
    grid->addWidget(new QLabel(QStringLiteral("Value"), box), row, 0);
    grid->addWidget(AddShowOnly(box, ID_EXPOSURE_VALUE, SMALL_EDIT), row, 1);
    // The value edit is show-only, so this bar's arrows are the only way to change the exposure
    // value here.
    auto* valueBar = new ArrowScrollBar(Qt::Horizontal, ID_EXPOSURE_VALUE_BAR, box);
    valueBar->setMinimumWidth(48);
    connect(valueBar, &ArrowScrollBar::arrowPressed, this, [this](int step) {
        StepGuiderExposure(step);
        Refresh();
    });
    grid->addWidget(valueBar, row++, 2);

    auto* startStop = new QHBoxLayout;
    // Start has no simple action: its own slot guards against a second run.
    QPushButton* start = AddButton(box, ID_START, QStringLiteral("Start"), nullptr);
    connect(start, &QPushButton::clicked, this, &TGSXDialog::Start);
    startStop->addWidget(start);
    startStop->addWidget(AddButton(box, ID_STOP, QStringLiteral("Stop"), StopGuiderExposures));
    grid->addLayout(startStop, row++, 0, 1, 3);
    grid->addWidget(AddCheck(box, ID_ONE_SECOND_PAUSE, QStringLiteral("1 Sec Pause"), ToggleOnePausePerFrame), row++, 0,
                    1, 3);

    grid->addWidget(new QLabel(QStringLiteral("Stretch Image"), box), row, 0, 1, 2);
    stretchText_ = new QLabel(box);
    stretchText_->setObjectName(IdName(ID_STRETCH_TEXT));
    grid->addWidget(stretchText_, row++, 2);
    stretch_ = new QScrollBar(Qt::Horizontal, box);
    stretch_->setObjectName(IdName(ID_STRETCH));
    // The range 5 to 8 matches the "5 bit" and "8 bit" labels. A page step of 1 keeps Qt's own
    // page moves small, and the handler overrides them anyway.
    stretch_->setRange(5, 8);
    stretch_->setPageStep(1);
    // Qt has already moved sliderPosition by the action when this signal arrives. Setting it to
    // guiderGainIndex afterwards makes the bar show the stretch the rules accepted. For example, a
    // page step right from 6 calls SetGuiderStretch(8). Other actions return without changing
    // anything.
    connect(stretch_, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: StepGuiderStretch(-1); break;
            case QAbstractSlider::SliderSingleStepAdd: StepGuiderStretch(+1); break;
            case QAbstractSlider::SliderPageStepSub: SetGuiderStretch(5); break;
            case QAbstractSlider::SliderPageStepAdd: SetGuiderStretch(8); break;
            case QAbstractSlider::SliderMove: SetGuiderStretch(stretch_->sliderPosition()); break;
            default: return;
        }
        stretch_->setSliderPosition(guideCamera.guiderGainIndex);
        Refresh();
    });
    auto* stretchRow = new QHBoxLayout;
    stretchRow->addWidget(new QLabel(QStringLiteral("5 bit"), box));
    stretchRow->addWidget(stretch_, 1);
    stretchRow->addWidget(new QLabel(QStringLiteral("8 bit"), box));
    grid->addLayout(stretchRow, row++, 0, 1, 3);
    grid->addWidget(AddButton(box, ID_SELECT_STAR, QStringLiteral("Select Guide Star"), StartGuideStarSelection), row++, 0,
                    1, 3);
    return box;
}

QWidget* TGSXDialog::BuildDarkFrame() {
    auto* box = new QGroupBox(QStringLiteral("DarkFrame "), this);
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddShowOnly(box, ID_DARK_TEXT, 0));
    // Keeps room for the dark-frame status text, since AddShowOnly was given no width.
    edits_[ID_DARK_TEXT]->setMinimumWidth(220);
    column->addWidget(AddButton(box, ID_TAKE_DARK, QStringLiteral("Take Darkframe"), TakeGuiderDark));
    column->addWidget(AddCheck(box, ID_APPLY_DARK, QStringLiteral("Apply Darkframe"), ToggleApplyGuiderDark));
    column->addWidget(
        AddCheck(box, ID_HOT_PIXEL_FILTER, QStringLiteral("Apply Median Filter to all Images"), ToggleGuiderHotPixelFilter));
    return box;
}

QWidget* TGSXDialog::BuildTelescope() {
    auto* box = new QGroupBox(QStringLiteral("Move Telescope"), this);
    auto* grid = new QGridLayout(box);
    auto* northSouth = new ArrowScrollBar(Qt::Vertical, ID_TELESCOPE_NORTH_SOUTH, box);
    auto* eastWest = new ArrowScrollBar(Qt::Horizontal, ID_TELESCOPE_EAST_WEST, box);
    // The first argument says which axis was pressed: true for north/south, false for east/west.
    // Releasing either bar ends the move. None of these calls refresh the dialog.
    connect(northSouth, &ArrowScrollBar::arrowPressed, this, [](int step) { PressGuiderTelescopeArrow(true, step); });
    connect(eastWest, &ArrowScrollBar::arrowPressed, this, [](int step) { PressGuiderTelescopeArrow(false, step); });
    for (ArrowScrollBar* bar : {northSouth, eastWest})
        connect(bar, &ArrowScrollBar::scrollEnded, this, [] { ReleaseGuiderTelescopeArrow(); });
    grid->addWidget(northSouth, 0, 0, Qt::AlignHCenter);
    grid->addWidget(eastWest, 1, 0);
    QPushButton* train = AddButton(box, ID_TRAIN, QStringLiteral("Train"), nullptr);
    // Train has its own slot, because closing during training must wait until TrainGuideCamera
    // returns.
    connect(train, &QPushButton::clicked, this, &TGSXDialog::Train);
    grid->addWidget(train, 2, 0);
    // The frames training takes are the guide camera's exposure.
    trainingExposure_ = new QLabel(box);
    trainingExposure_->setObjectName(QStringLiteral("trainingExposure"));
    grid->addWidget(trainingExposure_, 3, 0);
    return box;
}

QWidget* TGSXDialog::BuildGuidingValues() {
    auto* box = new QGroupBox(QStringLiteral("Guiding"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Default"), box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Latest"), box), 0, 2);
    // Each row has an editable default and a show-only latest value. Refresh leaves a focused,
    // non-empty default alone.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(VALUE_ROWS[i]), box), i + 1, 0);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(IdName(ID_DEFAULT_FIRST + i));
        edit->setFixedWidth(VALUE_EDIT);
        edits_[ID_DEFAULT_FIRST + i] = edit;
        grid->addWidget(edit, i + 1, 1);
        grid->addWidget(AddShowOnly(box, ID_LATEST_FIRST + i, VALUE_EDIT), i + 1, 2);
    }
    QPushButton* change = AddButton(box, ID_CHANGE_DEFAULTS, QStringLiteral("Change Defaults"), nullptr);
    connect(change, &QPushButton::clicked, this, [this] {
        std::string values[5];
        for (int i = 0; i < 5; ++i) values[i] = edits_[ID_DEFAULT_FIRST + i]->text().toStdString();
        // Whether or not the values are accepted, the edits are cleared. Refresh then refills
        // empty edits even when they have focus, so rejected text never stays on screen.
        if (!ChangeGuiderDefaults(values))
            ui().MessageBox(GUIDER_DIALOG_CAPTION, "The default values must be whole numbers", BoxIcon::None);
        for (int i = 0; i < 5; ++i) edits_[ID_DEFAULT_FIRST + i]->clear();  // shown afresh from the settings
        Refresh();
    });
    grid->addWidget(change, 1, 3);
    grid->addWidget(AddButton(box, ID_SAVE_LATEST, QStringLiteral("Save Latest"), SaveLatestGuiderValues), 2, 3);
    grid->addWidget(AddButton(box, ID_USE_DEFAULT, QStringLiteral("Use Default"), UseDefaultButton), 3, 3);
    QLineEdit* using_ = AddShowOnly(box, ID_USING_TEXT, 0);
    // Wide enough for the longest text this edit shows, plus 16 pixels.
    using_->setMinimumWidth(using_->fontMetrics().horizontalAdvance(QString::fromLatin1(USING_DEFAULTS_IGNORING_ANGLE)) +
                            16);
    grid->addWidget(using_, 4, 3);
    // These captureless lambdas convert to the plain function pointer AddCheck takes, and they
    // flip the setting directly.
    QCheckBox* ignoreBacklash = AddCheck(box, ID_IGNORE_BACKLASH, QStringLiteral("Ignore Backlash"),
                                         [] { settings.ignoreBacklash = !settings.ignoreBacklash; });
    ignoreBacklash->setToolTip(QStringLiteral("Kept with the settings; guiding always takes up the backlash on a reversal"));
    grid->addWidget(ignoreBacklash, 1, 4);
    grid->addWidget(AddCheck(box, ID_IGNORE_RA_ANGLE, QStringLiteral("Ignore RA Angle"),
                             [] { settings.ignoreRaAngle = !settings.ignoreRaAngle; }),
                    2, 4);
    grid->addWidget(AddCheck(box, ID_SWAP_NORTH_SOUTH, QStringLiteral("Swap n/s direction"), SwapNorthSouth), 3, 4);
    grid->addWidget(AddCheck(box, ID_SWAP_EAST_WEST, QStringLiteral("Swap e/w direction"), SwapEastWest), 4, 4);
    return box;
}

QWidget* TGSXDialog::BuildClosingButtons() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    QPushButton* mainCamera = AddButton(panel, ID_GO_TO_MAIN_CAMERA, QStringLiteral("Go to Main Camera"), nullptr);
    connect(mainCamera, &QPushButton::clicked, this, [this] {
        // Sets the flag and ends exec with accept. The flag stays in guideCameraDialogState after
        // the dialog is gone, and done also sets stopRequested.
        guideCameraDialogState.goToMainCamera = 1;
        accept();
    });
    QPushButton* startGuiding = AddButton(panel, ID_START_GUIDING, QStringLiteral("Start Guiding"), nullptr);
    connect(startGuiding, &QPushButton::clicked, this, [this] {
        guideCameraDialogState.startGuidingRequested = 1;
        accept();
    });
    QPushButton* help = AddButton(panel, ID_HELP, QStringLiteral("Help"), nullptr);
    connect(help, &QPushButton::clicked, this,
            [] { ui().MessageBox(GUIDER_HELP_CAPTION, GUIDER_HELP_TEXT, BoxIcon::None); });
    QPushButton* close = AddButton(panel, ID_CLOSE, QStringLiteral("Close"), nullptr);
    // Goes through the overridden reject, which defers closing while training.
    connect(close, &QPushButton::clicked, this, &TGSXDialog::reject);
    for (QPushButton* button : {mainCamera, startGuiding, help, close}) column->addWidget(button);
    return panel;
}

void TGSXDialog::Start() {
    // A second Start while frames are being taken does nothing. The callback refreshes the dialog
    // whenever RunGuiderExposures calls it.
    if (guideCameraDialogState.guiderRunning) return;  // already taking frames
    RunGuiderExposures([this] { Refresh(); });
    Refresh();
}

void TGSXDialog::Train() {
    // reject may run while TrainGuideCamera is in progress, for example from the window's close
    // button. It then sets closeAfterTraining_, and the dialog closes here once training has
    // returned. Calling QDialog::reject directly skips the training check.
    closeAfterTraining_ = false;
    TrainGuideCamera();
    Refresh();
    if (closeAfterTraining_) QDialog::reject();
}

void TGSXDialog::reject() {
    // With no training running, this is a plain close. Otherwise the training is asked to stop,
    // and Train closes the dialog after it returns.
    if (!trained.trainingActive) {
        QDialog::reject();
        return;
    }
    StopGuideCameraTraining();
    closeAfterTraining_ = true;
}

void TGSXDialog::keyPressEvent(QKeyEvent* event) {
    // During training, every key is taken here, so Escape cannot reach QDialog's handling and
    // close the dialog mid-run.
    if (trained.trainingActive) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TGSXDialog::done(int result) {
    // Closing stops the frames; the loop ends at its next pass.
    guideCameraDialogState.stopRequested = 1;
    QDialog::done(result);
}

void TGSXDialog::Refresh() {
    setWindowTitle(QString::fromStdString(guidingLoop.guiderDialogCaption));
    // Only the radio named by GuiderUnitButton is set. The radios share a box, so Qt's
    // auto-exclusivity unchecks the others.
    buttons_[GuiderUnitButton()]->setChecked(true);
    edits_[ID_EXPOSURE_VALUE]->setText(QString::number(guideCamera.guiderExposureValue));
    stretch_->setSliderPosition(guideCamera.guiderGainIndex);
    stretchText_->setText(QString::fromStdString(GuiderStretchText()));
    buttons_[ID_ONE_SECOND_PAUSE]->setChecked(guideCameraDialogState.onePausePerFrame);
    buttons_[ID_APPLY_DARK]->setChecked(guideCamera.guiderDarkSubtract);
    buttons_[ID_HOT_PIXEL_FILTER]->setChecked(guideCamera.guiderHotPixelFilter);
    buttons_[ID_IGNORE_BACKLASH]->setChecked(settings.ignoreBacklash);
    buttons_[ID_IGNORE_RA_ANGLE]->setChecked(settings.ignoreRaAngle);
    buttons_[ID_SWAP_NORTH_SOUTH]->setChecked(settings.swapNorthSouth());
    buttons_[ID_SWAP_EAST_WEST]->setChecked(settings.swapEastWest());
    buttons_[ID_USE_DEFAULT]->setText(QString::fromStdString(guideCameraDialogState.useDefaultLabel));
    edits_[ID_DARK_TEXT]->setText(QString::fromStdString(GuiderDarkStatusText()));
    edits_[ID_USING_TEXT]->setText(QString::fromStdString(UsingValuesText()));
    trainingExposure_->setText(QString::fromStdString(GuiderTrainingExposureText()));
    // Disabled while trainingActive is set, enabled again on the first Refresh after it clears.
    for (QWidget* group : controlGroups_) group->setEnabled(!trained.trainingActive);

    const GuidingValueColumn defaults = DefaultGuidingValues();
    const GuidingValueColumn latest = LatestGuidingValues();
    const std::string* defaultTexts[] = {&defaults.raRate, &defaults.decRate, &defaults.raBacklash,
                                         &defaults.decBacklash, &defaults.raAngle};
    const std::string* latestTexts[] = {&latest.raRate, &latest.decRate, &latest.raBacklash, &latest.decBacklash,
                                        &latest.raAngle};
    for (int i = 0; i < 5; ++i) {
        // A default being typed over is left alone until "Change Defaults".
        QLineEdit* edit = edits_[ID_DEFAULT_FIRST + i];
        // A default being typed is still refilled once it is empty, which is how Change Defaults
        // shows the stored values again.
        if (!edit->hasFocus() || edit->text().isEmpty()) SetTextKeepingEdits(edit, *defaultTexts[i]);
        SetTextKeepingEdits(edits_[ID_LATEST_FIRST + i], *latestTexts[i]);
    }

    edits_[ID_CURSOR_X]->setText(QString::number(guideCameraDialogState.cursorX));
    edits_[ID_CURSOR_Y]->setText(QString::number(guideCameraDialogState.cursorY));
    edits_[ID_CURSOR_VALUE]->setText(QString::number(guideCameraDialogState.cursorValue));
    const bool selected = pickedStar.guideStarSelected;
    // Both fields read 0 when no guide star is selected.
    edits_[ID_SELECTED_X]->setText(QString::number(selected ? pickedStar.selectedStarX : 0));
    edits_[ID_SELECTED_Y]->setText(QString::number(selected ? pickedStar.selectedStarY : 0));

    frame_->setCursor(guideCameraDialogState.selectingGuideStar ? Qt::CrossCursor : Qt::ArrowCursor);
    // Reload reads the bitmap file on every Refresh, and update only schedules the repaint.
    frame_->Reload();
    frame_->update();
}

// The dialog lives on the stack for one modal exec. Its destructor unregisters the redraw hook
// before this returns the QDialog result code.
int RunGuideCameraDialog(QWidget* owner) {
    TGSXDialog dialog(owner);
    return dialog.exec();
}

}  // namespace orvex
