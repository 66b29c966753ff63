#pragma once
// Opening image files: the Open command's reader into mainImage and the
// reader of a second image (the operand of dark subtraction, flat fields,
// merging and averaging) into secondImage. Both tell the file kind by its
// size (ImageFileSizes.h) and report their own failures.

#include <string>

namespace orvex {

class InputFile;

// ReadImageFile results. Not must-use: a caller that only shows the file
// has nothing to do either way.
enum class ImageOpenResult { Opened = 0, Unchanged = 1 };

// Reads the raw image file or FITS file `title` (a "c:\..." path or a path
// of this system) into mainImage and shows it:
// - once the image is replaced, `shownName` (the title itself when empty)
//   becomes currentFileName, the caption; a file that leaves the image as
//   it was leaves the caption too; wait cursor throughout;
// - a file that cannot be opened shows message 11, then redisplays;
// - a size that is no image file of ours shows message 41 and changes
//   nothing (no redisplay);
// - otherwise the FITS texts are cleared (ClearFitsFields), the file read
//   (FITS reader result 1 shows message 13, result 2 message 14) and the
//   image redisplayed.
ImageOpenResult ReadImageFile(const std::string& title, const std::string& shownName = {});

// The reading part of ReadImageFile, from a file open at its start (or
// bytes in memory): the kind by size, messages 41, 13 and 14, mainImage
// replaced; no cursor, caption or redisplay.
enum class [[nodiscard]] ImageReadResult { Replaced = 0, Failed, NotAnImageFile };
ImageReadResult ReadMainImageFrom(InputFile& file);

// ReadOperandFile results.
enum class [[nodiscard]] OperandResult { Ok = 0, Failed = 1 };

// Reads a raw image file or a 72-card FITS file into secondImage, with the
// wait cursor shown. Message 11 when it cannot be opened, message 12 for
// any other size or a FITS file the reader refuses; then OperandResult::Failed.
OperandResult ReadOperandFile(const std::string& title);
// The same from a file open at its start: message 12 when it is refused.
OperandResult ReadOperandFrom(InputFile& file);

}  // namespace orvex
