// The histogram, 3-D plot and row profile windows: each opens once from its
// command, shows the program's state, and its buttons act.

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "gui/GuiSupport.h"
#include "processing/AnalysisWindows.h"
#include "processing/qt/HistogramDialog.h"
#include "processing/qt/Plot3dDialog.h"
#include "processing/qt/QtProcessingDialogRegistration.h"
#include "processing/RowProfile.h"
#include "processing/qt/RowProfileDialog.h"

namespace orvex::testing {
namespace {

class AnalysisDialogsTest : public MainWindowFixture {
protected:
    // Registering the processing dialogs against the open frame lets DispatchCommand create them.
    // The zeroed main image gives the pixel checks a known start.
    void SetUp() override {
        MainWindowFixture::SetUp();
        OpenMainWindow();
        RegisterProcessingDialogs(frame.get());
        images.mainImage.fill(0);
    }

    template <class Dialog>
    std::vector<Dialog*> OpenDialogs() {
        // Flushes pending deferred deletes first, so a dialog closed with deleteLater is gone
        // before the scan.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<Dialog*> found;
        // Only visible top-level windows of the exact dialog type are counted. A hidden but still
        // alive dialog is ignored, so a count of 1 means one window on screen.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<Dialog*>(window); dialog && dialog->isVisible()) found.push_back(dialog);
        }
        return found;
    }

    // Finds the button by object name. A failed ASSERT here returns only from this helper, and the
    // test goes on.
    static void Press(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }

    static QString Shown(QWidget* dialog, int id) {
        // Edits are named "id" plus the control number. A missing edit returns "<missing>", which
        // fails the caller's comparison instead of dereferencing null.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("id%1").arg(id));
        return edit ? edit->text() : QStringLiteral("<missing>");
    }

    // Presses Help and returns the text of the box it showed.
    static std::string HelpText(QWidget* dialog) {
        // Boxes left over from earlier steps are cleared so front() is the one the Help button
        // (id9) opened. They are cleared again afterwards so later box checks start empty.
        AnsweredBoxes().clear();
        Press(dialog, "id9");
        std::string text = AnsweredBoxes().empty() ? "<no box>" : AnsweredBoxes().front();
        AnsweredBoxes().clear();
        return text;
    }

    // A writable reference into the row-major main image, using IMAGE_STRIDE as the row length.
    std::uint16_t& Pixel(int x, int y) { return images.mainImage[y * IMAGE_STRIDE + x]; }
};

TEST_F(AnalysisDialogsTest, HistogramOpensOnceAndCloses) {
    ASSERT_TRUE(DispatchCommand(CM_HISTOGRAM));
    // A second dispatch while the window is open must not open another one.
    ASSERT_TRUE(DispatchCommand(CM_HISTOGRAM));
    auto open = OpenDialogs<THistDialog>();
    ASSERT_EQ(open.size(), 1u);
    THistDialog* dialog = open[0];
    EXPECT_EQ(dialog->windowTitle(), QString("Histogram of Current Image"));
    EXPECT_FALSE(dialog->isModal());
    const std::string help = HelpText(dialog);
    // rfind with start position 0 returns 0 only if the text begins with the sentence, which makes
    // this a starts-with check.
    EXPECT_EQ(help.rfind("This shows a histogram of the values in the current main window.", 0), 0u) << help;
    EXPECT_NE(help.find("listed next to the Histogram\n\nShort key - CTL+H"), std::string::npos) << help;

    images.highByteHistogram.fill(0);
    // Both checks use the same offset, putting bin b at column b + 8. So bin 10 is read at x = 18
    // and bin 20 at x = 28.
    images.highByteHistogram[10] = 1100;  // cut and red
    images.highByteHistogram[20] = 1054;  // 210 high, gray
    const QImage picture = dialog->grab().toImage();
    EXPECT_EQ(picture.pixelColor(18, 1), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(28, 1), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(28, 210), QColor(128, 128, 128));
    EXPECT_NE(picture.pixelColor(28, 0), QColor(128, 128, 128));
    // Column 5 lies left of every bin and shows the blue background.
    EXPECT_EQ(picture.pixelColor(5, 100), QColor(Qt::blue));

    // id101 closes the histogram. The flag must drop to 0, and that lets the next dispatch open a
    // fresh window.
    Press(dialog, "id101");
    EXPECT_EQ(analysisWindows.histogramWindowOpen, 0);
    EXPECT_TRUE(OpenDialogs<THistDialog>().empty());
    ASSERT_TRUE(DispatchCommand(CM_HISTOGRAM));
    EXPECT_EQ(OpenDialogs<THistDialog>().size(), 1u);
}

TEST_F(AnalysisDialogsTest, Plot3dDrawsOnceAndFinishedReleasesIt) {
    Pixel(200, 254) = 65535;  // the front trace rises 170 at x = 209
    ASSERT_TRUE(DispatchCommand(CM_INTENSITY_PLOT_3D));
    ASSERT_TRUE(DispatchCommand(CM_INTENSITY_PLOT_3D));
    auto open = OpenDialogs<T3DDialog>();
    ASSERT_EQ(open.size(), 1u);
    T3DDialog* dialog = open[0];
    EXPECT_EQ(dialog->windowTitle(), QString("3-D Intensity Plot"));
    // The plot is drawn after the window is exposed. QTRY_VERIFY keeps processing events until
    // PlotComplete turns true or the wait times out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(dialog->PlotComplete());
    const QImage& picture = dialog->Picture();
    ASSERT_EQ(picture.size(), QSize(644, 384));
    EXPECT_EQ(picture.pixelColor(208, 300), QColor(192, 192, 192));  // climbing
    EXPECT_EQ(picture.pixelColor(100, 313), QColor(128, 128, 128));  // flat front trace
    EXPECT_EQ(picture.pixelColor(600, 20), QColor(Qt::white));

    // Later paints show the picture as it was drawn.
    Pixel(200, 254) = 0;
    // The pixel was reset to 0 above, yet the grab still shows the climb, so a repaint reuses the
    // stored picture and does not redraw from the image.
    const QImage shown = dialog->grab().toImage();
    EXPECT_EQ(shown.pixelColor(208, 300), QColor(192, 192, 192));
    EXPECT_EQ(HelpText(dialog), "This shows a 3-D Intensity Plot of the values in the current main window.");

    // Finished (id2) releases the stored picture and clears the open flag.
    Press(dialog, "id2");
    EXPECT_TRUE(dialog->Picture().isNull());
    EXPECT_EQ(analysisWindows.plot3dWindowOpen, 0);
    EXPECT_TRUE(OpenDialogs<T3DDialog>().empty());
}

TEST_F(AnalysisDialogsTest, RowProfileFollowsClicksAndArrows) {
    Pixel(100, 40) = 65535;
    ASSERT_TRUE(DispatchCommand(CM_ROW_PLOT));
    auto open = OpenDialogs<TRowDialog>();
    ASSERT_EQ(open.size(), 1u);
    TRowDialog* dialog = open[0];
    EXPECT_EQ(dialog->windowTitle(), QString("INTENSITY PROFILE OF ONE OR MORE ROWS"));
    // Entering row-plot mode sets the main view's cursor to the up arrow.
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::UpArrowCursor);
    // The profile opens on row 127 showing one row.
    EXPECT_EQ(Shown(dialog, 101), QString("127"));
    EXPECT_EQ(Shown(dialog, 103), QString("1"));
    EXPECT_NE(dialog->findChild<QWidget*>(QStringLiteral("id102")), nullptr);

