// The guiding record: statistics of the errors, the night's guide log
// (CSV, one line a frame, events and the closing summary, the names of the
// images saved), and the preferences the graph keeps.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "guiding/GuidingPreferences.h"
#include "guiding/GuidingRecord.h"
#include "platform/Paths.h"
#include "settings/SettingsRecord.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {
namespace {

// Reads a CSV file into rows of fields, splitting on every comma with no quoting. A missing file
// gives no rows.
std::vector<std::vector<std::string>> CsvRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // getline yields no field after a trailing comma, so "a,b," would split to two fields.
        // Pushing an empty one keeps it at three, matching the columns row and the per-frame size
        // check below.
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

// The RMS of each axis is the root of its mean square over the four frames. The total is the root
// of both axes' squares summed, over the same count. Peaks are the largest absolute values: 0.6 in
// RA and 0.4 in Dec, from either sign. Zero frames gives a frame count of 0.
TEST(GuidingStatisticsTest, RmsAndPeakPerAxisAndTotal) {
    const AxisErrors errors[] = {{0.3, -0.4}, {-0.3, 0.4}, {0.0, 0.0}, {0.6, -0.2}};
    const GuidingStats s = StatsOf(errors, 4);
    EXPECT_EQ(s.frames, 4);
    EXPECT_NEAR(s.rmsRa, std::sqrt((0.09 + 0.09 + 0.36) / 4), 1e-12);
    EXPECT_NEAR(s.rmsDec, std::sqrt((0.16 + 0.16 + 0.04) / 4), 1e-12);
    EXPECT_NEAR(s.rmsTotal, std::sqrt((0.54 + 0.36) / 4), 1e-12);
    EXPECT_DOUBLE_EQ(s.peakRa, 0.6);
    EXPECT_DOUBLE_EQ(s.peakDec, 0.4);
    EXPECT_EQ(StatsOf(errors, 0).frames, 0);
    // 9.8 x 12.6 um pixels at 1000 mm: 2.02 x 2.60 arc-seconds.
    const PixelScale scale = ScaleOf(9.8, 12.6, 1000);
    // Each axis is microns times 206.265 over the focal length in mm: 9.8 * 206.265 / 1000 =
    // 2.0214 and 12.6 * 206.265 / 1000 = 2.5989. A focal length of 0 gives a scale that is not
    // Known.
    EXPECT_NEAR(scale.x, 2.0214, 1e-4);
    EXPECT_NEAR(scale.y, 2.5989, 1e-4);
    EXPECT_FALSE(ScaleOf(9.8, 12.6, 0).Known());
}

class GuidingRecordTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        clock.SetCalendarStart({2026, 12, 14, 1, 30, 0, 0});  // after midnight: the night of the 13th
        settings.autoSaveDirName = "c:\\autosave";
    }
    // The night's log as the fixture maps it; the clock start of 01:30 on the 14th names it for
    // the 13th.
    std::string LogPath() const { return Mapped("c:\\autosave\\guide-2026-12-13.csv"); }

    // Fixed star place, with peak 12000, below every saturation ceiling tested below. Only the
    // errors and the RA pulse vary.
    static GuidedFrame Frame(double ra, double dec, char raWay = 0, int raMs = 0) {
        GuidedFrame f;
        f.starX = 64.3;
        f.starY = 70.1;
        f.error = {ra, dec};
        f.raDirection = raWay;
        f.raPulseMs = raMs;
        f.peak = 12000;
        return f;
    }
};

TEST_F(GuidingRecordTest, TheLogOfARelativeAutoSaveFolderLiesUnderTheProgramsFolder) {
    settings.autoSaveDirName = settings.autoSaveDirectory = "M42";
    // A relative name like "M42" resolves to c:\M42 as mapped by the fixture, not under
    // c:\autosave.
    EXPECT_EQ(GuideLogPath({2026, 12, 13, 22, 0, 0, 0}), Mapped("c:\\M42\\guide-2026-12-13.csv"));
}

