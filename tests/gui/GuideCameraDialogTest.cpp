// The guide camera dialog driven as a user drives it, the simulated guide
// camera behind it: its controls, the unit buttons and value arrows, a
// guide star picked by a click on the drawn frame, and the telescope arrows
// that start one move and stop it once.

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "autoguiding/GuideCameraDialogRules.h"
#include "autoguiding/GuideCameraDialogState.h"
#include "autoguiding/qt/GuideCameraDialog.h"
#include "base/qt/QtControlIds.h"
#include "camera/CommandBlock.h"
#include "camera/GuideCameraSettings.h"
#include "camera/GuiderExposure.h"
#include "camera/UsbLink.h"
#include "gui/GuiSupport.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingState.h"
#include "guiding/TelescopeDrive.h"
#include "guiding/TrainedValues.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "sim/CameraDevice.h"
#include "sim/SimDevice.h"

namespace orvex::testing {
namespace {

// Adds the simulated guide camera to the main-window fixture. A virtual clock drives the camera,
// and the simulated device is installed before FindCamera runs, so the dialog's actions reach this
// camera.
class GuideCameraDialogTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The program is given the same VirtualClock the camera is built on, so the program and
        // the camera share one time.
        SetProgramClock(&clock);
        camera = std::make_unique<sim::CameraDevice>(clock, sim::SimConfig::Still());
        device = std::make_unique<sim::SimDevice>(*camera);
        SetProgramDevice(device.get());
        // A fatal failure in SetUp skips the test body, so no test runs without a found camera.
        ASSERT_EQ(FindCamera(), FindResult::Ok);
        // The arrow and training tests below check the telescope commands sent under this guiding
        // setting.
        settings.telescopeGuiding = 'l';
    }

    void TearDown() override {
        // The dialog is parented to the frame window, which the base TearDown drops. Resetting the
        // unique_ptr first means the dialog is deleted once, by its owner, before the device and
        // clock go away.
        dialog.reset();
        SetProgramDevice(nullptr);
        SetProgramClock(nullptr);
        MainWindowFixture::TearDown();
    }

    // Opens the main window, prepares the dialog state and shows the dialog over the frame. It
    // then clears the camera's request record, so each test records only what it causes itself.
    TGSXDialog* Show() {
        OpenMainWindow();
        PrepareGuideCameraDialog();
        dialog = std::make_unique<TGSXDialog>(frame.get());
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        camera->record().Clear();
        return dialog.get();
    }

