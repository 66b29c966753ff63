/*
 * Drives the main camera: clears that start an exposure and keep it clean, reads that choose
 * between camera-timed and program-timed transfers, and the copying of little-endian reply bytes
 * from linkBuffers.replyBuffer into caller buffers. Full frames are widened from 500 to 512 words
 * per row with zero margins. The focus window sits at readout's guiding corner. Every read takes
 * readout.readFlags as last set, and its timing comes from exposure.exposureMs unless the caller
 * passes its own governing time.
 */
#include "camera/MainExposure.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "camera/CameraRequests.h"
#include "camera/ExposureSettings.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"

namespace orvex {

namespace {

// The 6 + 500 + 6 layout must fill IMAGE_STRIDE exactly, or AssembleFullFrame would leave
// unwritten words or run into the next row.
static_assert(FRAME_MARGIN_WORDS + SENSOR_COLUMNS + FRAME_MARGIN_WORDS == IMAGE_STRIDE);

// One request per millisecond: the pace of a full-speed USB device.
constexpr std::int64_t CLEAN_STREAM_INTERVAL_MS = 1;

ReadWindow FocusWindow() {
    return ReadWindow{static_cast<std::uint16_t>(readout.guidingFrameLeft),
                      static_cast<std::uint16_t>(readout.guidingFrameTop),
                      FOCUS_WINDOW_SIZE,
                      FOCUS_WINDOW_SIZE,
                      1,
                      1};
}

// Copies `count` little-endian 16-bit pixels from `bytes` into `words`.
void CopyPixels(const std::uint8_t* bytes, std::uint16_t* words, int count) {
    // On little-endian hosts the reply bytes already match memory, so one memcpy does the copy;
    // otherwise each word is built from its low byte, then its high byte.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(words, bytes, sizeof(std::uint16_t) * static_cast<std::size_t>(count));
    } else {
        for (int i = 0; i < count; ++i)
            words[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
}

}  // namespace

void StartMainExposure() {
    ClearSensor(CAMERA_MAIN, CLEAR_PARTIAL);
    ClearSensor(CAMERA_MAIN, CLEAR_FULL);
}

void KeepSensorClean() { ClearSensor(CAMERA_MAIN, CLEAR_PARTIAL); }

void KeepSensorCleanUntil(std::int64_t deadlineMs) {
    // now is read again after every wait, so slow clears still stop at the deadline; a deadline
    // already past sends no clear at all.
    for (std::int64_t now = ProgramNowMs(); now < deadlineMs; now = ProgramNowMs()) {
        KeepSensorClean();
        // Waiting until now + 1, counted from this pass's reading of the clock, keeps the pace at
        // one request per millisecond.
        ProgramWaitUntil(now + CLEAN_STREAM_INTERVAL_MS);
    }
}

LinkResult ReadMainWindow(const ReadWindow& window, std::int32_t governingMs) {
    // At exactly 1000 ms the read is still camera-timed; at 1001 ms it is sent at once, on the
    // assumption that the caller has already waited.
    if (governingMs <= CAMERA_TIMED_LIMIT_MS) {
        // A negative time becomes a zero delay, because the timed request takes an unsigned delay.
        const auto delayMs = static_cast<std::uint32_t>(std::max(governingMs, 0));
        return ReadCameraWindowTimed(readout.readFlags, window, delayMs);
    }
    return ReadCameraWindow(readout.readFlags, CAMERA_MAIN, window);
}

LinkResult ReadMainWindowInto(const ReadWindow& window, std::int32_t governingMs, std::span<std::uint16_t> pixels) {
    const LinkResult read = ReadMainWindow(window, governingMs);
    if (read != LinkResult::Ok) return read;
    // Halving the reply's byte count gives pixels: a 128 x 128 window at 2 bytes each gives 16384
    // words, capped by pixels.size().
    const std::size_t count = std::min(pixels.size(), ReplyBytesFor(CAMERA_MAIN, window) / 2);
    CopyPixels(linkBuffers.replyBuffer.data(), pixels.data(), static_cast<int>(count));
    return read;
}

LinkResult ReadMainFrame(std::span<std::uint16_t> frame) {
    const LinkResult read = ReadMainWindow(FULL_FRAME_WINDOW, exposure.exposureMs);
    if (read == LinkResult::Ok) AssembleFullFrame(linkBuffers.replyBuffer.data(), frame);
    return read;
}

void AssembleFullFrame(const std::uint8_t* reply, std::span<std::uint16_t> target) {
    // Only whole rows are written: a 100000-word target holds 195 rows of 512 words, so rows 195
    // to 289 are left out.
    const int rows = static_cast<int>(std::min<std::size_t>(SENSOR_ROWS, target.size() / IMAGE_STRIDE));
    for (int row = 0; row < rows; ++row) {
        std::uint16_t* line = target.data() + row * IMAGE_STRIDE;
        std::fill_n(line, FRAME_MARGIN_WORDS, std::uint16_t{0});
        // Reply rows are packed at 500 pixels (1000 bytes) each, while target rows lie
        // IMAGE_STRIDE words apart.
        CopyPixels(reply + 2 * row * SENSOR_COLUMNS, line + FRAME_MARGIN_WORDS, SENSOR_COLUMNS);
        std::fill_n(line + FRAME_MARGIN_WORDS + SENSOR_COLUMNS, FRAME_MARGIN_WORDS, std::uint16_t{0});
    }
}

LinkResult ReadFocusWindow(std::span<std::uint16_t> window) {
    return ReadFocusWindowGovernedBy(exposure.exposureMs, window);
}

LinkResult ReadFocusWindowGovernedBy(std::int32_t governingMs, std::span<std::uint16_t> window) {
    return ReadMainWindowInto(FocusWindow(), governingMs, window);
}

}  // namespace orvex
