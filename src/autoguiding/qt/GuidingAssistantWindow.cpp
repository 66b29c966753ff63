/*
 * Lets the user set how long the assistant watches, start it, read its report and apply its
 * recommendations. The window holds no state but its widgets: the minutes box writes
 * guidingPreferences, the buttons call the assistant's run functions, and Refresh copies
 * guidingAssistant and the preferences back into every control. Escape and the close box both go
 * through CloseGuidingAssistant.
 */
#include "autoguiding/qt/GuidingAssistantWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/qt/GuidingOptionsControls.h"
#include "guiding/GuidingPreferences.h"

namespace orvex {

TGuidingAssistantDialog::TGuidingAssistantDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Guiding Assistant"));
    setObjectName(QStringLiteral("guidingAssistant"));
    setModal(false);

    minutes_ = new QSpinBox(this);
    minutes_->setObjectName(QStringLiteral("assistantMinutes"));
    // The upper limit is ASSISTANT_SECONDS_MAX in whole minutes; if it were 3600 the box would
    // offer 1 to 60.
    minutes_->setRange(1, ASSISTANT_SECONDS_MAX / 60);
    minutes_->setSuffix(QStringLiteral(" min"));
    minutes_->setToolTip(QStringLiteral("The periodic error needs 1.5 turns of the worm: 12 min for an 8 min worm"));
    connect(minutes_, &QSpinBox::valueChanged, this, [](int minutes) {
        // Kept as seconds, so a 12-minute choice stores 720.
        guidingPreferences.assistantSeconds = minutes * 60;
        static_cast<void>(SaveGuidingPreferences());  // a choice that cannot be kept still applies now
    });
    start_ = new QPushButton(QStringLiteral("&Start"), this);
    start_->setObjectName(QStringLiteral("assistantStart"));
    start_->setAutoDefault(false);
    connect(start_, &QPushButton::clicked, this, [] { RunGuidingAssistant(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(QStringLiteral("Watch the guide star, without corrections, for"), this));
    controls->addWidget(minutes_);
    controls->addWidget(start_);
    controls->addStretch();

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("assistantStatus"));
    status_->setWordWrap(true);
    report_ = new QLabel(this);
    report_->setObjectName(QStringLiteral("assistantReport"));
    report_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    report_->setWordWrap(true);
    report_->setMinimumWidth(560);
    apply_ = new QPushButton(QStringLiteral("&Apply Recommendations"), this);
    apply_->setObjectName(QStringLiteral("assistantApply"));
    apply_->setAutoDefault(false);
    connect(apply_, &QPushButton::clicked, this, [] { ApplyGuidingAssistantRecommendations(); });
    options_ = new GuidingOptionsControls(this);

    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    applyRow->addWidget(apply_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(controls);
    column->addWidget(status_);
    column->addWidget(report_);
    column->addLayout(applyRow);
    column->addWidget(options_);
    column->addStretch();
}

QString TGuidingAssistantDialog::ReportText() const {
    // While a watch runs, or before the first result, the report is empty, so an old report is not
    // shown during a new watch.
    if (!guidingAssistant.hasResult || guidingAssistant.running) return {};
    QStringList lines;
    for (const std::string& line : AssistantReportLines(guidingAssistant.result))
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

void TGuidingAssistantDialog::Refresh() {
    // While the box has focus the user's typing is left alone; the blocker keeps setValue from
    // firing the lambda that saves the preference.
    if (!minutes_->hasFocus()) {
        const QSignalBlocker quiet(minutes_);
        minutes_->setValue(guidingPreferences.assistantSeconds / 60);
    }
    start_->setEnabled(GuidingAssistantCanStart());
    status_->setText(QString::fromStdString(GuidingAssistantStatus()));
    const QString report = ReportText();
    // Only a changed report is set, so the window is resized once per new report and not on every
    // refresh.
    if (report != report_->text()) {
        report_->setText(report);
        adjustSize();  // the wrapped report's height
    }
    // Apply needs a finished watch whose result was measured.
    apply_->setEnabled(!guidingAssistant.running && guidingAssistant.hasResult && guidingAssistant.result.measured);
    // While watching, a key stops the watch: no box may take it as a new
    // value meanwhile.
    minutes_->setEnabled(!guidingAssistant.running);
    // The options are greyed for the same reason as the minutes box, then refreshed from the
    // preferences.
    options_->setEnabled(!guidingAssistant.running);
    options_->Refresh();
}

void TGuidingAssistantDialog::reject() { CloseGuidingAssistant(); }

void TGuidingAssistantDialog::closeEvent(QCloseEvent* event) {
    // The close is ignored here so that CloseGuidingAssistant alone decides how the window goes
    // away.
    event->ignore();
    CloseGuidingAssistant();
}

void RegisterGuidingAssistantWindow(QWidget* owner) {
    // One wrapper for the whole program, made at the first call; later calls only change its
    // owner.
    static GuidingAssistantDialogWindow window;
    window.SetOwner(owner);
    SetGuidingAssistantWindow(&window);
}

}  // namespace orvex
