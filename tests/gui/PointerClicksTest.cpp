// The mouse on the main window, end to end: a merge marked with clicks and a
// File Open in between, a photometry measurement with clicks, and a guide
// star picked with its cross drawn.

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/PointerModes.h"
#include "files/RawImageFile.h"
#include "gui/GuiSupport.h"
#include "imaging/Redisplay.h"
#include "processing/Merge.h"
#include "processing/qt/MergeDialog.h"
#include "processing/Photometry.h"
#include "processing/qt/PhotometryDialog.h"
#include "processing/qt/QtProcessingDialogRegistration.h"
#include "guiding/GuidingState.h"
#include "camera/ReadoutState.h"

namespace orvex::testing {
namespace {

// Drives the real viewport with synthetic mouse events and reads the results from the shared
// image, pointer, merge and photometry state.
class PointerClicksTest : public MainWindowFixture {
protected:
    // A flat sky with round stars of the given peaks above it.
    struct Star {
        int x, y, peak;
    };
    // Each star fills an 11 by 11 box with sky + peak * exp(-d2 / 3): with sky 1000 and peak 20000
    // the centre is 21000 and a pixel one step off about 1000 + 20000 * 0.717 = 15330. Centres
    // need 5 pixels of room on every side, a later star overwrites rather than adds where boxes
    // overlap, and sky + peak must stay within 65535.
    static void PaintSky(std::uint16_t sky, std::initializer_list<Star> starList) {
        std::fill(images.mainImage.begin(), images.mainImage.end(), sky);
        for (const Star& star : starList)
            for (int y = star.y - 5; y <= star.y + 5; ++y)
                for (int x = star.x - 5; x <= star.x + 5; ++x) {
                    const double d2 = (x - star.x) * (x - star.x) + (y - star.y) * (y - star.y);
                    images.mainImage[y * IMAGE_STRIDE + x] =
                        static_cast<std::uint16_t>(sky + star.peak * std::exp(-d2 / 3.0));
                }
    }

    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(client().viewport(), button, Qt::NoModifier, QPoint(x, y));
        // Runs queued events so that whatever the click set off has finished before the test reads
        // state.
        QApplication::processEvents();
    }

