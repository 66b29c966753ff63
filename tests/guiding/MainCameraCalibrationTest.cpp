// What Train Auto-Guiding measured to a tenth of a pixel is kept beside the
// settings' whole numbers, survives a restart, and is used only while the
// settings still hold what that training wrote.

#include "guiding/MainCameraCalibration.h"

#include <gtest/gtest.h>

#include <fstream>

#include "guiding/GuidingFixture.h"
#include "guiding/GuidingPreferences.h"
#include "settings/SettingsRecord.h"

namespace orvex::testing {
namespace {

class MainCameraCalibrationTest : public GuidingFixture {
protected:
    // A training that wrote 2, 3, 1, 3 into the settings and measured more.
    void Train() {
        settings.raPixelsPerSec = 2;
        settings.decPixelsPerSec = 3;
        settings.raBacklash = 1;
        settings.decBacklash = 3;
        RememberMainTraining({2.9, 3.05, 0.2, 3.9});
    }
};

TEST_F(MainCameraCalibrationTest, UsesTheMeasuredValuesWhileTheSettingsHoldWhatTrainingWrote) {
    Train();
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());  // as after a restart
    MainCameraAxes axes = MainCameraAxesInUse();
    EXPECT_DOUBLE_EQ(axes.raPixelsPerSec, 2.9);
    EXPECT_DOUBLE_EQ(axes.decPixelsPerSec, 3.05);
    EXPECT_DOUBLE_EQ(axes.raBacklash, 0.2);
    EXPECT_DOUBLE_EQ(axes.decBacklash, 3.9);

    // A value changed by hand is used as it stands; the others stay.
    settings.decBacklash = 5;
    settings.raPixelsPerSec = 4;
    axes = MainCameraAxesInUse();
    EXPECT_DOUBLE_EQ(axes.raPixelsPerSec, 4);
    EXPECT_DOUBLE_EQ(axes.decPixelsPerSec, 3.05);
    EXPECT_DOUBLE_EQ(axes.raBacklash, 0.2);
    EXPECT_DOUBLE_EQ(axes.decBacklash, 5);
}

TEST_F(MainCameraCalibrationTest, WithoutATrainingOrWithBadValuesTheSettingsStand) {
    settings.raPixelsPerSec = 2;
    settings.decPixelsPerSec = 0;  // a damaged file: counts as 1
    MainCameraAxes axes = MainCameraAxesInUse();
    EXPECT_DOUBLE_EQ(axes.raPixelsPerSec, 2);
    EXPECT_DOUBLE_EQ(axes.decPixelsPerSec, 1);
    EXPECT_DOUBLE_EQ(axes.decBacklash, 0);

    // A star that never moved measures no rate: the setting stands.
    settings.decPixelsPerSec = 1;
    RememberMainTraining({0.0, 0.02, 0, 0});
    axes = MainCameraAxesInUse();
    EXPECT_DOUBLE_EQ(axes.raPixelsPerSec, 2);
    EXPECT_DOUBLE_EQ(axes.decPixelsPerSec, 1);

    std::ofstream(Mapped(GUIDING_PREFERENCES_FILE))
        << "trainedRaPixelsPerSec=-3\ntrainedRaPixelsPerSecSetting=2\ntrainedDecPixelsPerSec=nan\n"
           "trainedDecPixelsPerSecSetting=1.5\ntrainedRaBacklash=1e9\ntrainedRaBacklashSetting=0\n";
    ASSERT_TRUE(LoadGuidingPreferences());
    settings.raBacklash = 0;
    axes = MainCameraAxesInUse();
    EXPECT_DOUBLE_EQ(axes.raPixelsPerSec, 2);
    EXPECT_DOUBLE_EQ(axes.decPixelsPerSec, 1);
    EXPECT_DOUBLE_EQ(axes.raBacklash, 0);
}

}  // namespace
}  // namespace orvex::testing
