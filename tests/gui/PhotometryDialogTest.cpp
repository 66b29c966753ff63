// The PHOTOMETRY window: command 14 opens it over the main window, it shows
// the photometry state, its buttons act on it, and Finished (or closing it)
// ends photometry.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/GuiSupport.h"
#include "processing/Photometry.h"
#include "processing/qt/PhotometryDialog.h"
#include "processing/qt/QtProcessingDialogRegistration.h"

namespace orvex::testing {
namespace {

// Helpers find controls by object name "id<N>" on the window they are given.
class PhotometryDialogTest : public MainWindowFixture {
protected:
    // Opens the main window and starts photometry as the menu does.
    TPHDialog* StartPhotometry() {
        OpenMainWindow();
        EXPECT_TRUE(DispatchCommand(CM_PHOTOMETRY));
        // Returns the window the command opened, or null; EXPECT keeps a failed dispatch from
        // ending the helper early, so each test ASSERTs on the result.
        return PhotometryWindow().Dialog();
    }

    template <typename T>
    static T* Control(QWidget& dialog, int id) {
        T* control = dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static QString Shown(QWidget& dialog, int id) {
        QLineEdit* edit = Control<QLineEdit>(dialog, id);
        // "<missing>" makes a comparison fail visibly instead of dereferencing null.
        return edit ? edit->text() : QStringLiteral("<missing>");
    }
    static bool Checked(QWidget& dialog, int id) {
        QRadioButton* button = Control<QRadioButton>(dialog, id);
        // A missing button counts as unchecked.
        return button && button->isChecked();
    }

    // An object of 10000 and a comparison of 2500 in one pixel each.
    static void PaintTwoStars() {
        // The buffer is cleared first; indices are y * IMAGE_STRIDE + x, so the object sits at x
        // 150, y 120 and the comparison at x 340, y 200.
        images.mainImage.fill(0);
        images.mainImage[120 * IMAGE_STRIDE + 150] = 10000;
        images.mainImage[200 * IMAGE_STRIDE + 340] = 2500;
    }
};

TEST_F(PhotometryDialogTest, CommandOpensTheWindowWithTheStartState) {
    TPHDialog* dialog = StartPhotometry();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QString("PHOTOMETRY"));
    EXPECT_EQ(pointer.photometryMode, 1);
    // The viewport shows the crosshair cursor while photometryMode is 1.
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(Checked(*dialog, 116));
    EXPECT_TRUE(Checked(*dialog, 101));
    // Position fields start at "0"; the count fields 110, 111 and 1020 are right-aligned in seven
    // characters, so zero reads as six spaces and "0".
    for (int id : {104, 105, 106, 107, 108, 109, 1018, 1019}) EXPECT_EQ(Shown(*dialog, id), QString("0")) << id;
    for (int id : {110, 111, 1020}) EXPECT_EQ(Shown(*dialog, id), QString("      0")) << id;
    // Field 113 holds the magnitude difference and starts empty.
    EXPECT_EQ(Shown(*dialog, 113), QString(""));
    for (int id : {104, 110, 113, 1020}) EXPECT_TRUE(Control<QLineEdit>(*dialog, id)->isReadOnly()) << id;
    for (int id : {102, 103, 114, 115, 117, 118, 119}) EXPECT_NE(Control<QRadioButton>(*dialog, id), nullptr);
    EXPECT_NE(Control<QPushButton>(*dialog, 2), nullptr);
    EXPECT_NE(Control<QPushButton>(*dialog, 9), nullptr);

    // A second start is refused while the window is open.
    DispatchCommand(CM_PHOTOMETRY);
    // The refusal comes as a message box that AnsweredBoxes records; it is cleared after checking
    // so later checks start from none.
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0],
              "Sorry, you are already in Photometry mode. Click left Mouse button when on object you wish to measure");
    AnsweredBoxes().clear();
    // The open window is kept, not replaced.
    EXPECT_EQ(PhotometryWindow().Dialog(), dialog);
}

