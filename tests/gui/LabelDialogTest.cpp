// The Label dialog (command 8): its controls, the rules of its two date
// options, and the command that draws the label on OK.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "files/FitsFields.h"
#include "files/Label.h"
#include "files/qt/LabelDialog.h"
#include "files/qt/QtFileDialogRegistration.h"
#include "gui/GuiSupport.h"

namespace orvex::testing {
namespace {

// Fixture for the Label dialog; each test starts from reset label options and reset FITS fields.
class LabelDialogTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The reset leaves Auto Date on and no FITS observation date, which the date-option test
        // depends on.
        ResetLabelState();
        ResetFitsFields();
    }

    // Controls are found by their "id" object names; findChild gives null if a name is missing.
    static QCheckBox* AutoDate(QDialog* dialog) { return dialog->findChild<QCheckBox*>("id102"); }
    static QCheckBox* UseFitsDate(QDialog* dialog) { return dialog->findChild<QCheckBox*>("id103"); }
    static QLineEdit* Text(QDialog* dialog) { return dialog->findChild<QLineEdit*>("id4090"); }
    static QPushButton* Button(QDialog* dialog, const char* name) { return dialog->findChild<QPushButton*>(name); }

    // Runs `act` on the modal Label dialog once it is up.
    static void WhenDialogOpens(std::function<void(TLabelDialog*)> act) {
        // The timer has no parent and is freed by deleteLater once it finds the dialog; it polls
        // because, when the dialog is opened by a command, the test regains control only after the
        // dialog closes, so the checks must run from timer events processed while the dialog is
        // up.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* dialog = qobject_cast<TLabelDialog*>(QApplication::activeModalWidget())) {
                // Stopped before act runs, so events processed during act's clicks cannot start
                // act a second time.
                poll->stop();
                poll->deleteLater();
                act(dialog);
            }
        });
        // Checks for the dialog every 10 ms until it appears.
        poll->start(10);
    }
};

TEST_F(LabelDialogTest, ShowsItsControlsAndTheOptionsAsTheyStand) {
    // Both options are cleared before the dialog is built, so the unchecked boxes show the dialog
    // reads the stored options.
    labelState.labelAutoDate = false;
    labelState.labelUseFitsDate = false;
    TLabelDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QString("Label Current Image"));
    EXPECT_TRUE(dialog.isModal());
    ASSERT_NE(Text(&dialog), nullptr);
    // The field accepts at most 30 characters and starts empty.
    EXPECT_EQ(Text(&dialog)->maxLength(), 30);
    EXPECT_EQ(Text(&dialog)->text(), QString());
    bool prompt = false;
    // Any label of the dialog may carry the prompt; only its presence is checked.
    for (QLabel* label : dialog.findChildren<QLabel*>()) prompt |= label->text() == "Enter the Label text";
    EXPECT_TRUE(prompt);
    EXPECT_EQ(AutoDate(&dialog)->text(), QString("Auto Date"));
    EXPECT_EQ(UseFitsDate(&dialog)->text(), QString("Use FITs Date"));
    EXPECT_EQ(Button(&dialog, "id104")->text(), QString("OK"));
    EXPECT_TRUE(Button(&dialog, "id104")->isDefault());
    EXPECT_EQ(Button(&dialog, "id2")->text(), QString("Cancel"));
    EXPECT_FALSE(AutoDate(&dialog)->isChecked());
    EXPECT_FALSE(UseFitsDate(&dialog)->isChecked());

    // Shown again after the options changed, it shows them as they are now.
    dialog.hide();
    // The options change while the dialog is hidden; the checks after show() prove the boxes are
    // refreshed when it is shown, not only when it is built.
    labelState.labelAutoDate = true;
    labelState.labelUseFitsDate = true;
    dialog.show();
    EXPECT_TRUE(AutoDate(&dialog)->isChecked());
    EXPECT_TRUE(UseFitsDate(&dialog)->isChecked());
}