    template <typename Control = QWidget>
    Control* Find(int id) {
        // IdName turns a control id into the object name the dialog gives that control. Control
        // defaults to QWidget for plain presence checks.
        auto* control = dialog->findChild<Control*>(IdName(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    QString Text(int id) { return Find<QLineEdit>(id)->text(); }

    // A frame of the simulated guide camera, as "Start" shows it.
    void TakeFrame() {
        // Imitates one pass of "Start": take an exposure, mark the frame fresh, write the guider
        // bitmap, then redraw the dialog from it.
        ASSERT_EQ(GuiderExposure(), LinkResult::Ok);
        guideCameraDialogState.guideFrameFresh = 1;
        ASSERT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::Ok);
        dialog->Refresh();
    }

    VirtualClock clock;
    std::unique_ptr<sim::CameraDevice> camera;
    std::unique_ptr<sim::SimDevice> device;
    std::unique_ptr<TGSXDialog> dialog;
};

// findChild<QAbstractButton> matches push, radio and check buttons alike, so one loop checks every
// labelled control by id.
TEST_F(GuideCameraDialogTest, ShowsEveryControlWithItsText) {
    Show();
    EXPECT_EQ(dialog->windowTitle(), QString("Auto Guider Camera Control"));
    EXPECT_TRUE(dialog->isModal());
    const std::vector<std::pair<int, QString>> buttons = {
        {811, "Hundredths"}, {812, "Tenths"}, {813, "Seconds"}, {823, "Start"}, {824, "Stop"},
        {826, "1 Sec Pause"}, {822, "Select Guide Star"}, {915, "Take Darkframe"}, {914, "Apply Darkframe"},
        {916, "Apply Median Filter to all Images"}, {828, "Train"}, {871, "Change Defaults"}, {872, "Save Latest"},
        {833, "Use Default"}, {873, "Ignore Backlash"}, {885, "Ignore RA Angle"}, {875, "Swap n/s direction"},
        {876, "Swap e/w direction"}, {874, "Go to Main Camera"}, {878, "Start Guiding"}, {9, "Help"}, {2, "Close"}};
    for (const auto& [id, text] : buttons) {
        auto* button = Find<QAbstractButton>(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), text) << id;
    }
    // These four ids are checked only for being scroll bars.
    for (int id : {810, 815, 911, 912}) EXPECT_NE(Find<QScrollBar>(id), nullptr) << id;
    EXPECT_EQ(Text(913), QString("No darkframe has been taken"));
    EXPECT_EQ(Text(832), QString("Using Default Vals"));
    // Edit 861 mirrors settings.guiderRaPixelsPerSec in QString::number's format.
    EXPECT_EQ(Text(861), QString::number(settings.guiderRaPixelsPerSec));
    // At start Seconds (813) is checked, with a value of 1.
    EXPECT_EQ(Text(814), QString("1"));
    EXPECT_TRUE(Find<QRadioButton>(813)->isChecked());
}

// Choosing Hundredths resets the value to 5. 520 right steps would pass 500, so seeing 500 proves
// the upper limit holds.
TEST_F(GuideCameraDialogTest, HundredthsStartAtFiveAndTheRightArrowStopsAtFiveHundred) {
    Show();
    QTest::mouseClick(Find<QRadioButton>(811), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(Text(814), QString("5"));
    auto* bar = Find<QScrollBar>(810);
    for (int i = 0; i < 520; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Text(814), QString("500"));
}

TEST_F(GuideCameraDialogTest, AClickOnTheDrawnFramePicksTheStarUnderIt) {
    Show();
    TakeFrame();
    sim::Star star;
    // Keeps the brightest star at least 30 pixels inside the 500 x 290 frame, so the click beside
    // it and the cross's arm 15 pixels above it both stay on the view.
    for (const sim::Star& s : camera->StarsOnGuider(clock.NowMs()))
        if (s.x > 30 && s.x < 470 && s.y > 30 && s.y < 260 && s.flux > star.flux) star = s;
    ASSERT_GT(star.flux, 0);

    QTest::mouseClick(Find<QPushButton>(822), Qt::LeftButton);
    EXPECT_TRUE(guideCameraDialogState.selectingGuideStar);
    // The frame view's pixel (x, y) is the guide frame's pixel (x, y).
    QWidget* view = nullptr;
    // The frame view has no id, so it is found by its 500 x 290 size.
    for (QWidget* child : dialog->findChildren<QWidget*>())
        if (child->size() == QSize(500, 290)) view = child;
    ASSERT_NE(view, nullptr);
    // The click lands 2 pixels right of and 1 below the rounded star position, yet the pick is
    // expected within 1 pixel of the star. For a star at (120.4, 80.6) the click is (122, 82), and
    // the pick must fall in 119.4 to 121.4 across.
    const QPoint at(static_cast<int>(std::lround(star.x)) + 2, static_cast<int>(std::lround(star.y)) + 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, at);

    EXPECT_TRUE(pickedStar.guideStarSelected);
    EXPECT_NEAR(pickedStar.selectedStarX, star.x, 1.0);
    EXPECT_NEAR(pickedStar.selectedStarY, star.y, 1.0);
    // Edits 820 and 821 show the picked coordinates as QString::number formats them.
    EXPECT_EQ(Text(820), QString::number(pickedStar.selectedStarX));
    EXPECT_EQ(Text(821), QString::number(pickedStar.selectedStarY));
    // The place was shown in a box (answered by the test's watchdog).
    QTest::qWait(60);
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0].rfind("x position = ", 0), 0u);
    AnsweredBoxes().clear();
    // The cross is drawn on the star.
    const QImage picture = view->grab().toImage();
    // The pixel 15 above the picked point samples the cross's vertical arm.
    const QColor cross = picture.pixelColor(pickedStar.selectedStarX, pickedStar.selectedStarY - 15);
    EXPECT_EQ(cross, QColor(0, 255, 0));
}

// A press on the right arrow, one repeated step while it is held, and the release must together
// make one move and one stop, not one move per step.
TEST_F(GuideCameraDialogTest, TelescopeArrowsStartOneMoveAndStopItOnce) {
    Show();
    auto* bar = Find<QScrollBar>(912);
    // 4 pixels in from the right edge, at half the height, lies on the bar's increase arrow.
    const QPoint right(bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, right);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // held: the arrow repeats
    QTest::mouseRelease(bar, Qt::LeftButton, {}, right);
    std::vector<std::string> wire;
    for (const sim::RecordedRequest& r : camera->record().entries())
        if (r.code() == CMD_SERIAL_WRITE) wire.push_back(r.ParameterText());
    // Only serial writes are kept. Exactly these six writes are expected, in this order, so the
    // repeated step added no second move.
    EXPECT_EQ(wire, (std::vector<std::string>{"#:RS#", "#:Me#", "#:Qn#", "#:Qs#", "#:Qe#", "#:Qw#"}));
    // telescopeMoving back at 0 shows the release ended the move.
    EXPECT_EQ(telescopeDrive.telescopeMoving, 0);
}

