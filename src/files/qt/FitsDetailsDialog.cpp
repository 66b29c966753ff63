/*
 * Lays out labelled line edits filled from settings and fitsFields, plain-text boxes for history
 * and comments, a time-difference scroll bar, two check boxes and Continue/Abort buttons. The time
 * difference is held in timeDifference_: ScrollAction changes it and ShowTimeDifference pushes it
 * to the bar and its read-only box. Continue finds the edits again by their object names, passes
 * each text through CardText and writes it back before accepting. The check boxes flip their flags
 * on each click, and RefreshChecks redraws the boxes from those flags.
 */
#include "files/qt/FitsDetailsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>

#include <string>
#include <tuple>

#include "base/qt/DialogControls.h"
#include "base/qt/QtControlIds.h"
#include "files/FitsDetailsRules.h"
#include "files/FitsFields.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

// Each byte of the stored text becomes one character.
QString Latin1(const std::string& text) { return QString::fromLatin1(text.c_str()); }

}  // namespace

TFITSDialog::TFITSDialog(QWidget* owner)
    : QDialog(owner),
      timeBar_(new QScrollBar(Qt::Horizontal, this)),
      timeShown_(new QLineEdit(this)),
      eightBit_(new QCheckBox(QStringLiteral("8 bit integer (16 bit default)"), this)),
      unsignedFormat_(new QCheckBox(QStringLiteral("Unsigned Integer Format"), this)),
      history_(new QPlainTextEdit(this)),
      comments_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("FITS DETAILS"));

    auto* grid = new QGridLayout;
    int row = 0;
    // Each grid row holds two pairs: column 0 puts label and control in grid columns 0 and 1,
    // column 1 puts them in 2 and 3. The caller advances row once a row is filled.
    auto addRow = [&](const char* label, QWidget* control, int column) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    // A text field limited to FITS_TEXT_CHARS and filled with the stored value.
    auto text = [&](int id, const std::string& value) {
        QLineEdit* edit = AddEdit(id, FITS_TEXT_CHARS);
        edit->setText(Latin1(value));
        return edit;
    };
    // A number field limited to FITS_TYPED_NUMBER_CHARS, showing the value as ShownCardNumber
    // formats it.
    auto number = [&](int id, double value) {
        QLineEdit* edit = AddEdit(id, FITS_TYPED_NUMBER_CHARS);
        edit->setText(Latin1(ShownCardNumber(value)));
        return edit;
    };
    addRow("Object:", text(101, settings.fitsObject), 0);
    addRow("Telescope:", text(104, settings.fitsTelescope), 1);
    ++row;
    addRow("Observer:", text(102, settings.fitsObserver), 0);
    addRow("Focal Len (ins):", number(113, settings.focalLength), 1);
    ++row;
    addRow("Origin:", text(109, settings.fitsOrigin), 0);
    addRow("Aperture (Sq. ins):", number(114, settings.aperture), 1);
    ++row;
    addRow("Instrumentation:", text(105, settings.fitsInstrument), 0);
    addRow("Filter:", text(115, settings.fitsFilter), 1);
    ++row;
    // Date and time come from fitsFields rather than settings and have their own lengths, so they
    // call AddEdit directly.
    QLineEdit* date = AddEdit(103, FITS_DATE_CHARS);
    date->setText(Latin1(fitsFields.fitsDateObs));
    addRow("Date:", date, 0);
    addRow("Exposure (secs):", number(116, fitsFields.fitsExposure), 1);
    ++row;
    QLineEdit* time = AddEdit(110, FITS_TIME_CHARS);
    time->setText(Latin1(fitsFields.fitsTimeObs));
    addRow("Time:", time, 0);

    // Both plain-text boxes get the same setup; value points at the settings string each one
    // shows.
    for (auto [edit, id, value] : {std::tuple{history_, 107, &settings.fitsHistory},
                                   std::tuple{comments_, 106, &settings.fitsComment}}) {
        // The name lets the box be found by id like the other controls.
        edit->setObjectName(IdName(id));
        edit->setPlainText(Latin1(ShownLongText(*value)));
        edit->setFixedHeight(64);
        // Tab then moves to the next control instead of typing a tab into the text.
        edit->setTabChangesFocus(true);
    }
    // History and comments each take a row of their own after the time row, with the box spanning
    // grid columns 1 to 3.
    grid->addWidget(new QLabel(QStringLiteral("History:"), this), ++row, 0);
    grid->addWidget(history_, row, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Comments:"), this), ++row, 0);
    grid->addWidget(comments_, row, 1, 1, 3);

    // The bar starts from the stored difference as StartingTimeDifference gives it and runs from
    // -TIME_DIFFERENCE_LIMIT to TIME_DIFFERENCE_LIMIT.
    timeDifference_ = StartingTimeDifference(settings.timeDifferenceToUt);
    timeBar_->setObjectName(IdName(111));
    timeBar_->setRange(-TIME_DIFFERENCE_LIMIT, TIME_DIFFERENCE_LIMIT);
    timeBar_->setInvertedControls(false);
    timeBar_->setMinimumWidth(160);
    timeShown_->setObjectName(IdName(112));
    timeShown_->setReadOnly(true);
    timeShown_->setMaximumWidth(48);
    // Uses actionTriggered rather than valueChanged, so each arrow click, page click or drag
    // reaches ScrollAction as one action.
    connect(timeBar_, &QScrollBar::actionTriggered, this, &TFITSDialog::ScrollAction);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("Time Difference to UT in Hrs:"), this));
    timeRow->addWidget(timeBar_, 1);
    timeRow->addWidget(timeShown_);

    eightBit_->setObjectName(IdName(108));
    unsignedFormat_->setObjectName(IdName(117));
    // The click flips the flag itself rather than taking the box's new state; RefreshChecks then
    // makes the box show the flag.
    connect(eightBit_, &QCheckBox::clicked, this, [this] {
        fitsFields.fitsEightBit = !fitsFields.fitsEightBit;
        RefreshChecks();
    });
    connect(unsignedFormat_, &QCheckBox::clicked, this, [this] {
        settings.unsignedIntegerFormat = !settings.unsignedIntegerFormat;
        RefreshChecks();
    });
    auto* checks = new QHBoxLayout;
    checks->addWidget(eightBit_);
    checks->addWidget(unsignedFormat_);
    checks->addStretch();

    // As the default button, it is the one Enter presses.
    auto* proceed = new QPushButton(QStringLiteral("Continue"), this);
    proceed->setObjectName(IdName(1));
    proceed->setDefault(true);
    auto* abort = new QPushButton(QStringLiteral("Abort"), this);
    abort->setObjectName(IdName(2));
    connect(proceed, &QPushButton::clicked, this, &TFITSDialog::Continue);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(abort);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(timeRow);
    column->addLayout(checks);
    column->addLayout(buttons);

    // Only now do all the controls exist to be filled from the starting state.
    ShowTimeDifference();
    RefreshChecks();
}

