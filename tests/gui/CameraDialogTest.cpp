// The camera control dialog (dialog 7) and the focus pause dialog, driven
// as a user drives them: every control with its id and text, the arrows,
// the closing buttons, the self-guide box, the status words, the filter
// wheel with the simulated camera behind it, the focus window's picture and
// a layout where nothing overlaps or is cut off.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "base/qt/QtControlIds.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "files/FileCommands.h"
#include "gui/GuiSupport.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"
#include "imaging/Redisplay.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/SequencerState.h"
#include "sequencer/qt/CameraDialog.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

class CameraDialogTest : public MainWindowFixture {
protected:
    // Qt deletes children with their parent, so the dialog, parented to frame, is destroyed here
    // while frame still exists. The program's device pointer is cleared before the fixture's
    // device member goes away.
    void TearDown() override {
        dialog.reset();
        SetProgramDevice(nullptr);
        MainWindowFixture::TearDown();
    }

    // The dialog on screen over the main window, as the camera command
    // shows it but without waiting for it to close.
    TSXDialog* Show() {
        // Creating the dialog directly and showing it without a modal loop lets each test poke it
        // step by step.
        OpenMainWindow();
        dialog = std::make_unique<TSXDialog>(frame.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog.get();
    }

    // Runs the dialog through the Qt Ui as the camera command does, with
    // `act` working it once it is up; returns how it closed.
    DialogResult RunModal(std::function<void(TSXDialog*)> act) {
        // ui.RunModal blocks inside the modal loop, so a parentless timer polls every 10 ms from
        // within that loop until the camera dialog is the active modal widget.
        if (!frame) OpenMainWindow();
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* shown = qobject_cast<TSXDialog*>(QApplication::activeModalWidget())) {
                // Stopping the timer and scheduling its deletion before calling act makes act run
                // exactly once, and the timer is freed afterwards.
                poll->stop();
                poll->deleteLater();
                act(shown);
            }
        });
        poll->start(10);
        return ui.RunModal({DialogId::CameraControl});
    }

    // The simulated camera behind the link, found.
    void ConnectCamera() {
        // The simulated camera runs on the fixture's virtual clock.
        camera = std::make_unique<sim::CameraDevice>(clock, sim::SimConfig::Still());
        device = std::make_unique<sim::SimDevice>(*camera);
        SetProgramDevice(device.get());
        // The device must be found before any dialog command talks to it.
        ASSERT_EQ(FindCamera(), FindResult::Ok);
        // Clearing the record means later checks count only the commands the dialog sends, as in
        // the filter test's total of 4.
        camera->record().Clear();
    }

    template <typename Control = QWidget>
    static Control* Find(QWidget* dialog, int id) {
        // Controls are looked up by the object name IdName gives their id. A missing one is
        // reported, and null is returned.
        auto* control = dialog->findChild<Control*>(IdName(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static QString Text(QWidget* dialog, int id) { return Find<QLineEdit>(dialog, id)->text(); }
    static bool Checked(QWidget* dialog, int id) { return Find<QAbstractButton>(dialog, id)->isChecked(); }
    // Clicks near the left end, on the box or circle of a check or radio
    // button (a button may be wider than its text).
    static void Click(QWidget* dialog, int id) {
        QAbstractButton* button = Find<QAbstractButton>(dialog, id);
        // Clicking 8 pixels from the left edge at mid-height hits the check box or radio circle,
        // even when the button is wider than its text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    static void Press(QWidget* dialog, int id) { QTest::mouseClick(Find<QAbstractButton>(dialog, id), Qt::LeftButton); }
    // A click on the up or the down arrow of a vertical scroll bar.
    static void Arrow(QWidget* dialog, int barId, bool up, int times = 1) {
        auto* bar = Find<QScrollBar>(dialog, barId);
        // 2 pixels from the top hits the up arrow, and 3 from the bottom hits the down arrow. Each
        // click moves the bar one step.
        const QPoint at(bar->width() / 2, up ? 2 : bar->height() - 3);
        for (int i = 0; i < times; ++i) QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    }
    static void Type(QWidget* dialog, int id, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(dialog, id);
        // Selecting all first makes the typed text replace the current contents instead of adding
        // to them.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    VirtualClock clock;
    std::unique_ptr<sim::CameraDevice> camera;
    std::unique_ptr<sim::SimDevice> device;
    std::unique_ptr<TSXDialog> dialog;
};

TEST_F(CameraDialogTest, ShowsEveryControlWithItsText) {
    TSXDialog* shown = Show();
    EXPECT_EQ(shown->windowTitle(), QString("ORVEX_K7  -  Camera Control Interface"));
    // The dialog is modal, unlike the analysis windows.
    EXPECT_TRUE(shown->isModal());
    const std::vector<std::pair<int, QString>> buttons = {
        {1, "Take Photo"}, {2, "Cancel"}, {9, "Help"}, {10, "AutoGuide"}, {11, "Goto Guider"},
        {701, "Thousandth's"}, {702, "Hundredth's"}, {703, "Tenth's"}, {704, "Seconds"}, {705, "Minutes"},
        {118, "Continuous Mode"}, {117, "Delay before exposure"}, {106, "Average Multiple Exposures"},
        {115, "Alternative Slew Method"}, {129, "Self-Guide Next Exposure"}, {133, "Take matching Darkframe"},
        {136, "Toggle Guide Frame\nduring Exposure"}, {124, "Auto-Exposure Mode"},
        {125, "Pause between\nFocus exposures"}, {107, "Start"}, {108, "Stop"}, {116, "Auto Save Image"},
        {113, "Auto-Remove Dark Frame"}, {122, "Auto-Apply Flatfield"}, {132, "AutoStart Control Dialog"},
        {14, "First"}, {15, "Next"}, {16, "Prev"},
    };
    for (const auto& [id, text] : buttons) {
        QAbstractButton* button = Find<QAbstractButton>(shown, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->text(), text) << id;
        EXPECT_TRUE(button->isVisible()) << id;
    }
    // Take Photo is the default button, which is why Return in the exposure field takes the photo
    // in a later test.
    EXPECT_TRUE(Find<QPushButton>(shown, 1)->isDefault());

    QStringList groups;
    for (QGroupBox* box : shown->findChildren<QGroupBox*>()) groups << box->title();
    for (const char* title : {"Multiple Exposure Options", "Exposure Range", "Self-Guiding Controls", "Focus Window",
                              "Stretch", "Focus Mode", "Miscellaneous", "Filter Wheel", "Camera Status",
                              "Guider Camera"})
        EXPECT_TRUE(groups.contains(QString(title))) << title;
    QStringList labels;
    // Line breaks in multi-line labels become spaces so they compare with the one-line texts
    // below.
    for (QLabel* label : shown->findChildren<QLabel*>()) labels << label->text().replace('\n', ' ');
    for (const char* text : {"No of Exposures", "Delay between exposures (mins)", "Exposure Value", "Value",
                             "No of Guiding Frames", "Max Value", "Sub-Dir", "Last File no."})
        EXPECT_TRUE(labels.contains(QString(text))) << text;

    // Only the exposure value takes typing; the status and filter edits are
    // disabled, the others show their values.
    for (int id : {105, 112, 120, 131, 130, 134, 127, 109, 114, 123, 135, 121, 12, 13, 17, 18}) {
        QLineEdit* edit = Find<QLineEdit>(shown, id);
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->isReadOnly(), id != 105) << id;
        EXPECT_EQ(edit->isEnabled(), id != 12 && id != 13 && id != 17 && id != 18) << id;
    }
    EXPECT_FALSE(Find<QLineEdit>(shown, 135)->hasFrame());
    for (int id : {104, 111, 119, 126}) EXPECT_EQ(Find<QScrollBar>(shown, id)->orientation(), Qt::Vertical) << id;
}

TEST_F(CameraDialogTest, OpensShowingTheStartUpValues) {
    // Opening the dialog sets focusStop to 1 whatever it was before, so a focus run never starts
    // already going.
    sequencer.focusStop = 0;
    fileChoices.darkFramePath = "c:\\dark.def";
    settings.lastNum = 41;
    settings.autoSaveDirName = "M42";
    TSXDialog* shown = Show();
    EXPECT_EQ(sequencer.focusStop, 1);
    // Seconds is the unit chosen at start.
    EXPECT_TRUE(Checked(shown, 704));
    EXPECT_EQ(Text(shown, 105), QString("1"));
    EXPECT_EQ(Text(shown, 112), QString("1"));
    EXPECT_EQ(Text(shown, 120), QString("0"));
    EXPECT_EQ(Text(shown, 127), QString("14"));
    EXPECT_EQ(Text(shown, 109), QString("0"));
    EXPECT_EQ(Text(shown, 114), QString("c:\\dark.def"));
    EXPECT_EQ(Text(shown, 121), QString("41"));
    EXPECT_EQ(Text(shown, 135), QString("M42"));
    EXPECT_EQ(Text(shown, 12), QString("Single Image"));
    EXPECT_EQ(Text(shown, 13), QString("Guider Camera not detected"));
    EXPECT_EQ(Text(shown, 17), QString("1"));
    EXPECT_EQ(Text(shown, 18), QString("Blank"));
    auto* exposureBar = Find<QScrollBar>(shown, 104);
    // In seconds the exposure bar runs from 0 to 300 and starts at the value 1.
    EXPECT_EQ(exposureBar->minimum(), 0);
    EXPECT_EQ(exposureBar->maximum(), 300);
    EXPECT_EQ(exposureBar->value(), 1);
    EXPECT_EQ(Find<QScrollBar>(shown, 111)->maximum(), 99);
    EXPECT_EQ(Find<QScrollBar>(shown, 119)->maximum(), 20);
    // The stretch bar starts at 14 and runs from 1 to 50.
    auto* stretchBar = Find<QScrollBar>(shown, 126);
    EXPECT_EQ(stretchBar->minimum(), 1);
    EXPECT_EQ(stretchBar->maximum(), 50);
    EXPECT_EQ(stretchBar->value(), 14);
    EXPECT_TRUE(shown->FocusPicture().isNull());
}

TEST_F(CameraDialogTest, OpensCentredOverTheMainWindowAndCancelCloses) {
    const DialogResult result = RunModal([this](TSXDialog* shown) {
        EXPECT_EQ(shown->parentWidget(), frame.get());
        // Centred over the main window, as far as the screen lets it be.
        const QRect screen = frame->screen()->availableGeometry();
        // Builds the expected frame by centring the dialog on the main window, then clamping each
        // edge into the screen's available area.
        QRect expected = shown->frameGeometry();
        expected.moveCenter(frame->frameGeometry().center());
        expected.moveLeft(std::max(screen.left(), std::min(expected.left(), screen.right() - expected.width() + 1)));
        expected.moveTop(std::max(screen.top(), std::min(expected.top(), screen.bottom() - expected.height() + 1)));
        const QPoint offset = shown->frameGeometry().topLeft() - expected.topLeft();
        // The real position may differ from the expected one by at most 4 pixels, counted as |dx|
        // + |dy|.
        EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
        Press(shown, 2);
    });
    EXPECT_EQ(result, DialogResult::Cancel);
}

TEST_F(CameraDialogTest, MinutesRunFromOneToNinetyOnTheArrows) {
    TSXDialog* shown = Show();
    // Choosing minutes shows 1 and lowers the bar maximum to 90.
    Click(shown, 705);
    EXPECT_EQ(exposure.exposureUnit, 'm');
    EXPECT_EQ(Text(shown, 105), QString("1"));
    EXPECT_EQ(Find<QScrollBar>(shown, 104)->maximum(), 90);

    // On this bar the down arrow raises the value. One hundred clicks stop at the maximum of 90,
    // and the same number of up clicks stop at 1.
    Arrow(shown, 104, false, 100);
    EXPECT_EQ(exposure.exposureValue, 90);
    EXPECT_EQ(Text(shown, 105), QString("90"));
    Arrow(shown, 104, true, 100);
    EXPECT_EQ(exposure.exposureValue, 1);
    EXPECT_EQ(Text(shown, 105), QString("1"));

    // Switching to thousandths shows 5 and a bar maximum of 500, and only the new unit's radio
    // button is checked.
    Click(shown, 701);
    EXPECT_EQ(Text(shown, 105), QString("5"));
    EXPECT_EQ(Find<QScrollBar>(shown, 104)->maximum(), 500);
    EXPECT_TRUE(Checked(shown, 701));
    EXPECT_FALSE(Checked(shown, 705));
}

TEST_F(CameraDialogTest, ZeroTypedKeepsTheDialogOpenAndTheValue) {
    exposure.exposureValue = 4;
    const DialogResult result = RunModal([](TSXDialog* shown) {
        // Neither 0 nor non-numeric text is accepted. Take Photo leaves the dialog open and the
        // stored value at 4, and only the valid 7 closes it with Ok.
        Type(shown, 105, "0");
        Press(shown, 1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(exposure.exposureValue, 4);
        Type(shown, 105, "abc");
        Press(shown, 1);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(exposure.exposureValue, 4);
        Type(shown, 105, "7");
        Press(shown, 1);
    });
    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(exposure.exposureValue, 7);
}

TEST_F(CameraDialogTest, EnterInTheExposureValueTakesThePhoto) {
    const DialogResult result = RunModal([](TSXDialog* shown) {
        Type(shown, 105, "12");
        // Return in the exposure field closes with Ok and stores the typed value.
        QTest::keyClick(Find<QLineEdit>(shown, 105), Qt::Key_Return);
    });
    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(exposure.exposureValue, 12);
}

TEST_F(CameraDialogTest, ATypedValueSurvivesTickingABoxButNotAnArrow) {
    const DialogResult result = RunModal([](TSXDialog* shown) {
        Type(shown, 105, "20");
        Click(shown, 118);  // Continuous Mode, and back
        Click(shown, 118);
        EXPECT_EQ(Text(shown, 105), QString("20"));
        Arrow(shown, 104, false);  // the arrow steps the stored value and shows it
        // The arrow stepped the stored value and replaced the typed 20 in the field.
        EXPECT_EQ(Text(shown, 105), QString::number(exposure.exposureValue));
        Type(shown, 105, "20");
        // Ticking a box after retyping keeps the typed 20, which Take Photo then stores.
        Click(shown, 118);
        Click(shown, 118);
        Press(shown, 1);
    });
    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(exposure.exposureValue, 20);
}

TEST_F(CameraDialogTest, AutoGuideWithoutAGuideStarClosesLikeTakePhoto) {
    const DialogResult result = RunModal([](TSXDialog* shown) {
        Type(shown, 105, "3");
        // Without a guide star, AutoGuide stores the typed value, closes with Ok and does not
        // start guide-camera guiding.
        Press(shown, 10);
    });
    EXPECT_EQ(result, DialogResult::Ok);
    EXPECT_EQ(exposure.exposureValue, 3);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 0);
}

TEST_F(CameraDialogTest, AutoGuideWithAGuideStarGuidesWithTheGuideCamera) {
    pickedStar.guideStarSelected = 1;
    // With a guide star selected, AutoGuide closes with Ok and sets guide-camera guiding.
    EXPECT_EQ(RunModal([](TSXDialog* shown) { Press(shown, 10); }), DialogResult::Ok);
    EXPECT_EQ(cameraDialog.guideCameraGuiding, 1);
}

TEST_F(CameraDialogTest, GotoGuiderAsksForADriveMethodFirst) {
    const DialogResult result = RunModal([](TSXDialog* shown) {
        Press(shown, 11);  // the box is answered by the watchdog
        EXPECT_TRUE(QTest::qWaitFor([] { return !AnsweredBoxes().empty(); }));
        EXPECT_TRUE(shown->isVisible());
        // Once a drive method is set, the second Goto Guider press closes the dialog with Cancel
        // and records the request.
        settings.telescopeGuiding = 'l';
        Press(shown, 11);
    });
    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_EQ(cameraDialog.gotoGuiderRequested, 1);
    // Only the first press showed a box.
    EXPECT_EQ(AnsweredBoxes(), std::vector<std::string>{"Please select a telescope drive method before using autoguider"});
    AnsweredBoxes().clear();
}

TEST_F(CameraDialogTest, EscapeClosesWithoutAnExposure) {
    // Escape gives Cancel, like the Cancel button.
    const DialogResult result = RunModal([](TSXDialog* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    EXPECT_EQ(result, DialogResult::Cancel);
}

TEST_F(CameraDialogTest, SelfGuideBoxWithFiveSecondsCopiesThenClears) {
    // A picked star and a 5-second exposure let the self-guide box switch guiding on.
    pickedStar.starPicked = 1;
    exposure.exposureValue = 5;
    TSXDialog* shown = Show();
    Click(shown, 129);
    EXPECT_TRUE(Checked(shown, 129));
    EXPECT_EQ(guidingLoop.selfGuidingActive, 1);
    // The main exposure's value and unit are copied into the guiding fields, and the guiding frame
    // count starts at 0.
    EXPECT_EQ(Text(shown, 131), QString("5"));
    EXPECT_EQ(Text(shown, 130), QString("seconds"));
    EXPECT_EQ(Text(shown, 134), QString("0"));
    EXPECT_EQ(Text(shown, 12), QString("Selfguide Next Image"));

    Click(shown, 129);
    EXPECT_FALSE(Checked(shown, 129));
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    // Unticking stops self-guiding and restores the status word, but the copied guiding exposure
    // stays.
    EXPECT_EQ(Text(shown, 131), QString("5"));  // the guiding exposure stays
    EXPECT_EQ(Text(shown, 12), QString("Single Image"));
}

TEST_F(CameraDialogTest, SelfGuideBoxWithALongExposureOnlySetsTheBox) {
    pickedStar.starPicked = 1;
    // With a 30-second main exposure and a stored guide exposure of 50 hundredths, the box is
    // ticked and shows the stored guide exposure. Its unit is left unchanged.
    exposure.exposureValue = 30;
    readout.selfGuideUnit = 'h';
    readout.selfGuideValue = 50;
    TSXDialog* shown = Show();
    Click(shown, 129);
    EXPECT_TRUE(Checked(shown, 129));
    EXPECT_EQ(Text(shown, 131), QString("50"));
    EXPECT_EQ(Text(shown, 130), QString("hundredths"));
    EXPECT_EQ(readout.selfGuideUnit, 'h');
}

TEST_F(CameraDialogTest, SelfGuideBoxWithNothingShortStaysClear) {
    pickedStar.starPicked = 1;
    // A long main exposure with a stored guide value of 20 and the default unit does not tick the
    // box, and it leaves the value untouched.
    exposure.exposureValue = 30;
    readout.selfGuideValue = 20;
    TSXDialog* shown = Show();
    Click(shown, 129);
    EXPECT_FALSE(Checked(shown, 129));
    EXPECT_EQ(guidingLoop.selfGuidingActive, 0);
    EXPECT_EQ(readout.selfGuideValue, 20);
}

TEST_F(CameraDialogTest, MatchingDarkBeforeSelfGuidingSaysThereIsNoControlBox) {
    TSXDialog* shown = Show();
    // Without the control box present, the matching-dark switch shows a message, stays unticked
    // and leaves its flag at 0.
    Click(shown, 133);
    EXPECT_TRUE(QTest::qWaitFor([] { return !AnsweredBoxes().empty(); }));
    EXPECT_EQ(AnsweredBoxes(),
              std::vector<std::string>{"Sorry! Mk 2 Controlbox not present. Self-guiding not available"});
    AnsweredBoxes().clear();
    EXPECT_FALSE(Checked(shown, 133));
    EXPECT_EQ(cameraDialog.matchingDark, 0);
}

TEST_F(CameraDialogTest, StatusReadsAutoMergingThenSeriesImaging) {
    TSXDialog* shown = Show();
    // Two down clicks on bar 111 raise the exposure count from 1 to 3, and a count above 1 reads
    // Auto Merging.
    Arrow(shown, 111, false, 2);
    EXPECT_EQ(Text(shown, 112), QString("3"));
    EXPECT_EQ(Text(shown, 12), QString("Auto Merging"));
    // Continuous mode with several exposures reads Series Imaging. Five up clicks stop at 1, which
    // reads Continuous Imaging.
    Click(shown, 118);
    EXPECT_EQ(cameraDialog.continuousMode, 1);
    EXPECT_EQ(Text(shown, 12), QString("Series Imaging"));
    Arrow(shown, 111, true, 5);
    EXPECT_EQ(Text(shown, 112), QString("1"));
    EXPECT_EQ(Text(shown, 12), QString("Continuous Imaging"));
}

TEST_F(CameraDialogTest, DelayArrowsStopAtZeroAndTwenty) {
    TSXDialog* shown = Show();
    // The delay bar stops at 0 going up and at 20 going down, and the stored delay follows the
    // field.
    Arrow(shown, 119, true);
    EXPECT_EQ(Text(shown, 120), QString("0"));
    Arrow(shown, 119, false, 25);
    EXPECT_EQ(Text(shown, 120), QString("20"));
    EXPECT_EQ(cameraDialog.delayBetweenExposures, 20);
}

TEST_F(CameraDialogTest, EverySwitchTogglesItsFlag) {
    TSXDialog* shown = Show();
    // CameraDialogSwitchFlag maps each switch id to its program flag. The first pass needs every
    // flag at 0 to start with, and the second pass returns them all to 0.
    for (int id : CAMERA_DIALOG_SWITCHES) {
        Click(shown, id);
        EXPECT_EQ(*CameraDialogSwitchFlag(id), 1) << id;
        EXPECT_TRUE(Checked(shown, id)) << id;
    }
    for (int id : CAMERA_DIALOG_SWITCHES) {
        Click(shown, id);
        EXPECT_EQ(*CameraDialogSwitchFlag(id), 0) << id;
        EXPECT_FALSE(Checked(shown, id)) << id;
    }
}

TEST_F(CameraDialogTest, StretchBarStepsJumpsAndFollowsTheThumb) {
    TSXDialog* shown = Show();
    auto* bar = Find<QScrollBar>(shown, 126);
    // On this bar the up arrow lowers the stretch power, from 14 to 13, and the down arrow raises
    // it.
    Arrow(shown, 126, true);
    EXPECT_EQ(display.focusStretchPower, 13);
    Arrow(shown, 126, false, 2);
    EXPECT_EQ(display.focusStretchPower, 15);
    EXPECT_EQ(Text(shown, 127), QString("15"));
    // One page step moves straight to the maximum of 50, and one page back moves to the minimum of
    // 1.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(display.focusStretchPower, 50);
    EXPECT_EQ(bar->value(), 50);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(display.focusStretchPower, 1);
    // setSliderPosition drives the same update as dragging the thumb, so the power and field
    // follow it.
    bar->setSliderPosition(33);  // as a drag of the thumb moves it
    EXPECT_EQ(display.focusStretchPower, 33);
    EXPECT_EQ(Text(shown, 127), QString("33"));
}

TEST_F(CameraDialogTest, FilterButtonsWrapBothWaysAndTurnTheWheel) {
    ConnectCamera();
    // Position p shows filterNames[p - 1], so position 3 shows "Red" and position 1 shows "Blank".
    settings.noOfFilters = 3;
    settings.filterNames[2] = "Red";
    settings.comPortForTelescope = '1';  // the wheel on Com2
    TSXDialog* shown = Show();
    // The bytes the camera must receive for filter position n. Only the last two depend on n.
    const auto command = [](std::uint8_t n) {
        return Bytes{0x40, 0x0A, 0, 0, 0x01, 0, 0x04, 0, 0xA5, 0x01, n, std::uint8_t(0xA6 + n)};
    };

    // Prev at position 1 wraps around to the last filter, 3.
    Press(shown, 16);  // Prev at 1
    EXPECT_EQ(Text(shown, 17), QString("3"));
    EXPECT_EQ(Text(shown, 18), QString("Red"));
    EXPECT_EQ(camera->record().back().bytes, command(3));
    // Next at position 3 wraps around to 1.
    Press(shown, 15);  // Next at 3
    EXPECT_EQ(Text(shown, 17), QString("1"));
    EXPECT_EQ(Text(shown, 18), QString("Blank"));
    EXPECT_EQ(camera->record().back().bytes, command(1));
    // Next goes to 2 and First goes back to 1. That makes four presses and four commands, ending
    // with the wheel at 1.
    Press(shown, 15);
    Press(shown, 14);
    EXPECT_EQ(Text(shown, 17), QString("1"));
    EXPECT_EQ(camera->record().size(), 4u);
    EXPECT_EQ(camera->filterWheel().position(), 1);
}

TEST_F(CameraDialogTest, HelpShowsItsText) {
    TSXDialog* shown = Show();
    // Help shows CAMERA_HELP_TEXT in a box and leaves the dialog open.
    Press(shown, 9);
    EXPECT_TRUE(QTest::qWaitFor([] { return !AnsweredBoxes().empty(); }));
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0], CAMERA_HELP_TEXT);
    AnsweredBoxes().clear();
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(CameraDialogTest, FocusWindowShowsTheFocusBitmapOnceWritten) {
    TSXDialog* shown = Show();
    QWidget* view = shown->findChild<QWidget*>("focusWindow");
    ASSERT_NE(view, nullptr);
    // A frame whose top half is white and bottom half black.
    for (int i = 0; i < SMALL_FRAME_BYTES; ++i) images.displayImage[i] = i < SMALL_FRAME_BYTES / 2 ? 255 : 0;
    ASSERT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), true, false),
              BitmapResult::Ok);
    RefreshCameraDialog();  // as the focus mode does after each frame
    ASSERT_FALSE(shown->FocusPicture().isNull());
    // The focus picture exists only after the bitmap is written and the dialog refreshed, and it
    // is 128 by 128.
    EXPECT_EQ(shown->FocusPicture().size(), QSize(128, 128));

    const QImage drawn = view->grab().toImage();
    // contentsRect excludes the view's frame, so the sample points at 10 and 120 pixels down fall
    // in the white and black halves.
    const QRect inside = static_cast<QFrame*>(view)->contentsRect();
    EXPECT_EQ(inside.size(), QSize(128, 128));
    EXPECT_EQ(QColor(drawn.pixel(inside.left() + 64, inside.top() + 10)), QColor(Qt::white));
    EXPECT_EQ(QColor(drawn.pixel(inside.left() + 64, inside.top() + 120)), QColor(Qt::black));
}

TEST_F(CameraDialogTest, StartRunsTheFocusModeAndStopEndsIt) {
    // In minutes the focus mode takes no frames, so Start returns at once with focusStop cleared
    // and the dialog still up.
    exposure.exposureUnit = 'm';  // the focus mode takes no frames in minutes
    TSXDialog* shown = Show();
    Press(shown, 107);
    EXPECT_EQ(sequencer.focusStop, 0);  // it ran, and returned at once
    EXPECT_FALSE(shown->FocusModeRunning());
    EXPECT_TRUE(shown->isVisible());
    // Stop sets focusStop back to 1.
    Press(shown, 108);
    EXPECT_EQ(sequencer.focusStop, 1);
}

TEST_F(CameraDialogTest, RefreshReachesOnlyTheOpenDialog) {
    TSXDialog* shown = Show();
    cameraDialog.numberOfExposures = 5;
    // Refresh copies the program's exposure count into the open dialog's field 112.
    RefreshCameraDialog();
    EXPECT_EQ(Text(shown, 112), QString("5"));
    dialog.reset();
    RefreshCameraDialog();  // nothing open: nothing happens
}

// Every control shows its whole text and none lies over another.
TEST_F(CameraDialogTest, NothingOverlapsOrIsCutOff) {
    TSXDialog* shown = Show();
    std::vector<QWidget*> leaves;
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        // Hidden widgets, group boxes and scroll-area viewports are not compared as leaves.
        if (!widget->isVisible() || qobject_cast<QGroupBox*>(widget) || widget->objectName() == "qt_scrollarea_viewport")
            continue;
        // Only direct children of the dialog or of a group box are kept, so inner parts of
        // composite controls are not compared with their own container.
        if (widget->parentWidget() != shown && !qobject_cast<QGroupBox*>(widget->parentWidget())) continue;
        leaves.push_back(widget);
    }
    // Requiring more than 50 leaves stops the check from passing on a mostly empty dialog.
    ASSERT_GT(leaves.size(), 50u);
    for (QWidget* widget : leaves) {
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
            // A label or button at least as large as its size hint shows its whole text.
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->objectName().toStdString();
            EXPECT_GE(widget->height(), widget->sizeHint().height()) << widget->objectName().toStdString();
        }
        // Each leaf's rectangle is mapped into dialog coordinates so that widgets in different
        // group boxes can be compared.
        const QRect place(widget->mapTo(shown, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(shown->rect().contains(place)) << widget->objectName().toStdString();
        // Every pair is compared both ways, so one overlap is reported twice.
        for (QWidget* other : leaves) {
            if (other == widget) continue;
            const QRect otherPlace(other->mapTo(shown, QPoint(0, 0)), other->size());
            EXPECT_FALSE(place.intersects(otherPlace))
                << widget->objectName().toStdString() << " over " << other->objectName().toStdString();
        }
    }
    // The group boxes do not overlap either.
    const auto boxes = shown->findChildren<QGroupBox*>();
    for (QGroupBox* box : boxes) {
        for (QGroupBox* other : boxes) {
            if (box != other) {
                EXPECT_FALSE(box->geometry().intersects(other->geometry())) << box->title().toStdString();
            }
        }
    }
}

TEST_F(CameraDialogTest, FocusPauseOkGoesOnAndStopEnds) {
    OpenMainWindow();
    for (const char* button : {"id1", "id2"}) {
        // The zero-delay shot fires once the modal loop below is running. A failed ASSERT in the
        // lambda returns only from the lambda.
        QTimer::singleShot(0, [button] {
            auto* pause = qobject_cast<TMESSDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pause, nullptr);
            EXPECT_EQ(pause->windowTitle(), QString("ORVEX_K7 Focus Pause"));
            QStringList texts;
            for (QLabel* label : pause->findChildren<QLabel*>()) texts << label->text();
            EXPECT_EQ(texts, QStringList{"Press OK to take next frame or Stop to end focus mode"});
            EXPECT_EQ(pause->findChild<QPushButton*>("id1")->text(), QString("OK"));
            EXPECT_EQ(pause->findChild<QPushButton*>("id2")->text(), QString("Stop"));
            QTest::mouseClick(pause->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        // OK (id1) must give DialogResult::Ok, and Stop (id2) must not.
        EXPECT_EQ(ui.RunModal({DialogId::FocusPause}) == DialogResult::Ok, std::string(button) == "id1") << button;
    }
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// The Dithering group: off at first with its details greyed; a change is
// kept in the preferences file at once, and a new dialog shows what was kept.
TEST_F(CameraDialogTest, DitheringChoicesAreKeptAsTheyChange) {
    // Preferences are reset so the dialog opens with dithering off.
    ResetGuidingPreferences();
    TSXDialog* shown = Show();
    auto* enabled = shown->findChild<QCheckBox*>("ditherEnabled");
    auto* pattern = shown->findChild<QComboBox*>("ditherPattern");
    auto* radius = shown->findChild<QDoubleSpinBox*>("ditherPixels");
    auto* frames = shown->findChild<QSpinBox*>("settleFrames");
    ASSERT_TRUE(enabled && pattern && radius && frames);
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_FALSE(radius->isEnabled());

    // Clicking near the left edge hits the check box itself, and ticking it enables the detail
    // controls.
    QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(4, enabled->height() / 2));
    EXPECT_TRUE(radius->isEnabled());
    pattern->setCurrentIndex(1);
    radius->setValue(99);  // beyond the range: held at the largest radius
    frames->setValue(5);
    // Each change is stored in guidingPreferences at once, with no closing button pressed.
    EXPECT_TRUE(guidingPreferences.dither);
    EXPECT_EQ(guidingPreferences.ditherPattern, DitherPattern::Spiral);
    EXPECT_DOUBLE_EQ(guidingPreferences.ditherPixels, DITHER_PIXELS_MAX);

    // Resetting and then loading reads the saved file back, which proves the changes reached it.
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_TRUE(guidingPreferences.dither);
    EXPECT_EQ(guidingPreferences.settleFrames, 5);
    // A newly created dialog shows the loaded choices.
    dialog.reset();
    TSXDialog* again = Show();
    EXPECT_TRUE(again->findChild<QCheckBox*>("ditherEnabled")->isChecked());
    EXPECT_EQ(again->findChild<QComboBox*>("ditherPattern")->currentText(), "Spiral");
}

}  // namespace
}  // namespace orvex::testing
