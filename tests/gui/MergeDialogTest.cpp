// The merge window: it shows the merge state and its buttons drive the
// merge; Merge and Cancel close it.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "gui/GuiSupport.h"
#include "platform/ScriptedUi.h"
#include "processing/Merge.h"
#include "processing/qt/MergeDialog.h"
#include "processing/qt/QtProcessingDialogRegistration.h"

namespace orvex::testing {
namespace {

// Fixture helpers look controls up by object name "id<N>" on whichever merge window is installed
// at the moment of the call, so they keep working once a window closes and Dialog() returns null.
class MergeDialogTest : public MainWindowFixture {
protected:
    // Registers the processing dialogs on the frame, then dispatches CM_MERGE as the menu would; a
    // failed ASSERT here ends only this helper, not the calling test.
    void StartMerge() {
        OpenMainWindow();
        RegisterProcessingDialogs(frame.get());
        ASSERT_TRUE(DispatchCommand(CM_MERGE));
        ASSERT_NE(Dialog(), nullptr);
    }

    // Looked up anew on each call, so it returns null after Merge, Cancel or Escape has closed the
    // window.
    static TMergeDialog* Dialog() { return InstalledMergeWindow().Dialog(); }

    template <typename Control>
    static Control* Find(int id) {
        // EXPECT rather than ASSERT: a missing control marks the test failed but returns null, so
        // the caller can go on.
        Control* control = Dialog() ? Dialog()->findChild<Control*>(QStringLiteral("id%1").arg(id)) : nullptr;
        EXPECT_NE(control, nullptr) << "id" << id;
        return control;
    }

    static QString Edit(int id) {
        auto* edit = Find<QLineEdit>(id);
        // The "<missing>" text makes a comparison fail visibly instead of dereferencing null.
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

    static void Click(int id) {
        // QAbstractButton matches push buttons, check boxes and radio buttons alike, so one helper
        // clicks all of them.
        if (auto* button = Find<QAbstractButton>(id)) button->click();
    }
};

TEST_F(MergeDialogTest, ShowsTheStateAndFollowsTheMarking) {
    // Set before the window opens, so box 108 must show the state read at opening.
    merge.centreOnStar = 1;
    StartMerge();
    TMergeDialog* dialog = Dialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QString("MERGE IMAGES"));
    EXPECT_EQ(Find<QRadioButton>(101)->text(), QString("Original  Image"));
    EXPECT_EQ(Find<QRadioButton>(102)->text(), QString("Merge Image"));
    EXPECT_TRUE(Find<QRadioButton>(101)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(103)->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(108)->isChecked());
    EXPECT_TRUE(Find<QPushButton>(1)->isDefault());
    // The four point fields start at "0" and cannot be typed into; marking a point is what fills
    // them.
    for (int id : {104, 105, 106, 107}) {
        EXPECT_EQ(Edit(id), QString("0")) << id;
        EXPECT_TRUE(Find<QLineEdit>(id)->isReadOnly()) << id;
    }
    bool headingFound = false;
    // The column heading is a label with no id, so every label is searched for it.
    for (QLabel* label : dialog->findChildren<QLabel*>()) headingFound |= label->text() == "x         y";
    EXPECT_TRUE(headingFound);

    // Before a merge file is opened, a marked point fills the base fields 104 and 106, e.g. (120,
    // 45) shows "120" and "45".
    SetMergePoint(120, 45);
    EXPECT_EQ(Edit(104), QString("120"));
    EXPECT_EQ(Edit(106), QString("45"));
    // Opening the merge file moves the marking to the merge image: radio 102 becomes checked and
    // later points go to 105 and 107.
    MergeFileOpened();
    EXPECT_TRUE(Find<QRadioButton>(102)->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(101)->isChecked());
    SetMergePoint(125, 47);
    EXPECT_EQ(Edit(105), QString("125"));
    EXPECT_EQ(Edit(107), QString("47"));

    // The radio buttons only show the state: a click changes nothing.
    QTest::mouseClick(Find<QRadioButton>(101), Qt::LeftButton);
    // markingBase stays 0, the value it holds while the merge image is being marked.
    EXPECT_EQ(merge.markingBase, 0);
    EXPECT_TRUE(Find<QRadioButton>(102)->isChecked());

