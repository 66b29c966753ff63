// The focus mode against the simulated camera: which exposures it takes,
// how it paces and stops, and how auto exposure sets the next frame from
// the last one's peak.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <vector>

#include "camera/CommandBlock.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "imaging/DisplayState.h"
#include "imaging/Redisplay.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/CameraDialogRules.h"
#include "sequencer/FocusMetric.h"
#include "sequencer/FocusMode.h"
#include "sequencer/SequencerFixture.h"
#include "sequencer/SequencerState.h"

namespace orvex::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What the camera dialog showed each time the focus mode had it redrawn.
struct Shown {
    char unit;
    std::int32_t value;
    std::int32_t maxValue;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{'" << s.unit << "' x " << s.value << ", max " << s.maxValue << "}";
}

class FocusModeTest : public SequencerFixture {
protected:
    void SetUp() override {
        SequencerFixture::SetUp();
        SetCameraDialogRefresher([this] {
            shown.push_back({exposure.exposureUnit, exposure.exposureValue, exposure.focusMaxValue});
            if (onRefresh) onRefresh();
        });
    }

    void TearDown() override {
        SetCameraDialogRefresher({});
        SequencerFixture::TearDown();
    }

    // Focus mode with the pause dialog answered OK before each of the next
    // `frames` - 1 frames and Cancel after them.
    void RunFrames(int frames, char unit, std::int32_t value) {
        exposure.exposureUnit = unit;
        exposure.exposureValue = value;
        cameraDialog.pauseFocusExposures = 1;
        std::deque<DialogResult> answers(static_cast<std::size_t>(frames - 1), DialogResult::Ok);
        answers.push_back(DialogResult::Cancel);
        ui.modalAnswers[DialogId::FocusPause] = answers;
        RunFocusMode();
    }

    // The delays of the frame reads (0 for a read the camera does at once).
    std::vector<std::uint32_t> ReadDelays() const {
        std::vector<std::uint32_t> delays;
        for (const sim::RecordedRequest& r : FrameReads()) delays.push_back(DelayOf(r));
        return delays;
    }
    std::vector<std::int64_t> ReadTimes() const {
        std::vector<std::int64_t> times;
        for (const sim::RecordedRequest& r : FrameReads()) times.push_back(r.timeMs);
        return times;
    }

    std::vector<Shown> shown;
    std::function<void()> onRefresh;
};

TEST_F(FocusModeTest, RefusesMinutesAndValuesOf100OrMore) {
    const struct {
        char unit;
        std::int32_t value;
    } refused[] = {{'m', 1}, {'s', 100}, {'t', 100}, {'h', 250}, {'q', 500}};
    for (const auto& c : refused) {
        exposure.exposureUnit = c.unit;
        exposure.exposureValue = c.value;
        display.focusFrameDisplay = 1;
        RunFocusMode();
        EXPECT_TRUE(Requests().empty()) << c.unit << c.value;
        EXPECT_EQ(display.focusFrameDisplay, 0) << c.unit << c.value;
        EXPECT_EQ(sequencer.focusStop, 0) << c.unit << c.value;
    }
    EXPECT_TRUE(ui.pumpTimes.empty());
    EXPECT_TRUE(shown.empty());

    RunFrames(1, 'q', 99);
    EXPECT_EQ(ReadDelays(), (std::vector<std::uint32_t>{99}));
}

TEST_F(FocusModeTest, EachFrameReadsTheFocusWindowAndIsShownWithItsPeakAfterABeepAndASecondToSettle) {
    RunFrames(2, 'h', 5);

    const std::vector<sim::RecordedRequest> reads = FrameReads();
    ASSERT_EQ(reads.size(), 2u);
    for (const sim::RecordedRequest& read : reads)
        EXPECT_EQ(read.bytes, (Bytes{0x40, CMD_READ_TIMED, READ_FIELDS_BOTH, 0, 0, 0, 14, 0, 184, 0, 65, 0, 128, 0,
                                     128, 0, 1, 1, 50, 0, 0, 0}));
    EXPECT_EQ(ReadTimes(), (std::vector<std::int64_t>{0, 1050}));
    EXPECT_EQ(Beeps(), 2);  // before the second frame and before the stop
    EXPECT_EQ(ui.modalRequests,
              (std::vector<ModalRequest>{{DialogId::FocusPause}, {DialogId::FocusPause}}));

    // Redrawn after each exposure and after each picture, with its peak.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[3], (Shown{'h', 5, exposure.focusMaxValue}));
    EXPECT_GT(exposure.focusMaxValue, 0);
    EXPECT_TRUE(std::filesystem::exists(Mapped(FOCUS_BITMAP_FILE)));
    EXPECT_EQ(display.focusBitmapReady, 1);
    EXPECT_EQ(display.focusFrameDisplay, 1);  // the command redisplays the image when the dialog closes
    EXPECT_EQ(sequencer.focusStop, 1);
}

TEST_F(FocusModeTest, ALeftClickStopsAtOnceARightClickDoesNot) {
    exposure.exposureUnit = 'h';
    exposure.exposureValue = 5;
    ui.ScheduleMousePress(500, MouseButton::Right);
    ui.ScheduleMousePress(2000, MouseButton::Left);
    RunFocusMode();

    EXPECT_EQ(ReadTimes(), (std::vector<std::int64_t>{0, 1050, 2100}));
    EXPECT_EQ(sequencer.focusStop, 1);
    EXPECT_EQ(clock.NowMs(), 2150);
}

