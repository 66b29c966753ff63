// The Stretch Display dialog (Max Palette Stretch, 723).

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/qt/MaxDialog.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

class StretchDisplayDialogTest : public MainWindowFixture {
protected:
    // Compares the TMaxDialog children before and after the command and returns the new one once
    // it is exposed, or null if none appeared.
    TMaxDialog* Open() {
        const auto before = frame->findChildren<TMaxDialog*>();
        frame->SendCommand(CM_MAX_PALETTE_STRETCH);
        for (TMaxDialog* dialog : frame->findChildren<TMaxDialog*>())
            if (!before.contains(dialog)) {
                EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
                return dialog;
            }
        return nullptr;
    }
    // Neither lookup checks for null; Shown reads the text straight away.
    static QScrollBar* Bar(TMaxDialog* dialog) { return dialog->findChild<QScrollBar*>("id21005"); }
    static QString Shown(TMaxDialog* dialog) { return dialog->findChild<QLineEdit*>("id21006")->text(); }
};

TEST_F(StretchDisplayDialogTest, OpensShowingThePowerAndRedisplays) {
    OpenMainWindow();
    TMaxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString("Stretch Display"));
    EXPECT_FALSE(dialog->isModal());
    // The edit shows 25, and the bar allows 2 to 50.
    EXPECT_EQ(Shown(dialog), QString("25"));
    EXPECT_EQ(Bar(dialog)->minimum(), 2);
    EXPECT_EQ(Bar(dialog)->maximum(), 50);
    EXPECT_EQ(Bar(dialog)->value(), 25);
    // Its refresh redisplayed the image.
    EXPECT_TRUE(client().HasPicture());
    // A second request brings the open one forward instead of opening another.
    frame->SendCommand(CM_MAX_PALETTE_STRETCH);
    // Still exactly one dialog, and it is the one the window keeps as its Stretch Display dialog.
    EXPECT_EQ(frame->findChildren<TMaxDialog*>().size(), 1);
    EXPECT_EQ(frame->StretchDisplayDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StretchDisplayDialogTest, ScrollBarSetsThePower) {
    OpenMainWindow();
    TMaxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    QScrollBar* bar = Bar(dialog);
    // Each case sets the power directly, then applies one action to the bar.
    const struct {
        double before;
        QAbstractSlider::SliderAction action;
        double after;
    } cases[] = {
        {2, QAbstractSlider::SliderSingleStepSub, 2},  {3, QAbstractSlider::SliderSingleStepSub, 2},
        {2, QAbstractSlider::SliderSingleStepAdd, 3},  {50, QAbstractSlider::SliderSingleStepAdd, 50},
        {49, QAbstractSlider::SliderSingleStepAdd, 50}, {25, QAbstractSlider::SliderPageStepAdd, 50},
        {25, QAbstractSlider::SliderPageStepSub, 2},
    };
    for (const auto& step : cases) {
        display.displayStretchPower = step.before;
        // Refresh pushes displayStretchPower into the bar and the edit, so the action starts from
        // `before` rather than from the bar's last value.
        dialog->Refresh();
        bar->triggerAction(step.action);
        // A page step jumps straight to a limit: from 25, add gives 50 and subtract gives 2.
        EXPECT_EQ(display.displayStretchPower, step.after) << step.before << " action " << step.action;
        EXPECT_EQ(bar->value(), int(step.after));
        EXPECT_EQ(Shown(dialog), QString::number(int(step.after)));
    }

    // The arrow keys are line steps, as the arrows of the bar are.
    display.displayStretchPower = 2;
    dialog->Refresh();
    bar->setFocus();
    // Left at the minimum of 2 leaves the power unchanged, like the left arrow.
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(display.displayStretchPower, 2);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(display.displayStretchPower, 3);

    // Dragging the thumb.
    bar->setSliderDown(true);
    bar->setSliderPosition(17);
    bar->setSliderDown(false);
    // A drag sets the power on release and the edit follows.
    EXPECT_EQ(display.displayStretchPower, 17);
    EXPECT_EQ(Shown(dialog), QString("17"));
}

TEST_F(StretchDisplayDialogTest, ActivateTogglesTheDisplayStretch) {
    OpenMainWindow();
    TMaxDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The Activate box toggles display.displayStretch between 0 and 1, and the tool bar's pair of
    // stretch buttons swaps visibility with it.
    auto* activate = dialog->findChild<QCheckBox*>("id21002");
    EXPECT_EQ(activate->text(), QString("Activate"));
    EXPECT_FALSE(activate->isChecked());
    QTest::mouseClick(activate, Qt::LeftButton);
    EXPECT_EQ(display.displayStretch, 1);
    EXPECT_TRUE(activate->isChecked());
    EXPECT_TRUE(action(CM_NO_DISPLAY_STRETCH)->isVisible());  // the tool bar follows
    EXPECT_FALSE(action(CM_USE_DISPLAY_STRETCH)->isVisible());
    QTest::mouseClick(activate, Qt::LeftButton);
    EXPECT_EQ(display.displayStretch, 0);
    EXPECT_FALSE(activate->isChecked());
}

TEST_F(StretchDisplayDialogTest, CloseAndEscapeDestroyTheDialog) {
    OpenMainWindow();
    for (bool escape : {false, true}) {
        // The QPointer turns null once the dialog is deleted, so it shows the deletion without a
        // dangling pointer.
        QPointer<TMaxDialog> dialog = Open();
        ASSERT_FALSE(dialog.isNull());
        // Esc and the Close button (id1) are each tried once on a freshly opened dialog.
        if (escape) QTest::keyClick(dialog.data(), Qt::Key_Escape);
        else QTest::mouseClick(dialog->findChild<QPushButton*>("id1"), Qt::LeftButton);
        // Handles pending deleteLater events now, so a deletion that Close or Esc queued has taken
        // place before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << (escape ? "Esc" : "Close");
    }
    // Closing the modeless dialog leaves the main window usable.
    EXPECT_TRUE(frame->isEnabled());
}

}  // namespace
}  // namespace orvex::testing
