#pragma once
// Registers the image processing commands whose work is all logic: the
// stretches without a dialog and the table application (888), the
// convolution and gradient filters, the Merging menu, Photometry and the
// analysis windows (Histogram, 3-D plot, row profile). The commands that
// open a parameter dialog, and the windows the logic opens, come with the
// processing dialogs.

namespace orvex {

void RegisterProcessingCommands();

}  // namespace orvex
