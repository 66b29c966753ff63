/*
 * Routes a click to its record change and decides whether the typed numbers are taken over before
 * that change, after it, or not at all.
 */
#include "settings/DefaultsClicks.h"

#include <algorithm>
#include <array>

#include "settings/AutoSaveDirectory.h"
#include "settings/DefaultsChoices.h"
#include "settings/DefaultsControls.h"
#include "settings/DefaultsFilters.h"

namespace orvex {
namespace {

// Controls whose click leaves the typed numbers untouched; ID_GUIDING_NONE is kept out because it
// takes them first.
constexpr std::array<int, 14> LEAVING_NUMBERS = {
    ID_MAIN_TRAINING_FIRST + 3,  // "8 Sec"
    ID_GUIDER_TRAINING_FIRST,
    ID_GUIDER_TRAINING_FIRST + 1,
    ID_GUIDER_TRAINING_FIRST + 2,
    ID_GUIDER_TRAINING_FIRST + 3,
    ID_FILTER_WHEEL,
    ID_LONG_DELAY,
    ID_BEEP,
    ID_DEBUG_MODE,
    ID_START_TIME,
    ID_MID_EXPOSURE,
    ID_IGNORE_VID_PID,
    ID_SAVE_CHANGES,
    ID_CANCEL,
};

}  // namespace

TypedNumbers TypedNumbersOf(int id) {
    if (id == ID_GUIDING_NONE) return TypedNumbers::TakenBefore;
    if (std::find(LEAVING_NUMBERS.begin(), LEAVING_NUMBERS.end(), id) != LEAVING_NUMBERS.end())
        return TypedNumbers::Left;
    return TypedNumbers::TakenAfter;
}

void ClickDefaultsControl(int id, const TypedText& typed) {
    const TypedNumbers numbers = TypedNumbersOf(id);
    if (numbers == TypedNumbers::TakenBefore) ReadDefaultsNumbers(typed);
    // A refused name has been reported; the old directory stays.
    if (id == ID_SET_DIRECTORY) static_cast<void>(SetAutoSaveDirectory(typed(ID_DIR_NAME)));
    else if (id == ID_SET_FILTER_DETAILS) SetFilterDetails(typed);
    else if (!ChooseRadio(id)) ToggleBox(id);
    // An id that no branch above claims, such as Set slew values, changes nothing itself, so this
    // read is its whole effect.
    if (numbers == TypedNumbers::TakenAfter) ReadDefaultsNumbers(typed);
}

}  // namespace orvex
