#pragma once
// Planted: core logic including a Qt window.
#include "imaging/qt/QtColour.h"
