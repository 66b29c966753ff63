// The Guiding Graph window: opened from the View menu at any time, showing
// the record's statistics and run, keeping the user's choices, and closed
// by its own close button as the logic closes it.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

#include "autoguiding/qt/GuidingGraphWindow.h"
#include "base/Commands.h"
#include "gui/GuiSupport.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

class GuidingGraphTest : public MainWindowFixture {
protected:
    static TGuidingGraphDialog* Graph() { return InstalledGuidingGraphWindow().Dialog(); }
    static QString Text(const char* name) {
        auto* label = Graph() ? Graph()->findChild<QLabel*>(name) : nullptr;
        return label ? label->text() : QStringLiteral("<missing>");
    }
};

TEST_F(GuidingGraphTest, OpensAtAnyTimeAndFollowsARun) {
    OpenMainWindow();
    ASSERT_TRUE(DispatchCommand(CM_GUIDING_GRAPH));
    ASSERT_NE(Graph(), nullptr);
    EXPECT_TRUE(Graph()->isVisible());
    EXPECT_EQ(Graph()->windowTitle(), "Guiding Graph");
    EXPECT_EQ(Text("guidingStatistics"), "No guided frames yet.");
    EXPECT_EQ(Text("guidingStatus"), "Not guiding.");

    settings.autoSaveDirName = "c:\\autosave";
    BeginGuidingRun(GuidingRunKind::MainCamera);
    for (double error : {0.2, -0.2, 0.2, -0.2}) {
        GuidedFrame frame;
        frame.error = {error, 0.1};
        NoteGuidedFrame(frame);
    }
    EXPECT_EQ(Text("guidingStatistics"),
              "RMS RA 0.20 Dec 0.10 total 0.22 px, peak RA 0.20 Dec 0.10 px (4 frames)");
    EXPECT_TRUE(Text("guidingStatus").startsWith("Guiding: main camera, frame 4.\nGuide log: "));

    // A focal length gives arc-seconds, and is kept for the next start.
    Graph()->findChild<QDoubleSpinBox*>("focalLength")->setValue(1000);
    EXPECT_EQ(Text("guidingStatistics"), "RMS RA 0.20 (0.40\") Dec 0.10 (0.26\") total 0.22 (0.48\") px, peak RA "
                                         "0.20 (0.40\") Dec 0.10 (0.26\") px (4 frames)");
    auto* frames = Graph()->findChild<QComboBox*>("graphFrames");
    frames->setCurrentIndex(frames->findData(300));
    emit frames->activated(frames->currentIndex());
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.focalLengthMm, 1000);
    EXPECT_EQ(guidingPreferences.graphFrames, 300);

    EndGuidingRun();
    EXPECT_TRUE(Text("guidingStatus").startsWith("Last run (main camera): RMS RA 0.20 (0.40\")"));

    Graph()->close();
    EXPECT_FALSE(GuidingGraphOpen());
    ASSERT_TRUE(DispatchCommand(CM_GUIDING_GRAPH));
    EXPECT_TRUE(GuidingGraphOpen());
    CloseGuidingGraph();
}

}  // namespace
}  // namespace orvex::testing