    // Answers the next File Open dialog with `path`.
    static void ChooseFileWhenAsked(const std::string& path) {
        // The zero timer fires inside the modal File Open loop, so this must be called before the
        // command that opens the dialog; accept is invoked through the meta-object as if Open were
        // pressed.
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromStdString(path));
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    static QString Edit(QWidget* window, int id) {
        auto* edit = window->findChild<QLineEdit*>(QString("id%1").arg(id));
        // A missing edit returns a text naming the id, so the failing comparison shows which one.
        return edit ? edit->text() : QString("(no edit %1)").arg(id);
    }
    static void Press(QWidget* window, int id) {
        auto* button = window->findChild<QAbstractButton*>(QString("id%1").arg(id));
        // A failed ASSERT ends only this helper, not the test.
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
};

TEST_F(PointerClicksTest, MergeMarkedWithClicksAddsTheAlignedImages) {
    OpenMainWindow();
    // The merge image: its star lies 5 columns right and 2 rows down.
    PaintSky(2000, {{205, 152, 20000}});
    // MapPath turns the drive root into a real folder where the file is written.
    const std::string mergeFile = MapPath("c:\\") + "/SHIFTED.VYR";
    ASSERT_EQ(WriteRawImage(mergeFile), RawWriteResult::Ok);
    // Copies of both images let the merged result be checked pixel by pixel.
    const std::vector<std::uint16_t> mergeImage(images.mainImage.begin(), images.mainImage.end());

    PaintSky(1000, {{200, 150, 20000}});
    Redisplay();
    const std::vector<std::uint16_t> baseImage(images.mainImage.begin(), images.mainImage.end());

    DispatchCommand(CM_MERGE);
    TMergeDialog* dialog = InstalledMergeWindow().Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    Press(dialog, 108);  // Centre on Star: the clicks land beside the stars
    // With Centre on Star on, the click at (198, 151) moves to the star peak at (200, 150).
    Click(198, 151);
    EXPECT_EQ(Edit(dialog, 104), "200");
    EXPECT_EQ(Edit(dialog, 106), "150");

    ChooseFileWhenAsked(mergeFile);
    DispatchCommand(CM_OPEN);
    // After File Open the main image holds the merge image and markingBase is 0, so the next point
    // marks the merge image.
    EXPECT_EQ(merge.markingBase, 0);
    EXPECT_EQ(images.mainImage[152 * IMAGE_STRIDE + 205], mergeImage[152 * IMAGE_STRIDE + 205]);

    // (207, 153) centres on the shifted star at (205, 152), giving an offset of 5 columns and 2
    // rows.
    Click(207, 153);
    EXPECT_EQ(Edit(dialog, 105), "205");
    EXPECT_EQ(Edit(dialog, 107), "152");

    Press(dialog, 1);  // Merge
    EXPECT_EQ(pointer.mergeMode, 0);
    // The window may be gone or only hidden; either passes.
    EXPECT_FALSE(InstalledMergeWindow().Dialog() && InstalledMergeWindow().Dialog()->isVisible());
    // Forces a paint now so that the pending redisplay runs before the checks below.
    client().viewport()->repaint();

    const auto at = [](const std::vector<std::uint16_t>& image, int x, int y) { return image[y * IMAGE_STRIDE + x]; };
    for (const auto& [x, y] : {std::pair{200, 150}, std::pair{100, 100}, std::pair{1, 1}, std::pair{504, 287}}) {
        // Each pixel expects base + merge at (x+5, y+2), clipped to 65535: at (200, 150) that is
        // 21000 + 22000 = 43000, and at (504, 287) the partner (509, 289) still lies inside the
        // image.
        const int sum = at(baseImage, x, y) + at(mergeImage, x + 5, y + 2);
        EXPECT_EQ(images.mainImage[y * IMAGE_STRIDE + x], std::min(sum, 65535)) << x << "," << y;
    }
    // Partners beyond the right edge or the last row: the base stays.
    EXPECT_EQ(images.mainImage[150 * IMAGE_STRIDE + 505], at(baseImage, 505, 150));
    EXPECT_EQ(images.mainImage[288 * IMAGE_STRIDE + 100], at(baseImage, 100, 288));
    EXPECT_EQ(display.redisplayPending, 0);  // the paint ran the redisplay
}

TEST_F(PointerClicksTest, ADragOffTheWindowIsNoClick) {
    OpenMainWindow();
    Redisplay();
    DispatchCommand(CM_FOCUS_FRAME_CENTRE);
    // The press is inside the viewport, but the release at (-40, -30) is outside it.
    QTest::mousePress(client().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseRelease(client().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(-40, -30));
    QApplication::processEvents();
    // The focus-centre request stays pending, the frame value is unchanged and no box appears, so
    // the drag counted as no click.
    EXPECT_EQ(pointer.focusCentrePending, 1);
    EXPECT_EQ(readout.guidingFrameLeft, 184);
    EXPECT_TRUE(AnsweredBoxes().empty());
}

// The tool windows open beside the main window, clear of the picture.
TEST_F(PointerClicksTest, ToolWindowsLeaveThePictureFree) {
    OpenMainWindow();
    Redisplay();
    // The picture's screen rectangle: 512 by 290 pixels from the viewport's top-left corner.
    const QRect picture(client().viewport()->mapToGlobal(QPoint(0, 0)), QSize(512, 290));
    DispatchCommand(CM_MERGE);
    ASSERT_NE(InstalledMergeWindow().Dialog(), nullptr);
    EXPECT_FALSE(InstalledMergeWindow().Dialog()->frameGeometry().contains(picture.center()));
    // The merge window is closed before photometry starts, so each tool window is checked on its
    // own.
    PressMergeCancel();
    DispatchCommand(CM_PHOTOMETRY);
    ASSERT_NE(PhotometryWindow().Dialog(), nullptr);
    EXPECT_FALSE(PhotometryWindow().Dialog()->frameGeometry().contains(picture.center()));
    PhotometryFinished();
}

TEST_F(PointerClicksTest, PhotometryWithClicksShowsTheMagnitudeDifference) {
    // Painted before the window opens: a flat sky of 1000 with stars of peak 20000 and 5000.
    PaintSky(1000, {{200, 150, 20000}, {300, 100, 5000}});
    OpenMainWindow();
    Redisplay();

    DispatchCommand(CM_PHOTOMETRY);
    TPHDialog* window = PhotometryWindow().Dialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::CrossCursor);

    Press(window, 101);  // Object
    // Each radio chooses what the next click records: object, then comparison, then background.
    Click(200, 150);
    Press(window, 102);  // Comparison
    Click(301, 99, Qt::RightButton);  // centred on the star first
    Press(window, 103);  // Background
    Click(50, 50);

    EXPECT_EQ(Edit(window, 104), "200");
    EXPECT_EQ(Edit(window, 106), "300");
    EXPECT_EQ(Edit(window, 107), "100");
    EXPECT_EQ(Edit(window, 108), "50");
    // The expected text repeats the magnitude formula: -2.5 * log10 of the background-subtracted
    // object sum over the comparison sum, computed in float and printed with "%2.2f".
    const float a = static_cast<float>(photometry.objectSum - photometry.backgroundSum);
    const float b = static_cast<float>(photometry.comparisonSum - photometry.backgroundSum);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%2.2f", static_cast<float>(-2.5 * std::log10(a / b)));
    EXPECT_EQ(Edit(window, 113), QString(expected));
    // At (50, 50) the sky is a flat 1000, so a background sum of 81000 means 81 pixels were
    // summed.
    EXPECT_EQ(photometry.backgroundSum, 81 * 1000);

    // A move without a click updates only the pointer readout; its fields are padded, hence the
    // trimming.
    QTest::mouseMove(client().viewport(), QPoint(201, 150));
    QApplication::processEvents();
    EXPECT_EQ(Edit(window, 1018).trimmed(), "201");
    EXPECT_EQ(Edit(window, 1020).trimmed(), QString::number(images.mainImage[150 * IMAGE_STRIDE + 201]));

    Press(window, 2);  // Finished
    EXPECT_EQ(pointer.photometryMode, 0);
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PointerClicksTest, PickedGuideStarGetsAGreenCross) {
    PaintSky(1000, {{200, 150, 20000}});
    OpenMainWindow();
    Redisplay();
    DispatchCommand(CM_PICK_GUIDE_STAR);
    // The click beside the star reports the peak position (200, 150) in a message box.
    Click(202, 149);
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0], "x position =   200\ny position =   150");
    AnsweredBoxes().clear();
    EXPECT_EQ(pickedStar.starPicked, 1);

    // The cross is checked on the shown picture: column 200 is green from row 130 to 169 and row
    // 150 from column 180, but not at row 170 or column 220.
    const QImage shown = ClientPicture();
    const QColor green(0, 255, 0);
    EXPECT_EQ(shown.pixelColor(200, 130), green);
    EXPECT_EQ(shown.pixelColor(200, 169), green);
    EXPECT_NE(shown.pixelColor(200, 170), green);
    EXPECT_EQ(shown.pixelColor(180, 150), green);
    EXPECT_NE(shown.pixelColor(220, 150), green);
}

}  // namespace
}  // namespace orvex::testing