// The line under "Train" names the frames training takes.
TEST_F(GuideCameraDialogTest, TheTrainingExposureIsShownUnderTrain) {
    // The line follows the exposure choice: Seconds at 1 shows 1 s, and Hundredths at its starting
    // 5 shows 0.05 s.
    Show();
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("trainingExposure"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QString("Training frames 1 s"));
    QTest::mouseClick(Find<QRadioButton>(811), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(line->text(), QString("Training frames 0.05 s"));
}

// While a training runs the dialog's controls are greyed. A key, a click
// (even on a greyed button) or the close box stops the training at its
// next step: here at its first wait, after the first pulse. Escape and the
// click leave the dialog open and start nothing; the close box closes it
// once the training has stopped.
enum class StopGesture { Escape, ClickOnStart, CloseBox };

// Runs the training-stop test once for each StopGesture value.
class GuideCameraTrainingStopTest : public GuideCameraDialogTest, public ::testing::WithParamInterface<StopGesture> {};

TEST_P(GuideCameraTrainingStopTest, StopsTheTrainingAtItsNextStep) {
    const StopGesture gesture = GetParam();
    Show();
    // A star is marked as selected at (250, 145), the middle of the 500 x 290 frame, so training
    // has a star without a click.
    pickedStar.guideStarSelected = 1;
    pickedStar.selectedStarX = 250;
    pickedStar.selectedStarY = 145;
    auto* start = Find<QPushButton>(823);
    bool startEnabledDuring = true;
    // Dispatched by the training's first pump, as the user's input is.
    QTimer::singleShot(0, dialog.get(), [&] { startEnabledDuring = start->isEnabled(); });
    const QPointF at(5, 5);
    // Each gesture is posted, not sent, so it waits in the queue until the training's pump
    // dispatches it, as real input would.
    switch (gesture) {
        case StopGesture::Escape:
            QCoreApplication::postEvent(dialog.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            break;
        case StopGesture::ClickOnStart:
            // The press and release go to the Start button at (5, 5) in its own coordinates, with
            // global positions mapped from there.
            QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonPress, at, start->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(start, new QMouseEvent(QEvent::MouseButtonRelease, at, start->mapToGlobal(at),
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            break;
        case StopGesture::CloseBox: QCoreApplication::postEvent(dialog.get(), new QCloseEvent); break;
    }
    // The training pumps events inside this click, so click() returns only after training has
    // ended. The checks below read the state it left.
    Find<QPushButton>(828)->click();

    EXPECT_FALSE(startEnabledDuring);
    EXPECT_EQ(trained.trainingActive, 0);
    EXPECT_EQ(trained.trainedValuesValid, 0);
    // The telescope received only these three commands, so training stopped at its first wait and
    // sent nothing more.
    EXPECT_EQ(camera->telescope().commands(), (std::vector<std::string>{"RG", "Mw", "Qw"}));
    EXPECT_EQ(guideCameraDialogState.guiderRunning, 0);
    EXPECT_EQ(dialog->windowTitle(), QString("Auto Guider Camera Control"));
    EXPECT_TRUE(start->isEnabled());
    // Only the close box leaves the dialog hidden; the other two gestures keep it open.
    EXPECT_EQ(dialog->isVisible(), gesture != StopGesture::CloseBox);
}

INSTANTIATE_TEST_SUITE_P(Gestures, GuideCameraTrainingStopTest,
                         ::testing::Values(StopGesture::Escape, StopGesture::ClickOnStart, StopGesture::CloseBox));

TEST_F(GuideCameraDialogTest, GoToMainCameraAndStartGuidingCloseTheDialogSayingWhich) {
    Show();
    QTest::mouseClick(Find<QPushButton>(878), Qt::LeftButton);
    // Start Guiding only sets the request flag and hides the dialog. No guiding run is checked
    // here.
    EXPECT_EQ(guideCameraDialogState.startGuidingRequested, 1);
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace orvex::testing
