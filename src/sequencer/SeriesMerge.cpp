// "Slew and sum": the frames of a series added up in the accumulator (the
// camera command's is secondImage), aligned either on the guide star
// (MergeByStar, the picture follows the star) or on the row and column
// profiles of a band of the image (MergeByProfiles, the picture keeps the
// first frame's geometry).

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "camera/ImageArithmetic.h"
#include "guiding/StarLocation.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "sequencer/CameraDialogSettings.h"
#include "sequencer/FrameProcessing.h"
#include "sequencer/FrameProcessingState.h"
#include "sequencer/SequencerState.h"
#include "settings/SettingsRecord.h"

namespace orvex {
namespace {

constexpr int LOCATE_RUNS = 3;
constexpr std::uint32_t WORD_MAX = 65535;
// Source pixels a merge may take: rows 1..289, columns 1..509.
constexpr int FIRST_SOURCE = 1;
constexpr int LAST_SOURCE_ROW = IMAGE_ROWS - 1;
constexpr int LAST_SOURCE_COLUMN = IMAGE_COLUMNS - 1;

// A later frame's star peak must stay within these factors of the first.
constexpr double PEAK_RISE_LIMIT = 3.0;
constexpr double PEAK_FALL_LIMIT = 0.3;

// MergeByProfiles: the band of 100 rows and columns 200..299, searched for
// structure at offsets 0, 10, 20 and 30 below row 100.
constexpr int BAND_FIRST_ROW = 100;
constexpr int BAND_FIRST_COLUMN = 200;
constexpr int BAND_OFFSET_STEP = 10;
constexpr int BAND_LAST_OFFSET = 30;  // structure found only here does not count
constexpr std::int32_t BAND_PEAK_PER_MODE = 400;
constexpr std::int32_t THRESHOLD_MARGIN = 1024;
constexpr std::int32_t PROFILE_GAIN = 16;
constexpr int MEAN_WORDS = 10000;
constexpr double MEAN_SCALE = 0.0001;
// Profile matching: 80 values compared at 21 shifts, -10..10.
constexpr int MATCH_SHIFTS = 21;
constexpr int MATCH_CENTRE = 10;
constexpr int MATCH_LENGTH = 80;
constexpr std::int64_t MIN_STRUCTURE = 5000;

// The divisor of each new frame: the series length when averaging.
std::uint32_t FrameDivisor(const SequencerState& run) {
    return cameraDialog.averageExposures && run.seriesLength > 1 ? static_cast<std::uint32_t>(run.seriesLength) : 1;
}

std::uint16_t SaturatedSum(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint16_t>(std::min(a + b, WORD_MAX));
}

void CopyFrameDivided(const std::uint16_t* from, std::uint16_t* to, std::uint32_t divisor) {
    for (int i = 0; i < IMAGE_WORDS; ++i) to[i] = static_cast<std::uint16_t>(from[i] / divisor);
}

// The frame's pixel at (x, y); 0 outside the frame.
std::int32_t PixelAt(const std::uint16_t* frame, std::int32_t x, std::int32_t y) {
    if (x < 0 || x >= IMAGE_STRIDE || y < 0 || y >= IMAGE_ROWS) return 0;
    return frame[y * IMAGE_STRIDE + x];
}

// The star located three times, each run from where the previous one left
// it (a failed run leaves stars.starX, starY as they were). Quietly: a box
// would hold the series until someone answered it. The first run's result.
StarLocationResult LocateStarThreeTimes(std::int32_t x, std::int32_t y, const std::uint16_t* frame) {
    StarLocationResult first = StarLocationResult::Found;
    for (int run = 0; run < LOCATE_RUNS; ++run) {
        const StarLocationResult found = LocateStarQuietly(x, y, frame, settings.guideStarMaskRadius);
        if (run == 0) first = found;
        x = stars.starX;
        y = stars.starY;
    }
    return first;
}

// ---- MergeByProfiles --------------------------------------------------

// The first of the most frequent high bytes of the frame; also the image
// store's background level.
std::int32_t HighByteMode(const std::uint16_t* frame) {
    std::array<std::uint32_t, 256> histogram{};
    for (int i = 0; i < IMAGE_WORDS; ++i) ++histogram[frame[i] >> 8];
    const auto mode = std::max_element(histogram.begin(), histogram.end());  // the first on ties
    return static_cast<std::int32_t>(mode - histogram.begin());
}

// The offset of the first band whose largest pixel (carried over from the
// bands before) reaches mode x 400; -1 when none but possibly the last does.
std::int32_t FindBand(const std::uint16_t* frame, std::int32_t mode) {
    const std::int32_t needed = mode * BAND_PEAK_PER_MODE;
    std::int32_t peak = 0;
    for (int offset = 0; offset <= BAND_LAST_OFFSET; offset += BAND_OFFSET_STEP) {
        for (int r = offset + BAND_FIRST_ROW; r < offset + BAND_FIRST_ROW + PROFILE_LENGTH; ++r) {
            const std::uint16_t* row = frame + r * IMAGE_STRIDE + BAND_FIRST_COLUMN;
            peak = std::max<std::int32_t>(peak, *std::max_element(row, row + PROFILE_LENGTH));
        }
        if (peak >= needed) return offset < BAND_LAST_OFFSET ? offset : -1;
    }
    return -1;
}

// Row and column sums of max(0, (pixel - t) x 16) over the band's 100 x 100
// pixels, t = mode x 256 + 1024.
void BandProfiles(const std::uint16_t* frame, std::int32_t mode, std::int32_t bandTop, Profile& rows,
                  Profile& columns) {
    const std::int32_t threshold = mode * 256 + THRESHOLD_MARGIN;
    rows.fill(0);
    columns.fill(0);
    for (int i = 0; i < PROFILE_LENGTH; ++i) {
        const std::uint16_t* row = frame + (bandTop + BAND_FIRST_ROW + i) * IMAGE_STRIDE + BAND_FIRST_COLUMN;
        for (int j = 0; j < PROFILE_LENGTH; ++j) {
            const std::int32_t value = std::max(0, (row[j] - threshold) * PROFILE_GAIN);
            rows[i] += value;
            columns[j] += value;
        }
    }
}

// The shift k - 10 (k = 0..20) at which `newest` best matches `reference`:
// the smallest sum of |reference[i + 10] - newest[i + k]| over i = 0..79,
// the first on ties. `sums` receives the 21 sums.
std::int32_t BestShift(const Profile& reference, const Profile& newest, std::array<std::int64_t, MATCH_SHIFTS>& sums) {
    for (int k = 0; k < MATCH_SHIFTS; ++k) {
        std::int64_t sum = 0;
        for (int i = 0; i < MATCH_LENGTH; ++i)
            sum += std::llabs(static_cast<std::int64_t>(reference[i + MATCH_CENTRE]) - newest[i + k]);
        sums[k] = sum;
    }
    return static_cast<std::int32_t>(std::min_element(sums.begin(), sums.end()) - sums.begin()) - MATCH_CENTRE;
}

MergeResult TakeFirstFrameByProfiles(const std::uint16_t* frame, std::uint16_t* accumulator, std::int32_t mode,
                                     std::uint32_t divisor) {
    CopyFrameDivided(frame, accumulator, divisor);
    std::int64_t sum = 0;
    for (int i = 0; i < MEAN_WORDS; ++i) sum += frame[i];
    mergeState.referenceMean = static_cast<std::int32_t>(static_cast<double>(sum) * MEAN_SCALE);

    const std::int32_t bandTop = FindBand(frame, mode);
    if (bandTop < 0) return MergeResult::NoStructure;
    mergeState.bandTop = bandTop;
    BandProfiles(frame, mode, bandTop, mergeState.rowProfile, mergeState.columnProfile);
    mergeState.shiftX = mergeState.shiftY = 0;
    return MergeResult::Merged;
}

}  // namespace

MergeResult MergeByStar(const SequencerState& run, std::span<std::uint16_t> newFrame,
                        std::span<std::uint16_t> accumulatorFrame) {
    std::uint16_t* frame = newFrame.data();
    std::uint16_t* accumulator = accumulatorFrame.data();
    const std::uint32_t divisor = FrameDivisor(run);

    if (mergeState.starRefX == 0) {
        CopyFrameDivided(frame, accumulator, divisor);
        // Nothing to align on: the series goes on with its frames as read,
        // each taken as the first until one has the star.
        switch (LocateStarThreeTimes(stars.starX, stars.starY, frame)) {
            case StarLocationResult::Found: break;
            case StarLocationResult::OutsideImage: return MergeResult::StarBoxOutside;
            case StarLocationResult::NothingFound: return MergeResult::NothingToCentreOn;
        }
        mergeState.starRefX = stars.starX;
        mergeState.starRefY = stars.starY;
        mergeState.starRefPeak = PixelAt(frame, stars.starX, stars.starY);
        return MergeResult::Merged;
    }

    // Not found, the star keeps its place and the peak there decides.
    static_cast<void>(LocateStarThreeTimes(mergeState.starRefX, mergeState.starRefY, frame));
    mergeState.starNewX = stars.starX;
    mergeState.starNewY = stars.starY;
    const double peak = PixelAt(frame, stars.starX, stars.starY);
    if (peak > PEAK_RISE_LIMIT * mergeState.starRefPeak || peak < PEAK_FALL_LIMIT * mergeState.starRefPeak) {
        CopyImage(accumulator, frame);
        return MergeResult::Rejected;
    }

    // The accumulated picture moves with the star onto the new frame.
    const std::int32_t dx = mergeState.starNewX - mergeState.starRefX;
    const std::int32_t dy = mergeState.starNewY - mergeState.starRefY;
    mergeState.starRefX = mergeState.starNewX;
    mergeState.starRefY = mergeState.starNewY;
    const int firstRow = std::max(0, FIRST_SOURCE + dy);
    const int lastRow = std::min(IMAGE_ROWS - 1, LAST_SOURCE_ROW + dy);
    const int firstColumn = std::max(0, FIRST_SOURCE + dx);
    const int lastColumn = std::min(IMAGE_STRIDE - 1, LAST_SOURCE_COLUMN + dx);
    for (int r = firstRow; r <= lastRow; ++r) {
        std::uint16_t* row = frame + r * IMAGE_STRIDE;
        const int source = (r - dy) * IMAGE_STRIDE - dx;  // + c: the accumulator's word for column c
        for (int c = firstColumn; c <= lastColumn; ++c)
            row[c] = SaturatedSum(accumulator[source + c], row[c] / divisor);
    }
    CopyImage(frame, accumulator);
    return MergeResult::Merged;
}

MergeResult MergeByProfiles(const SequencerState& run, std::span<std::uint16_t> newFrame,
                            std::span<std::uint16_t> accumulatorFrame) {
    std::uint16_t* frame = newFrame.data();
    std::uint16_t* accumulator = accumulatorFrame.data();
    const std::uint32_t divisor = FrameDivisor(run);
    const std::int32_t mode = HighByteMode(frame);
    images.backgroundLevel = mode;

    if (mergeState.referenceMean == 0) return TakeFirstFrameByProfiles(frame, accumulator, mode, divisor);

    BandProfiles(frame, mode, mergeState.bandTop, mergeState.newRowProfile, mergeState.newColumnProfile);
    std::array<std::int64_t, MATCH_SHIFTS> rowSums;
    std::array<std::int64_t, MATCH_SHIFTS> columnSums;
    const std::int32_t dy = BestShift(mergeState.rowProfile, mergeState.newRowProfile, rowSums);
    const std::int32_t dx = BestShift(mergeState.columnProfile, mergeState.newColumnProfile, columnSums);
    if (columnSums[MATCH_CENTRE - 1] + columnSums[MATCH_CENTRE] + columnSums[MATCH_CENTRE + 1] < MIN_STRUCTURE) {
        CopyImage(accumulator, frame);
        return MergeResult::Rejected;
    }
    mergeState.rowProfile = mergeState.newRowProfile;
    mergeState.columnProfile = mergeState.newColumnProfile;

    // The new frame moves back onto the first frame's geometry.
    const std::int32_t sx = dx + mergeState.shiftX;
    const std::int32_t sy = dy + mergeState.shiftY;
    const int firstRow = std::max(0, FIRST_SOURCE - sy);
    const int lastRow = std::min(IMAGE_ROWS - 1, LAST_SOURCE_ROW - sy);
    const int firstColumn = std::max(0, FIRST_SOURCE - sx);
    const int lastColumn = std::min(IMAGE_STRIDE - 1, LAST_SOURCE_COLUMN - sx);
    for (int r = firstRow; r <= lastRow; ++r) {
        std::uint16_t* row = accumulator + r * IMAGE_STRIDE;
        const int source = (r + sy) * IMAGE_STRIDE + sx;  // + c: the new frame's word for column c
        for (int c = firstColumn; c <= lastColumn; ++c) row[c] = SaturatedSum(row[c], frame[source + c] / divisor);
    }
    mergeState.shiftX = sx;
    mergeState.shiftY = sy;
    CopyImage(accumulator, frame);
    return MergeResult::Merged;
}

void ResetSeriesMergeState() {
    const std::int32_t peak = mergeState.starRefPeak;
    mergeState = SeriesMergeState{};
    mergeState.starRefPeak = peak;
}

}  // namespace orvex