TEST_F(FocusModeTest, StopIsSeenAtTheNextPass) {
    onRefresh = [this] {
        if (shown.size() == 2) sequencer.focusStop = 1;  // pressed while the first picture was drawn
    };
    exposure.exposureUnit = 'h';
    exposure.exposureValue = 5;
    RunFocusMode();

    EXPECT_EQ(FrameReads().size(), 1u);
    EXPECT_EQ(Beeps(), 0);
}

// A sky of faint stars: no focus frame comes near half the range.
class FaintFocusTest : public FocusModeTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.sky.brightestFlux = 2000;
        return config;
    }
};

TEST_F(FaintFocusTest, AutoExposureDoubles600MillisecondsToOneSecond) {
    exposure.autoExposureMode = 1;
    RunFrames(2, 't', 6);

    EXPECT_EQ(ReadDelays(), (std::vector<std::uint32_t>{600, 1000}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_LT(shown[1].maxValue, 32000);
    EXPECT_EQ(shown[1].unit, 's');
    EXPECT_EQ(shown[1].value, 1);
}

// Every pixel far up the range: each frame counts as overexposed.
class BrightFocusTest : public FocusModeTest {
protected:
    sim::SimConfig Config() const override {
        sim::SimConfig config = sim::SimConfig::Still();
        config.sensor.biasAdu = 65000;
        return config;
    }
};

TEST_F(BrightFocusTest, AutoExposureHalves40MillisecondsToTwoHundredths) {
    exposure.autoExposureMode = 1;
    RunFrames(2, 'h', 4);

    EXPECT_EQ(ReadDelays(), (std::vector<std::uint32_t>{40, 20}));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_GT(shown[1].maxValue, 64000);
    EXPECT_EQ(shown[1].unit, 'h');
    EXPECT_EQ(shown[1].value, 2);
}

TEST_F(BrightFocusTest, WithoutAutoExposureTheExposureStaysAsSet) {
    RunFrames(2, 'h', 4);
    EXPECT_EQ(ReadDelays(), (std::vector<std::uint32_t>{40, 40}));
}

// HFR through focus: the simulator's focuser is stepped through best focus
// (its position 0) and a focus frame taken at each step. Seeing keeps the
// star from shrinking below its width in focus, so near focus the curve is
// flat; best focus is where a V-curve (HFR squared, a parabola in the
// focuser position) fitted to the frames has its lowest point.
TEST_F(FocusModeTest, HfrFallsAndRisesThroughBestFocus) {
    // The focus window on the brightest star well inside the frame.
    const std::vector<sim::Star> all = camera->StarsOnMainCamera(0);
    const auto star = std::find_if(all.begin(), all.end(), [](const sim::Star& s) {
        return s.x > 80 && s.x < 420 && s.y > 80 && s.y < 210;
    });
    ASSERT_NE(star, all.end());
    readout.guidingFrameLeft = static_cast<std::int32_t>(std::lround(star->x)) - 64;
    readout.guidingFrameTop = static_cast<std::int32_t>(std::lround(star->y)) - 64;

    std::vector<double> positions, hfrs;
    for (double position = -230; position <= 270; position += 25) {
        camera->focuser().SetPosition(position, clock.NowMs());
        RunFrames(1, 'h', 20);
        ASSERT_TRUE(focusMetric.last.found) << position;
        positions.push_back(position);
        hfrs.push_back(focusMetric.last.hfr);
    }
    // Falls towards focus from either side.
    EXPECT_GT(hfrs.front(), 2 * hfrs[9]);
    EXPECT_GT(hfrs.back(), 2 * hfrs[9]);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_LT(hfrs[i], hfrs[i - 1]) << positions[i];
    for (std::size_t i = hfrs.size() - 5; i < hfrs.size(); ++i) EXPECT_GT(hfrs[i], hfrs[i - 1]) << positions[i];

    // Least squares of HFR^2 = a + b p + c p^2; its vertex is best focus.
    double s[5] = {}, t[3] = {};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const double p = positions[i], h2 = hfrs[i] * hfrs[i];
        for (int k = 0; k < 5; ++k) s[k] += std::pow(p, k);
        for (int k = 0; k < 3; ++k) t[k] += h2 * std::pow(p, k);
    }
    const double m[3][4] = {{s[0], s[1], s[2], t[0]}, {s[1], s[2], s[3], t[1]}, {s[2], s[3], s[4], t[2]}};
    auto det = [](double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double coefficients[3];
    double whole[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) whole[r][c] = m[r][c];
    for (int k = 0; k < 3; ++k) {
        double replaced[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) replaced[r][c] = c == k ? m[r][3] : m[r][c];
        coefficients[k] = det(replaced) / det(whole);
    }
    const double bestFocus = -coefficients[1] / (2 * coefficients[2]);
    EXPECT_NEAR(bestFocus, 0.0, 10.0);
    // The smallest HFR measured lies there too.
    const auto smallest = std::min_element(hfrs.begin(), hfrs.end()) - hfrs.begin();
    EXPECT_NEAR(positions[smallest], 0.0, 10.0);
}

}  // namespace
}  // namespace orvex::testing
