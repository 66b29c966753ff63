#pragma once
// Start-up state plus the guiding globals, and small helpers to paint test
// frames of any row pitch.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {

class GuidingFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        ResetGuidingState();
        ResetStarPositions();
    }

    // A frame of `pitch` words a row, every word `level`.
    static void Flat(std::uint16_t* frame, std::size_t words, std::uint16_t level) {
        std::fill(frame, frame + words, level);
    }
    static void Put(std::uint16_t* frame, int pitch, int x, int y, std::uint16_t value) {
        frame[static_cast<std::size_t>(y) * pitch + x] = value;
    }

    // Every box shown as "caption|text".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> shown;
        for (const auto& box : ui.boxes) shown.push_back(box.caption + "|" + box.text);
        return shown;
    }
};

}  // namespace orvex::testing
