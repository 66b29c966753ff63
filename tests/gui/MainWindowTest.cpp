// The main window: caption, painting, scrolling, check marks, Copy and the
// accelerators.

#include <QClipboard>
#include <QLabel>
#include <QDialog>
#include <QScrollBar>
#include <QStatusBar>

#include "gui/GuiSupport.h"
#include "guiding/GuidingState.h"
#include "imaging/ImageStore.h"
#include "platform/Paths.h"

namespace orvex::testing {
namespace {

using MainWindowTest = MainWindowFixture;

// The start pattern's row y is y * 225 in every pixel: display value
// y * 225 / 256.
int StartPatternGrey(int row) { return row * 225 / 256; }

// Before any picture is built the frame has its start caption and 710 by 490 size; the refresh
// command builds a 512 by 290 picture and changes the caption.
TEST_F(MainWindowTest, StartsUntitledAtTheOriginWithItsSize) {
    OpenMainWindow();
    EXPECT_EQ(frame->windowTitle(), QString("ORVEX K7 USB2 Camera Software"));
    EXPECT_EQ(frame->size(), QSize(710, 490));
    EXPECT_FALSE(client().HasPicture());

    frame->SendCommand(CM_REFRESH_DISPLAY);
    EXPECT_EQ(frame->windowTitle(), QString("ORVEX_K7 - (Untitled)"));
    ASSERT_TRUE(client().HasPicture());
    EXPECT_EQ(client().DibWidth(), 512);
    EXPECT_EQ(client().DibHeight(), 290);
}

TEST_F(MainWindowTest, WithoutAPictureTheClientIsTheBackgroundColour) {
    // The colour is set before the window opens, so the first paint already uses it.
    settings.backgroundColour = {255, 0, 0};
    OpenMainWindow();
    QImage shown = ClientPicture();
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), QColor(255, 0, 0));

    // The defaults dialog changes the colour and flags it.
    settings.backgroundColour = {128, 128, 128};
    // Raising the flag stands for the defaults dialog's change; the next paint takes the new
    // colour and clears the flag.
    display.backgroundChanged = true;
    shown = ClientPicture();
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(128, 128, 128));
    EXPECT_FALSE(display.backgroundChanged);
}

TEST_F(MainWindowTest, PictureIsShownOneToOneWithBackgroundBesideIt) {
    settings.backgroundColour = {0, 0, 255};
    OpenMainWindow();
    // The window is made wider than the 512-pixel picture and too short to show all 290 rows, so
    // only the vertical bar has room to scroll.
    frame->resize(800, 300);  // wider than the picture, lower than it
    frame->SendCommand(CM_REFRESH_DISPLAY);
    const QSize clientSize = client().viewport()->size();
    // std::max keeps the expectation at 0 when the client is wider than the picture: a 780-pixel
    // viewport would give 512 - 780 < 0.
    EXPECT_EQ(client().horizontalScrollBar()->maximum(), std::max(0, 512 - clientSize.width()));
    EXPECT_EQ(client().verticalScrollBar()->maximum(), 290 - clientSize.height());
    EXPECT_EQ(client().horizontalScrollBar()->singleStep(), 1);
    EXPECT_EQ(client().verticalScrollBar()->pageStep(), clientSize.height());
    // After resizing, each page step must equal the new viewport size.
    frame->resize(300, 200);  // a page is what the window shows, after a resize too
    EXPECT_EQ(client().horizontalScrollBar()->pageStep(), client().viewport()->width());
    EXPECT_EQ(client().verticalScrollBar()->pageStep(), client().viewport()->height());
    // Back to the wider size for the pixel checks that follow.
    frame->resize(800, 300);

    QImage shown = ClientPicture();
    // Row 100 of the start pattern displays as 100 * 225 / 256 = 87 in each channel.
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(StartPatternGrey(100), StartPatternGrey(100), StartPatternGrey(100)));
    // x = 600 lies right of the 512-pixel picture, so it shows the blue background.
    EXPECT_EQ(shown.pixelColor(600, 10), QColor(0, 0, 255));

    // Scrolled down one pixel, the first row shown is row 1.
    client().verticalScrollBar()->setValue(client().verticalScrollBar()->maximum());
    shown = ClientPicture();
    const int row = client().verticalScrollBar()->maximum();
    EXPECT_EQ(shown.pixelColor(100, 0).red(), StartPatternGrey(row));
}