TEST_F(GuidingRecordTest, ARunWritesItsFramesEventsAndSummaryToTheNightsLog) {
    // Nights turn over at noon. 22:00 on the 13th and 11:59 on the 14th share the 13th's log;
    // 12:00 on the 14th starts a new one.
    EXPECT_EQ(GuideLogPath({2026, 12, 13, 22, 0, 0, 0}), LogPath());
    EXPECT_EQ(GuideLogPath({2026, 12, 14, 11, 59, 0, 0}), LogPath());
    EXPECT_EQ(GuideLogPath({2026, 12, 14, 12, 0, 0, 0}), Mapped("c:\\autosave\\guide-2026-12-14.csv"));

    // A focal length with the main camera gives the summary arc-second figures. The one-second
    // wait makes the second frame's time 01:30:01.00, and the lost frame keeps it.
    guidingPreferences.focalLengthMm = 1000;
    BeginGuidingRun(GuidingRunKind::MainCamera);
    NoteGuidedFrame(Frame(0.3, -0.4, 'w', 150));
    clock.WaitFor(1000);
    NoteGuidedFrame(Frame(-0.3, 0.4));
    GuidedFrame lost;
    lost.lost = true;
    NoteGuidedFrame(lost);
    NoteSavedImage(Mapped("c:\\autosave\\IMG12.FIT"));
    EndGuidingRun();

    const auto rows = CsvRows(LogPath());
    // At least the run row, the columns row, three frames, three events and the summary.
    ASSERT_GE(rows.size(), 8u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"run", "2026-12-14 01:30:00.00", "start", "main camera"}));
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> frames, events, summaries;
    for (const auto& row : rows) {
        if (row[0] == "columns") columns = row;
        if (row[0] == "frame") frames.push_back(row);
        if (row[0] == "event") events.push_back(row);
        if (row[0] == "summary") summaries.push_back(row);
        if (row[0] == "setting") {
            EXPECT_EQ(row.size(), 3u) << row[1];
        }
    }
    ASSERT_EQ(frames.size(), 3u);
    // Every frame row, lost or not, has exactly as many fields as the columns row.
    for (const auto& frame : frames) EXPECT_EQ(frame.size(), columns.size());
    // Frame rows carry the time, the frame number, x and y, the RA and Dec errors to three
    // decimals, and the RA direction and pulse. The peak and the lost flag come last: 0 here, 1 on
    // the lost frame.
    EXPECT_EQ(frames[0], (std::vector<std::string>{"frame", "2026-12-14 01:30:00.00", "1", "64.3", "70.1", "0.300",
                                                   "-0.400", "w", "150", "", "0", "12000", "0"}));
    EXPECT_EQ(frames[1][1], "2026-12-14 01:30:01.00");
    // A lost frame measured no place, error or peak.
    EXPECT_EQ(frames[2], (std::vector<std::string>{"frame", "2026-12-14 01:30:01.00", "3", "", "", "", "", "", "0",
                                                   "", "0", "", "1"}));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0][2], "lost star");
    // The saved image is logged by file name alone, without its folder.
    EXPECT_EQ(events[1][2], "saved");
    EXPECT_EQ(events[1][3], "IMG12.FIT");
    EXPECT_EQ(events[2][2], "stop");
    ASSERT_EQ(summaries.size(), 1u);
    // Two frames with a star; RMS 0.3 and 0.4 px, 0.61 and 1.04 arc-seconds.
    EXPECT_EQ(summaries[0][2], "2");
    EXPECT_EQ(summaries[0][3], "0.300");
    EXPECT_EQ(summaries[0][4], "0.400");
    EXPECT_EQ(summaries[0][8], "0.61");
    EXPECT_EQ(summaries[0][9], "1.04");
    // The total is the root of the summed squares: 0.50 px from 0.3 and 0.4, and about 1.20" from
    // 0.61 and 1.04. Both peaks equal the RMS because each axis's two errors share one magnitude.
    EXPECT_EQ(guidingRecord.lastSummary,
              "RMS RA 0.30 (0.61\") Dec 0.40 (1.04\") total 0.50 (1.20\") px, peak RA 0.30 (0.61\") Dec 0.40 "
              "(1.04\") px (2 frames)");
    EXPECT_FALSE(guidingRecord.logFailed);
}