// Builds one line edit for id, capped at maxChars characters and refusing the FITS text quote.
QLineEdit* TFITSDialog::AddEdit(int id, std::size_t maxChars) {
    QLineEdit* edit = MakeEdit(this, id);
    edit->setMaxLength(static_cast<int>(maxChars));
    // The quote cannot be typed: it would be dropped from the card anyway.
    const QString noQuote = QStringLiteral("[^%1]*").arg(QRegularExpression::escape(QString(QChar(FITS_TEXT_QUOTE))));
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(noQuote), edit));
    // Text fields, being longer than the number fields, get the wider minimum width.
    edit->setMinimumWidth(maxChars > FITS_TYPED_NUMBER_CHARS ? 180 : 90);
    return edit;
}

// Arrow and page steps both move by one through SteppedTimeDifference, so a page click moves no
// farther than an arrow click. Dragging takes the slider's position as it is. Any other action
// leaves the value alone but still redraws.
void TFITSDialog::ScrollAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepSub:
            timeDifference_ = SteppedTimeDifference(timeDifference_, -1);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderPageStepAdd:
            timeDifference_ = SteppedTimeDifference(timeDifference_, +1);
            break;
        case QAbstractSlider::SliderMove:
            timeDifference_ = timeBar_->sliderPosition();
            break;
        default:
            break;
    }
    ShowTimeDifference();
}

void TFITSDialog::ShowTimeDifference() {
    // Blocked so that moving the bar here sends no signal back into the dialog.
    QSignalBlocker block(timeBar_);
    // Both position and value are set so that the handle and the value agree with timeDifference_.
    timeBar_->setSliderPosition(timeDifference_);
    timeBar_->setValue(timeDifference_);
    timeShown_->setText(QString::number(timeDifference_));
}

// Makes both boxes show the flags as they now stand, whatever state the click left them in.
void TFITSDialog::RefreshChecks() {
    eightBit_->setChecked(fitsFields.fitsEightBit);
    unsignedFormat_->setChecked(settings.unsignedIntegerFormat);
    timeShown_->setText(QString::number(timeDifference_));
}

void TFITSDialog::Continue() {
    // Each edit is found by the object name IdName(id), so every id used here must be one the
    // constructor gave to AddEdit. The text goes to CardText as UTF-16.
    auto edit = [this](int id) { return findChild<QLineEdit*>(IdName(id))->text().toStdU16String(); };
    settings.fitsObject = CardText(edit(101), FITS_TEXT_CHARS);
    settings.fitsObserver = CardText(edit(102), FITS_TEXT_CHARS);
    settings.fitsOrigin = CardText(edit(109), FITS_TEXT_CHARS);
    settings.fitsTelescope = CardText(edit(104), FITS_TEXT_CHARS);
    settings.fitsFilter = CardText(edit(115), FITS_TEXT_CHARS);
    settings.fitsInstrument = CardText(edit(105), FITS_TEXT_CHARS);
    ReadCardNumber("Focal Len (ins)", edit(113), settings.focalLength);
    ReadCardNumber("Aperture (Sq. ins)", edit(114), settings.aperture);
    ReadCardNumber("Exposure (secs)", edit(116), fitsFields.fitsExposure);
    // The long texts are cut to FITS_TYPED_LONG_TEXT_CHARS rather than FITS_TEXT_CHARS.
    settings.fitsHistory = CardText(history_->toPlainText().toStdU16String(), FITS_TYPED_LONG_TEXT_CHARS);
    settings.fitsComment = CardText(comments_->toPlainText().toStdU16String(), FITS_TYPED_LONG_TEXT_CHARS);
    fitsFields.fitsDateObs = CardText(edit(103), FITS_DATE_CHARS);
    fitsFields.fitsTimeObs = CardText(edit(110), FITS_TIME_CHARS);
    // The time difference is stored only here, so Abort drops any steps taken on the bar.
    settings.timeDifferenceToUt = timeDifference_;
    // Closes with Accepted only after every field has been written.
    accept();
}

// The dialog lives on the stack for this call. It returns true only when Continue accepted it, and
// false for Abort or closing the window.
bool RunFitsDetailsDialog(QWidget* owner) {
    TFITSDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace orvex
