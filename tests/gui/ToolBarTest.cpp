// The tool bar: its buttons in order, the telescope button rule, the
// display-stretch button pair and the hints of hovered buttons.

#include <QStatusBar>

#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

using ToolBarTest = MainWindowFixture;

// The tool bar as shown: "id<command>" for each visible button and
// "sep<width>" for each blank space, left to right.
QStringList ShownToolBar(QToolBar* bar) {
    QStringList shown;
    for (QAction* entry : bar->actions()) {
        QWidget* widget = bar->widgetForAction(entry);
        // Hidden actions are skipped, so only the visible button of the display-stretch pair is
        // listed.
        if (!entry->isVisible() || !widget) continue;
        shown << widget->objectName();
    }
    return shown;
}

// The automatic screen stretch (1920) beside the display-stretch buttons.
const QStringList WITHOUT_TELESCOPE{"id24333", "id24336", "id24332", "sep8",  "id12",  "id27",  "sep6",
                                    "id1901",  "id723",   "id1920",  "sep8",  "id121", "sep6",  "id14",
                                    "sep6",    "id1",     "id117",   "id2",   "id120", "id106", "id3",
                                    "sep6",    "id110",   "id115",   "id111"};

// Each registered handler adds one to `calls`, which tells whether a button ran its command.
void RegisterGuidingStandIns(int& calls) {
    for (int id : {CM_START_AUTO_GUIDING, CM_TRAIN_AUTO_GUIDING, CM_TELESCOPE_CONTROL})
        RegisterCommand(id, [&calls] { ++calls; });
}

TEST_F(ToolBarTest, WithoutTelescopeGuidingItEndsWithMerge) {
    settings.telescopeGuiding = 'n';
    OpenMainWindow();
    int calls = 0;
    RegisterGuidingStandIns(calls);
    frame->UpdateCommandStates();
    EXPECT_EQ(ShownToolBar(frame->ToolBar()), WITHOUT_TELESCOPE);
    // With guiding 'n' the three commands stay disabled even though handlers are registered.
    for (int id : {22, 23, 24}) EXPECT_FALSE(action(id)->isEnabled()) << id;
}

TEST_F(ToolBarTest, WithTelescopeGuidingTheTelescopeButtonIsLast) {
    for (char guiding : {'l', 'b'}) {
        SCOPED_TRACE(guiding);
        settings.telescopeGuiding = guiding;
        OpenMainWindow();
        int calls = 0;
        RegisterGuidingStandIns(calls);
        frame->UpdateCommandStates();
        // Guiding 'l' and 'b' give the same tool bar, with id24 added at the end.
        EXPECT_EQ(ShownToolBar(frame->ToolBar()), WITHOUT_TELESCOPE + QStringList{"id24"});
        for (int id : {22, 23, 24}) EXPECT_TRUE(action(id)->isEnabled()) << id;
        QTest::mouseClick(frame->ToolBar()->findChild<QToolButton*>("id24"), Qt::LeftButton);
        // One click runs exactly one handler.
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(ToolBarTest, ChangingTelescopeGuidingMovesTheButton) {
    settings.telescopeGuiding = 'l';
    OpenMainWindow();
    settings.telescopeGuiding = 'n';
    // The rule reads settings.telescopeGuiding again on each call, so changing the setting takes
    // effect without reopening the window.
    frame->ApplyTelescopeButtonRule();
    EXPECT_EQ(ShownToolBar(frame->ToolBar()), WITHOUT_TELESCOPE);
    settings.telescopeGuiding = 'b';
    frame->ApplyTelescopeButtonRule();
    frame->ApplyTelescopeButtonRule();  // applying twice keeps one button
    EXPECT_EQ(ShownToolBar(frame->ToolBar()), WITHOUT_TELESCOPE + QStringList{"id24"});
}

TEST_F(ToolBarTest, SeparatorsHaveTheirWidths) {
    OpenMainWindow();
    // Each separator is found by its "sep<width>" name and must be that many pixels wide.
    for (int width : {6, 8})
        for (QWidget* space : frame->ToolBar()->findChildren<QWidget*>(QStringLiteral("sep%1").arg(width)))
            EXPECT_EQ(space->width(), width);
}

TEST_F(ToolBarTest, DisplayStretchButtonsSwapWithTheFlag) {
    OpenMainWindow();
    QStringList before = ShownToolBar(frame->ToolBar());
    QTest::mouseClick(frame->ToolBar()->findChild<QToolButton*>("id1901"), Qt::LeftButton);
    EXPECT_EQ(display.displayStretch, 1);
    QStringList after = before;
    // id1902 takes the place of id1901, so no other button moves.
    after.replace(before.indexOf("id1901"), "id1902");
    EXPECT_EQ(ShownToolBar(frame->ToolBar()), after);

    QTest::mouseClick(frame->ToolBar()->findChild<QToolButton*>("id1902"), Qt::LeftButton);
    EXPECT_EQ(display.displayStretch, 0);
    EXPECT_EQ(ShownToolBar(frame->ToolBar()), before);
}

TEST_F(ToolBarTest, HoveredButtonShowsItsHint) {
    OpenMainWindow();
    QWidget* button = frame->ToolBar()->findChild<QToolButton*>("id723");
    // Hovering puts the button's status tip in the status bar.
    QTest::mouseMove(button, button->rect().center());
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QString("Apply non-linear stretch to display only, data is not changed"));
}

}  // namespace
}  // namespace orvex::testing
