// The parameter dialogs of the Contrast menu: Normal Stretch, Power Law and
// Non-Linear, their scroll rules, OK rules and help.

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cstring>

#include "imaging/ProcessingHistory.h"
#include "gui/GuiSupport.h"
#include "processing/qt/NonLinearDialog.h"
#include "processing/qt/PowerDialog.h"
#include "processing/qt/StretchDialog.h"

namespace orvex::testing {
namespace {

// The fixture's helpers find dialog controls by their "id<number>" object names and move scroll
// bars through triggerAction or a thumb drag, so each move goes through the dialog's own handling
// as a user's would.
class StretchDialogsTest : public MainWindowFixture {
protected:
    template <typename T>
    static T* Control(QWidget& dialog, int id) {
        // Id 102, for example, becomes the object name "id102".
        T* control = dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
        // A missing control fails the test with its id in the message, but null is still returned
        // to the caller.
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    static void Press(QScrollBar* bar, QAbstractSlider::SliderAction action, int times = 1) {
        // Each action is fired on its own, so the dialog clamps step by step: ten page steps
        // towards a limit stop one step short of it rather than being refused as a whole.
        for (int i = 0; i < times; ++i) bar->triggerAction(action);
    }

    static void Drag(QScrollBar* bar, int position) {
        // Holding the slider down while the position changes, then letting go, makes the move a
        // thumb drag rather than a step action.
        bar->setSliderDown(true);
        bar->setSliderPosition(position);
        bar->setSliderDown(false);
    }

    // The levels as the dialog shows them: edits and thumbs agree with it.
    static void ExpectLevels(TStretchDialog& dialog, int black, int white) {
        EXPECT_EQ(dialog.Black(), black);
        EXPECT_EQ(dialog.White(), white);
        // Edit 101 and bar 102 show black; edit 104 and bar 103 show white.
        EXPECT_EQ(Control<QLineEdit>(dialog, 101)->text(), QString::number(black));
        EXPECT_EQ(Control<QLineEdit>(dialog, 104)->text(), QString::number(white));
        EXPECT_EQ(Control<QScrollBar>(dialog, 102)->value(), black);
        EXPECT_EQ(Control<QScrollBar>(dialog, 103)->value(), white);
    }
};

TEST_F(StretchDialogsTest, NormalDialogOpensAtZeroAnd255WithItsRanges) {
    TStretchDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Normal Stretch"));
    ExpectLevels(dialog, 0, 255);
    // Black tops out at 255, but white runs from 1 to 300, so white can sit above any black level.
    EXPECT_EQ(Control<QScrollBar>(dialog, 102)->maximum(), 255);
    EXPECT_EQ(Control<QScrollBar>(dialog, 103)->minimum(), 1);
    EXPECT_EQ(Control<QScrollBar>(dialog, 103)->maximum(), 300);
    EXPECT_TRUE(Control<QLineEdit>(dialog, 101)->isReadOnly());
}

TEST_F(StretchDialogsTest, NormalDialogDrawsHistogramAndMarkers) {
    // Only two bins are filled, so every other column of the histogram stays empty.
    images.highByteHistogram.fill(0);
    images.highByteHistogram[50] = 2000;  // 400 pixels tall: cut to 210, red
    images.highByteHistogram[60] = 500;   // 100 pixels tall
    TStretchDialog dialog(nullptr);
    Drag(Control<QScrollBar>(dialog, 103), 280);  // the marker stops at 255
    Drag(Control<QScrollBar>(dialog, 102), 20);
    QImage picture = dialog.grab().toImage();
    // A screen column is the bin number plus 8, as the markers below show: bin 50 is column 58 and
    // bin 60 is column 68.
    auto colour = [&](int x, int y) { return QColor(picture.pixel(x, y)); };
    EXPECT_EQ(colour(5, 100), QColor(Qt::blue));
    EXPECT_EQ(colour(200, 213), QColor(Qt::blue));
    EXPECT_EQ(colour(136, 213), QColor(Qt::blue));
    EXPECT_EQ(colour(58, 1), colour(58, 0));  // nothing above the cut
    EXPECT_EQ(colour(58, 5), QColor(Qt::red));
    // Bin 60's bar, 500 / 5 = 100 pixels tall, reaches row 150 but not row 100.
    EXPECT_EQ(colour(68, 150), QColor(Qt::gray));
    EXPECT_NE(colour(68, 100), QColor(Qt::gray));
    EXPECT_EQ(colour(28, 226), QColor(Qt::black));   // B marker at 20 + 8
    EXPECT_EQ(colour(263, 226), QColor(Qt::black));  // W marker at min(W, 255) + 8
    EXPECT_EQ(colour(100, 226), QColor(Qt::white));
}

TEST_F(StretchDialogsTest, NormalDialogNeverLetsBlackReachWhite) {
    TStretchDialog dialog(nullptr);
    QScrollBar* black = Control<QScrollBar>(dialog, 102);
    QScrollBar* white = Control<QScrollBar>(dialog, 103);
    Drag(white, 40);
    ExpectLevels(dialog, 0, 40);
    // From 0 with W at 40: 10, 20 and 30 are taken, and a page to 40 is refused each time after
    // that.
    Press(black, QAbstractSlider::SliderPageStepAdd, 10);  // stops while 10 below W
    ExpectLevels(dialog, 30, 40);
    // Line steps climb to 39, one below W, and the rest are refused.
    Press(black, QAbstractSlider::SliderSingleStepAdd, 20);
    ExpectLevels(dialog, 39, 40);
    // A drag onto W is refused whole, leaving black where it was.
    Drag(black, 40);
    ExpectLevels(dialog, 39, 40);
    // With black at 39, white refuses a line step, a page step and a drag that would reach 39.
    Press(white, QAbstractSlider::SliderSingleStepSub);
    Press(white, QAbstractSlider::SliderPageStepSub);
    Drag(white, 39);
    ExpectLevels(dialog, 39, 40);
    Press(white, QAbstractSlider::SliderPageStepAdd, 30);  // up to 300, not beyond
    ExpectLevels(dialog, 39, 300);
    // At its maximum of 300 a further line step changes nothing.
    Press(white, QAbstractSlider::SliderSingleStepAdd);
    ExpectLevels(dialog, 39, 300);
    Press(black, QAbstractSlider::SliderPageStepSub, 5);
    ExpectLevels(dialog, 9, 300);  // 39 -> 29 -> 19 -> 9; a page needs B above 9
    // Line steps go below 9 down to 0, the minimum of the black bar, and stop there.
    Press(black, QAbstractSlider::SliderSingleStepSub, 10);
    ExpectLevels(dialog, 0, 300);
}

TEST_F(StretchDialogsTest, NormalDialogWithWhiteAtOneKeepsBlackAtZero) {
    TStretchDialog dialog(nullptr);
    QScrollBar* black = Control<QScrollBar>(dialog, 102);
    QScrollBar* white = Control<QScrollBar>(dialog, 103);
    // With white at 1 the only level below it is 0, so every move of black below is refused.
    Drag(white, 1);
    ExpectLevels(dialog, 0, 1);
    Press(black, QAbstractSlider::SliderSingleStepAdd);
    Press(black, QAbstractSlider::SliderPageStepAdd);
    Drag(black, 5);
    // A step that would take white down to 0 is refused as well.
    Press(white, QAbstractSlider::SliderSingleStepSub);
    ExpectLevels(dialog, 0, 1);
}

TEST_F(StretchDialogsTest, PowerLawStepsByATenthBetweenItsLimits) {
    TPowerDialog dialog(nullptr);
    // The thumb holds ten times the shown power: 1.0 is thumb 10.
    QScrollBar* bar = Control<QScrollBar>(dialog, 101);
    QLineEdit* shown = Control<QLineEdit>(dialog, 102);
    EXPECT_EQ(dialog.windowTitle(), QString("Power Law Stretch"));
    EXPECT_EQ(shown->text(), QString("1.0"));
    EXPECT_EQ(bar->value(), 10);

    // Each row repeats one action, starting where the row before left off, and gives the text and
    // thumb expected afterwards.
    struct Case {
        QAbstractSlider::SliderAction action;
        int times;
        const char* shown;
        int thumb;
    };
    const Case cases[] = {
        {QAbstractSlider::SliderSingleStepAdd, 10, "2.0", 20},
        {QAbstractSlider::SliderSingleStepAdd, 15, "3.0", 30},  // stops at 3.0
        {QAbstractSlider::SliderPageStepSub, 3, "3.0", 30},     // pages do nothing
        {QAbstractSlider::SliderSingleStepSub, 40, "0.1", 1},   // down to 0.1
        {QAbstractSlider::SliderSingleStepAdd, 1, "0.2", 2},
    };
    // The expected gamma is built with the same 0.1 additions and subtractions the dialog makes,
    // so the exact double comparison holds even where the sum is not a round tenth.
    double expected = 1.0;
    for (const Case& c : cases) {
        Press(bar, c.action, c.times);
        for (int i = 0; i < c.times; ++i) {
            // The limits mirror the dialog: a step up only while below 3.0, a step down only while
            // above 0.2, so 40 steps down from 3.0 end at 0.1.
            if (c.action == QAbstractSlider::SliderSingleStepAdd && expected < 3.0) expected = expected + 0.1;
            if (c.action == QAbstractSlider::SliderSingleStepSub && expected > 0.2) expected = expected - 0.1;
        }
        EXPECT_EQ(shown->text(), QString(c.shown));
        EXPECT_EQ(bar->value(), c.thumb) << c.shown;
        EXPECT_EQ(dialog.Gamma(), expected) << c.shown;  // the stepped value, not the shown one
    }
    // A thumb drag is ignored: the thumb goes back to 2 and the text stays at 0.2.
    Drag(bar, 25);
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(shown->text(), QString("0.2"));
}

TEST_F(StretchDialogsTest, NonLinearArrowsStayWithin2And50) {
    TNonLiniarDialog dialog(nullptr);
    QScrollBar* arrows = Control<QScrollBar>(dialog, 213);
    QLineEdit* shown = Control<QLineEdit>(dialog, 102);
    EXPECT_EQ(shown->text(), QString("25"));
    // Thirty steps down from 25 stop at 2, and sixty steps up stop at 50.
    Press(arrows, QAbstractSlider::SliderSingleStepSub, 30);
    EXPECT_EQ(dialog.Power(), 2);
    EXPECT_EQ(shown->text(), QString("2"));
    Press(arrows, QAbstractSlider::SliderSingleStepAdd, 60);
    EXPECT_EQ(dialog.Power(), 50);
    EXPECT_EQ(shown->text(), QString("50"));
}

TEST_F(StretchDialogsTest, NonLinearOkTakesOnlyATypedPowerFrom1To50) {
    // Each bad text gets a fresh dialog, so one failure cannot carry over to the next.
    for (const char* typed : {"0", "51", "-3", "abc", ""}) {
        TNonLiniarDialog dialog(nullptr);
        Control<QLineEdit>(dialog, 102)->setText(typed);
        Control<QPushButton>(dialog, 1)->click();
        // result() is still at its Rejected default because OK did not close the dialog.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << typed;  // still open
        // A refused entry puts the last good power, 25, back in the edit.
        EXPECT_EQ(Control<QLineEdit>(dialog, 102)->text(), QString("25")) << typed;
        EXPECT_EQ(dialog.Power(), 25);
    }
    TNonLiniarDialog dialog(nullptr);
    // A typed 1 is taken even though the arrows stop at 2.
    Control<QLineEdit>(dialog, 102)->setText("1");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Power(), 1);
}

TEST_F(StretchDialogsTest, HelpButtonsShowTheirTexts) {
    TStretchDialog normal(nullptr);
    TPowerDialog power(nullptr);
    TNonLiniarDialog nonLinear(nullptr);
    for (QDialog* dialog : {static_cast<QDialog*>(&normal), static_cast<QDialog*>(&power),
                            static_cast<QDialog*>(&nonLinear)}) {
        // Button 9 is Help in all three dialogs, and each click adds one answered message box.
        Control<QPushButton>(*dialog, 9)->click();
    }
    ASSERT_EQ(AnsweredBoxes().size(), 3u);
    // rfind with position 0 is a starts-with check, since these help texts go on past the quoted
    // start.
    EXPECT_EQ(AnsweredBoxes()[0].rfind("Use controls to vary intensity from 0 to 255", 0), 0u);
    EXPECT_EQ(AnsweredBoxes()[1].rfind("Use controls to vary power from 0.1 to 3.0", 0), 0u);
    EXPECT_EQ(AnsweredBoxes()[2], "Use controls to vary the Power from 2 to 50");
    AnsweredBoxes().clear();
}

TEST_F(StretchDialogsTest, NormalStretchCommandAppliesOnOkOnly) {
    OpenMainWindow();
    // The zero-delay timer fires inside the modal loop that DispatchCommand starts, once the
    // dialog is the active modal widget.
    auto answer = [](int button) {
        QTimer::singleShot(0, [button] {
            auto* dialog = qobject_cast<TStretchDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // One page step raises black from 0 to 10, the "min 10" in the history.
            Control<QScrollBar>(*dialog, 102)->triggerAction(QAbstractSlider::SliderPageStepAdd);
            Control<QPushButton>(*dialog, button)->click();
        });
    };
    // 2560 is 10 × 256, the new black level of 10 in high-byte terms, and OK is expected to turn
    // it into 0.
    images.mainImage[IMAGE_STRIDE * 20] = 2560;
    // Button 2 cancels: the image and the history must stay as they were.
    answer(2);
    ASSERT_TRUE(DispatchCommand(CM_NORMAL_STRETCH));
    EXPECT_EQ(images.mainImage[IMAGE_STRIDE * 20], 2560);
    // An empty first entry shows that Cancel recorded no step.
    EXPECT_EQ(processingHistory[0][0], '\0');
    answer(1);
    ASSERT_TRUE(DispatchCommand(CM_NORMAL_STRETCH));
    EXPECT_EQ(images.mainImage[IMAGE_STRIDE * 20], 0);
    EXPECT_STREQ(processingHistory[0].data(), "Normal Stretch : max 255 ,min 10");
}

}  // namespace
}  // namespace orvex::testing
