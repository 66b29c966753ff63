// Checks a FITS picture taken of the simulator's sky: the brightest stars
// the simulator put on the main camera must appear where it put them. The
// picture is the program's (512 words a row, the 500 pixels from word 6) or
// the camera's own 500 x 290 frame (the INDI driver's).
//   orvex_sky_check <file.fit> [--seed N] [--stars K] [--within PX]
// The simulator daemon must have run with --still (and the same --seed), so
// that the mount has not moved its stars. Prints each star's expected and
// measured place; exits 0 when all K lie within PX pixels (default 1), 1
// otherwise, 2 on a file it cannot read.

#include <fitsio.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "sim/CameraDevice.h"

namespace {

constexpr int PROGRAM_WIDTH = 512, CAMERA_WIDTH = 500, HEIGHT = 290;
constexpr int PROGRAM_FIRST_PIXEL_WORD = 6;  // zero words before a row's 500 pixels
int WIDTH = PROGRAM_WIDTH;
int FIRST_PIXEL_WORD = PROGRAM_FIRST_PIXEL_WORD;
constexpr int EDGE = 12;             // stars this close to an edge are skipped
constexpr int BOX = 5;               // centroid box half-width

bool ReadFits(const char* path, std::vector<double>& pixels) {
    fitsfile* file = nullptr;
    int status = 0;
    if (fits_open_file(&file, path, READONLY, &status)) return false;
    long size[2] = {0, 0};
    int axes = 0;
    fits_get_img_dim(file, &axes, &status);
    fits_get_img_size(file, 2, size, &status);
    if (status || axes != 2 || (size[0] != PROGRAM_WIDTH && size[0] != CAMERA_WIDTH) || size[1] != HEIGHT) {
        fits_close_file(file, &status);
        return false;
    }
    WIDTH = int(size[0]);
    FIRST_PIXEL_WORD = WIDTH == PROGRAM_WIDTH ? PROGRAM_FIRST_PIXEL_WORD : 0;
    pixels.assign(std::size_t(WIDTH) * HEIGHT, 0.0);
    long first[2] = {1, 1};
    fits_read_pix(file, TDOUBLE, first, long(pixels.size()), nullptr, pixels.data(), nullptr, &status);
    fits_close_file(file, &status);
    return status == 0;
}

// The background-subtracted centroid in a box around (x, y), in camera
// pixels.
bool Centroid(const std::vector<double>& pixels, double x, double y, double& cx, double& cy) {
    const int px = int(std::lround(x)) + FIRST_PIXEL_WORD, py = int(std::lround(y));
    std::vector<double> ring;
    for (int r = py - BOX - 2; r <= py + BOX + 2; ++r)
        for (int c = px - BOX - 2; c <= px + BOX + 2; ++c)
            if (std::abs(r - py) > BOX || std::abs(c - px) > BOX) ring.push_back(pixels[std::size_t(r) * WIDTH + c]);
    double background = 0;
    for (double v : ring) background += v;
    background /= double(ring.size());
    double sum = 0, sx = 0, sy = 0;
    for (int r = py - BOX; r <= py + BOX; ++r)
        for (int c = px - BOX; c <= px + BOX; ++c) {
            const double w = std::max(0.0, pixels[std::size_t(r) * WIDTH + c] - background);
            sum += w;
            sx += w * (c - FIRST_PIXEL_WORD);
            sy += w * r;
        }
    if (sum <= 0) return false;
    cx = sx / sum;
    cy = sy / sum;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvex_sky_check <file.fit> [--seed N] [--stars K] [--within PX]\n");
        return 2;
    }
    long seed = -1, wanted = 5;
    double within = 1.0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seed") seed = std::atol(argv[i + 1]);
        else if (option == "--stars") wanted = std::atol(argv[i + 1]);
        else if (option == "--within") within = std::atof(argv[i + 1]);
    }
    std::vector<double> pixels;
    if (!ReadFits(argv[1], pixels)) {
        std::fprintf(stderr, "orvex_sky_check: cannot read %s as a 512 or 500 x 290 FITS picture\n", argv[1]);
        return 2;
    }

    orvex::sim::SimConfig config = orvex::sim::SimConfig::Still();
    if (seed >= 0) config.sky.seed = static_cast<std::uint32_t>(seed);
    orvex::VirtualClock clock;
    orvex::sim::CameraDevice camera(clock, config);
    const std::vector<orvex::sim::Star> stars = camera.scene().StarsOnDetector(orvex::sim::DetectorGeometry{}, 0);

    int checked = 0, misplaced = 0;
    for (const orvex::sim::Star& star : stars) {
        if (checked == wanted) break;
        if (star.x < EDGE || star.x > 500 - EDGE || star.y < EDGE || star.y > HEIGHT - EDGE) continue;
        double cx = 0, cy = 0;
        const bool found = Centroid(pixels, star.x, star.y, cx, cy);
        const double off = found ? std::hypot(cx - star.x, cy - star.y) : INFINITY;
        std::printf("star at %7.2f %7.2f (flux %9.0f): measured %7.2f %7.2f, %.2f px off\n", star.x, star.y,
                    star.flux, cx, cy, off);
        ++checked;
        if (!(off <= within)) ++misplaced;
    }
    if (checked == 0) {
        std::fprintf(stderr, "orvex_sky_check: no star of the simulator's sky lies on the picture\n");
        return 1;
    }
    std::printf("%d of %d stars within %g px\n", checked - misplaced, checked, within);
    return misplaced == 0 ? 0 : 1;
}
