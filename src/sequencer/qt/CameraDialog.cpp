/*
 * The Qt camera control dialog and the small focus-pause dialog. The Build methods create the
 * group boxes and register each control by its id in checks_, edits_ or bars_. Every user action
 * goes to a CameraDialogRules handler (a toggle, scroll or press) and is followed by Refresh.
 * Refresh takes one CameraDialogViewOf snapshot and writes into the controls only the values that
 * differ. The dialog closes with 1 to take exposures or 2 for none, and RunCameraDialog turns 1
 * into Ok. The focus mode runs as a nested loop inside StartFocusMode while the dialog stays open.
 */
#include "sequencer/qt/CameraDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "imaging/Redisplay.h"
#include "imaging/qt/QtDisplayBitmap.h"
#include "platform/Paths.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/FocusMode.h"
#include "sequencer/SequencerState.h"
#include "sequencer/qt/DitherControls.h"
#include "sequencer/qt/HfrPlot.h"

namespace orvex {

// The "Focus Window": a sunken 128 x 128 pane that shows the focus frame.
class FocusWindowView final : public QFrame {
public:
    // frameWidth is the border on one side, so adding it twice on each axis leaves a contents area
    // of exactly SMALL_FRAME_SIDE square.
    explicit FocusWindowView(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        const int frame = frameWidth() * 2;
        setFixedSize(SMALL_FRAME_SIDE + frame, SMALL_FRAME_SIDE + frame);
    }

    // Keeps the picture and schedules a repaint. The picture is drawn unscaled at the top left of
    // the contents.
    void SetPicture(const QImage& picture) {
        picture_ = picture;
        update();
    }

protected:
    // The black fill comes first, so a missing or smaller picture leaves black around it. This
    // painter is ended before QFrame::paintEvent, which paints the sunken border with its own
    // painter.
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(contentsRect(), Qt::black);
        if (!picture_.isNull()) painter.drawImage(contentsRect().topLeft(), picture_);
        painter.end();
        QFrame::paintEvent(event);
    }

private:
    QImage picture_;
};

namespace {

constexpr int STRETCH_BAR_HEIGHT = 104;  // with the power above it, as tall as the focus window

// The focus frame as the focus bitmap file holds it; a null image when the
// file cannot be read.
QImage LoadFocusPicture() {
    auto bitmap = std::make_unique<DisplayBitmap>();
    // A failed read gives a null image, which Refresh takes as "keep the picture already shown".
    if (!ReadDisplayBitmap(MapPath(FOCUS_BITMAP_FILE), *bitmap)) return {};
    return ToSmallViewImage(*bitmap);
}

// Only the arrow, page and drag actions have their own BarAction. Jumps to the ends and any other
// action become Other.
BarAction BarActionOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return BarAction::LineUp;
        case QAbstractSlider::SliderSingleStepAdd: return BarAction::LineDown;
        case QAbstractSlider::SliderPageStepSub: return BarAction::PageUp;
        case QAbstractSlider::SliderPageStepAdd: return BarAction::PageDown;
        case QAbstractSlider::SliderMove: return BarAction::ThumbTrack;
        default: return BarAction::Other;
    }
}

// Setters that leave an unchanged control alone, so that a refresh neither
// flickers nor moves the cursor of an edit it does not change.
void ShowText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

void ShowChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) button->setChecked(checked);
}

// Signals are blocked so that writing the rules' values back into the bar is not taken as a new
// scroll. Both the thumb position and the value are set, so they agree afterwards.
void ShowBar(QScrollBar* bar, int min, int max, int position) {
    const QSignalBlocker block(bar);
    bar->setRange(min, max);
    bar->setSliderPosition(position);
    bar->setValue(position);
}

QString Number(std::int32_t value) { return QString::number(value); }

// Labels take 8-bit text and are owned by `parent`.
QLabel* Label(const char* text, QWidget* parent) { return new QLabel(QString::fromLatin1(text), parent); }

}  // namespace

