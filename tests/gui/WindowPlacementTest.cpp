// Where windows appear: tool windows beside the main window and clear of
// each other, message boxes over the window they belong to.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "base/qt/QtWindowPlacement.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

// Each case checks its exact expected spot and three properties: the spot lies inside the
// available area, clear of the owner, and clear of every taken window. Worked numbers: the owner
// spans x 100 to 809, and 818 leaves an 8-pixel gap. The second window goes at 50 + 200 + 8 = 258.
// With a height of 500 a third in that column would end at 666, so the next column starts at 818 +
// 300 + 8 = 1126. On the left, 400 - 8 - 300 = 92. Below the owner, 50 + 490 + 8 = 548.
TEST(ToolWindowSpotTest, BesideTheOwnerAndClearOfOtherWindows) {
    const QRect screen(0, 0, 1920, 1080);
    const QRect owner(100, 50, 710, 490);  // right edge 809
    const QSize size(300, 200);
    struct Case {
        const char* what;
        QRect owner;
        QRect available;
        QList<QRect> taken;
        QPoint expected;
    } cases[] = {
        {"first window: right of the owner, level with its top", owner, screen, {}, {818, 50}},
        {"second: below the first", owner, screen, {QRect(818, 50, 300, 200)}, {818, 258}},
        {"column full: the next column", owner, QRect(0, 0, 1920, 500),
         {QRect(818, 50, 300, 200), QRect(818, 258, 300, 200)}, {1126, 50}},
        {"no room on the right: left of the owner", QRect(400, 50, 710, 490), QRect(0, 0, 1200, 1080), {}, {92, 50}},
        {"no room either side: below the owner", owner, QRect(0, 0, 1000, 1080), {}, {100, 548}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last call below, 818 is clamped to 810 - 300 = 510, and one taken window moves y
        // from 50 to 80.
        const QRect spot = ToolWindowSpot(c.owner, size, c.available, c.taken);
        EXPECT_EQ(spot, QRect(c.expected, size));
        EXPECT_TRUE(c.available.contains(spot));
        EXPECT_FALSE(spot.intersects(c.owner));
        for (const QRect& other : c.taken) EXPECT_FALSE(spot.intersects(other));
    }
    // No free spot at all: right of the owner, kept on the screen, a step
    // down for each window already there.
    EXPECT_EQ(ToolWindowSpot(owner, size, QRect(0, 0, 810, 540), {QRect(0, 0, 10, 10)}), QRect(QPoint(510, 80), size));
}

using MessageBoxPlacementTest = MainWindowFixture;

// The zero-delay timer can only fire once an event loop runs, and the test relies on that being
// the box's own loop while ui.MessageBox waits. The timer reads the centre of the visible box
// before closing it.
TEST_F(MessageBoxPlacementTest, BoxIsCentredOverTheActiveWindow) {
    OpenMainWindow();
    frame->move(20, 10);
    frame->activateWindow();
    // The box is expected over the active window, so the frame must really be active before the
    // box opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QPoint boxCentre;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible()) continue;
            boxCentre = box->frameGeometry().center();
            box->done(QMessageBox::Ok);
        }
    });
    static_cast<void>(ui.MessageBox("ORVEX_K7", "Unable to create file, check disk space"));
    const QPoint frameCentre = frame->frameGeometry().center();
    // The 4-pixel Manhattan allowance absorbs rounding in centring a box of a different size.
    EXPECT_LE((boxCentre - frameCentre).manhattanLength(), 4)
        << "box at " << boxCentre.x() << "," << boxCentre.y() << ", window at " << frameCentre.x() << ","
        << frameCentre.y();
}

}  // namespace
}  // namespace orvex::testing
