// The dark and flat frame loader of the automatic calibration (raw image
// files of either size, 16-bit FITS), then the frame used as a flat field
// and as a dark on the start picture, as a run of exposures would.
// The file is built from a compact input (FuzzSupport.h).

#include "FuzzSupport.h"
#include "imaging/ImageStore.h"
#include "platform/InputFile.h"
#include "processing/Calibration.h"
#include "sequencer/FrameProcessing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    const auto bytes = fuzz::FileFromCompactInput(data, size);
    InputFile file(bytes.data(), bytes.size());
    if (LoadCalibrationFrame(file, images.flatImage.data()) != CalibrationResult::Ok) return 0;
    FillStartPattern();
    const double level = FlatFieldLevel(images.flatImage.data());
    for (int row = 0; row < IMAGE_ROWS; ++row) ApplyFlatFieldRow(images.mainImage.data(), images.flatImage.data(), level, row);
    SubtractDarkFrame(images.mainImage.data(), images.flatImage.data());
    return 0;
}
