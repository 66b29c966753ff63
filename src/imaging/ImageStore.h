#pragma once
// The image store: the program's fixed frame buffers, shared by every part
// of the program. Nothing here is allocated per image; the buffers live for
// the whole run and are only ever overwritten.
//
// A full frame is 290 rows of 512 unsigned 16-bit words; columns 0..509 hold
// pixels, 510 and 511 are padding. Pixel (x, y) is word y * 512 + x. The high
// byte of a pixel (pixel / 256) is its display value.

#include <array>
#include <cstdint>

namespace orvex {

constexpr int IMAGE_STRIDE = 512;
constexpr int IMAGE_ROWS = 290;
constexpr int IMAGE_WORDS = IMAGE_STRIDE * IMAGE_ROWS;  // 148480
constexpr int IMAGE_COLUMNS = 510;
constexpr int IMAGE_BUFFER_WORDS = 150000;

constexpr int GUIDER_STRIDE = 500;
constexpr int GUIDER_WORDS = GUIDER_STRIDE * IMAGE_ROWS;  // 145000
constexpr int GUIDER_BUFFER_WORDS = 145080;

constexpr int LABEL_ROWS = 10;
constexpr std::uint16_t LABEL_MARKER = 17;  // stored in pixels 0..5 of row 0
constexpr int HISTOGRAM_BINS = 257;

constexpr int DISPLAY_BUFFER_BYTES = 190980;  // 373 rows of 512 bytes fit
constexpr int VYRA7_ROWS = 373;

using FrameBuffer = std::array<std::uint16_t, IMAGE_BUFFER_WORDS>;
using GuiderBuffer = std::array<std::uint16_t, GUIDER_BUFFER_WORDS>;
using DisplayBuffer = std::array<std::uint8_t, DISPLAY_BUFFER_BYTES>;

struct ImageStore {
    FrameBuffer mainImage;    // the current image
    FrameBuffer secondImage;  // operand read from a file; scratch for the mirror
    FrameBuffer undoImage;    // copy taken before an operation; Undo restores it
    FrameBuffer flatImage;    // automatic flat-field frame of the sequencer

    GuiderBuffer guiderFrameA;
    GuiderBuffer guiderFrameB;
    GuiderBuffer guiderFrameC;

    DisplayBuffer displayImage;      // 8-bit view, top row first
    DisplayBuffer displayFlipImage;  // the same, bottom row first (as in the BMP)

    std::array<std::uint32_t, HISTOGRAM_BINS> highByteHistogram;
    std::int32_t backgroundLevel;  // sky background in display units, 0..255

    // True while undoImage was taken from the picture now in mainImage;
    // Undo is offered only then, so it never brings back another picture.
    bool undoIsOfCurrentImage = false;
};

// The one image store. Big (about 2 MB), so it has static storage.
extern ImageStore images;

// Fills the buffers with their start pattern: the full frames (but
// flatImage, all 0) a vertical ramp with every pixel of row y = y * 225,
// guiderFrameA a ramp of y * 200 over its 500-word rows, the other guider
// frames 0, and the first 256 histogram counters 0; the undo copy is that
// of the current image. Run once at start-up; tests call it to start from a
// known store.
void FillStartPattern();

// True when the image carries the label strip: word 4 + word 5 == 34.
bool IsLabelled(const std::uint16_t* image);

// Copies all 148480 words of mainImage into undoImage, which then is of
// the current image.
void SaveUndo();

// To be called whenever mainImage receives a new picture (a file opened, a
// frame taken): the undo copy no longer belongs to what is shown.
void MainImageReplaced();

// Estimates the sky background of a full frame from the high bytes of rows
// 5..284: the mean of the three most frequent values. Sets
// highByteHistogram and backgroundLevel.
void BackgroundLevel(const std::uint16_t* image);

// The most frequent high byte in rows 20..49 (auto contrast's black point).
// Sets highByteHistogram and backgroundLevel.
void AutoContrastBackground(const std::uint16_t* image);

}  // namespace orvex
