/*
 * Shows and drives the modeless Merge Images window. The window has no state of its own: Refresh
 * copies the global merge state into the controls, and it runs at construction, on every paint and
 * when a radio button is clicked. The Merge and Cancel buttons and both check boxes call straight
 * into the merge logic. The radio buttons and point edits only display values.
 */
#include "processing/qt/MergeDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/qt/QtControlIds.h"
#include "platform/Ui.h"
#include "processing/Merge.h"

namespace orvex {

namespace {

constexpr const char* HELP_TITLE = "HALVEX - Control Merging";
constexpr const char* HELP_TEXT =
    "Mark the position in the displayed image by pressing the left Mouse button. Then load the image to be "
    "merged by using the File/Open Menu Option. Mark the position to be matched on, and press the MERGE "
    "button.\n\nCheck the Average box if you want an average rather than addition.";

// These ids become object names through IdName, so each control can be looked up by its number.
constexpr int ID_MERGE = 1;
constexpr int ID_CANCEL = 2;
constexpr int ID_HELP = 9;
constexpr int ID_ORIGINAL_IMAGE = 101;
constexpr int ID_MERGE_IMAGE = 102;
constexpr int ID_AVERAGE = 103;
constexpr int ID_BASE_X = 104;
constexpr int ID_MERGE_X = 105;
constexpr int ID_BASE_Y = 106;
constexpr int ID_MERGE_Y = 107;
constexpr int ID_CENTRE_ON_STAR = 108;

constexpr int POINT_EDIT_WIDTH = 56;

template <typename Control>
Control* Named(Control* control, int id) {
    control->setObjectName(IdName(id));
    return control;
}

// The radio buttons only show which image is being marked.
QRadioButton* DisplayOnlyRadio(const QString& text, int id, QWidget* owner) {
    auto* radio = Named(new QRadioButton(text, owner), id);
    // Mouse clicks pass through the radio and focus never reaches it, so neither mouse nor
    // keyboard can change which image is shown as being marked.
    radio->setAttribute(Qt::WA_TransparentForMouseEvents);
    radio->setFocusPolicy(Qt::NoFocus);
    return radio;
}

QLineEdit* PointEdit(int id, QWidget* owner) {
    auto* edit = Named(new QLineEdit(owner), id);
    // The point edits are read-only and unfocusable; only Refresh writes them.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setFixedWidth(POINT_EDIT_WIDTH);
    return edit;
}

// Setters that leave an unchanged control alone, so showing the state from
// a paint asks for no further paint.
void ShowNumber(QLineEdit* edit, std::int32_t value) {
    const QString text = QString::number(value);
    if (edit->text() != text) edit->setText(text);
}

void ShowChecked(QAbstractButton* button, bool checked) {
    if (button->isChecked() != checked) button->setChecked(checked);
}

}  // namespace

TMergeDialog::TMergeDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("MERGE IMAGES"));
    setModal(false);

    originalImage_ = DisplayOnlyRadio(QStringLiteral("Original  Image"), ID_ORIGINAL_IMAGE, this);
    mergeImage_ = DisplayOnlyRadio(QStringLiteral("Merge Image"), ID_MERGE_IMAGE, this);
    baseX_ = PointEdit(ID_BASE_X, this);
    baseY_ = PointEdit(ID_BASE_Y, this);
    mergeX_ = PointEdit(ID_MERGE_X, this);
    mergeY_ = PointEdit(ID_MERGE_Y, this);
    average_ = Named(new QCheckBox(QStringLiteral("Average"), this), ID_AVERAGE);
    centreOnStar_ = Named(new QCheckBox(QStringLiteral("Centre on Star"), this), ID_CENTRE_ON_STAR);

    auto* points = new QGridLayout;
    points->addWidget(new QLabel(QStringLiteral("x         y"), this), 0, 1, 1, 2);
    points->addWidget(originalImage_, 1, 0);
    points->addWidget(baseX_, 1, 1);
    points->addWidget(baseY_, 1, 2);
    points->addWidget(mergeImage_, 2, 0);
    points->addWidget(mergeX_, 2, 1);
    points->addWidget(mergeY_, 2, 2);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(average_);
    boxes->addWidget(centreOnStar_);
    boxes->addStretch();

    auto* merge = Named(new QPushButton(QStringLiteral("Merge"), this), ID_MERGE);
    // As the default button, Merge is pressed by Enter.
    merge->setDefault(true);
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), ID_CANCEL);
    auto* help = Named(new QPushButton(QStringLiteral("Help"), this), ID_HELP);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(merge);
    buttons->addWidget(cancel);
    buttons->addWidget(help);

    auto* column = new QVBoxLayout(this);
    column->addLayout(points);
    column->addLayout(boxes);
    column->addLayout(buttons);
    // The fixed-size constraint holds the window at its layout's size hint, so it cannot be
    // resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    connect(merge, &QPushButton::clicked, this, [] { PressMerge(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [] { ui().MessageBox(HELP_TITLE, HELP_TEXT); });
    // This uses clicked rather than toggled because clicked fires only on user action. Refresh's
    // setChecked therefore never calls back into the toggle functions.
    connect(average_, &QCheckBox::clicked, this, [] { ToggleMergeAverage(); });
    connect(centreOnStar_, &QCheckBox::clicked, this, [] { ToggleCentreOnStar(); });
    // Should a radio button be pressed all the same, the state is shown again.
    connect(originalImage_, &QRadioButton::clicked, this, [this] { Refresh(); });
    connect(mergeImage_, &QRadioButton::clicked, this, [this] { Refresh(); });
    // Filling the controls here means the window opens showing the current state before its first
    // paint.
    Refresh();
}

void TMergeDialog::Refresh() {
    ShowNumber(baseX_, merge.basePoint.x);
    ShowNumber(baseY_, merge.basePoint.y);
    ShowNumber(mergeX_, merge.mergePoint.x);
    ShowNumber(mergeY_, merge.mergePoint.y);
    ShowChecked(average_, merge.mergeAverage != 0);
    ShowChecked(centreOnStar_, merge.centreOnStar != 0);
    // Both radios share this parent and are auto-exclusive, so checking one unchecks the other;
    // only one call is needed.
    ShowChecked(merge.markingBase ? originalImage_ : mergeImage_, true);
}

// QDialog::reject is not called here, so Escape and the close box do not hide the dialog by
// themselves; they only run PressMergeCancel.
void TMergeDialog::reject() { PressMergeCancel(); }

void TMergeDialog::paintEvent(QPaintEvent* event) {
    // Refresh runs before the base paint so the controls are drawn with the current merge state.
    // The unchanged-value checks in ShowNumber and ShowChecked stop this from scheduling another
    // paint.
    Refresh();
    QDialog::paintEvent(event);
}

}  // namespace orvex
