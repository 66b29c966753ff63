// The FITS details dialog (Save as FITS, Load/Edit AutoSave FITS text,
// Show/Edit Current Image FITS details).

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "files/qt/FitsDetailsDialog.h"
#include "files/FitsFields.h"
#include "files/FitsWriter.h"
#include "gui/GuiSupport.h"
#include "support/FitsVerify.h"

namespace orvex::testing {
namespace {

// Builds on the main-window fixture, so each test starts from reset settings and fitsFields and a
// fresh drive c:. The dialogs here are made without a parent, and no main window is opened.
class FitsDetailsDialogTest : public MainWindowFixture {
protected:
    template <typename T>
    T* Control(TFITSDialog& dialog, int id) {
        // Looks a control up by the object name "id" followed by its number, so 101 gives "id101".
        // If the control is missing, the EXPECT records a failure and null is still returned to
        // the caller.
        T* control = dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
};

TEST_F(FitsDetailsDialogTest, ShowsTheFieldsAndReadsThemBackOnContinue) {
    settings.fitsObject = "M42";
    settings.focalLength = 80;
    // The 249 trailing spaces pad the history to a fixed width. The dialog is expected to show it
    // without them, as plain "guided".
    settings.fitsHistory = "guided" + std::string(249, ' ');  // as read from the settings file
    fitsFields.fitsDateObs = "2026-12-13";
    // Building the dialog fills its controls from settings and fitsFields at once, so the reads
    // below need no show().
    TFITSDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("FITS DETAILS"));
    EXPECT_EQ(Control<QLineEdit>(dialog, 101)->text(), QString("M42"));
    // A focal length of 80 is shown with six decimals, as "80.000000".
    EXPECT_EQ(Control<QLineEdit>(dialog, 113)->text(), QString("80.000000"));
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, 107)->toPlainText(), QString("guided"));

    // 80 characters go in, but only 67 come back on Continue, so the object text is cut to 67
    // characters when it is read back.
    Control<QLineEdit>(dialog, 101)->setText(QString(80, 'x'));
    // Text after the number is dropped, so "12.5 sq in" reads back as an aperture of 12.5.
    Control<QLineEdit>(dialog, 114)->setText("12.5 sq in");
    Control<QLineEdit>(dialog, 103)->setText("2026-12-14");
    // On read-back the newline becomes a space and the apostrophe is removed, which gives "two
    // lines, its".
    Control<QPlainTextEdit>(dialog, 106)->setPlainText("two\nlines, it's");
    // Clicking button id 1 accepts the dialog, and that is when the fields are copied back.
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.fitsObject, std::string(67, 'x'));
    EXPECT_EQ(settings.aperture, 12.5);
    EXPECT_EQ(fitsFields.fitsDateObs, "2026-12-14");  // all ten characters kept
    EXPECT_EQ(settings.fitsComment, "two lines, its");  // nothing that breaks a card
}

// Clearing every edit must still leave values that WriteFits turns into a file FitsVerify reports
// as clean.
TEST_F(FitsDetailsDialogTest, EveryFieldEmptiedStillGivesAValidFitsFile) {
    settings.fitsObject = "M42";
    settings.focalLength = 80;
    fitsFields.fitsDateObs = "2026-12-13";
    fitsFields.fitsTimeObs = "21:29:30";
    TFITSDialog dialog(nullptr);
    // findChildren reaches every line and text edit, including ones the test never names, so no
    // field keeps its old value.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) edit->clear();
    for (QPlainTextEdit* edit : dialog.findChildren<QPlainTextEdit*>()) edit->clear();
    Control<QPushButton>(dialog, 1)->click();
    // The emptied date and time come back as empty strings, not as the earlier values.
    EXPECT_EQ(fitsFields.fitsDateObs, "");
    EXPECT_EQ(fitsFields.fitsTimeObs, "");

    // MapPath maps the program's c: path into the fixture's temporary folder.
    const std::string path = MapPath("c:\\EMPTY.FIT");
    ASSERT_EQ(WriteFits(path, images.mainImage.data(), false), FileWriteResult::Ok);
    const FitsVerifyReport report = FitsVerify(path);
    // report.text is streamed on failure, so the verifier's findings appear in the test log.
    EXPECT_TRUE(report.clean) << report.text;
}

// Abort (button id 2) rejects the dialog and discards the edited object text. The two check-box
// clicks have already changed fitsFields.fitsEightBit and settings.unsignedIntegerFormat by then.
TEST_F(FitsDetailsDialogTest, AbortReadsNothingBackButTheChecksStayToggled) {
    settings.fitsObject = "M42";
    TFITSDialog dialog(nullptr);
    Control<QLineEdit>(dialog, 101)->setText("M31");
    Control<QCheckBox>(dialog, 108)->click();
    Control<QCheckBox>(dialog, 117)->click();
    Control<QPushButton>(dialog, 2)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(settings.fitsObject, "M42");
    EXPECT_TRUE(fitsFields.fitsEightBit);
    EXPECT_TRUE(settings.unsignedIntegerFormat);
}

// The time-difference bar runs from -11 to 11. A recorded 14 is shown as 0, and arrow presses stop
// at either end.
TEST_F(FitsDetailsDialogTest, TimeDifferenceStaysWithinElevenHours) {
    struct Case { int recorded; int steps; int shown; };
    // steps > 0 are line-right presses, < 0 line-left presses.
    const Case cases[] = {{5, 0, 5}, {14, 0, 0}, {-11, -1, -11}, {-10, -1, -11}, {10, 1, 11}, {11, 3, 11}, {0, -2, -2}};
    for (const Case& c : cases) {
        settings.timeDifferenceToUt = c.recorded;
        // Each case builds a fresh dialog, so it starts from the value just recorded.
        TFITSDialog dialog(nullptr);
        QScrollBar* bar = Control<QScrollBar>(dialog, 111);
        EXPECT_EQ(bar->minimum(), -11);
        EXPECT_EQ(bar->maximum(), 11);
        for (int i = 0; i < std::abs(c.steps); ++i)
            bar->triggerAction(c.steps > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        // Edit id 112 follows the bar. The recorded value and the step count are streamed so a
        // failure names its case.
        EXPECT_EQ(Control<QLineEdit>(dialog, 112)->text(), QString::number(c.shown)) << c.recorded << " " << c.steps;
        Control<QPushButton>(dialog, 1)->click();
        // Continue stores the shown value, not the recorded one, so a recorded 14 is saved as 0.
        EXPECT_EQ(settings.timeDifferenceToUt, c.shown);
    }
}

}  // namespace
}  // namespace orvex::testing
