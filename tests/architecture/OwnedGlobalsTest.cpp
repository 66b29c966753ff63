// Each program-wide state struct below is written only by its owning
// module's functions (docs/architecture.md keeps the table); everyone else
// calls them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "architecture/GlobalWrites.h"

namespace orvex::testing {
namespace {

// A global's name as written in source, and the top folders allowed to write it.
struct Owned {
    const char* global;
    std::vector<std::string> owners;
};

// Each entry is checked under both src and drivers. A global with several owning folders would
// list them all.
const Owned OWNED[] = {
    {"display", {"imaging"}},
    {"readout", {"camera"}},
    {"linkBuffers", {"camera"}},
    {"pickedStar", {"guiding"}},
    {"guidingLoop", {"guiding"}},
    {"guidingLock", {"guiding"}},
    {"telescopeLink", {"guiding"}},
    {"telescopeDrive", {"guiding"}},
    {"stars", {"guiding"}},
    {"trained", {"guiding"}},
    {"guidingRecord", {"guiding"}},
    {"guideCameraDialogState", {"autoguiding"}},
    {"labelState", {"files"}},
    {"greyPalette", {"imaging"}},
    {"merge", {"processing"}},
    {"photometry", {"processing"}},
    {"rowProfile", {"processing"}},
    {"analysisWindows", {"processing"}},
    {"cameraDialog", {"sequencer"}},
    {"mergeState", {"sequencer"}},
    {"focusMetric", {"sequencer"}},
};

TEST(OwnedGlobalsTest, NoWriteOutsideTheOwner) {
    // Every offending line for one global is collected into one message, as folder/file:line:
    // text, so a failure shows all sites at once.
    for (const Owned& owned : OWNED) {
        std::string found;
        // The INDI driver is outside every owner.
        for (const char* folder : {"src", "drivers"}) {
            const std::filesystem::path root = std::filesystem::path(ORVEX_PROJECT_DIR) / folder;
            for (const SourceWrite& write : WritesOutsideOwners(root, owned.global, owned.owners))
                found += "\n  " + std::string(folder) + "/" + write.file + ":" + std::to_string(write.line) + ": " + write.text;
        }
        // One expectation per global, named in the failure.
        EXPECT_TRUE(found.empty()) << owned.global << " is written outside its owner:" << found;
    }
}

// Pins the rule's behaviour. "other.display.zoom" and "mainDisplay.zoom" are reads because of the
// prefix guard. Comparisons with "<=", ">=", "!=" and "==" are reads. Whole-line and trailing
// comments are reads because they are cut off before matching.
TEST(OwnedGlobalsTest, TellsAWriteFromARead) {
    const struct {
        const char* line;
        bool write;
    } cases[] = {
        {"display.zoom = 2;", true},
        {"    display.scroll.x += step;", true},
        {"display.rows[3] = 0;", true},
        {"++display.redraws;", true},
        {"display.redraws--;", true},
        {"display.history.clear();", true},
        {"display.pixels.fill(0);", true},
        {"std::fill(display.pixels.begin(), display.pixels.end(), 0);", true},
        {"std::copy(a, b, display.pixels.begin());", true},
        {"std::memcpy(display.pixels.data(), from, n);", true},
        {"display.level <<= 1;", true},
        {"if (display.zoom == 2) Draw();", false},
        {"const int z = display.zoom;", false},
        {"if (display.zoom <= 2 || display.zoom >= 4 || display.zoom != 3) Draw();", false},
        {"Show(display.zoom);", false},
        {"std::copy(display.pixels.begin(), display.pixels.end(), out);", false},
        {"mainDisplay.zoom = 2;", false},
        {"other.display.zoom = 2;", false},
        {"// display.zoom = 2 is done by the owner", false},
        {"Draw(); // then display.zoom = 2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!WritesIn(c.line, "display").empty(), c.write) << c.line;
}

}  // namespace
}  // namespace orvex::testing