TEST_F(MainWindowTest, FitToWindowStretchesThePictureOverTheClient) {
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);
    // Fit to window sets the flag and its check mark and removes both scroll ranges.
    frame->SendCommand(CM_FIT_TO_WINDOW);
    EXPECT_EQ(display.fitToWindow, 1);
    EXPECT_TRUE(action(CM_FIT_TO_WINDOW)->isChecked());
    EXPECT_EQ(client().horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(client().verticalScrollBar()->maximum(), 0);

    QImage shown = ClientPicture();
    const int bottom = shown.height() - 1;
    // The stretched top row is picture row 0 (grey 0) and the bottom is row 289 (289 * 225 / 256 =
    // 254); the loop after the existing comment checks column 200 never gets darker going down.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 0).red(), 0);
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, bottom).red(), StartPatternGrey(289));
    // A vertical gradient: every row of a column is at least as bright as the one above.
    for (int y = 1; y <= bottom; ++y)
        ASSERT_GE(shown.pixelColor(200, y).red(), shown.pixelColor(200, y - 1).red()) << y;
}

TEST_F(MainWindowTest, CheckMarksFollowTheFlags) {
    OpenMainWindow();
    // Pairs a command with the variable its check mark mirrors.
    struct Flag {
        int id;
        std::int32_t* value;
    };
    const Flag flags[] = {{CM_FIT_TO_WINDOW, &display.fitToWindow},
                          {CM_VYRA7_GEOMETRY, &display.vyra7Geometry},
                          {CM_PICK_GUIDE_STAR, &pointer.pickGuideStarMode},
                          {CM_FALSE_COLOUR, &display.falseColour},
                          {CM_AUTO_CONTRAST, &display.autoContrast}};
    // Changing a variable alone does not move a mark; each change is followed by
    // UpdateCommandStates before the mark is checked.
    for (const Flag& flag : flags) {
        // Labels each failure with the command id.
        SCOPED_TRACE(flag.id);
        EXPECT_TRUE(action(flag.id)->isCheckable());
        *flag.value = 1;
        frame->UpdateCommandStates();
        EXPECT_TRUE(action(flag.id)->isChecked());
        *flag.value = 0;
        frame->UpdateCommandStates();
        EXPECT_FALSE(action(flag.id)->isChecked());
    }
    // Choosing an item sets its mark from the flag the command changed.
    action(CM_FALSE_COLOUR)->trigger();
    EXPECT_EQ(display.falseColour, 1);
    EXPECT_TRUE(action(CM_FALSE_COLOUR)->isChecked());
    // Vyra7 geometry is switched on first so that Fit to window has something to switch off.
    action(CM_VYRA7_GEOMETRY)->trigger();
    action(CM_FIT_TO_WINDOW)->trigger();  // switches Vyra7 geometry off
    EXPECT_TRUE(action(CM_FIT_TO_WINDOW)->isChecked());
    EXPECT_FALSE(action(CM_VYRA7_GEOMETRY)->isChecked());
}

TEST_F(MainWindowTest, CopyIsGreyedUntilThereIsAPictureThenCopiesIt) {
    OpenMainWindow();
    // Copy is disabled until the refresh command builds a picture.
    EXPECT_FALSE(action(CM_COPY)->isEnabled());
    frame->SendCommand(CM_REFRESH_DISPLAY);
    ASSERT_TRUE(action(CM_COPY)->isEnabled());

    // Clearing first means an earlier clipboard image cannot pass the checks.
    QGuiApplication::clipboard()->clear();
    action(CM_COPY)->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(512, 290));
    // Row 200 displays as 200 * 225 / 256 = 175 in each channel.
    EXPECT_EQ(copied.pixelColor(5, 200), QColor(StartPatternGrey(200), StartPatternGrey(200), StartPatternGrey(200)));

    // The copy carries the palette's colours.
    display.falseColour = 1;
    frame->SendCommand(CM_REFRESH_DISPLAY);
    action(CM_COPY)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().pixelColor(5, 200), client().Picture().pixelColor(5, 200));
    EXPECT_NE(client().Picture().pixelColor(5, 200).red(), client().Picture().pixelColor(5, 200).blue());
}