// A star at the ceiling of its frame is flat-topped: the main camera's
// 16-bit ceiling, the guide camera's top byte. The windows say so while the
// newest frame is; the log notes the first such frame with the remedy and,
// at the end, how many there were.
TEST_F(GuidingRecordTest, ASaturatedGuideStarIsShownWhileItLastsAndLoggedOnceWithItsCount) {
    struct Case {
        GuidingRunKind kind;
        std::int32_t peak;
        bool saturated;
    };
    // The main camera and self-guiding saturate only at 65535. The guide camera saturates from
    // 0xFF00 up, so 0xFEFF is still unsaturated.
    for (const Case& c : {Case{GuidingRunKind::MainCamera, 65534, false}, Case{GuidingRunKind::MainCamera, 65535, true},
                          Case{GuidingRunKind::SelfGuided, 65535, true}, Case{GuidingRunKind::GuideCamera, 0xFEFF, false},
                          Case{GuidingRunKind::GuideCamera, 0xFF00, true}, Case{GuidingRunKind::GuideCamera, 65535, true}})
        EXPECT_EQ(SaturatedOn(c.kind, c.peak), c.saturated) << GuidingRunKindName(c.kind) << " " << c.peak;

    EXPECT_EQ(GuideStarSaturationText(), "");
    BeginGuidingRun(GuidingRunKind::SelfGuided);
    const std::int32_t peaks[] = {40000, 65535, 65535, 50000, 65535};
    std::vector<std::string> shown;
    // The text follows only the newest frame. It clears at 50000 and returns at the next 65535,
    // and a lost frame also clears it.
    for (std::int32_t peak : peaks) {
        GuidedFrame f = Frame(0.1, 0.1);
        f.peak = peak;
        NoteGuidedFrame(f);
        shown.push_back(GuideStarSaturationText());
    }
    GuidedFrame lost;
    lost.lost = true;
    NoteGuidedFrame(lost);
    shown.push_back(GuideStarSaturationText());
    EXPECT_EQ(shown, (std::vector<std::string>{"", "guide star saturated", "guide star saturated", "",
                                               "guide star saturated", ""}));
    EndGuidingRun();
    // Ending the run clears the text even though the last star frame was saturated.
    EXPECT_EQ(GuideStarSaturationText(), "");

    std::vector<std::vector<std::string>> saturated;
    for (const auto& row : CsvRows(LogPath()))
        if (row[0] == "event" && row[2] == "guide star saturated") saturated.push_back(row);
    ASSERT_EQ(saturated.size(), 2u);
    // Only the first saturated frame, frame 2, is logged with the remedy. The closing count is 3
    // of 6 because the lost frame counts among the frames.
    EXPECT_EQ(saturated[0][3], "frame 2 peak 65535: shorter guide exposure or another star");
    EXPECT_EQ(saturated[1][3], "3 of 6 frames");
}

TEST_F(GuidingRecordTest, ImagesAreNamedInTheLogOnlyOnNightsWithGuiding) {
    // No run has begun this night, so saving an image creates no log file.
    NoteSavedImage(Mapped("c:\\autosave\\IMG1.FIT"));
    EXPECT_FALSE(std::ifstream(LogPath()).good());
}

TEST_F(GuidingRecordTest, TheGraphShowsTheNewestFramesOnly) {
    BeginGuidingRun(GuidingRunKind::GuideCamera);
    // Fifty large RA errors come first, then GUIDING_RECORD_FRAMES small ones. frames counts all
    // of them, but a window of the newest GUIDING_RECORD_FRAMES has a peak of only 0.1, so the
    // early 5.0s have left it.
    for (int i = 0; i < GUIDING_RECORD_FRAMES + 50; ++i) NoteGuidedFrame(Frame(i < 50 ? 5.0 : 0.1, 0.0));
    EXPECT_EQ(guidingRecord.frames, GUIDING_RECORD_FRAMES + 50);
    EXPECT_DOUBLE_EQ(RecentGuidingStats(GUIDING_RECORD_FRAMES).peakRa, 0.1);
    EXPECT_EQ(RecentGuidingStats(100).frames, 100);
    // The guide camera's pixels have no known scale: pixels only.
    guidingPreferences.focalLengthMm = 1000;
    // A guide-camera run shows pixels only even with a focal length set, since those pixels have
    // no known scale.
    EXPECT_EQ(GuidingSummaryText(RecentGuidingStats(100)),
              "RMS RA 0.10 Dec 0.00 total 0.10 px, peak RA 0.10 Dec 0.00 px (100 frames)");
}

TEST_F(GuidingRecordTest, ALogThatCannotBeWrittenIsNotedAndGuidingGoesOn) {
    // The folder cannot be created, so the write fails. logFailed is set, yet the frame is still
    // counted.
    settings.autoSaveDirName = "/proc/orvex-no-such-folder";
    BeginGuidingRun(GuidingRunKind::MainCamera);
    NoteGuidedFrame(Frame(0.1, 0.1));
    EXPECT_TRUE(guidingRecord.logFailed);
    EXPECT_EQ(guidingRecord.frames, 1);
}