// Builds the three columns and the bottom row, wires the switches, then prepares the rules and
// draws the first state.
TSXDialog::TSXDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("ORVEX_K7  -  Camera Control Interface"));
    // Modal to the main window, as a dialog is to its owner; the message
    // boxes of its handlers belong to it.
    setWindowModality(Qt::WindowModal);

    // Three columns: the exposure options over self-guiding and dithering; the exposure
    // range over the camera and guider status and Help; the focus window
    // and mode over the closing buttons. Below them the miscellaneous
    // switches and the filter wheel.
    auto* options = new QVBoxLayout;
    options->addWidget(BuildMultipleExposures());
    options->addWidget(BuildSelfGuiding());
    options->addWidget(new DitherControls(this));
    options->addStretch();

    auto* range = new QVBoxLayout;
    range->addWidget(BuildExposureRange());
    range->addWidget(BuildStatus("Camera Status", ID_CAM_STATUS));
    range->addWidget(BuildStatus("Guider Camera", ID_CAM_GUIDER_STATUS));
    range->addStretch();
    range->addWidget(BuildHelpButton(), 0, Qt::AlignRight);

    auto* focus = new QGridLayout;
    focus->addWidget(BuildFocusWindow(), 0, 0);
    focus->addWidget(BuildStretch(), 0, 1);
    focus->addWidget(BuildFocusMode(), 1, 0, 1, 2);
    focus->addLayout(BuildButtons(), 2, 0, 1, 2);
    focus->setRowStretch(3, 1);

    // Spare width goes to the groups with room to use it.
    auto* top = new QHBoxLayout;
    top->addLayout(options, 1);
    top->addLayout(range);
    top->addLayout(focus);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BuildMiscellaneous(), 1);
    bottom->addWidget(BuildFilterWheel());

    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(bottom);
    page->setSizeConstraint(QLayout::SetFixedSize);  // nothing can be squeezed out of sight

    // Each miscellaneous switch toggles its setting through the rules and then redraws. clicked
    // fires only for user clicks, not for the setChecked calls of Refresh, so a redraw never
    // toggles a switch again. checks_.at needs every id in CAMERA_DIALOG_SWITCHES to have been
    // added by the Build calls above, which is why these connections come after them.
    for (int id : CAMERA_DIALOG_SWITCHES) {
        connect(checks_.at(id), &QCheckBox::clicked, this, [this, id] {
            ToggleCameraDialogSwitch(id);
            Refresh();
        });
    }

    // The rules are prepared before the first Refresh reads them. The installed refresher lets the
    // focus loop and the other code outside this class redraw the dialog.
    PrepareCameraDialog();
    Refresh();
    SetCameraDialogRefresher([this] { Refresh(); });
}

// Removes the refresher, so nothing can call Refresh on a destroyed dialog.
TSXDialog::~TSXDialog() { SetCameraDialogRefresher({}); }

// Registers the check under its id; a second check with the same id would replace the first in
// checks_.
QCheckBox* TSXDialog::AddCheck(int id, const QString& text) {
    QCheckBox* box = MakeCheck(this, id, text);
    checks_[id] = box;
    return box;
}

// An edit wide enough for `shownChars` digits. Only the exposure value is
// ever read back; the others show their globals and take no typing.
QLineEdit* TSXDialog::AddEdit(int id, int shownChars) {
    QLineEdit* edit = MakeEdit(this, id);
    // Only the exposure value is read back, so every other edit is read-only.
    edit->setReadOnly(id != ID_CAM_EXPOSURE_VALUE);
    // A shownChars of 0 leaves the width to the caller or the layout.
    if (shownChars > 0) edit->setFixedWidth(DigitsWidth(edit, shownChars));
    edits_[id] = edit;
    return edit;
}

