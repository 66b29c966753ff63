// The menu bar and the Pop-up menu resource, as the user sees them.

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "app/MenuLayout.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

using MenuBarTest = MainWindowFixture;

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The ids after which a menu has a separator, read from the real menu.
std::vector<int> SeparatorsAfter(QMenu* menu) {
    // `last` holds the id of the latest non-separator item, read from its object name by dropping
    // the first two characters ("id24336" gives 24336); a separator before any item is recorded as
    // 0.
    std::vector<int> after;
    int last = 0;
    for (QAction* item : menu->actions()) {
        if (item->isSeparator()) after.push_back(last);
        else last = item->objectName().mid(2).toInt();
    }
    return after;
}

// Titles must match exactly, ampersand and trailing space included; gives null if no title
// matches.
QMenu* MenuTitled(QMenuBar* bar, const QString& title) {
    for (QAction* entry : bar->actions())
        if (entry->text() == title) return entry->menu();
    return nullptr;
}

// The bar is compared entry by entry with MainMenuLayout: entries with a command id are plain
// commands without a submenu, named "id" plus that id; the others must have a submenu with the
// same item count, separators in the same places, and matching texts and names.
TEST_F(MenuBarTest, MenuBarShowsEveryItemOfTheTableInOrder) {
    OpenMainWindow();
    const QList<QAction*> bar = frame->menuBar()->actions();
    const auto& layout = MainMenuLayout();
    // The counts must match before indexing, so the loops never read past either list.
    ASSERT_EQ(bar.size(), qsizetype(layout.size()));
    for (std::size_t m = 0; m < layout.size(); ++m) {
        SCOPED_TRACE(layout[m].text);
        EXPECT_EQ(bar[m]->text(), Text(layout[m].text));
        if (layout[m].commandId) {
            EXPECT_EQ(bar[m]->menu(), nullptr);
            EXPECT_EQ(bar[m]->objectName(), QStringLiteral("id%1").arg(layout[m].commandId));
            continue;
        }
        ASSERT_NE(bar[m]->menu(), nullptr);
        const QList<QAction*> items = bar[m]->menu()->actions();
        ASSERT_EQ(items.size(), qsizetype(layout[m].items.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const MenuItem& expected = layout[m].items[i];
            EXPECT_EQ(items[i]->isSeparator(), expected.IsSeparator());
            if (expected.IsSeparator()) continue;
            EXPECT_EQ(items[i]->text(), Text(expected.text));
            EXPECT_EQ(items[i]->objectName(), QStringLiteral("id%1").arg(expected.id));
        }
    }
}

TEST_F(MenuBarTest, TitlesSeparatorsAndExactTexts) {
    OpenMainWindow();
    QStringList titles;
    for (QAction* entry : frame->menuBar()->actions()) titles << entry->text();
    // The "Filter&s " title keeps its trailing space.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Label", "&Contrast", "Filter&s ", "&Merging",
                                   "&Histogram", "Help"}));

    QMenuBar* bar = frame->menuBar();
    // Each list names the item that each separator follows, so both the number and the positions
    // of separators are checked.
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "&File")), (std::vector<int>{24336, 122, 26, 24, 116}));
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "&Edit")), std::vector<int>{});
    // The guiding graph ends the View menu, after a separator of its own.
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "&View")), (std::vector<int>{302, 1927, 14, 16, 20}));
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "&Contrast")), std::vector<int>{});
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "Filter&s ")), (std::vector<int>{109, 5}));
    EXPECT_EQ(SeparatorsAfter(MenuTitled(bar, "&Merging")), (std::vector<int>{115}));

    // Texts with tabs and trailing spaces, exactly.
    const struct {
        int id;
        const char* text;
    } texts[] = {{24336, "&Quick Save as FITS\tCTL+Q "},
                 {1910, "Guiding &Graph"},
                 {120, "&Remove Background "},
                 {12, "ORVEX K7 Camera &Interface\tCTL+Z"},
                 {25000, "&Copy\tShift+Ins"},
                 {5, "Low Pass &Weighted Mean &Smoother"},
                 {24310, "E&xit"},
                 {113, "About ORVEX_K7"}};
    // The texts are compared with the "\t" and any trailing spaces included.
    for (const auto& item : texts) EXPECT_EQ(action(item.id)->text(), QString::fromUtf8(item.text)) << item.id;
}

TEST_F(MenuBarTest, GuidingItemsAreGreyedWithoutTelescopeGuiding) {
    OpenMainWindow();
    // Items 22, 23 and 24 start disabled when the window opens.
    for (int id : {22, 23, 24}) EXPECT_FALSE(action(id)->isEnabled()) << id;
}

TEST_F(MenuBarTest, CommandsWithoutAHandlerAreGreyedUntilOneIsRegistered) {
    OpenMainWindow();
    // A menu command whose handler is taken away, as one not built yet.
    RegisterCommand(CM_ABOUT, nullptr);
    frame->UpdateCommandStates();
    EXPECT_FALSE(action(CM_ABOUT)->isEnabled());
    EXPECT_TRUE(action(CM_FIT_TO_WINDOW)->isEnabled());
    EXPECT_TRUE(action(CM_EXIT)->isEnabled());
    int opened = 0;
    // Registering a handler again re-enables the item after the next state update, and one trigger
    // calls it once.
    RegisterCommand(CM_ABOUT, [&] { ++opened; });
    frame->UpdateCommandStates();
    ASSERT_TRUE(action(CM_ABOUT)->isEnabled());
    action(CM_ABOUT)->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(MenuBarTest, HighlightedItemShowsItsHintInTheStatusBar) {
    OpenMainWindow();
    QMenu* view = MenuTitled(frame->menuBar(), "&View");
    // The View menu pops up over the frame and the mouse moves to an item's centre to highlight
    // it.
    view->popup(frame->mapToGlobal(QPoint(100, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QTest::mouseMove(view, view->actionGeometry(action(CM_MAX_PALETTE_STRETCH)).center());
    EXPECT_EQ(frame->statusBar()->currentMessage(),
              QString("Apply non-linear stretch to display only, data is not changed"));
    // An item without a hint clears the field.
    QTest::mouseMove(view, view->actionGeometry(action(CM_MIRROR)).center());
    // Moving to an item without a hint must leave the status field empty, not keep the previous
    // hint.
    EXPECT_EQ(frame->statusBar()->currentMessage(), QString());
    view->close();
    // With the menu closed, the hint is read from the action's status tip directly.
    EXPECT_EQ(action(CM_SUBTRACT_IMAGE)->statusTip(), QString("Subtract a dark frame from currently displayed image"));
}

TEST(PopupMenuLayout, HoldsTheThreeItemsOfResourceOne) {
    // Plain test without the fixture: the pop-up layout has three items in a fixed order.
    const auto& items = PopupMenuLayout();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(POPUP_MENU_TITLE, "Pop-up");
    EXPECT_EQ(items[0].id, 888);
    EXPECT_EQ(items[0].text, "Item");
    EXPECT_EQ(items[1].id, 889);
    EXPECT_EQ(items[1].text, "Item");
    EXPECT_EQ(items[2].id, 890);
    EXPECT_EQ(items[2].text, "Start Guider Guiding");
}

}  // namespace
}  // namespace orvex::testing