    client().viewport()->repaint();  // a paint keeps the up arrow in row-plot mode
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::UpArrowCursor);
    // A click on the main view at y = 40 picks row 40.
    QTest::mouseClick(client().viewport(), Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(rowProfile.profileRow, 40);
    EXPECT_EQ(Shown(dialog, 101), QString("40"));
    QImage picture = dialog->grab().toImage();
    // With one row shown, the full-scale pixel rises 170 above the baseline at y = 198, so its
    // peak sits at y = 28. The bright column 100 appears at x = 105.
    EXPECT_EQ(picture.pixelColor(105, 28), QColor(128, 128, 128));  // 65535 rises 170
    EXPECT_EQ(picture.pixelColor(300, 198), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(2, 100), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(519, 100), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(300, 100), QColor(Qt::white));

    Press(dialog, "id102Right");
    Press(dialog, "id102Right");
    Press(dialog, "id102Left");
    EXPECT_EQ(Shown(dialog, 103), QString("3"));
    picture = dialog->grab().toImage();
    // With three rows shown, the single bright pixel rises only 170 / 3 = 56, so its peak sits at
    // y = 142.
    EXPECT_EQ(picture.pixelColor(105, 198 - 170 / 3), QColor(128, 128, 128));
    EXPECT_NE(HelpText(dialog).find("Select the row you wish to see"), std::string::npos);

    // Closing ends row-plot mode and restores the normal arrow cursor.
    Press(dialog, "id2");
    EXPECT_EQ(pointer.rowPlotMode, 0);
    EXPECT_EQ(client().viewport()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(OpenDialogs<TRowDialog>().empty());

    ASSERT_TRUE(DispatchCommand(CM_ROW_PLOT));
    open = OpenDialogs<TRowDialog>();
    ASSERT_EQ(open.size(), 1u);
    // Reopening resets the row to 127 but keeps the row count of 3.
    EXPECT_EQ(Shown(open[0], 101), QString("127"));
    EXPECT_EQ(Shown(open[0], 103), QString("3"));
}

TEST_F(AnalysisDialogsTest, RowProfileAndPlot3dDoNotOpenTogether) {
    ASSERT_TRUE(DispatchCommand(CM_ROW_PLOT));
    // While the row profile is open, the 3-D plot command opens nothing.
    ASSERT_TRUE(DispatchCommand(CM_INTENSITY_PLOT_3D));
    EXPECT_TRUE(OpenDialogs<T3DDialog>().empty());
    Press(OpenDialogs<TRowDialog>().at(0), "id2");

    // With fit-to-window geometry the row plot is refused with a message box instead of opening.
    display.fitToWindow = 1;
    ASSERT_TRUE(DispatchCommand(CM_ROW_PLOT));
    EXPECT_TRUE(OpenDialogs<TRowDialog>().empty());
    ASSERT_EQ(AnsweredBoxes().size(), 1u);
    EXPECT_EQ(AnsweredBoxes()[0], "Sorry, Rowplot is only available in Standard Geometry");
    AnsweredBoxes().clear();
}

TEST_F(AnalysisDialogsTest, ClosingTheWindowActsLikeItsButton) {
    ASSERT_TRUE(DispatchCommand(CM_HISTOGRAM));
    ASSERT_TRUE(DispatchCommand(CM_ROW_PLOT));
    // Closing the windows directly clears the same state as the close buttons: the histogram flag
    // and row-plot mode.
    OpenDialogs<THistDialog>().at(0)->close();
    OpenDialogs<TRowDialog>().at(0)->close();
    EXPECT_EQ(analysisWindows.histogramWindowOpen, 0);
    EXPECT_EQ(pointer.rowPlotMode, 0);
    EXPECT_TRUE(OpenDialogs<THistDialog>().empty());
}

}  // namespace
}  // namespace orvex::testing