TEST_F(MainWindowTest, PickedGuideStarIsMarkedWithAGreenCross) {
    // The mask radius is set before the window opens; the later check shows the star box radius
    // takes this value.
    settings.guideStarMaskRadius = 13;
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);
    pointer.pickGuideStarMode = 1;
    pickedStar.starPicked = 1;
    pickedStar.pickedStarX = 100;
    pickedStar.pickedStarY = 120;
    const QImage shown = ClientPicture();
    const QColor green(0, 255, 0);
    // The cross is drawn 20 pixels each way from (100, 120): the vertical arm covers y 100 to 139
    // and the horizontal arm x 80 to 119, ends at +20 excluded; (101, 121) is off both arms.
    EXPECT_EQ(shown.pixelColor(100, 100), green);  // y - 20 drawn
    EXPECT_EQ(shown.pixelColor(100, 139), green);
    EXPECT_NE(shown.pixelColor(100, 140), green);  // y + 20 not
    EXPECT_EQ(shown.pixelColor(80, 120), green);
    EXPECT_EQ(shown.pixelColor(119, 120), green);
    EXPECT_NE(shown.pixelColor(120, 120), green);
    EXPECT_NE(shown.pixelColor(101, 121), green);
    // Painting with a picked star in pick mode also sets centring on click and copies the mask
    // radius into the star box radius.
    EXPECT_EQ(pointer.centreOnClick, 1);
    EXPECT_EQ(pointer.starBoxRadius, 13);

    // With pick mode off the cross is no longer drawn, though the star stays picked.
    pointer.pickGuideStarMode = 0;
    EXPECT_NE(ClientPicture().pixelColor(100, 100), green);
}

TEST_F(MainWindowTest, PendingRedisplayRunsAtTheNextPaint) {
    OpenMainWindow();
    // The paint triggered by ClientPicture runs the pending redisplay, clears the flag and builds
    // a picture without the refresh command.
    display.redisplayPending = 1;
    ClientPicture();
    EXPECT_EQ(display.redisplayPending, 0);
    EXPECT_TRUE(client().HasPicture());
}

