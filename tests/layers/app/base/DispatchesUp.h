#pragma once
// Planted: a shared module reaching the start-up code.
#include "app/ProgramState.h"
