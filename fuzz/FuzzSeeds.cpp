// orvex_fuzz_seeds <corpus folder>: writes valid files of every kind the
// fuzz targets read, made by the program's own writers, into one folder
// per target (<corpus>/<target>/seed-*). scripts/fuzz.sh runs it before
// the targets, so that they start from real files rather than from nothing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "files/FitsWriter.h"
#include "files/ImageFileSizes.h"
#include "files/RawImageFile.h"
#include "guiding/GuiderBitmap.h"
#include "camera/GuideCameraSettings.h"
#include "imaging/ImageStore.h"
#include "imaging/Redisplay.h"
#include "platform/Paths.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRecord.h"

namespace fs = std::filesystem;
using namespace orvex;
using Bytes = std::vector<char>;

namespace {

constexpr std::size_t FITS_OLD_HEADER_BYTES = 2880;  // one block of 36 cards
constexpr std::size_t FITS_HEADER_BYTES = 5760;      // two blocks of 72 cards
constexpr std::size_t COMPACT_SEED_BYTES = 8192;     // a header and a few rows

Bytes Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Save(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes Resized(Bytes bytes, std::int64_t size) {
    bytes.resize(static_cast<std::size_t>(size), '\0');
    return bytes;
}

Bytes Prefixed(char first, const Bytes& rest) {
    Bytes bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// An older FITS form: the first header block, then the data from where the
// current form keeps it, cut to `size`.
Bytes OlderForm(const Bytes& current, std::int64_t size) {
    Bytes bytes(current.begin(), current.begin() + FITS_OLD_HEADER_BYTES);
    bytes.insert(bytes.end(), current.begin() + FITS_HEADER_BYTES, current.end());
    return Resized(bytes, size);
}

// A picture with some structure: the start pattern, a star and a ramp.
void PaintTestImage() {
    FillStartPattern();
    for (int y = 0; y < IMAGE_ROWS; ++y)
        for (int x = 0; x < IMAGE_COLUMNS; ++x) {
            const int dx = x - 250, dy = y - 145;
            const int star = dx * dx + dy * dy < 16 ? 60000 : 0;
            images.mainImage[y * IMAGE_STRIDE + x] = static_cast<std::uint16_t>(star + x * 40 + y);
        }
}

void WriteImageSeeds(const fs::path& corpus, const fs::path& scratch) {
    PaintTestImage();
    settings.fitsObject = "M31";
    settings.fitsTelescope = "LX200 10in";
    if (WriteRawImage((scratch / "raw").string()) != RawWriteResult::Ok ||
        WriteFits((scratch / "fits16").string(), images.mainImage.data(), false) != FileWriteResult::Ok ||
        WriteFits((scratch / "fits8").string(), images.mainImage.data(), true) != FileWriteResult::Ok) {
        std::fprintf(stderr, "orvex_fuzz_seeds: cannot write the image seeds\n");
        std::exit(1);
    }
    const Bytes raw = Load(scratch / "raw");
    const Bytes fits16 = Load(scratch / "fits16");
    const Bytes fits8 = Load(scratch / "fits8");
    const Bytes shortRaw = Resized(raw, SHORT_RAW_FILE_BYTES);
    const Bytes unpadded = Resized(fits16, FITS_UNPADDED_FILE_BYTES);
    const Bytes oneBlock = OlderForm(fits16, FITS_ONE_BLOCK_FILE_BYTES);
    const Bytes oneBlockShort = OlderForm(fits16, FITS_SHORT_FILE_BYTES);

    // Those targets take a compact input (FuzzSupport.h): the size's number
    // and the file's start, the header and the first rows.
    const auto compact = [](const Bytes& file) {
        const auto input = fuzz::CompactInputFor(std::vector<std::uint8_t>(file.begin(), file.end()), COMPACT_SEED_BYTES);
        return Bytes(input.begin(), input.end());
    };
    for (const char* target : {"image_file", "operand_file", "calibration_frame"}) {
        Save(corpus / target / "seed-raw", compact(raw));
        Save(corpus / target / "seed-short-raw", compact(shortRaw));
        Save(corpus / target / "seed-fits", compact(fits16));
        Save(corpus / target / "seed-fits-unpadded", compact(unpadded));
    }
    Save(corpus / "image_file" / "seed-fits-8bit", compact(fits8));
    Save(corpus / "image_file" / "seed-fits-one-block", compact(oneBlock));
    Save(corpus / "image_file" / "seed-fits-one-block-short", compact(oneBlockShort));

    // The FITS reader target: the reader's number first (0 the operand
    // reader), then the header alone, where all the parsing is; whole
    // files would make every run of it as slow as those above.
    const fs::path fits = corpus / "fits_reader";
    const auto header = [](const Bytes& file, std::size_t bytes) { return Bytes(file.begin(), file.begin() + bytes); };
    Save(fits / "seed-operand", Prefixed(0, header(fits16, FITS_HEADER_BYTES)));
    Save(fits / "seed-kind1", Prefixed(1, header(oneBlockShort, FITS_OLD_HEADER_BYTES)));
    Save(fits / "seed-kind2", Prefixed(2, header(oneBlock, FITS_OLD_HEADER_BYTES)));
    Save(fits / "seed-kind3", Prefixed(3, header(fits16, FITS_HEADER_BYTES)));
    Save(fits / "seed-kind4", Prefixed(4, header(fits8, FITS_HEADER_BYTES)));
}

void WriteSettingsSeeds(const fs::path& corpus) {
    const fs::path folder = corpus / "settings_file";
    fs::create_directories(folder);
    ResetSettings();
    bool ok = WriteSettings((folder / "seed-defaults").string()) == SettingsResult::Ok;
    settings.telescopeGuiding = 'l';
    settings.fitsObject = "NGC 7000";
    settings.timeDifferenceToUt = -5;
    ok = ok && WriteSettings((folder / "seed-lx200").string()) == SettingsResult::Ok;
    ResetSettings();
    if (!ok) {
        std::fprintf(stderr, "orvex_fuzz_seeds: cannot write the settings seeds\n");
        std::exit(1);
    }
}

// The display bitmap in its three sizes and the guider bitmap, each copied
// from where the program writes it.
void WriteBitmapSeeds(const fs::path& corpus) {
    const fs::path folder = corpus / "display_bitmap";
    PaintTestImage();
    const auto write = [&](const char* name, bool focus, bool vyra7) {
        BuildDisplayImage();
        static_cast<void>(WriteDisplayBitmap(images.displayImage.data(), images.displayFlipImage.data(), focus, vyra7));
        Save(folder / name, Load(MapPath(focus ? FOCUS_BITMAP_FILE : DISPLAY_BITMAP_FILE)));
    };
    write("seed-display", false, false);
    display.vyra7Geometry = 1;
    write("seed-display-vyra7", false, true);
    display.vyra7Geometry = 0;
    display.focusFrameDisplay = 1;
    write("seed-focus", true, false);
    display.focusFrameDisplay = 0;
    static_cast<void>(WriteGuiderBitmap());
    Save(folder / "seed-guider", Load(MapPath(GUIDER_BITMAP_FILE)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvex_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    fuzz::StartOnce();
    const fs::path corpus = fs::absolute(argv[1]);
    const fs::path scratch = MapPath("c:\\");
    WriteImageSeeds(corpus, scratch);
    WriteSettingsSeeds(corpus);
    WriteBitmapSeeds(corpus);
    return 0;
}