    // Saves a screenshot for inspection; whether the save worked is not checked.
    dialog->grab().save(QStringLiteral("/tmp/merge_dialog.png"));
}

TEST_F(MergeDialogTest, BoxesToggleTheirFlags) {
    StartMerge();
    // Boxes 103 and 108 are tied to mergeAverage and centreOnStar; each click flips both the flag
    // and the box.
    Click(103);
    EXPECT_EQ(merge.mergeAverage, 1);
    EXPECT_TRUE(Find<QCheckBox>(103)->isChecked());
    // Three clicks flip centreOnStar an odd number of times; the test expects it set and the box
    // checked.
    Click(108);
    Click(108);
    Click(108);
    EXPECT_EQ(merge.centreOnStar, 1);
    EXPECT_TRUE(Find<QCheckBox>(108)->isChecked());
    Click(103);
    EXPECT_EQ(merge.mergeAverage, 0);
}

TEST_F(MergeDialogTest, MergeWaitsForAnOpenedImageThenMergesAndCloses) {
    StartMerge();
    SetMergePoint(100, 50);
    // Merge before any merge image is open leaves merge mode on and the window showing.
    Click(1);
    EXPECT_EQ(pointer.mergeMode, 1);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->isVisible());

    // The 1000-filled image is the one showing when MergeFileOpened runs; the buffer is then
    // refilled with 300 as the opened merge image.
    std::fill_n(images.mainImage.begin(), IMAGE_WORDS, std::uint16_t{1000});
    MergeFileOpened();
    std::fill_n(images.mainImage.begin(), IMAGE_WORDS, std::uint16_t{300});
    // Both points at (100, 50) give a zero offset, so pixel (100, 100) expects 1000 + 300 = 1300,
    // while word 0 is expected to keep the base value 1000.
    SetMergePoint(100, 50);
    Click(1);
    EXPECT_EQ(pointer.mergeMode, 0);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(images.mainImage[100 * IMAGE_STRIDE + 100], 1300);
    EXPECT_EQ(images.mainImage[0], 1000);
    // The repaint asked for has run the pending redisplay.
    EXPECT_EQ(display.redisplayPending, 0);
    EXPECT_TRUE(client().HasPicture());
}

TEST_F(MergeDialogTest, CancelAndTheEscapeKeyEndTheMerge) {
    StartMerge();
    // Box 103 sets mergeAverage first so the test can see Cancel clear it back to 0.
    Click(103);
    Click(2);
    EXPECT_EQ(pointer.mergeMode, 0);
    EXPECT_EQ(merge.mergeAverage, 0);
    EXPECT_EQ(Dialog(), nullptr);

    // A second merge opens a fresh window, which Escape ends the same way as Cancel.
    ASSERT_TRUE(DispatchCommand(CM_MERGE));
    ASSERT_NE(Dialog(), nullptr);
    QTest::keyClick(Dialog(), Qt::Key_Escape);
    EXPECT_EQ(pointer.mergeMode, 0);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(MergeDialogTest, HelpShowsTheMergingHelp) {
    StartMerge();
    // ScriptedUi records message boxes instead of showing them; the fixture's own ui is put back
    // right after the click so nothing later uses the local object.
    ScriptedUi scripted;
    SetUi(&scripted);
    Click(9);
    SetUi(&ui);
    ASSERT_EQ(scripted.boxes.size(), 1u);
    EXPECT_EQ(scripted.boxes[0].caption, "HALVEX - Control Merging");
    EXPECT_EQ(scripted.boxes[0].text,
              "Mark the position in the displayed image by pressing the left Mouse button. Then load the image to be "
              "merged by using the File/Open Menu Option. Mark the position to be matched on, and press the MERGE "
              "button.\n\nCheck the Average box if you want an average rather than addition.");
    // Help leaves merge mode on and the window open.
    EXPECT_EQ(pointer.mergeMode, 1);
    ASSERT_NE(Dialog(), nullptr);
}

TEST_F(MergeDialogTest, MenuCommandsAreRegistered) {
    OpenMainWindow();
    RegisterProcessingDialogs(frame.get());
    // All four commands are expected to have handlers once RegisterProcessingDialogs has run.
    for (int id : {CM_SUBTRACT_IMAGE, CM_APPLY_FLAT_FIELD, CM_MERGE, CM_AVERAGE_WITH_FILE})
        EXPECT_TRUE(HasCommandHandler(id)) << id;
}

}  // namespace
}  // namespace orvex::testing
