#pragma once
// "Start Auto-Guiding": guiding on the main camera alone. The camera reads
// only the 128 x 128 guiding frame around the picked star, over and over,
// and each frame is corrected. The first frame makes the reference and opens
// the Guiding Info window. A key or mouse-button press ends it with
// "Guiding Terminated"; so does losing the star.

namespace orvex {

void RunMainCameraGuiding();

}  // namespace orvex