// Each accelerator reaches its command (stand-in handlers count the calls,
// so commands whose features come later can be checked too).
TEST_F(MainWindowTest, AcceleratorsSendTheirCommands) {
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);  // Copy needs a picture
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int id;
    } keys[] = {{Qt::Key_O, Qt::ControlModifier, CM_OPEN},
                {Qt::Key_S, Qt::ControlModifier, CM_SAVE},
                {Qt::Key_Q, Qt::ControlModifier, CM_QUICK_SAVE_FITS},
                {Qt::Key_Z, Qt::ControlModifier, CM_CAMERA_INTERFACE},
                {Qt::Key_G, Qt::ControlModifier, CM_GUIDE_CAMERA_INTERFACE},
                {Qt::Key_P, Qt::ControlModifier, CM_PICK_GUIDE_STAR},
                {Qt::Key_W, Qt::ControlModifier, CM_FOCUS_FRAME_CENTRE},
                {Qt::Key_U, Qt::ControlModifier, CM_UNDO},
                {Qt::Key_Insert, Qt::ShiftModifier, CM_COPY},
                {Qt::Key_N, Qt::ControlModifier, CM_NORMAL_STRETCH},
                {Qt::Key_H, Qt::ControlModifier, CM_HISTOGRAM},
                {Qt::Key_L, Qt::ControlModifier, CM_LABEL}};
    std::vector<int> sent;
    // Each command's handler is replaced by one that records its id; the state update afterwards
    // enables each one before any key is sent.
    for (const auto& key : keys) RegisterCommand(key.id, [&sent, id = key.id] { sent.push_back(id); });
    frame->UpdateCommandStates();
    for (const auto& key : keys) {
        sent.clear();
        // The recorded list must be exactly the one id, so a key that sends no command or two
        // commands fails.
        QTest::keyClick(frame.get(), key.key, key.modifiers);
        EXPECT_EQ(sent, std::vector<int>{key.id}) << QKeySequence(key.key | key.modifiers).toString().toStdString();
    }
    // The same keys from a tool window the frame owns, while it is active.
    QDialog toolWindow(frame.get());
    toolWindow.show();
    toolWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&toolWindow));
    for (const auto& key : keys) {
        sent.clear();
        QTest::keyClick(&toolWindow, key.key, key.modifiers);
        EXPECT_EQ(sent, std::vector<int>{key.id}) << "from a tool window: "
                                                  << QKeySequence(key.key | key.modifiers).toString().toStdString();
    }
    // Histogram and Label show no key in their text; the keys are bound all the same.
    EXPECT_EQ(action(CM_HISTOGRAM)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(action(CM_LABEL)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

TEST_F(MainWindowTest, AltXClosesTheProgramWithOrWithoutShift) {
    // The main window is opened again each round because Alt+X hides it; Shift must not stop the
    // close.
    for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::AltModifier), Qt::AltModifier | Qt::ShiftModifier}) {
        OpenMainWindow();
        ASSERT_TRUE(frame->isVisible());
        QTest::keyClick(frame.get(), Qt::Key_X, modifiers);
        EXPECT_FALSE(frame->isVisible());
    }
}

TEST_F(MainWindowTest, QuickSaveNamesTheSavedFileInTheStatusBar) {
    OpenMainWindow();
    frame->SendCommand(CM_QUICK_SAVE_FITS);
    // The status text names the file and the folder as MapPath gives it for that path.
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QString::fromStdString("Saved IMG1.FIT in " + MapPath("c:\\AUTOSAVE")));
}

TEST_F(MainWindowTest, UndoIsGreyedOnceTheUndoCopyIsOfAnotherPicture) {
    OpenMainWindow();
    // Undo is enabled while the saved copy is of the current picture.
    SaveUndo();
    frame->UpdateCommandStates();
    EXPECT_TRUE(action(CM_UNDO)->isEnabled());
    // After the main image is replaced, the state update greys Undo.
    MainImageReplaced();  // as opening a file does
    frame->UpdateCommandStates();
    EXPECT_FALSE(action(CM_UNDO)->isEnabled());
}

TEST_F(MainWindowTest, StatusBarLockIndicatorsNeverGuessAndInsertTogglesOvertype) {
    // The offscreen platform reports no lock states: the typed characters
    // must not be taken for them (they were, and stayed wrong once Caps Lock
    // went off).
    OpenMainWindow();
    // Reads a status bar field by its object name.
    auto field = [&](const char* name) { return frame->statusBar()->findChild<QLabel*>(name)->text(); };
    // Keys go to the focused widget when there is one, otherwise to the frame.
    QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : frame.get();
    // Press and release are sent with explicit text, so the indicators are tested against the text
    // a key carries.
    auto type = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::sendKeyEvent(QTest::Press, receiver, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, receiver, key, text, modifiers);
    };
    type(Qt::Key_A, "A");  // a capital without Shift
    EXPECT_EQ(field("capsIndicator"), QString());
    // A keypad digit must not be taken to mean Num Lock is on.
    type(Qt::Key_5, "5", Qt::KeypadModifier);
    EXPECT_EQ(field("numIndicator"), QString());
    // Each Insert press toggles the overtype field between "OVR" and empty.
    type(Qt::Key_Insert, QString());
    EXPECT_EQ(field("overtypeIndicator"), QString("OVR"));
    type(Qt::Key_Insert, QString());
    EXPECT_EQ(field("overtypeIndicator"), QString());
}

}  // namespace
}  // namespace orvex::testing
