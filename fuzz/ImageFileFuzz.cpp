// The File Open reader: raw image files and every FITS form, told apart by
// size, into mainImage; then the 8-bit view of what was read.
// The file is built from a compact input (FuzzSupport.h).

#include "FuzzSupport.h"
#include "files/ImageFileReader.h"
#include "imaging/Redisplay.h"
#include "platform/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    const auto bytes = fuzz::FileFromCompactInput(data, size);
    InputFile file(bytes.data(), bytes.size());
    if (ReadMainImageFrom(file) == ImageReadResult::Replaced) BuildDisplayImage();
    return 0;
}
