// The two guiding windows as guiding drives them: the fields and caption
// from the guiding state, "Stop Guiding", and the frames drawn from the
// bitmap files with the cross over the star.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "autoguiding/GuidingWindows.h"
#include "autoguiding/qt/GuideFrameView.h"
#include "autoguiding/qt/QtGuidingWindowsRegistration.h"
#include "camera/GuideCameraSettings.h"
#include "gui/GuiSupport.h"
#include "guiding/GuiderBitmap.h"
#include "guiding/GuidingRecord.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/Redisplay.h"

namespace orvex::testing {
namespace {

// Pure green, the colour both windows' crosses are expected to be.
const QColor CROSS(0, 255, 0);
// How one 8-bit sample shows on screen: Grey(200) is the star block and Grey(20) the sky.
QColor Grey(int level) { return QColor(level, level, level); }

// Helpers that read controls and labels from the two guiding windows, and that write test frames
// through the same bitmap writers guiding uses.
class GuidingWindowsTest : public MainWindowFixture {
protected:
    template <typename Control>
    static Control* Find(QWidget* dialog, int id) {
        // A null dialog gives a null control and a failed EXPECT, so a missing window is reported
        // rather than crashed on.
        Control* control = dialog ? dialog->findChild<Control*>(QStringLiteral("id%1").arg(id)) : nullptr;
        EXPECT_NE(control, nullptr) << "id" << id;
        return control;
    }

    static QString Edit(QWidget* dialog, int id) {
        auto* edit = Find<QLineEdit>(dialog, id);
        // "<missing>" stands in for a missing edit, so a comparison fails with a readable value.
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

    static QStringList Labels(QWidget* dialog) {
        QStringList texts;
        // Collects every label text, so a fixed caption can be found wherever it sits.
        for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        return texts;
    }

    // Each window is reached through its installed registration, whose Dialog() is null once the
    // window is gone.
    static TInfoDialog* InfoDialog() { return InstalledGuidingInfoWindow().Dialog(); }
    static TGInfoDialog* GuidingDialog() { return InstalledGuideCameraGuidingWindow().Dialog(); }

    // A 128 x 128 guiding frame of level 20 with a 4 x 4 block of 200 whose
    // corner is at (30, 40), written as the focus bitmap as guiding writes it.
    static void WriteGuidingFrame() {
        display.guideFrameDisplay = 1;
        // Fills the whole small frame with 20, then sets rows 40 to 43 and columns 30 to 33 to
        // 200, using SMALL_FRAME_SIDE as the row length.
        std::fill_n(images.displayImage.begin(), SMALL_FRAME_BYTES, std::uint8_t{20});
        for (int y = 40; y < 44; ++y)
            for (int x = 30; x < 34; ++x) images.displayImage[y * SMALL_FRAME_SIDE + x] = 200;
        // The info window draws from the bitmap file, so the frame must be written out, not just
        // left in memory.
        ASSERT_EQ(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), false, false),
                  BitmapResult::Ok);
    }

