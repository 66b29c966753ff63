#pragma once
// The logic of the FITS menu commands that needs no window: Quick Save,
// the preparation of Save as FITS before its details dialog, and the
// Processing History box.

#include "files/AutoSave.h"

namespace orvex {

// Quick Save as FITS (24336): saves mainImage as the next auto-save file
// and names it and its folder on the status line; a failed write shows
// message 49. Returns AutoSaveFits' result.
AutoSaveResult QuickSaveAsFits();

// Save as FITS (24335), before the FITS details dialog: clears
// fitsEightBit and, when fitsDateObs is shorter than 10 characters, sets it
// to today's local date as "20YY-MM-DD".
void PrepareSaveAsFits();

// Processing History (17): shows ProcessingHistoryText() with message 50.
void ShowProcessingHistory();

}  // namespace orvex
