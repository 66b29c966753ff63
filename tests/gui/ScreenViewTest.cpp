// What the main window shows beyond the display pipeline: the automatic
// screen stretch (only the window changes, never the image or a file), the
// zoom (clicks stay in picture pixels), the window's size and place kept
// between runs, and F1.

#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "app/qt/HelpWindow.h"
#include "files/FitsWriter.h"
#include "gui/GuiSupport.h"
#include "guiding/GuidingState.h"
#include "imaging/Redisplay.h"
#include "imaging/ViewPreferences.h"
#include "imaging/ViewZoom.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<char>;

Bytes FileBytes(const std::string& programPath) {
    std::ifstream in(MapPath(programPath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The median grey of a 20 x 20 patch of sky.
int SkyGrey(const QImage& picture) {
    std::vector<int> greys;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x) greys.push_back(qGray(picture.pixel(x, y)));
    std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
    return greys[greys.size() / 2];
}

class ScreenViewTest : public MainWindowFixture {
protected:
    // A 1 s sky of about 1,000 ADU with a bright star at (200, 150).
    static void PaintSky() {
        for (int i = 0; i < IMAGE_WORDS; ++i) images.mainImage[i] = static_cast<std::uint16_t>(990 + (i * 7919) % 21);
        for (int y = 145; y <= 155; ++y)
            for (int x = 195; x <= 205; ++x) {
                const double d2 = (x - 200) * (x - 200) + (y - 150) * (y - 150);
                images.mainImage[y * IMAGE_STRIDE + x] += static_cast<std::uint16_t>(20000 * std::exp(-d2 / 3.0));
            }
    }

    void Click(QPoint at) {
        QTest::mouseClick(client().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }

    // Closes the main window as the user does and opens it again, as the
    // next run would.
    void Reopen() {
        frame->close();
        ui.SetMainView(nullptr);
        frame.reset();
        OpenMainWindow();
    }

    // Picks the guide star with a click at `at` (window pixels) and returns
    // the message that names the picked pixel.
    std::string PickAt(QPoint at) {
        if (!pointer.pickGuideStarMode) frame->SendCommand(CM_PICK_GUIDE_STAR);
        Click(at);
        EXPECT_EQ(AnsweredBoxes().size(), 1u);
        const std::string said = AnsweredBoxes().empty() ? "" : AnsweredBoxes().front();
        AnsweredBoxes().clear();
        return said;
    }
};

TEST_F(ScreenViewTest, TheStretchChangesOnlyWhatTheWindowShows) {
    PaintSky();
    OpenMainWindow();
    EXPECT_FALSE(viewPreferences.autoStretch);  // off at first
    frame->SendCommand(CM_REFRESH_DISPLAY);
    const FrameBuffer image = images.mainImage;
    const DisplayState flags = display;
    const Bytes bitmapOff = FileBytes(DISPLAY_BITMAP_FILE);
    ASSERT_EQ(WriteFits("c:\\OFF.FIT", images.mainImage.data(), false), FileWriteResult::Ok);
    const QImage shownOff = client().Picture();
    EXPECT_EQ(SkyGrey(shownOff), 3);  // the high byte of the sky

    frame->SendCommand(CM_AUTO_STRETCH);
    EXPECT_TRUE(viewPreferences.autoStretch);
    EXPECT_TRUE(action(CM_AUTO_STRETCH)->isChecked());
    const QImage shownOn = client().Picture();
    EXPECT_GE(SkyGrey(shownOn), 50);  // a dark grey sky
    EXPECT_LE(SkyGrey(shownOn), 80);
    EXPECT_GE(qGray(shownOn.pixel(200, 150)), 250);  // a white star

    // Nothing but the window changed.
    EXPECT_TRUE(images.mainImage == image);
    EXPECT_TRUE(FileBytes(DISPLAY_BITMAP_FILE) == bitmapOff);
    ASSERT_EQ(WriteFits("c:\\ON.FIT", images.mainImage.data(), false), FileWriteResult::Ok);
    EXPECT_TRUE(FileBytes("c:\\ON.FIT") == FileBytes("c:\\OFF.FIT"));
    ASSERT_EQ(WriteFits("c:\\ON8.FIT", images.mainImage.data(), true), FileWriteResult::Ok);
    frame->SendCommand(CM_AUTO_STRETCH);
    ASSERT_EQ(WriteFits("c:\\OFF8.FIT", images.mainImage.data(), true), FileWriteResult::Ok);
    EXPECT_TRUE(FileBytes("c:\\ON8.FIT") == FileBytes("c:\\OFF8.FIT"));
    EXPECT_EQ(display.displayStretch, flags.displayStretch);
    EXPECT_EQ(display.displayStretchPower, flags.displayStretchPower);
    EXPECT_EQ(display.autoContrast, flags.autoContrast);

    // Off again, the window shows exactly the picture of the display pipeline.
    EXPECT_FALSE(viewPreferences.autoStretch);
    EXPECT_TRUE(client().Picture() == shownOff);
    EXPECT_TRUE(FileBytes(DISPLAY_BITMAP_FILE) == bitmapOff);
}

TEST_F(ScreenViewTest, TheStretchIsRememberedForTheNextRun) {
    OpenMainWindow();
    frame->SendCommand(CM_AUTO_STRETCH);
    ResetViewPreferences();
    ASSERT_TRUE(LoadViewPreferences());
    EXPECT_TRUE(viewPreferences.autoStretch);
}

TEST_F(ScreenViewTest, ClicksFindTheirPicturePixelAt2xAndFitted) {
    PaintSky();
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);

    frame->SendCommand(CM_ZOOM_2);
    EXPECT_EQ(viewZoom.factor, 2.0);
    EXPECT_TRUE(action(CM_ZOOM_2)->isChecked());
    EXPECT_EQ(client().verticalScrollBar()->maximum(), 580 - client().viewport()->height());
    client().verticalScrollBar()->setValue(100);
    // Window (405, 199) is picture pixel (202, 149) at 2x scrolled down 100.
    EXPECT_EQ(PickAt(QPoint(405, 199)), "x position =   200\ny position =   150");
    const QImage shown = ClientPicture();
    const QColor green(0, 255, 0);
    // The cross is drawn through the centre of the star's pixel on the screen
    // (the new picture of the pick may have scrolled the window back up).
    const int crossY = 301 - client().verticalScrollBar()->value();
    EXPECT_EQ(shown.pixelColor(401, crossY - 15), green);
    EXPECT_EQ(shown.pixelColor(401 - 15, crossY), green);
    EXPECT_NE(shown.pixelColor(401 - 15, crossY + 1), green);

    pickedStar.starPicked = 0;
    frame->SendCommand(CM_ZOOM_FIT);
    EXPECT_EQ(display.fitToWindow, 1);
    EXPECT_TRUE(action(CM_ZOOM_FIT)->isChecked());
    const QSize window = client().viewport()->size();
    const QPoint at(FittedWindowPosOfPixel(203, window.width(), 512), FittedWindowPosOfPixel(148, window.height(), 290));
    EXPECT_EQ(PickAt(at), "x position =   200\ny position =   150");

    frame->SendCommand(CM_ZOOM_1);
    EXPECT_EQ(display.fitToWindow, 0);
    EXPECT_EQ(viewZoom.factor, 1.0);
}

TEST_F(ScreenViewTest, ZoomKeysAndTheWheelWithCtrl) {
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);
    QTest::keyClick(frame.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(viewZoom.factor, 2.0);
    QTest::keyClick(frame.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(frame.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(viewZoom.factor, 0.5);
    QTest::keyClick(frame.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(display.fitToWindow, 1);
    QTest::keyClick(frame.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(display.fitToWindow, 0);
    EXPECT_EQ(viewZoom.factor, 1.0);

    QWheelEvent up(QPointF(100, 100), client().viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(client().viewport(), &up);
    EXPECT_EQ(viewZoom.factor, 2.0);
    // At 4x every picture pixel is a square of 4 x 4 screen pixels.
    frame->SendCommand(CM_ZOOM_4);
    const QImage shown = ClientPicture();
    EXPECT_EQ(shown.pixel(0, 40), shown.pixel(3, 43));
    EXPECT_EQ(qRed(shown.pixel(0, 40)), 10 * 225 / 256);  // row 10 of the start pattern
}

TEST_F(ScreenViewTest, TheWindowComesBackWhereItWasLeftWhenThatIsOnAScreen) {
    OpenMainWindow();
    frame->setGeometry(60, 70, 900, 520);
    const QRect left = frame->geometry();
    Reopen();
    EXPECT_EQ(frame->geometry(), left);

    frame->move(20000, 20000);  // on no screen
    Reopen();
    EXPECT_NE(QGuiApplication::screenAt(frame->geometry().center()), nullptr);
}

TEST_F(ScreenViewTest, F1OpensThePageOfTheWindowWithTheFocus) {
    qputenv("ORVEX_HELP_DIR", ORVEX_HELP_SOURCE);
    OpenMainWindow();
    QTest::keyClick(frame.get(), Qt::Key_F1);
    ASSERT_NE(OpenHelpWindow(), nullptr);
    EXPECT_TRUE(OpenHelpWindow()->CurrentPage().endsWith("/index.html"));
    OpenHelpWindow()->close();
    QApplication::processEvents();
    qunsetenv("ORVEX_HELP_DIR");
}

}  // namespace
}  // namespace orvex::testing
