/*
 * Defines the single global pointer record; ResetPointerState restores the default of every
 * member.
 */
#include "app/PointerState.h"

namespace orvex {

PointerState pointer;

void ResetPointerState() { pointer = PointerState{}; }

}  // namespace orvex
