/*
 * Runs a guide-camera exposure end to end and supplies its steps: a flush that discards a stale
 * frame and clears the sensor, a timed wait, a read whose bytes become high-byte words, and
 * calibration applied in place. All of it works on the shared guideCamera frames and on
 * linkBuffers.replyBuffer, which each read fills and which the conversion reads straight
 * afterwards.
 */
#include "camera/GuiderExposure.h"

#include <algorithm>

#include "camera/CameraRequests.h"
#include "camera/CommandBlock.h"
#include "camera/GuideCameraSettings.h"
#include "camera/ImageArithmetic.h"
#include "camera/ReadoutState.h"
#include "camera/UsbLink.h"
#include "imaging/ImageStore.h"
#include "platform/Clock.h"

namespace orvex {

LinkResult GuiderExposure() {
    // CountTimesUnit holds the product in 32 bits: value 5 with 'h' gives 50 ms, and a huge count
    // saturates instead of wrapping to a short time.
    guideCamera.guiderExposureMs =
        CountTimesUnit(guideCamera.guiderExposureValue, GuiderUnitMs(guideCamera.guiderExposureUnit));
    FlushGuider();
    // The wait starts after the second clear, so the exposure is timed from the sensor's last
    // clear.
    ProgramWaitFor(guideCamera.guiderExposureMs);
    const LinkResult read = ReadGuider();
    // On failure nothing below runs, so guiderImage keeps its previous content and is not
    // calibrated again.
    if (read != LinkResult::Ok) return read;
    if (guideCamera.guiderDarkSubtract && !guideCamera.guiderDarkInhibit)
        SubtractGuiderDark(guideCamera.guiderImage, guideCamera.guiderDarkFrame);
    if (guideCamera.guiderHotPixelFilter)
        FilterGuiderHotPixels(guideCamera.guiderImage, guideCamera.guiderScratch);
    // Gain comes last, so dark subtraction and the hot-pixel limits see unscaled values.
    ApplyGuiderGain(guideCamera.guiderImage, guideCamera.guiderGainIndex);
    return LinkResult::Ok;
}

void FlushGuider() {
    // The frame is thrown away; a failure has been shown, and the clears
    // start the exposure all the same.
    static_cast<void>(ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_GUIDER, FULL_FRAME_WINDOW));
    ClearSensor(CAMERA_GUIDER, CLEAR_FULL);
    ClearSensor(CAMERA_GUIDER, CLEAR_FULL);
}

LinkResult ReadGuider() {
    const LinkResult read = ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_GUIDER, FULL_FRAME_WINDOW);
    if (read == LinkResult::Ok) LayGuiderReply(linkBuffers.replyBuffer.data(), guideCamera.guiderImage);
    return read;
}

LinkResult ReadGuiderInto(std::span<std::uint16_t> frame) {
    const LinkResult read = ReadCameraWindow(READ_FIELDS_BOTH, CAMERA_GUIDER, FULL_FRAME_WINDOW);
    if (read != LinkResult::Ok) return read;
    const std::size_t count = std::min(frame.size(), static_cast<std::size_t>(GUIDER_WORDS));
    // The same byte-to-high-byte conversion as LayGuiderReply, but bounded by frame.size(): a
    // 1000-word span takes only the first 1000 reply bytes.
    for (std::size_t i = 0; i < count; ++i) frame[i] = static_cast<std::uint16_t>(linkBuffers.replyBuffer[i] << 8);
    return read;
}

void LayGuiderReply(const std::uint8_t* reply, std::uint16_t* frame) {
    // Byte 0x7F becomes word 0x7F00, so the 8-bit samples spread across the 16-bit range in steps
    // of 256.
    for (int i = 0; i < GUIDER_WORDS; ++i) frame[i] = static_cast<std::uint16_t>(reply[i] << 8);
}

void SubtractGuiderDark(std::uint16_t* frame, const std::uint16_t* dark) {
    // The words are unsigned, so a plain subtraction would wrap; a dark value at or above the
    // pixel gives 0 (300 - 500 becomes 0, not 65336).
    for (int i = 0; i < GUIDER_WORDS; ++i)
        frame[i] = frame[i] > dark[i] ? static_cast<std::uint16_t>(frame[i] - dark[i]) : std::uint16_t{0};
}

void ApplyGuiderGain(std::uint16_t* frame, std::int32_t gainIndex) {
    MultiplySaturating(frame, GUIDER_WORDS, GuiderGainFactor(gainIndex));
}

}  // namespace orvex
