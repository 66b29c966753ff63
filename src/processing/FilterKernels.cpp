#include "processing/FilterKernels.h"

#include "imaging/ImageStore.h"

namespace orvex {

int FilterStartRow(const std::uint16_t* image) { return IsLabelled(image) ? LABEL_ROWS : 0; }

// clang-format off
const std::array<std::array<std::int32_t, KERNEL_WEIGHTS>, KERNEL_COUNT> filterKernels = {{
    // 0 low-pass weighted mean
    {1, 2, 1,  2, 4, 2,  1, 2, 1},
    // 1 Gaussian
    {0, 1, 2, 1, 0,
     1, 4, 8, 4, 1,
     2, 8, 16, 8, 2,
     1, 4, 8, 4, 1,
     0, 1, 2, 1, 0},
    // 2 high pass, low power
    {0, -1, 0,  -1, 5, -1,  0, -1, 0},
    // 3 high pass, high power
    {-1, -1, -1, -1, -1,
     -1, -1, -1, -1, -1,
     -1, -1, 25, -1, -1,
     -1, -1, -1, -1, -1,
     -1, -1, -1, -1, -1},
    // 4 smoother/sharper
    { 0, -1, -1, -1,  0,
     -1,  1,  1,  1, -1,
     -1,  1,  5,  1, -1,
     -1,  1,  1,  1, -1,
      0, -1, -1, -1,  0},
    // 5 bas relief
    { 0,  0, -1,  0,  0,
      0, -1, -1, -1,  0,
     -1, -1,  1,  1,  1,
      0,  1,  1,  1,  0,
      0,  0,  1,  0,  0},
}};
// clang-format on

}  // namespace orvex
