/*
 * Builds the modeless PHOTOMETRY window and keeps it in step with the photometry logic. The
 * constructor lays out three pick rows (object, comparison, background) with show-only position
 * and value edits. It adds the magnitude difference, a grid of mask radio buttons each beside a
 * square of the mask's size, and the cursor readout, and records every edit and radio button by
 * control id in edits_ and radioButtons_. Clicks on the pick, mask and Help buttons go straight to
 * the logic's functions, and the window never changes its own state. Refresh pulls the current
 * contents from the logic and writes them into those maps by id, so it needs the maps the
 * constructor fills.
 */
#include "processing/qt/PhotometryDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "processing/Photometry.h"

namespace orvex {
namespace {

// A small black square as wide as a mask, so the user sees the mask sizes.
class MaskSquare final : public QWidget {
public:
    // The widget is always LARGEST + 4 pixels square, whatever the mask, so every square gets the
    // same cell and the sizes can be compared side by side.
    MaskSquare(int side, QWidget* parent) : QWidget(parent), side_(side) { setFixedSize(LARGEST + 4, LARGEST + 4); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Centres the square: a side of 7 in the 21-pixel widget gives left = (21 - 7) / 2 = 7,
        // leaving 7 pixels on each side.
        const int left = (width() - side_) / 2;
        const int top = (height() - side_) / 2;
        painter.fillRect(left, top, side_, side_, Qt::black);
    }

private:
    static constexpr int LARGEST = 17;
    int side_;
};

// Fixed widths line the edits up in columns across the three pick rows and the cursor box.
QLineEdit* ShowOnlyEdit(QWidget* parent, int id, int width) {
    QLineEdit* edit = MakeShowOnlyEdit(parent, id);
    edit->setFixedWidth(width);
    return edit;
}

constexpr int POSITION_WIDTH = 48;
constexpr int VALUE_WIDTH = 72;

}  // namespace

TPHDialog::TPHDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("PHOTOMETRY"));
    setModal(false);
    auto* column = new QVBoxLayout(this);

    // Object, comparison and background: pick button, position and value.
    auto* measures = new QGroupBox(this);
    auto* grid = new QGridLayout(measures);
    grid->addWidget(new QLabel(QStringLiteral("x"), measures), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("y"), measures), 0, 2, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Value"), measures), 0, 3, Qt::AlignHCenter);
    auto* pickGroup = new QButtonGroup(this);
    // The position edit ids are consecutive, object x and y, then comparison, then background, so
    // each row's pair starts two ids after the previous row's pair.
    const struct {
        int id;
        const char* text;
        int firstEdit;
        int valueEdit;
    } rows[] = {{ID_PH_OBJECT, "Object", ID_PH_OBJECT_X, ID_PH_OBJECT_VALUE},
                {ID_PH_COMPARISON, "Comparison", ID_PH_OBJECT_X + 2, ID_PH_COMPARISON_VALUE},
                {ID_PH_BACKGROUND, "Background", ID_PH_OBJECT_X + 4, ID_PH_BACKGROUND_VALUE}};
    int row = 1;
    for (const auto& r : rows) {
        radioButtons_[r.id] = MakeRadio(measures, r.id, QString::fromLatin1(r.text), pickGroup);
        grid->addWidget(radioButtons_[r.id], row, 0);
        // i = 0 puts x in grid column 1 and i = 1 puts y in column 2, under the headers of row 0.
        for (int i = 0; i < 2; ++i) {
            edits_[r.firstEdit + i] = ShowOnlyEdit(measures, r.firstEdit + i, POSITION_WIDTH);
            grid->addWidget(edits_[r.firstEdit + i], row, 1 + i);
        }
        edits_[r.valueEdit] = ShowOnlyEdit(measures, r.valueEdit, VALUE_WIDTH);
        grid->addWidget(edits_[r.valueEdit], row, 3);
        ++row;
    }
    grid->setColumnStretch(4, 1);  // keeps the edits beside their buttons
    // Hands the group id of the clicked button to the logic, which decides what the pick means.
    connect(pickGroup, &QButtonGroup::idClicked, this, [](int id) { PhotometryPickButton(id); });
    column->addWidget(measures);

    auto* magnitudeRow = new QHBoxLayout;
    magnitudeRow->addStretch();
    magnitudeRow->addWidget(new QLabel(QStringLiteral("Magnitude difference"), this));
    edits_[ID_PH_MAGNITUDE] = ShowOnlyEdit(this, ID_PH_MAGNITUDE, VALUE_WIDTH);
    magnitudeRow->addWidget(edits_[ID_PH_MAGNITUDE]);
    column->addLayout(magnitudeRow);

    auto* lower = new QHBoxLayout;
    auto* masks = new QGroupBox(QStringLiteral("Diameter of Mask"), this);
    auto* maskGrid = new QGridLayout(masks);
    auto* maskGroup = new QButtonGroup(this);
    for (int i = 0; i < static_cast<int>(PHOTOMETRY_MASKS.size()); ++i) {
        const PhotometryMask& mask = PHOTOMETRY_MASKS[i];
        radioButtons_[mask.buttonId] = MakeRadio(masks, mask.buttonId, QString::fromLatin1(mask.text), maskGroup);
        // Masks fill three rows, then move two grid columns right: mask 4 sits in row 1, with its
        // radio in column 2 and its square in column 3.
        const int maskRow = i % 3;
        const int maskColumn = (i / 3) * 2;
        maskGrid->addWidget(radioButtons_[mask.buttonId], maskRow, maskColumn);
        // A side of 2 * radius + 1 is the mask's full width in pixels, e.g. radius 3 gives 7.
        maskGrid->addWidget(new MaskSquare(2 * mask.radius + 1, masks), maskRow, maskColumn + 1);
    }
    connect(maskGroup, &QButtonGroup::idClicked, this, [](int id) { PhotometryMaskButton(id); });
    lower->addWidget(masks);

    auto* rightSide = new QVBoxLayout;
    auto* cursor = new QGroupBox(QStringLiteral("Cursor Position"), this);
    auto* cursorColumn = new QVBoxLayout(cursor);
    cursorColumn->addWidget(new QLabel(QStringLiteral(" x           y            value"), cursor));
    auto* cursorRow = new QHBoxLayout;
    for (int id : {ID_PH_CURSOR_X, ID_PH_CURSOR_Y}) {
        edits_[id] = ShowOnlyEdit(cursor, id, POSITION_WIDTH);
        cursorRow->addWidget(edits_[id]);
    }
    edits_[ID_PH_CURSOR_VALUE] = ShowOnlyEdit(cursor, ID_PH_CURSOR_VALUE, VALUE_WIDTH);
    cursorRow->addWidget(edits_[ID_PH_CURSOR_VALUE]);
    cursorRow->addStretch();
    cursorColumn->addLayout(cursorRow);
    rightSide->addWidget(cursor);
    rightSide->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* finished = new QPushButton(QStringLiteral("Finished"), this);
    finished->setObjectName(IdName(ID_PH_FINISHED));
    // With autoDefault off, neither button becomes the default button that Enter would press while
    // it has focus.
    finished->setAutoDefault(false);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(IdName(ID_PH_HELP));
    help->setAutoDefault(false);
    connect(finished, &QPushButton::clicked, this, &TPHDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { PhotometryHelp(); });
    buttons->addWidget(finished);
    buttons->addWidget(help);
    rightSide->addLayout(buttons);
    lower->addLayout(rightSide);
    column->addLayout(lower);

    Refresh();
}

void TPHDialog::Refresh() {
    // Ids with no entry in the maps are skipped, because value() yields null for them, so an id
    // that names no control changes nothing.
    const PhotometryContents contents = CurrentPhotometryContents();
    for (const PhotometryContents::Edit& edit : contents.edits)
        if (QLineEdit* shown = edits_.value(edit.id)) shown->setText(QString::fromStdString(edit.text));
    for (int id : {contents.checkedPickButton, contents.checkedMaskButton})
        if (QAbstractButton* button = radioButtons_.value(id)) button->setChecked(true);
}

void TPHDialog::reject() {
    // Finished closes the window through the logic; hide here as well so a
    // window shown without the logic's link also goes.
    if (isVisible()) PhotometryFinished();
    // The base call hides the window and sets its result to Rejected.
    QDialog::reject();
}

}  // namespace orvex
