// The Guiding Assistant window: opened from the View menu, showing the last
// report, applying its recommendations, and keeping the guiding options as
// they are changed.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "autoguiding/GuidingAssistantRun.h"
#include "autoguiding/qt/GuidingAssistantWindow.h"
#include "base/Commands.h"
#include "camera/GuideCameraSettings.h"
#include "gui/GuiSupport.h"
#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingState.h"

namespace orvex::testing {
namespace {

class GuidingAssistantWindowTest : public MainWindowFixture {
protected:
    // The assistant is found among the top-level widgets by its object name.
    static QDialog* Window() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "guidingAssistant" && w->isVisible()) return static_cast<QDialog*>(w);
        return nullptr;
    }
    template <class T>
    static T* Child(const char* name) {
        // Returns null when no window is shown, so checks fail instead of dereferencing a missing
        // window.
        return Window() ? Window()->findChild<T*>(name) : nullptr;
    }
};

TEST_F(GuidingAssistantWindowTest, ShowsTheReportAppliesItAndKeepsTheOptions) {
    OpenMainWindow();
    // The command opens the window, and DispatchCommand reports that a handler ran.
    ASSERT_TRUE(DispatchCommand(CM_GUIDING_ASSISTANT));
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->windowTitle(), "Guiding Assistant");
    // The minutes start at 2, and Apply stays disabled until a result exists.
    EXPECT_EQ(Child<QSpinBox>("assistantMinutes")->value(), 2);
    EXPECT_FALSE(Child<QPushButton>("assistantApply")->isEnabled());
    EXPECT_EQ(Child<QSpinBox>("lostStarWaitSec")->value(), 0);
    EXPECT_FALSE(Child<QCheckBox>("predictPeriodicError")->isChecked());

    // A watch's result, as the run leaves it.
    guidingAssistant.hasResult = true;
    AssistantResult& r = guidingAssistant.result;
    r.measured = true;
    r.frames = 70;
    r.spanSec = 119;
    r.frameIntervalSec = 1.7;
    r.ra.driftPxPerMin = 2.01;
    r.recommendedRaDeadBandPx = 0.04;
    r.recommendedDecDeadBandPx = 0.05;
    r.recommendedExposureMs = 1200;
    r.periodicErrorNote = "Periodic error: not measured";
    // The window rereads the run state only on RefreshGuidingAssistant. The report text and
    // Apply's enabled state follow it.
    RefreshGuidingAssistant();
    // A drift of 2.01 is shown with its sign and two decimals.
    EXPECT_TRUE(Child<QLabel>("assistantReport")->text().contains("RA drift +2.01 px/min"));
    ASSERT_TRUE(Child<QPushButton>("assistantApply")->isEnabled());
    Child<QPushButton>("assistantApply")->click();
    // Apply copies the RA dead band into guidingPreferences, the Dec dead band into the
    // preferences and its spin box, and the exposure into guideCamera.
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, 0.04);
    EXPECT_EQ(Child<QDoubleSpinBox>("guiderDecDeadBandPx")->value(), 0.05);
    EXPECT_EQ(guideCamera.guiderExposureMs, 1200);
    EXPECT_EQ(Child<QLabel>("assistantStatus")->text(), "The recommendations are applied.");

    Child<QSpinBox>("lostStarWaitSec")->setValue(30);
    Child<QCheckBox>("predictPeriodicError")->setChecked(true);
    Child<QSpinBox>("assistantMinutes")->setValue(16);
    // Resetting and reloading shows that each change was saved as it was made, with no explicit
    // save. The 16 minutes are stored as 960 seconds.
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.lostStarWaitSec, 30);
    EXPECT_TRUE(guidingPreferences.predictPeriodicError);
    EXPECT_EQ(guidingPreferences.assistantSeconds, 960);
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, 0.04);

    // While it watches, a key only stops it: no box takes the key.
    guidingAssistant.running = true;
    RefreshGuidingAssistant();
    EXPECT_FALSE(Child<QSpinBox>("assistantMinutes")->isEnabled());
    EXPECT_FALSE(Child<QSpinBox>("lostStarWaitSec")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("assistantApply")->isEnabled());
    guidingAssistant.running = false;
    RefreshGuidingAssistant();
    EXPECT_TRUE(Child<QSpinBox>("lostStarWaitSec")->isEnabled());

    // Not while guiding runs.
    guidingLoop.externalGuidingActive = 1;
    RefreshGuidingAssistant();
    EXPECT_FALSE(Child<QPushButton>("assistantStart")->isEnabled());
    guidingLoop.externalGuidingActive = 0;

    Window()->close();
    // Closing the window is enough for GuidingAssistantOpen to report false.
    EXPECT_FALSE(GuidingAssistantOpen());
}

}  // namespace
}  // namespace orvex::testing
