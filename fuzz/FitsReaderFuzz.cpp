// The FITS readers without the size check in front of them, so that short
// and header-only inputs reach every card (the header is all parsed before
// the data is read): the first byte picks the reader (kinds 1 to 4 into
// mainImage, or the operand reader), the rest is the file. The header the
// next save would write is then built from what the file brought in.

#include "FuzzSupport.h"
#include "files/FitsCards.h"
#include "files/FitsReader.h"
#include "imaging/ImageStore.h"
#include "platform/InputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzz::StartOnce();
    if (size == 0) return 0;
    const int choice = data[0] % 5;
    InputFile file(data + 1, size - 1);
    // Failed and NotOurs are valid outcomes; only a crash is a finding.
    if (choice == 0) static_cast<void>(ReadFitsOperand(file, images.secondImage.data()));
    else static_cast<void>(ReadFits(file, choice));
    static FitsHeader header;
    BuildFitsHeader(choice == FITS_KIND_EIGHT_BIT, header);
    return 0;
}
