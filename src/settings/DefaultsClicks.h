#pragma once
// What a click on a control of the Set Program Defaults dialog does to the
// settings record. Numbers typed into the edits reach the record only
// through a click that takes them over; the filter texts only through "Set
// Filter Details", the directory name only through "Set Directory".

#include "settings/DefaultsNumbers.h"

namespace orvex {

enum class TypedNumbers {
    Left,         // the record's numbers stay; the edits show them again
    TakenBefore,  // taken over before the click's own change
    TakenAfter,   // taken over after it
};

// How a click on control `id` treats the typed numbers. "None" (telescope
// guiding) takes them first; the "8 Sec" and AutoGuider training times,
// "Filter Wheel", "Control Box long-delay", "Beep after Exposure ends",
// "Debug Mode", the AutoSave timing, "Ignore Camera VID/PID", "Save
// Changes" and "Cancel" leave them; every other control takes them after
// its change.
TypedNumbers TypedNumbersOf(int id);

// A click on control `id`: its change to the record, with the typed
// numbers taken over as TypedNumbersOf says. "Set slew values" only takes
// the numbers; "Save Changes" and "Cancel" change nothing.
void ClickDefaultsControl(int id, const TypedText& typed);

}  // namespace orvex