TEST_F(LabelDialogTest, DateOptionsFollowTheirRulesWhenClicked) {
    TLabelDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QCheckBox* autoDate = AutoDate(&dialog);
    QCheckBox* useFitsDate = UseFitsDate(&dialog);
    // On because SetUp's reset turned it on.
    ASSERT_TRUE(autoDate->isChecked());  // on at start

    // No FITS date: refused with a message, the box stays clear.
    QTest::mouseClick(useFitsDate, Qt::LeftButton);
    // With no FITS date after the reset, the click is refused: the box and the stored option both
    // stay off.
    EXPECT_FALSE(useFitsDate->isChecked());
    EXPECT_FALSE(labelState.labelUseFitsDate);
    // Exactly one message box, with this text, is recorded for the refusal.
    EXPECT_EQ(AnsweredBoxes(), std::vector<std::string>{"Sorry, FITs date not set"});
    AnsweredBoxes().clear();

    // "Auto Date" off; then "Use FITs Date" on brings it back on.
    QTest::mouseClick(autoDate, Qt::LeftButton);
    EXPECT_FALSE(autoDate->isChecked());
    // Once a FITS date exists, the same click is accepted.
    fitsFields.fitsDateObs = "2026-03-10";
    QTest::mouseClick(useFitsDate, Qt::LeftButton);
    // Turning Use FITs Date on also turns Auto Date back on, in the boxes and in the stored
    // options.
    EXPECT_TRUE(useFitsDate->isChecked());
    EXPECT_TRUE(autoDate->isChecked());
    EXPECT_TRUE(labelState.labelAutoDate && labelState.labelUseFitsDate);

    // "Auto Date" off takes "Use FITs Date" with it.
    QTest::mouseClick(autoDate, Qt::LeftButton);
    // Turning Auto Date off clears both boxes and both stored options.
    EXPECT_FALSE(autoDate->isChecked());
    EXPECT_FALSE(useFitsDate->isChecked());
    EXPECT_FALSE(labelState.labelAutoDate || labelState.labelUseFitsDate);
}

// Cancel must leave the stored text as it was; OK stores what the field holds.
TEST_F(LabelDialogTest, OkKeepsAtMost30CharactersAndCancelKeepsNothing) {
    labelState.labelText = "earlier";
    {
        TLabelDialog dialog(nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(Text(&dialog), "Cancelled text");
        QTest::mouseClick(Button(&dialog, "id2"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(labelState.labelText, "earlier");
    }
    TLabelDialog dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The 37 typed characters are cut by the field's 30 limit, so the field keeps "M42 Great Orion
    // Nebula in Orio" and ignores the rest.
    QTest::keyClicks(Text(&dialog), "M42 Great Orion Nebula in Orion, 2026");
    QTest::keyClick(Text(&dialog), Qt::Key_Return);  // OK is the default button
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // That is 4 + 6 + 6 + 7 + 3 + 4 = 30 characters, the most the field holds.
    EXPECT_EQ(labelState.labelText, "M42 Great Orion Nebula in Orio");
}

TEST_F(LabelDialogTest, CtrlLOpensTheDialogAndOkLabelsTheImage) {
    OpenMainWindow();
    // File dialog registration and the state update come before the key press so that Ctrl+L finds
    // the Label command available.
    RegisterFileDialogs();
    frame->UpdateCommandStates();
    labelState.labelAutoDate = false;
    labelState.labelText = "earlier";
    // "?" tells a callback that never ran apart from one that saw an empty field.
    QString shownText = "?";
    WhenDialogOpens([&shownText](TLabelDialog* dialog) {
        shownText = Text(dialog)->text();
        QTest::keyClicks(Text(dialog), "M42");
        QTest::mouseClick(Button(dialog, "id104"), Qt::LeftButton);
    });
    // Control+L on the frame opens the dialog; the callback queued above types and clicks OK while
    // it is up.
    QTest::keyClick(frame.get(), Qt::Key_L, Qt::ControlModifier);
    // The field opens empty even though a label text was already stored.
    EXPECT_EQ(shownText, QString(""));
    EXPECT_EQ(labelState.labelText, "M42");
    // After the IsLabelled check, the loop checks the eight pixels x = 240 to 247 (cell 30 times
    // 8) of row 3: bit b uses mask 0x80 >> b on 0x7F, so b = 0 expects 0 and b = 1 to 7 expect
    // 65535.
    EXPECT_TRUE(IsLabelled(images.mainImage.data()));
    // 'M' in cell 30: row 3 of its glyph is 0x7F.
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(images.mainImage[3 * IMAGE_STRIDE + 240 + b], (0x7F & (0x80 >> b)) ? 65535 : 0) << b;
    // The labelled image is also on display.
    EXPECT_TRUE(client().HasPicture());
}

}  // namespace
}  // namespace orvex::testing