QPushButton* TSXDialog::AddButton(int id, const char* text) {
    return MakeButton(this, id, QString::fromLatin1(text));  // Enter presses "Take Photo" only
}

// A short vertical bar used only for its two arrows.
QScrollBar* TSXDialog::AddArrowBar(int id, void (*scroll)(BarAction)) {
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(IdName(id));
    // One scroll-bar extent wide and two high: room for just the two arrow buttons.
    const int extent = bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    bar->setFixedSize(extent, extent * 2);
    // Each arrow step goes to the given rules handler as a BarAction. The redraw then resets the
    // thumb to the value the rules kept.
    connect(bar, &QScrollBar::actionTriggered, this, [this, scroll](int action) {
        scroll(BarActionOf(action));
        Refresh();  // the thumb goes back to the value: it is not tracked
    });
    bars_[id] = bar;
    return bar;
}

// Runs a rules handler that takes no argument, then redraws. The self-guide checks and the filter
// buttons use it.
void TSXDialog::Changed(void (*handler)()) {
    handler();
    Refresh();
}

// The number of exposures and the delay are shown read-only and change only through their arrow
// bars. Column 0 takes the spare width.
QGroupBox* TSXDialog::BuildMultipleExposures() {
    auto* box = new QGroupBox(QStringLiteral("Multiple Exposure Options"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(Label("No of Exposures", this), 0, 0);
    grid->addWidget(AddEdit(ID_CAM_EXPOSURES, 3), 0, 1);
    grid->addWidget(AddArrowBar(ID_CAM_EXPOSURES_BAR, ScrollNumberOfExposures), 0, 2);
    grid->addWidget(AddCheck(ID_CAM_CONTINUOUS, QStringLiteral("Continuous Mode")), 1, 0, 1, 3);
    grid->addWidget(AddCheck(ID_CAM_DELAY_BEFORE, QStringLiteral("Delay before exposure")), 2, 0, 1, 3);
    grid->addWidget(Label("Delay between\nexposures (mins)", this), 3, 0);
    grid->addWidget(AddEdit(ID_CAM_DELAY_BETWEEN, 3), 3, 1);
    grid->addWidget(AddArrowBar(ID_CAM_DELAY_BAR, ScrollDelayBetweenExposures), 3, 2);
    grid->addWidget(AddCheck(ID_CAM_AVERAGE, QStringLiteral("Average Multiple Exposures")), 4, 0, 1, 3);
    grid->addWidget(AddCheck(ID_CAM_ALTERNATIVE_SLEW, QStringLiteral("Alternative Slew Method")), 5, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* TSXDialog::BuildExposureRange() {
    auto* box = new QGroupBox(QStringLiteral("Exposure Range"), this);
    // The unit radios share one button group and use their control ids as group ids. The group is
    // exclusive, so when Refresh checks one, the others are cleared.
    units_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(box);
    const struct {
        int id;
        const char* text;
    } radios[] = {
        {ID_CAM_UNIT_THOUSANDTHS, "Thousandth's"}, {ID_CAM_UNIT_HUNDREDTHS, "Hundredth's"},
        {ID_CAM_UNIT_TENTHS, "Tenth's"},           {ID_CAM_UNIT_SECONDS, "Seconds"},
        {ID_CAM_UNIT_MINUTES, "Minutes"},
    };
    for (const auto& r : radios) {
        auto* radio = new QRadioButton(QString::fromLatin1(r.text), this);
        radio->setObjectName(IdName(r.id));
        units_->addButton(radio, r.id);
        column->addWidget(radio);
    }
    // idClicked hands over the clicked radio's id, which ChooseExposureUnit takes as the chosen
    // unit.
    connect(units_, &QButtonGroup::idClicked, this, [this](int id) {
        ChooseExposureUnit(id);
        Refresh();
    });
    column->addWidget(Label("Exposure Value", this));
    auto* value = new QHBoxLayout;
    value->addWidget(AddEdit(ID_CAM_EXPOSURE_VALUE, 6));
    value->addWidget(AddArrowBar(ID_CAM_EXPOSURE_BAR, ScrollExposureValue));
    value->addStretch();
    column->addLayout(value);
    return box;
}

// These two checks go through their own click handlers, not through the switch loop of the
// constructor.
QGroupBox* TSXDialog::BuildSelfGuiding() {
    auto* box = new QGroupBox(QStringLiteral("Self-Guiding Controls"), this);
    QCheckBox* selfGuide = AddCheck(ID_CAM_SELF_GUIDE, QStringLiteral("Self-Guide Next Exposure"));
    QCheckBox* matchingDark = AddCheck(ID_CAM_MATCHING_DARK, QStringLiteral("Take matching Darkframe"));
    connect(selfGuide, &QCheckBox::clicked, this, [this] { Changed(ClickSelfGuide); });
    connect(matchingDark, &QCheckBox::clicked, this, [this] { Changed(ClickMatchingDark); });
    // Created with no digit width, then widened to fit the longest unit word.
    QLineEdit* unit = AddEdit(ID_CAM_SELF_GUIDE_UNIT, 0);
    unit->setMinimumWidth(TextWidth(unit, QStringLiteral("thousandths")));

    auto* grid = new QGridLayout(box);
    grid->addWidget(selfGuide, 0, 0, 1, 3);
    grid->addWidget(matchingDark, 1, 0, 1, 3);
    grid->addWidget(Label("Value", this), 2, 0);
    grid->addWidget(AddEdit(ID_CAM_SELF_GUIDE_VALUE, 5), 2, 1);
    grid->addWidget(unit, 2, 2);
    grid->addWidget(Label("No of Guiding Frames", this), 3, 0, 1, 2);
    grid->addWidget(AddEdit(ID_CAM_GUIDE_FRAMES, 5), 3, 2, Qt::AlignLeft);
    grid->addWidget(AddCheck(ID_CAM_TOGGLE_GUIDE_FRAME, QStringLiteral("Toggle Guide Frame\nduring Exposure")), 4, 0,
                    1, 3);
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TSXDialog::BuildFocusWindow() {
    auto* box = new QGroupBox(QStringLiteral("Focus Window"), this);
    focusView_ = new FocusWindowView(this);
    focusView_->setObjectName(QStringLiteral("focusWindow"));
    auto* column = new QVBoxLayout(box);
    column->addWidget(focusView_, 0, Qt::AlignCenter);
    return box;
}

// actionTriggered covers the arrows, page steps and dragging. sliderReleased reports the final
// thumb place as ThumbPosition, so the drop is handled as well as the drag.
QGroupBox* TSXDialog::BuildStretch() {
    auto* box = new QGroupBox(QStringLiteral("Stretch"), this);
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(IdName(ID_CAM_STRETCH_BAR));
    bar->setFixedHeight(STRETCH_BAR_HEIGHT);
    bars_[ID_CAM_STRETCH_BAR] = bar;
    connect(bar, &QScrollBar::actionTriggered, this, &TSXDialog::StretchAction);
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar] {
        ScrollFocusStretch(BarAction::ThumbPosition, bar->sliderPosition());
        Refresh();
    });
    auto* column = new QVBoxLayout(box);
    column->addWidget(AddEdit(ID_CAM_STRETCH, 3), 0, Qt::AlignHCenter);
    column->addWidget(bar, 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

// When actionTriggered fires, sliderPosition already holds the position the action moved to. That
// position goes to the rules together with the action. The redraw then puts the bar back to the
// power the rules kept.
void TSXDialog::StretchAction(int action) {
    QScrollBar* bar = bars_.at(ID_CAM_STRETCH_BAR);
    ScrollFocusStretch(BarActionOf(action), bar->sliderPosition());
    Refresh();
}

QGroupBox* TSXDialog::BuildFocusMode() {
    auto* box = new QGroupBox(QStringLiteral("Focus Mode"), this);
    QPushButton* start = AddButton(ID_CAM_FOCUS_START, "Start");
    QPushButton* stop = AddButton(ID_CAM_FOCUS_STOP, "Stop");
    connect(start, &QPushButton::clicked, this, &TSXDialog::StartFocusMode);
    // Stop calls PressFocusStop directly and does not redraw the dialog.
    connect(stop, &QPushButton::clicked, this, [] { PressFocusStop(); });

    auto* grid = new QGridLayout(box);
    grid->addWidget(AddCheck(ID_CAM_AUTO_EXPOSURE, QStringLiteral("Auto-Exposure Mode")), 0, 0, 1, 2);
    grid->addWidget(AddCheck(ID_CAM_PAUSE_FOCUS, QStringLiteral("Pause between\nFocus exposures")), 1, 0, 1, 2);
    auto* maxValue = new QHBoxLayout;
    maxValue->addWidget(Label("Max Value", this));
    maxValue->addWidget(AddEdit(ID_CAM_FOCUS_MAX_VALUE, 6));
    maxValue->addStretch();
    grid->addLayout(maxValue, 2, 0, 1, 2);
    // The star's size beside the peak: best focus is the smallest HFR.
    auto* starSize = new QHBoxLayout;
    // Builds the two read-only star-size fields that Refresh fills in. The label text picks the
    // object name, and the width fits "00.00" plus 12 pixels.
    for (auto [label, edit] : {std::pair{"HFR", &focusHfr_}, std::pair{"FWHM", &focusFwhm_}}) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(label == std::string_view("HFR") ? "focusHfr" : "focusFwhm");
        (*edit)->setReadOnly(true);
        (*edit)->setFocusPolicy(Qt::NoFocus);
        (*edit)->setFixedWidth((*edit)->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 12);
        (*edit)->setToolTip(QStringLiteral("In pixels, of the brightest unsaturated star in the focus window"));
        starSize->addWidget(Label(label, this));
        starSize->addWidget(*edit);
    }
    starSize->addStretch();
    grid->addLayout(starSize, 3, 0, 1, 2);
    hfrPlot_ = new HfrPlot(this);
    grid->addWidget(hfrPlot_, 4, 0, 1, 2);
    grid->addWidget(start, 5, 0);
    grid->addWidget(stop, 5, 1);
    return box;
}

QGroupBox* TSXDialog::BuildMiscellaneous() {
    auto* box = new QGroupBox(QStringLiteral("Miscellaneous"), this);
    QLineEdit* subDir = AddEdit(ID_CAM_SUB_DIR, 0);
    // The sub-directory is shown without a frame and takes no focus: it is display only.
    subDir->setFrame(false);
    subDir->setFocusPolicy(Qt::NoFocus);
    QLineEdit* darkPath = AddEdit(ID_CAM_DARK_PATH, 0);
    QLineEdit* flatPath = AddEdit(ID_CAM_FLAT_PATH, 0);
    // The dark and flat paths get room for about 14 digits and can grow with the column.
    for (QLineEdit* path : {darkPath, flatPath})
        path->setMinimumWidth(DigitsWidth(path, 14));

    auto* grid = new QGridLayout(box);
    grid->addWidget(AddCheck(ID_CAM_AUTO_SAVE, QStringLiteral("Auto Save Image")), 0, 0);
    grid->addWidget(Label("Sub-Dir", this), 0, 1);
    grid->addWidget(subDir, 0, 2, 1, 2);
    grid->addWidget(AddCheck(ID_CAM_AUTO_DARK, QStringLiteral("Auto-Remove Dark Frame")), 1, 0);
    grid->addWidget(darkPath, 1, 1, 1, 3);
    grid->addWidget(AddCheck(ID_CAM_AUTO_FLAT, QStringLiteral("Auto-Apply Flatfield")), 2, 0);
    grid->addWidget(flatPath, 2, 1, 1, 3);
    grid->addWidget(AddCheck(ID_CAM_AUTOSTART, QStringLiteral("AutoStart Control Dialog")), 3, 0);
    grid->addWidget(Label("Last File no.", this), 3, 1, 1, 2);
    grid->addWidget(AddEdit(ID_CAM_LAST_FILE, 7), 3, 3, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    return box;
}

// A disabled, read-only line wide enough for the longest expected status message.
QGroupBox* TSXDialog::BuildStatus(const char* title, int id) {
    auto* box = new QGroupBox(QString::fromLatin1(title), this);
    QLineEdit* status = AddEdit(id, 0);
    status->setEnabled(false);
    status->setMinimumWidth(TextWidth(status, QStringLiteral("Guider Camera not detected")));
    auto* column = new QVBoxLayout(box);
    column->addWidget(status);
    return box;
}

// The wheel buttons go through their rules handlers and then redraw. Position and name are
// disabled and are only written by Refresh.
QGroupBox* TSXDialog::BuildFilterWheel() {
    auto* box = new QGroupBox(QStringLiteral("Filter Wheel"), this);
    QPushButton* first = AddButton(ID_CAM_FILTER_FIRST, "First");
    QPushButton* next = AddButton(ID_CAM_FILTER_NEXT, "Next");
    QPushButton* prev = AddButton(ID_CAM_FILTER_PREV, "Prev");
    connect(first, &QPushButton::clicked, this, [this] { Changed(PressFilterFirst); });
    connect(next, &QPushButton::clicked, this, [this] { Changed(PressFilterNext); });
    connect(prev, &QPushButton::clicked, this, [this] { Changed(PressFilterPrev); });
    QLineEdit* position = AddEdit(ID_CAM_FILTER_POSITION, 2);
    QLineEdit* name = AddEdit(ID_CAM_FILTER_NAME, 0);
    position->setEnabled(false);
    name->setEnabled(false);

    name->setMinimumWidth(DigitsWidth(name, 10));

    auto* grid = new QGridLayout(box);
    grid->addWidget(first, 0, 0);
    grid->addWidget(next, 0, 1);
    grid->addWidget(prev, 0, 2);
    auto* shown = new QHBoxLayout;
    shown->addWidget(position);
    shown->addWidget(name, 1);
    grid->addLayout(shown, 1, 0, 1, 3);
    grid->setRowStretch(2, 1);
    return box;
}

QPushButton* TSXDialog::BuildHelpButton() {
    QPushButton* help = AddButton(ID_CAM_HELP, "Help");
    // Help calls ShowCameraDialogHelp and does not redraw the dialog.
    connect(help, &QPushButton::clicked, this, [] { ShowCameraDialogHelp(); });
    return help;
}

QLayout* TSXDialog::BuildButtons() {
    QPushButton* takePhoto = AddButton(ID_CAM_TAKE_PHOTO, "Take Photo");
    // As the default button, Take Photo is pressed by Enter.
    takePhoto->setDefault(true);
    QPushButton* autoGuide = AddButton(ID_CAM_AUTOGUIDE, "AutoGuide");
    QPushButton* gotoGuider = AddButton(ID_CAM_GOTO_GUIDER, "Goto Guider");
    QPushButton* cancel = AddButton(ID_CAM_CANCEL, "Cancel");
    // Reads the exposure text at the moment of the press, so a value typed but not yet known to
    // the rules reaches PressTakePhoto and PressAutoGuide.
    auto typed = [this] { return edits_.at(ID_CAM_EXPOSURE_VALUE)->text().toStdString(); };
    connect(takePhoto, &QPushButton::clicked, this,
            [this, typed] { CloseAs(PressTakePhoto(typed())); });
    connect(autoGuide, &QPushButton::clicked, this,
            [this, typed] { CloseAs(PressAutoGuide(typed())); });
    connect(gotoGuider, &QPushButton::clicked, this, [this] { CloseAs(PressGotoGuider()); });
    // Cancel closes with 2, which RunCameraDialog reports as Cancel.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* grid = new QGridLayout;
    grid->addWidget(takePhoto, 0, 0);
    grid->addWidget(cancel, 0, 1);
    grid->addWidget(autoGuide, 1, 0);
    grid->addWidget(gotoGuider, 1, 1);
    return grid;
}

// TakeExposures closes with 1, which RunCameraDialog reports as Ok. NoExposure closes with 2.
// StaysOpen leaves the dialog up, for example so that a value can be corrected.
void TSXDialog::CloseAs(CameraDialogEnd end) {
    switch (end) {
        case CameraDialogEnd::TakeExposures: done(1); break;
        case CameraDialogEnd::NoExposure: done(2); break;
        case CameraDialogEnd::StaysOpen: break;
    }
}

void TSXDialog::StartFocusMode() {
    // A press of Start while the focus mode runs has already ended it (a
    // left button press stops the loop); it does not start another inside.
    if (focusModeRunning_) return;
    // The flag is raised before the nested loop, so a second Start press or a close during the
    // loop can see that the focus mode is running.
    focusModeRunning_ = true;
    // The focus loop pumps the window's messages and has the dialog redrawn
    // after each frame (RefreshCameraDialog).
    RunFocusMode();
    focusModeRunning_ = false;
    // Redraws once more after the loop, showing the state it left.
    Refresh();
}

// Every close, whether by a button or by Escape (which rejects with 0), first stops a running
// focus mode.
void TSXDialog::done(int result) {
    if (focusModeRunning_) PressFocusStop();
    QDialog::done(result);
}

void TSXDialog::showEvent(QShowEvent* event) {
    // Refreshes before the window appears, so the first frame shown already holds current values.
    // Selecting the exposure value lets typing replace it at once.
    Refresh();
    QDialog::showEvent(event);
    QLineEdit* value = edits_.at(ID_CAM_EXPOSURE_VALUE);
    value->setFocus();
    value->selectAll();
}

// Works from one view snapshot and touches a control only where its shown value differs.
void TSXDialog::Refresh() {
    const CameraDialogView view = CameraDialogViewOf();
    // 1. The focus frame.
    if (view.drawFocusBitmap) {
        QImage picture = LoadFocusPicture();
        if (!picture.isNull()) {
            focusPicture_ = std::move(picture);
            focusView_->SetPicture(focusPicture_);
        }
    }
    // 2, 3.
    ShowText(edits_.at(ID_CAM_STATUS), QString::fromStdString(view.cameraStatus));
    ShowText(edits_.at(ID_CAM_GUIDER_STATUS), QString::fromStdString(view.guiderStatus));
    // 4.
    ShowText(edits_.at(ID_CAM_SUB_DIR), QString::fromStdString(view.subDir));
    ShowBar(bars_.at(ID_CAM_EXPOSURE_BAR), 0, view.exposureBarMax, view.exposureValue);
    ShowBar(bars_.at(ID_CAM_EXPOSURES_BAR), 0, view.exposuresBarMax, view.numberOfExposures);
    ShowBar(bars_.at(ID_CAM_DELAY_BAR), 0, view.delayBarMax, view.delayBetweenExposures);
    ShowText(edits_.at(ID_CAM_DELAY_BETWEEN), Number(view.delayBetweenExposures));
    ShowText(edits_.at(ID_CAM_LAST_FILE), Number(view.lastFileNumber));
    QLineEdit* exposureValue = edits_.at(ID_CAM_EXPOSURE_VALUE);
    // The user's unfinished typing is kept unless the rules changed the value. Example: shown 10,
    // user types 25. A refresh caused by another control, with the value still 10, keeps "25". A
    // scroll to 11 replaces it with "11".
    if (!exposureValue->isModified() || view.exposureValue != shownExposureValue_) {
        ShowText(exposureValue, Number(view.exposureValue));
        // ShowText skips setText when the text is unchanged, so the modified flag is cleared here
        // explicitly.
        exposureValue->setModified(false);
        shownExposureValue_ = view.exposureValue;
    }
    ShowText(edits_.at(ID_CAM_EXPOSURES), Number(view.numberOfExposures));
    ShowText(edits_.at(ID_CAM_DARK_PATH), QString::fromStdString(view.darkFramePath));
    ShowText(edits_.at(ID_CAM_FLAT_PATH), QString::fromStdString(view.flatFramePath));
    // Filter names are 8-bit text in the settings file.
    ShowText(edits_.at(ID_CAM_FILTER_NAME), QString::fromLatin1(view.filterName.c_str()));
    ShowText(edits_.at(ID_CAM_FILTER_POSITION), Number(view.filterPosition));
    ShowText(edits_.at(ID_CAM_FOCUS_MAX_VALUE), Number(view.focusMaxValue));
    ShowText(focusHfr_, QString::fromStdString(view.focusHfr));
    ShowText(focusFwhm_, QString::fromStdString(view.focusFwhm));
    hfrPlot_->Show(view.focusHfrSeries);
    // 5.
    ShowChecked(checks_.at(ID_CAM_SELF_GUIDE), view.selfGuideChecked);
    ShowText(edits_.at(ID_CAM_SELF_GUIDE_VALUE), QString::fromStdString(view.selfGuideValue));
    // With no guideFramesNeeded, the edit keeps whatever it last showed.
    if (view.guideFramesNeeded) ShowText(edits_.at(ID_CAM_GUIDE_FRAMES), Number(*view.guideFramesNeeded));
    ShowText(edits_.at(ID_CAM_SELF_GUIDE_UNIT), QString::fromStdString(view.selfGuideUnit));
    // 6.
    ShowChecked(checks_.at(ID_CAM_MATCHING_DARK), view.matchingDark);
    ShowChecked(units_->button(view.unitRadio), true);
    // view.switches is indexed in the order of CAMERA_DIALOG_SWITCHES, matching each value to its
    // check.
    for (std::size_t i = 0; i < CAMERA_DIALOG_SWITCHES.size(); ++i)
        ShowChecked(checks_.at(CAMERA_DIALOG_SWITCHES[i]), view.switches[i]);
    // 7.
    ShowText(edits_.at(ID_CAM_STRETCH), Number(view.focusStretchPower));
    // The stretch bar's range comes from the view, and the bar is set to the current power.
    ShowBar(bars_.at(ID_CAM_STRETCH_BAR), view.stretchBarMin, view.stretchBarMax, view.focusStretchPower);
}

DialogResult RunCameraDialog(QWidget* owner) {
    TSXDialog dialog(owner);
    // Only a close with 1 means take exposures. A close with 2, or Escape's 0, gives Cancel.
    return dialog.exec() == 1 ? DialogResult::Ok : DialogResult::Cancel;
}

// Asks between focus frames whether to go on. OK accepts and is the default for Enter; Stop
// rejects. autoDefault is turned off on Stop so that Enter never lands on it.
TMESSDialog::TMESSDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("ORVEX_K7 Focus Pause"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(IdName(1));
    ok->setDefault(true);
    auto* stop = new QPushButton(QStringLiteral("Stop"), this);
    stop->setObjectName(IdName(2));
    stop->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(stop);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Press OK to take next frame or Stop to end focus mode"), this));
    column->addLayout(buttons);
    // The size is fixed to fit the message and the two buttons.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

DialogResult RunFocusPauseDialog(QWidget* owner) {
    TMESSDialog dialog(owner);
    // Ok means take the next frame. Stop, Escape or closing the window gives Cancel, which ends
    // the focus mode.
    return dialog.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace orvex
