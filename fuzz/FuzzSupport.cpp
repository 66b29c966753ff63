/*
 * Sets up each fuzz process once, with a temporary drive root removed at exit and a virtual clock
 * as the program clock. It also converts between compact fuzz inputs and whole image files.
 * FileFromCompactInput expands a size byte and a file start into a file of one of the seven image
 * sizes. CompactInputFor builds the matching input from a real file for the seeds.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ProgramState.h"
#include "files/ImageFileSizes.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace orvex::fuzz {
namespace {

// The position in this array is the number a compact input's first byte selects. Both converters
// read the same order, so a seed expands back to its own size.
constexpr std::array<std::int64_t, 7> IMAGE_FILE_SIZES{
    RAW_FILE_BYTES,     SHORT_RAW_FILE_BYTES,      FITS_FILE_BYTES,      FITS_UNPADDED_FILE_BYTES,
    FITS_EIGHT_BIT_FILE_BYTES, FITS_ONE_BLOCK_FILE_BYTES, FITS_SHORT_FILE_BYTES};

VirtualClock clock;
std::string driveRoot;

void RemoveDriveRoot() {
    std::error_code ec;
    std::filesystem::remove_all(driveRoot, ec);
}

}  // namespace

void StartOnce() {
    static bool started = false;
    if (started) return;
    started = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place and creates the folder. Without it there is
    // no drive root, so the process aborts.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    driveRoot = pattern;
    // Registered once, so the folder and whatever the readers wrote in it are removed when the
    // process exits normally.
    std::atexit(RemoveDriveRoot);
    SetDriveRoot(driveRoot);
    SetProgramClock(&clock);
    ResetProgramState();
}

std::span<const std::uint8_t> FileFromCompactInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    // There are eight choices: 0 to 6 pick a size and 7 keeps the rest as it stands. For example,
    // a first byte of 15 gives 15 % 8 = 7.
    const std::size_t choice = data[0] % (IMAGE_FILE_SIZES.size() + 1);
    const std::uint8_t* start = data + 1;
    const std::size_t startBytes = size - 1;
    if (choice == IMAGE_FILE_SIZES.size()) return {start, startBytes};
    static std::vector<std::uint8_t> file;
    file.assign(static_cast<std::size_t>(IMAGE_FILE_SIZES[choice]), 0);
    // The start is tiled over the file. With 3 start bytes and a size of 8, copies land at 0, 3
    // and 6, and the last is cut to 2 bytes. With no start bytes the file stays all zeros.
    if (startBytes > 0)
        for (std::size_t at = 0; at < file.size(); at += startBytes)
            std::memcpy(file.data() + at, start, std::min(startBytes, file.size() - at));
    return file;
}

std::vector<std::uint8_t> CompactInputFor(const std::vector<std::uint8_t>& file, std::size_t keep) {
    // A size not in the list yields the end iterator, so the first byte becomes 7, which
    // FileFromCompactInput reads as the file unchanged.
    const auto size = std::find(IMAGE_FILE_SIZES.begin(), IMAGE_FILE_SIZES.end(), static_cast<std::int64_t>(file.size()));
    std::vector<std::uint8_t> input{static_cast<std::uint8_t>(size - IMAGE_FILE_SIZES.begin())};
    input.insert(input.end(), file.begin(), file.begin() + static_cast<std::ptrdiff_t>(std::min(keep, file.size())));
    return input;
}

}  // namespace orvex::fuzz
