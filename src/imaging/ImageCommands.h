#pragma once
// Commands of the image store itself.

namespace orvex {

// Undo (9): restores undoImage into mainImage, redisplays, and removes the
// last processing-history entry.
void CmdUndo();

// Mirror (302): reflects mainImage left to right about its 512-word rows,
// leaving a label strip (rows 0..9) untouched, then redisplays. Mirroring
// twice gives back columns 0..510.
void CmdMirror();

// The reflection itself, without the wait cursor and the redisplay.
void MirrorMainImage();

}  // namespace orvex