TEST_F(GuidingRecordTest, PreferencesAreKeptAndBadValuesLeaveTheDefaults) {
    guidingPreferences.focalLengthMm = 1250;
    guidingPreferences.graphFrames = 300;
    guidingPreferences.dither = true;
    guidingPreferences.ditherPattern = DitherPattern::Spiral;
    ASSERT_TRUE(SaveGuidingPreferences());
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.focalLengthMm, 1250);
    EXPECT_EQ(guidingPreferences.graphFrames, 300);
    EXPECT_TRUE(guidingPreferences.dither);
    EXPECT_EQ(guidingPreferences.ditherPattern, DitherPattern::Spiral);

    // Loading resets first, so focalLengthMm ends at 0, not the 1250 held before. A too-small
    // graphFrames ends at GRAPH_FRAMES_MIN. dither=1 is still read with a CRLF ending, and the
    // unknown line does not fail the load.
    std::ofstream(Mapped(GUIDING_PREFERENCES_FILE)) << "graphFrames=7\nfocalLengthMm=abc\ndither=1\r\nnonsense\n";
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.graphFrames, GRAPH_FRAMES_MIN);
    EXPECT_EQ(guidingPreferences.focalLengthMm, 0);
    EXPECT_TRUE(guidingPreferences.dither);
}

TEST_F(GuidingRecordTest, GuidingOptionsAreKeptOffByDefaultAndOutOfRangeValuesLeaveTheDefaults) {
    // Both the lost-star wait and periodic-error prediction start off; the assistant runs 120 s.
    EXPECT_EQ(guidingPreferences.lostStarWaitSec, 0);
    EXPECT_FALSE(guidingPreferences.predictPeriodicError);
    EXPECT_EQ(guidingPreferences.assistantSeconds, 120);

    guidingPreferences.lostStarWaitSec = 45;
    guidingPreferences.predictPeriodicError = true;
    guidingPreferences.wormPeriodSec = 478.5;
    guidingPreferences.guiderRaDeadBandPx = 0.07;
    guidingPreferences.guiderDecDeadBandPx = 0.05;
    guidingPreferences.assistantSeconds = 960;
    guidingPreferences.guiderArcsecPerPixel = 3;
    ASSERT_TRUE(SaveGuidingPreferences());
    ResetGuidingPreferences();
    ASSERT_TRUE(LoadGuidingPreferences());
    EXPECT_EQ(guidingPreferences.lostStarWaitSec, 45);
    EXPECT_TRUE(guidingPreferences.predictPeriodicError);
    EXPECT_EQ(guidingPreferences.wormPeriodSec, 478.5);
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, 0.07);
    EXPECT_EQ(guidingPreferences.guiderDecDeadBandPx, 0.05);
    EXPECT_EQ(guidingPreferences.assistantSeconds, 960);
    EXPECT_EQ(guidingPreferences.guiderArcsecPerPixel, 3);

    // Every value here is out of range or unreadable: a wait of 121 s, a flag of 2, a 10 s worm
    // period, negative and 9 px dead bands, 29 assistant seconds and a NaN scale. Each one falls
    // back to its default.
    std::ofstream(Mapped(GUIDING_PREFERENCES_FILE))
        << "lostStarWaitSec=121\npredictPeriodicError=2\nwormPeriodSec=10\nguiderRaDeadBandPx=-1\n"
           "guiderDecDeadBandPx=9\nassistantSeconds=29\nguiderArcsecPerPixel=nan\n";
    ASSERT_TRUE(LoadGuidingPreferences());
    const GuidingPreferences defaults;
    EXPECT_EQ(guidingPreferences.lostStarWaitSec, defaults.lostStarWaitSec);
    EXPECT_EQ(guidingPreferences.predictPeriodicError, defaults.predictPeriodicError);
    EXPECT_EQ(guidingPreferences.wormPeriodSec, defaults.wormPeriodSec);
    EXPECT_EQ(guidingPreferences.guiderRaDeadBandPx, defaults.guiderRaDeadBandPx);
    EXPECT_EQ(guidingPreferences.guiderDecDeadBandPx, defaults.guiderDecDeadBandPx);
    EXPECT_EQ(guidingPreferences.assistantSeconds, defaults.assistantSeconds);
    EXPECT_EQ(guidingPreferences.guiderArcsecPerPixel, defaults.guiderArcsecPerPixel);
}

}  // namespace
}  // namespace orvex::testing