TEST_F(PhotometryDialogTest, ButtonsAndClicksShowTheMeasurements) {
    PaintTwoStars();
    TPHDialog* dialog = StartPhotometry();
    ASSERT_NE(dialog, nullptr);

    // The pick starts on the object (radio 101), so this point records the object at (150, 120).
    RecordPhotometryPoint(150, 120);
    Control<QRadioButton>(*dialog, 102)->click();
    // Radio 102 switches the pick to 'c', so the next point records the comparison.
    EXPECT_EQ(photometry.photometryPick, 'c');
    RecordPhotometryPoint(340, 200);
    // The pointer readout 1018, 1019 and 1020 shows the position and pixel value under the
    // pointer, here 10000 at (150, 120).
    ShowPointerValue(150, 120);
    EXPECT_EQ(Shown(*dialog, 104), QString("150"));
    EXPECT_EQ(Shown(*dialog, 105), QString("120"));
    EXPECT_EQ(Shown(*dialog, 106), QString("340"));
    EXPECT_EQ(Shown(*dialog, 107), QString("200"));
    EXPECT_EQ(Shown(*dialog, 110), QString("    123"));
    EXPECT_EQ(Shown(*dialog, 111), QString("     30"));
    // -2.5 * log10(10000 / 2500) = -2.5 * 0.602 = -1.505, printed with two decimals as "-1.51".
    EXPECT_EQ(Shown(*dialog, 113), QString("-1.51"));
    EXPECT_EQ(Shown(*dialog, 1018), QString("150"));
    EXPECT_EQ(Shown(*dialog, 1019), QString("120"));
    EXPECT_EQ(Shown(*dialog, 1020), QString("  10000"));
    EXPECT_TRUE(Checked(*dialog, 102));

    Control<QRadioButton>(*dialog, 103)->click();
    // Radio 103 selects the background pick and sets backgroundPicked.
    EXPECT_EQ(photometry.backgroundPicked, 1);
    EXPECT_TRUE(Checked(*dialog, 103));

    // adjustSize lays the window out before the grab; the test asserts that the PNG was written.
    dialog->adjustSize();
    ASSERT_TRUE(dialog->grab().save(QStringLiteral("/tmp/photometry_window.png")));

    Control<QRadioButton>(*dialog, 119)->click();
    // Radio 119 sets the star box radius to 8 and clears the measurements: positions back to "0",
    // counts to zero and the magnitude empty, while the pointer value in 1020 keeps 10000.
    EXPECT_EQ(pointer.starBoxRadius, 8);
    EXPECT_TRUE(Checked(*dialog, 119));
    EXPECT_EQ(Shown(*dialog, 104), QString("0"));
    EXPECT_EQ(Shown(*dialog, 110), QString("      0"));
    EXPECT_EQ(Shown(*dialog, 113), QString(""));
    EXPECT_EQ(Shown(*dialog, 1020), QString("  10000"));
}

TEST_F(PhotometryDialogTest, HelpShowsItsBox) {
    TPHDialog* dialog = StartPhotometry();
    ASSERT_NE(dialog, nullptr);
    Control<QPushButton>(*dialog, 9)->click();
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0], "Select the value you wish to record when you next press the left mouse button");
    AnsweredBoxes().clear();
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PhotometryDialogTest, FinishedClosesTheWindowAndEndsPhotometry) {
    TPHDialog* dialog = StartPhotometry();
    ASSERT_NE(dialog, nullptr);
    // After choosing 118 and pressing Finished, the test expects the radius at 6, the mode off and
    // the arrow cursor.
    Control<QRadioButton>(*dialog, 118)->click();
    Control<QPushButton>(*dialog, 2)->click();
    EXPECT_FALSE(dialog->isVisible());
    // Finished closes the window and drops it, so Dialog() returns null.
    EXPECT_EQ(PhotometryWindow().Dialog(), nullptr);
    EXPECT_EQ(pointer.photometryMode, 0);
    EXPECT_EQ(pointer.starBoxRadius, 6);
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::ArrowCursor);

    // Photometry can start again, in a fresh window.
    DispatchCommand(CM_PHOTOMETRY);
    // The fresh window shows radio 116 checked again, as at the first start.
    ASSERT_NE(PhotometryWindow().Dialog(), nullptr);
    EXPECT_TRUE(PhotometryWindow().Dialog()->isVisible());
    EXPECT_TRUE(Checked(*PhotometryWindow().Dialog(), 116));
}

TEST_F(PhotometryDialogTest, ClosingTheWindowActsAsFinished) {
    TPHDialog* dialog = StartPhotometry();
    ASSERT_NE(dialog, nullptr);
    // Closing through the window ends photometry just as Finished does.
    dialog->close();
    EXPECT_EQ(pointer.photometryMode, 0);
    EXPECT_EQ(PhotometryWindow().Dialog(), nullptr);
}

TEST_F(PhotometryDialogTest, RefusedInFitToWindow) {
    OpenMainWindow();
    // With fitToWindow at 1 the command refuses before any window opens.
    display.fitToWindow = 1;
    DispatchCommand(CM_PHOTOMETRY);
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    // rfind from position 0 tests only for this prefix; the rest of the message is not checked.
    EXPECT_EQ(AnsweredBoxes()[0].rfind("Sorry, Photometry only available in standard Geometry.", 0), 0u);
    AnsweredBoxes().clear();
    EXPECT_EQ(PhotometryWindow().Dialog(), nullptr);
    EXPECT_EQ(pointer.photometryMode, 0);
}

}  // namespace
}  // namespace orvex::testing
