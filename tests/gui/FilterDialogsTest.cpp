// The Unsharp Mask and Median Filter dialogs: their arrows keep each
// parameter within its range and the edits show what will be used.

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "gui/GuiSupport.h"
#include "processing/FilterCommands.h"
#include "processing/qt/MedianDialog.h"
#include "processing/qt/UnsharpDialog.h"

namespace orvex::testing {
namespace {

using FilterDialogsTest = MainWindowFixture;

// click() emits the button's clicked signal without mouse events, so these dialogs need not be
// shown for the arrows to work.
void Press(QDialog& dialog, const QString& name, int times) {
    QAbstractButton* arrow = dialog.findChild<QAbstractButton*>(name);
    ASSERT_NE(arrow, nullptr) << name.toStdString();
    for (int i = 0; i < times; ++i) arrow->click();
}

QString Shown(QDialog& dialog, int id) {
    QLineEdit* edit = dialog.findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
    // A missing edit yields "<missing>", so the comparison fails instead of dereferencing null.
    return edit ? edit->text() : QStringLiteral("<missing>");
}

// The radius edit starts at 3 and the power edit at 1. Nine right presses stop the radius at 7,
// and left presses on the power stay at 1. The arrows write filterParameters directly.
TEST_F(FilterDialogsTest, UnsharpArrowsStayWithinOneToSeven) {
    TUnsharpDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Unsharp Mask Filter"));
    EXPECT_EQ(Shown(dialog, 103), QString("3"));
    EXPECT_EQ(Shown(dialog, 104), QString("1"));
    Press(dialog, "id101Right", 9);
    Press(dialog, "id102Left", 3);
    EXPECT_EQ(Shown(dialog, 103), QString("7"));
    EXPECT_EQ(Shown(dialog, 104), QString("1"));
    EXPECT_EQ(filterParameters.unsharpRadius, 7);
    Press(dialog, "id101Left", 9);
    Press(dialog, "id102Right", 9);
    EXPECT_EQ(filterParameters.unsharpRadius, 1);
    EXPECT_EQ(filterParameters.unsharpPower, 7);
}

TEST_F(FilterDialogsTest, MedianArrowsStayWithinTheirRanges) {
    TMedianDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString("Median Filter"));
    // The power is shown with one decimal and starts at ".6". It moves in steps of 0.1: after nine
    // right presses it reads "1.0" at its top, and fifteen left presses bring it to "0.1" at its
    // bottom.
    EXPECT_EQ(Shown(dialog, 102), QString(".6"));
    Press(dialog, "id103Right", 1);  // the radius arrows leave the power text alone
    EXPECT_EQ(Shown(dialog, 101), QString("2"));
    EXPECT_EQ(Shown(dialog, 102), QString(".6"));
    Press(dialog, "id104Right", 9);
    EXPECT_EQ(Shown(dialog, 102), QString("1.0"));
    Press(dialog, "id104Left", 15);
    EXPECT_EQ(Shown(dialog, 102), QString("0.1"));
    Press(dialog, "id103Right", 5);
    // The median radius runs from 1 to 3, and five presses either way stop at the end of that
    // range.
    EXPECT_EQ(filterParameters.medianRadius, 3);
    Press(dialog, "id103Left", 5);
    EXPECT_EQ(filterParameters.medianRadius, 1);
}

// Both rows' edit boxes stand in one column, each level with its label.
TEST_F(FilterDialogsTest, EditBoxesLineUpWithEachOtherAndTheirLabels) {
    TUnsharpDialog unsharp(nullptr);
    TMedianDialog median(nullptr);
    const struct {
        QDialog* dialog;
        int radiusEdit, powerEdit;
    } dialogs[] = {{&unsharp, 103, 104}, {&median, 101, 102}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog->windowTitle().toStdString());
        // Geometry is only settled once a dialog is shown and laid out, so each one is shown and
        // exposed before it is measured.
        d.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.dialog));
        auto edit = [&](int id) { return d.dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id))->geometry(); };
        // A label is found by its text alone. If none matches, the empty QRect has a centre that
        // will not line up with the edit, so the check fails.
        auto label = [&](const char* text) {
            for (QLabel* l : d.dialog->findChildren<QLabel*>())
                if (l->text() == text) return l->geometry();
            return QRect();
        };
        EXPECT_EQ(edit(d.radiusEdit).left(), edit(d.powerEdit).left());
        EXPECT_NEAR(label("Radius").center().y(), edit(d.radiusEdit).center().y(), 1);  // rounding of odd heights
        EXPECT_NEAR(label("Power").center().y(), edit(d.powerEdit).center().y(), 1);
    }
}

}  // namespace
}  // namespace orvex::testing
