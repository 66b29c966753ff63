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

#include <cstdio>
#include <tuple>
#include <cstdlib>
#include <string>

#include "base/qt/QtControlIds.h"
#include "files/FitsFields.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr int TEXT_CHARS = 67;
constexpr int NUMBER_CHARS = 19;
constexpr int LONG_TEXT_CHARS = 254;
constexpr int DATE_CHARS = 10;
constexpr int TIME_CHARS = 11;
constexpr int TIME_DIFFERENCE_LIMIT = 11;

QString Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    return QString::fromLatin1(text);
}

// A header text as a FITS card can carry it: printable ASCII without the
// apostrophe that closes the card's value, line breaks as spaces, anything
// else as '?', cut to `maxChars`.
std::string CardText(const QString& typed, int maxChars) {
    std::string text;
    for (QChar c : typed.left(maxChars)) {
        char16_t u = c.unicode();
        if (u == '\n' || u == '\r' || u == '\t') text += ' ';
        else if (u == '\'') continue;
        else if (u >= 32 && u < 127) text += static_cast<char>(u);
        else text += '?';
    }
    return text;
}

// The number typed, read as a decimal number the way the C library reads
// one: leading text that is no number gives 0.
double TypedNumber(const QString& typed) {
    std::string text = typed.left(NUMBER_CHARS).toStdString();
    return std::strtod(text.c_str(), nullptr);
}

struct TextControl {
    int id;
    const char* label;
    std::string* field;
};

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
    auto addRow = [&](const char* label, QWidget* control, int column) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, column * 2);
        grid->addWidget(control, row, column * 2 + 1);
    };
    auto text = [&](int id, const std::string& value) {
        QLineEdit* edit = AddEdit(id, TEXT_CHARS);
        edit->setText(QString::fromLatin1(value.c_str()));
        return edit;
    };
    auto number = [&](int id, double value) {
        QLineEdit* edit = AddEdit(id, NUMBER_CHARS);
        edit->setText(Number(value));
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
    QLineEdit* date = AddEdit(103, DATE_CHARS);
    date->setText(QString::fromLatin1(fitsFields.fitsDateObs.c_str()));
    addRow("Date:", date, 0);
    addRow("Exposure (secs):", number(116, fitsFields.fitsExposure), 1);
    ++row;
    QLineEdit* time = AddEdit(110, TIME_CHARS);
    time->setText(QString::fromLatin1(fitsFields.fitsTimeObs.c_str()));
    addRow("Time:", time, 0);

    for (auto [edit, id, value] : {std::tuple{history_, 107, &settings.fitsHistory},
                                   std::tuple{comments_, 106, &settings.fitsComment}}) {
        edit->setObjectName(IdName(id));
        // Read from the settings file these texts come padded with spaces.
        QString shown = QString::fromLatin1(value->c_str());
        while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
        edit->setPlainText(shown);
        edit->setFixedHeight(64);
        edit->setTabChangesFocus(true);
    }
    grid->addWidget(new QLabel(QStringLiteral("History:"), this), ++row, 0);
    grid->addWidget(history_, row, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Comments:"), this), ++row, 0);
    grid->addWidget(comments_, row, 1, 1, 3);

    // The working time difference starts from the record; a value outside
    // the scroll range shows as 0.
    int recorded = settings.timeDifferenceToUt;
    timeDifference_ = recorded >= -TIME_DIFFERENCE_LIMIT && recorded <= TIME_DIFFERENCE_LIMIT ? recorded : 0;
    timeBar_->setObjectName(IdName(111));
    timeBar_->setRange(-TIME_DIFFERENCE_LIMIT, TIME_DIFFERENCE_LIMIT);
    timeBar_->setInvertedControls(false);
    timeBar_->setMinimumWidth(160);
    timeShown_->setObjectName(IdName(112));
    timeShown_->setReadOnly(true);
    timeShown_->setMaximumWidth(48);
    connect(timeBar_, &QScrollBar::actionTriggered, this, &TFITSDialog::ScrollAction);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(new QLabel(QStringLiteral("Time Difference to UT in Hrs:"), this));
    timeRow->addWidget(timeBar_, 1);
    timeRow->addWidget(timeShown_);

    eightBit_->setObjectName(IdName(108));
    unsignedFormat_->setObjectName(IdName(117));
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

    ShowTimeDifference();
    RefreshChecks();
}

QLineEdit* TFITSDialog::AddEdit(int id, int maxChars) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(IdName(id));
    edit->setMaxLength(maxChars);
    // The apostrophe closes a FITS text value; it cannot be part of one.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), edit));
    edit->setMinimumWidth(maxChars > NUMBER_CHARS ? 180 : 90);
    return edit;
}

void TFITSDialog::ScrollAction(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderPageStepSub:
            if (timeDifference_ >= -TIME_DIFFERENCE_LIMIT + 1) --timeDifference_;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderPageStepAdd:
            if (timeDifference_ <= TIME_DIFFERENCE_LIMIT - 1) ++timeDifference_;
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
    QSignalBlocker block(timeBar_);
    timeBar_->setSliderPosition(timeDifference_);
    timeBar_->setValue(timeDifference_);
    timeShown_->setText(QString::number(timeDifference_));
}

void TFITSDialog::RefreshChecks() {
    eightBit_->setChecked(fitsFields.fitsEightBit);
    unsignedFormat_->setChecked(settings.unsignedIntegerFormat);
    timeShown_->setText(QString::number(timeDifference_));
}

void TFITSDialog::Continue() {
    auto edit = [this](int id) { return findChild<QLineEdit*>(IdName(id))->text(); };
    settings.fitsObject = CardText(edit(101), TEXT_CHARS);
    settings.fitsObserver = CardText(edit(102), TEXT_CHARS);
    settings.fitsOrigin = CardText(edit(109), TEXT_CHARS);
    settings.fitsTelescope = CardText(edit(104), TEXT_CHARS);
    settings.fitsFilter = CardText(edit(115), TEXT_CHARS);
    settings.fitsInstrument = CardText(edit(105), TEXT_CHARS);
    settings.focalLength = TypedNumber(edit(113));
    settings.aperture = TypedNumber(edit(114));
    fitsFields.fitsExposure = TypedNumber(edit(116));
    settings.fitsHistory = CardText(history_->toPlainText(), LONG_TEXT_CHARS);
    settings.fitsComment = CardText(comments_->toPlainText(), LONG_TEXT_CHARS);
    fitsFields.fitsDateObs = CardText(edit(103), DATE_CHARS);
    fitsFields.fitsTimeObs = CardText(edit(110), TIME_CHARS);
    settings.timeDifferenceToUt = timeDifference_;
    accept();
}

bool RunFitsDetailsDialog(QWidget* owner) {
    TFITSDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace orvex
