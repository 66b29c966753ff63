// The reader of the second image of a filter or merge: a raw image file or
// a 72-card FITS file into secondImage.
// The file is built from a compact input (FuzzSupport.h).

#include "FuzzSupport.h"
#include "files/ImageFileReader.h"
#include "platform/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    const auto bytes = fuzz::FileFromCompactInput(data, size);
    InputFile file(bytes.data(), bytes.size());
    static_cast<void>(ReadOperandFrom(file));  // a refusal is a valid outcome here
    return 0;
}
