// The Qt Ui: progress window, cursors, message pumping and loading the
// display bitmap.

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTimer>

#include "base/qt/ProgressDialog.h"
#include "gui/GuiSupport.h"
#include "imaging/Redisplay.h"

namespace orvex::testing {
namespace {

using QtUiTest = MainWindowFixture;

TEST_F(QtUiTest, ProgressWindowShowsItsCaptionAndPosition) {
    OpenMainWindow();
    ui.OpenProgress("Median Filter");
    TProgressDialog* progress = ui.ProgressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), QString("Median Filter"));
    auto* bar = progress->findChild<QProgressBar*>();
    EXPECT_EQ(bar->minimum(), 0);
    // The bar runs from 0 to 256, so 128 is half way.
    EXPECT_EQ(bar->maximum(), 256);
    QStringList labels;
    for (QLabel* label : progress->findChildren<QLabel*>()) labels << label->text();
    // The only labels are the two ends of the scale.
    EXPECT_EQ(labels, (QStringList{"0%", "100%"}));
    ui.SetProgress(128);
    EXPECT_EQ(progress->Position(), 128);
    ui.CloseProgress();
    // Closing drops the window, so ProgressWindow() returns null.
    EXPECT_EQ(ui.ProgressWindow(), nullptr);

    // The longest caption the sequencer shows fits the window's title.
    const QString read = "READ Vyra CAMERA - takes 2 - 3 ";
    ui.OpenProgress(read.toStdString());
    progress = ui.ProgressWindow();
    ASSERT_NE(progress, nullptr);
    QFont title = progress->font();
    title.setBold(true);
    // The caption in bold, plus 100 pixels of room, must fit within the window's width.
    EXPECT_GT(progress->width(), QFontMetrics(title).horizontalAdvance(read) + 100);
    ui.CloseProgress();
}

TEST_F(QtUiTest, WaitCursorOverridesAndRestores) {
    OpenMainWindow();
    // SetCursor returns the shape it replaced, Arrow at the start.
    EXPECT_EQ(ui.SetCursor(CursorShape::Cross), CursorShape::Arrow);
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::CrossCursor);
    {
        // WaitCursor sets an application override cursor for its lifetime and removes it when it
        // goes out of scope.
        WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The override left the shape set through SetCursor alone: Cross comes back as the replaced
    // shape.
    EXPECT_EQ(ui.SetCursor(CursorShape::Arrow), CursorShape::Cross);
}

TEST_F(QtUiTest, PumpMessagesReportsKeysAndButtonsPressed) {
    OpenMainWindow();
    // With nothing queued, PumpMessages reports no interruption.
    EXPECT_FALSE(ui.PumpMessages().Interrupted());

    // Events are posted, not sent, so they wait in the queue until PumpMessages dispatches them.
    QCoreApplication::postEvent(client().viewport(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    PumpResult key = ui.PumpMessages();
    EXPECT_TRUE(key.keyPressed);
    EXPECT_FALSE(key.mouseButtonPressed);

    const QPointF at(10, 10);
    QCoreApplication::postEvent(client().viewport(), new QMouseEvent(QEvent::MouseButtonPress, at, client().viewport()->mapToGlobal(at),
                                                                      Qt::RightButton, Qt::RightButton, Qt::NoModifier));
    PumpResult right = ui.PumpMessages();
    EXPECT_TRUE(right.mouseButtonPressed);
    // A right press counts as a mouse button but not as the left button.
    EXPECT_FALSE(right.leftButtonPressed);

    QCoreApplication::postEvent(client().viewport(), new QMouseEvent(QEvent::MouseButtonPress, at, client().viewport()->mapToGlobal(at),
                                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    EXPECT_TRUE(ui.PumpMessages().leftButtonPressed);
}

TEST_F(QtUiTest, UnreadableBitmapKeepsThePreviousPicture) {
    OpenMainWindow();
    frame->SendCommand(CM_REFRESH_DISPLAY);
    ASSERT_TRUE(client().HasPicture());
    const QImage before = client().Picture();
    // For a missing file LoadDisplayBitmap returns false, and the picture drawn by
    // CM_REFRESH_DISPLAY stays, still 8-bit indexed.
    EXPECT_FALSE(ui.LoadDisplayBitmap(MapPath("c:\\missing.bmp")));
    EXPECT_EQ(client().Picture(), before);
    EXPECT_EQ(client().Picture().format(), QImage::Format_Indexed8);
}

TEST_F(QtUiTest, MessageBoxIsPlainAndLeavesTheMainWindowUsable) {
    OpenMainWindow();
    bool checked = false;
    // The timer runs inside the box's loop; checked proves a visible box was found, since the
    // checks would otherwise pass without running.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            checked = true;
            EXPECT_EQ(box->windowTitle(), QString("ORVEX_K7"));
            EXPECT_EQ(box->text(), QString("Cannot open bitmap file"));
            EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            // Parentless and non-modal, so the main window stays enabled while the box shows.
            EXPECT_EQ(box->parentWidget(), nullptr);
            EXPECT_EQ(box->windowModality(), Qt::NonModal);
            EXPECT_TRUE(frame->isEnabled());
            box->done(QMessageBox::Ok);
        }
    });
    // Closing with done(QMessageBox::Ok) makes MessageBox return MB_OK.
    EXPECT_EQ(ui.MessageBox("ORVEX_K7", "Cannot open bitmap file"), MB_OK);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace orvex::testing