    // A guide frame of level 16 with a 4 x 4 block of 200 whose corner is at
    // (200, 100), written as the guider bitmap.
    static void WriteGuideFrame() {
        // Samples are 16-bit with the level in the high byte: 16 << 8 is 4096 and shows as
        // Grey(16), and 200 << 8 shows as Grey(200). GUIDER_STRIDE is the row length.
        std::fill_n(guideCamera.guiderImage, GUIDER_WORDS, std::uint16_t{16 << 8});
        for (int y = 100; y < 104; ++y)
            for (int x = 200; x < 204; ++x) guideCamera.guiderImage[y * GUIDER_STRIDE + x] = 200 << 8;
        ASSERT_EQ(WriteGuiderBitmap(), GuiderBitmapResult::Ok);
    }
};

TEST_F(GuidingWindowsTest, GuidingInfoShowsTheStarTheErrorAndTheStatus) {
    OpenMainWindow();
    // A position is whole pixels plus tenths, so 64 and 3 show as "64.3".
    stars.starX = 64;
    stars.starXTenths = 3;
    stars.starY = 60;
    stars.starYTenths = 7;
    // Errors are kept in thousandths of a pixel and shown with one decimal: -1234 gives "-1.2" and
    // 1500 gives "1.5".
    guidingLock.errX = -1234;
    guidingLock.errY = 1500;
    // The status text becomes the window title.
    guidingLoop.guidingStatus = "Guiding Info - stabilising";
    OpenGuidingInfo();
    TInfoDialog* dialog = InfoDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // The window must be placed beside the main window, not over it.
    EXPECT_FALSE(dialog->frameGeometry().intersects(frame->frameGeometry())) << "placed beside the main window";
    EXPECT_EQ(dialog->windowTitle(), QString("Guiding Info - stabilising"));
    EXPECT_TRUE(Labels(dialog).contains("Offsets from top left hand corner of displayed frame"));
    EXPECT_TRUE(Labels(dialog).contains("Guiding frame"));
    const struct {
        int id;
        const char* text;
    } fields[] = {{ID_INFO_X, "64.3"}, {ID_INFO_Y, "60.7"}, {ID_INFO_DX, "-1.2"}, {ID_INFO_DY, "1.5"}};
    for (const auto& field : fields) {
        EXPECT_EQ(Edit(dialog, field.id), QString(field.text)) << field.id;
        // Each shown field is also read-only.
        EXPECT_TRUE(Find<QLineEdit>(dialog, field.id)->isReadOnly()) << field.id;
    }

    guidingLoop.guidingStatus = "Guiding Info";
    guidingLock.errX = 40;
    // RefreshGuidingInfo rereads the status and errors into the open window. An error of 40 rounds
    // to "0.0".
    RefreshGuidingInfo();
    EXPECT_EQ(dialog->windowTitle(), QString("Guiding Info"));
    EXPECT_EQ(Edit(dialog, ID_INFO_DX), QString("0.0"));

    CloseGuidingInfo();
    // Pending events are processed before the window is expected to be gone.
    QApplication::processEvents();
    EXPECT_EQ(InfoDialog(), nullptr);
}

TEST_F(GuidingWindowsTest, GuidingInfoDrawsTheFrameWithTheCrossOnTheReference) {
    OpenMainWindow();
    WriteGuidingFrame();
    guidingLock.refX = 64;
    guidingLock.refY = 50;
    OpenGuidingInfo();
    ASSERT_NE(InfoDialog(), nullptr);
    GuideFrameView* view = InfoDialog()->FrameView();
    const QImage shown = view->grab().toImage();
    // The frame is drawn inside the view's contents rectangle, so frame pixel (x, y) sits at
    // origin + (x, y).
    const QPoint origin = view->contentsRect().topLeft();
    const auto at = [&](int x, int y) { return shown.pixelColor(origin + QPoint(x, y)); };
    // (31, 41) lies inside the 200 block whose corner is at (30, 40).
    EXPECT_EQ(at(31, 41), Grey(200)) << "the star";
    EXPECT_EQ(at(5, 5), Grey(20)) << "the sky";
    // The cross is centred on the reference (64, 50). Its arms reach 20 pixels left, right and
    // down but only 18 up, and each is one pixel wide, as the neighbouring sky pixels confirm.
    EXPECT_EQ(at(64, 50), CROSS);
    EXPECT_EQ(at(44, 50), CROSS) << "20 left";
    EXPECT_EQ(at(84, 50), CROSS) << "20 right";
    EXPECT_EQ(at(43, 50), Grey(20));
    EXPECT_EQ(at(85, 50), Grey(20));
    EXPECT_EQ(at(64, 32), CROSS) << "18 up";
    EXPECT_EQ(at(64, 31), Grey(20));
    EXPECT_EQ(at(64, 70), CROSS) << "20 down";
    EXPECT_EQ(at(64, 71), Grey(20));
    EXPECT_EQ(at(65, 51), Grey(20)) << "lines one pixel wide";
}

TEST_F(GuidingWindowsTest, GuideCameraGuidingShowsTheStarErrorAndSlewTimes) {
    OpenMainWindow();
    // 251 with 4 tenths shows "251.4". errX 2500 shows "2.5" and errY -300 shows "-0.3".
    stars.guideStarX = 251;
    stars.guideStarXTenths = 4;
    stars.guideStarY = 102;
    stars.guideStarYTenths = 0;
    guidingLock.errX = 2500;
    guidingLock.errY = -300;
    // Slew times are right-aligned in five characters: 316 shows as "  316" and 0 as "    0".
    guidingLock.slewTimeX = 316;
    guidingLock.slewTimeY = 0;
    guidingLoop.guidingStatus = "Guiding Info - Creating Guiding Frame";
    OpenGuideCameraGuiding();
    TGInfoDialog* dialog = GuidingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QString("Guiding Info - Creating Guiding Frame"));
    EXPECT_TRUE(Labels(dialog).contains("Slew time x axis"));
    EXPECT_TRUE(Labels(dialog).contains("Slew time y axis"));
    const struct {
        int id;
        const char* text;
    } fields[] = {{ID_GUIDING_X, "251.4"}, {ID_GUIDING_Y, "102.0"},   {ID_GUIDING_DX, "2.5"},
                  {ID_GUIDING_DY, "-0.3"}, {ID_GUIDING_SLEW_X, "  316"}, {ID_GUIDING_SLEW_Y, "    0"}};
    for (const auto& field : fields) EXPECT_EQ(Edit(dialog, field.id), QString(field.text)) << field.id;

    guidingLoop.guidingStatus = "Guiding Info";
    RefreshGuideCameraGuiding();
    EXPECT_EQ(dialog->windowTitle(), QString("Guiding Info"));
}

