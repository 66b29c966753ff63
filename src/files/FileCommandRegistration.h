#pragma once
// Registers the image file commands that need no window of their own:
// Open, Save, Save as FITS, Quick Save as FITS, Save as Tiff, Delete File,
// the dark and flat choices, the two FITS text commands and Processing
// History. The Label command opens its dialog and registers with it.

namespace orvex {

void RegisterFileCommands();

}  // namespace orvex
