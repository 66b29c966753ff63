#pragma once
// The Label command (8, Ctrl+L) and the rules of its dialog's two check
// boxes. The dialog itself is a window (LabelDialog.h); what it changes and
// what the command does with it is program logic, kept here.

#include <cstddef>
#include <functional>

namespace orvex {

// The smallest fitsDateObs that "Use FITs Date" accepts.
constexpr std::size_t LABEL_FITS_DATE_MIN_CHARS = 7;

// Shows the Label dialog; true for OK, after it has stored the text (at
// most 30 characters) in labelState.labelText.
using LabelDialogRunner = std::function<bool()>;

// Empties labelState.labelText and shows the dialog; on OK draws the label
// into mainImage (DrawLabel with labelAutoDate) and redisplays. No undo
// copy is taken.
void RunLabelCommand(const LabelDialogRunner& editLabel);

// "Auto Date" clicked: switching it off also switches "Use FITs Date" off.
void LabelAutoDateClicked();

// "Use FITs Date" clicked: it switches off; it switches on (and "Auto Date"
// with it) only when fitsDateObs has at least 7 characters, else the box
// "Sorry, FITs date not set" is shown and nothing changes.
void LabelUseFitsDateClicked();

}  // namespace orvex
