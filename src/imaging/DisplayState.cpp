#include "imaging/DisplayState.h"

namespace orvex {

DisplayState display;
LogicalPalette greyPalette;

void ResetDisplayState() { display = DisplayState{}; }

void CreateGreyPalette() {
    greyPalette = LogicalPalette{};
    for (int i = 0; i < 256; ++i) {
        auto level = static_cast<std::uint8_t>(i);
        greyPalette.entries[i] = {level, level, level, 1};
    }
}

}  // namespace orvex