// A flat-topped guide star is poorly centred: both windows say so while
// the newest frame's star is saturated.
TEST_F(GuidingWindowsTest, BothWindowsSayWhileTheGuideStarIsSaturated) {
    OpenMainWindow();
    OpenGuidingInfo();
    OpenGuideCameraGuiding();
    ASSERT_NE(InfoDialog(), nullptr);
    ASSERT_NE(GuidingDialog(), nullptr);
    // An empty expected text means the line is visible but blank; a hidden line reads "<not
    // shown>" instead.
    const auto saturation = [](QWidget* dialog) {
        auto* line = dialog->findChild<QLabel*>(QStringLiteral("guideStarSaturated"));
        EXPECT_NE(line, nullptr);
        return line && line->isVisible() ? line->text() : QStringLiteral("<not shown>");
    };
    const struct {
        GuidingRunKind kind;
        std::int32_t peak;
        const char* shown;
    } frames[] = {{GuidingRunKind::SelfGuided, 30000, ""},
                  {GuidingRunKind::SelfGuided, 65535, "guide star saturated"},
                  {GuidingRunKind::GuideCamera, 0xFF00, "guide star saturated"},
                  {GuidingRunKind::GuideCamera, 0xF000, ""}};
    for (const auto& f : frames) {
        // A run begins only when none is running or the kind changes, so the two frames of each
        // kind share a run and the newest frame decides.
        if (!guidingRecord.running || guidingRecord.kind != f.kind) BeginGuidingRun(f.kind);
        GuidedFrame guided;
        guided.peak = f.peak;
        NoteGuidedFrame(guided);
        RefreshGuidingInfo();
        RefreshGuideCameraGuiding();
        EXPECT_EQ(saturation(InfoDialog()), QString(f.shown)) << f.peak;
        EXPECT_EQ(saturation(GuidingDialog()), QString(f.shown)) << f.peak;
    }
    // Ends the guide-camera run begun in the loop.
    EndGuidingRun();
}

TEST_F(GuidingWindowsTest, StopGuidingIsEnabledOnlyWhileGuidingRunsAndStopsIt) {
    OpenMainWindow();
    OpenGuideCameraGuiding();
    ASSERT_NE(GuidingDialog(), nullptr);
    auto* stop = Find<QPushButton>(GuidingDialog(), ID_GUIDING_STOP);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), QString("Stop Guiding"));
    // Stop stays disabled until guiding is active.
    EXPECT_FALSE(stop->isEnabled());

    guidingLoop.externalGuidingActive = 1;
    RefreshGuideCameraGuiding();
    ASSERT_TRUE(stop->isEnabled());
    // A real mouse click ends guiding and disables the button again.
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
    EXPECT_FALSE(stop->isEnabled());

    // The close box stops guiding as well; the guiding loop then closes the
    // window.
    guidingLoop.externalGuidingActive = 1;
    RefreshGuideCameraGuiding();
    // reject(), as the close box does, only clears externalGuidingActive. The window stays visible
    // until the guiding loop closes it.
    GuidingDialog()->reject();
    EXPECT_EQ(guidingLoop.externalGuidingActive, 0);
    EXPECT_TRUE(GuidingDialog()->isVisible());
}

TEST_F(GuidingWindowsTest, GuideCameraGuidingDrawsTheGuideFrameAsTheGuideCameraDialogDoes) {
    OpenMainWindow();
    OpenGuideCameraGuiding();
    ASSERT_NE(GuidingDialog(), nullptr);
    TGInfoDialog* dialog = GuidingDialog();
    // The frame view sits at (10, 45) in the dialog, so frame pixel (x, y) is dialog pixel (10 +
    // x, 45 + y).
    EXPECT_EQ(dialog->FrameView()->mapTo(dialog, QPoint(0, 0)), QPoint(10, 45));
    // The view is black until a guide frame is written.
    EXPECT_EQ(dialog->grab().toImage().pixelColor(10 + 250, 45 + 150), QColor(Qt::black)) << "no frame yet";

    WriteGuideFrame();
    RefreshGuideCameraGuiding();
    QImage shown = dialog->grab().toImage();
    const auto at = [&](int x, int y) { return shown.pixelColor(10 + x, 45 + y); };
    EXPECT_EQ(at(201, 101), Grey(200)) << "the star";
    EXPECT_EQ(at(0, 0), Grey(16));
    // (499, 289) is the last pixel of the 500 x 290 view and still shows the frame's sky.
    EXPECT_EQ(at(499, 289), Grey(16));
    // (202, 121) is where the cross's lower end will fall, and it stays sky until a star is
    // selected.
    EXPECT_EQ(at(202, 121), Grey(16)) << "no cross before a star is selected";

    pickedStar.guideStarSelected = 1;
    pickedStar.selectedStarX = 202;
    pickedStar.selectedStarY = 101;
    RefreshGuideCameraGuiding();
    shown = dialog->grab().toImage();
    // The cross centred on (202, 101) has four 20-pixel arms. Each arm's end is green, and the
    // pixel just past it is sky.
    for (const QPoint& end : {QPoint(182, 101), QPoint(222, 101), QPoint(202, 81), QPoint(202, 121)})
        EXPECT_EQ(at(end.x(), end.y()), CROSS) << end.x() << ", " << end.y();
    for (const QPoint& beyond : {QPoint(181, 101), QPoint(223, 101), QPoint(202, 80), QPoint(202, 122)})
        EXPECT_EQ(at(beyond.x(), beyond.y()), Grey(16)) << beyond.x() << ", " << beyond.y();
}

}  // namespace
}  // namespace orvex::testing
