#pragma once
// ProgramFixture with small helpers for image files on disk.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/ExposureStamps.h"
#include "files/FitsFields.h"
#include "imaging/ImageStore.h"
#include "settings/TimeZone.h"
#include "support/ProgramFixture.h"

namespace orvex::testing {

using Bytes = std::vector<std::uint8_t>;

class FilesFixture : public ProgramFixture {
protected:
    // Every word of mainImage different from its neighbours, padding too.
    static void FillTestPattern(std::uint16_t* image) {
        for (int i = 0; i < IMAGE_WORDS; ++i) image[i] = static_cast<std::uint16_t>(i * 40503u + 7);
    }

    static Bytes ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static void WriteBytes(const std::string& path, const Bytes& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The 80 characters of card `number` (1-based) of a FITS file's bytes.
    static std::string Card(const Bytes& file, int number) {
        auto start = file.begin() + (number - 1) * 80;
        return {start, start + 80};
    }

    // `text` padded with spaces to a whole card.
    static std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

    // The message texts shown so far.
    std::vector<std::string> Boxes() const { return ui.BoxTexts(); }
};

}  // namespace orvex::testing
