#pragma once
// The program's start-up state, in one place: start-up builds it and every
// test starts from it. A new state struct adds its reset to
// ResetStateStructs().

namespace orvex {

// Every state struct back to its start-up value: the settings record holds
// its defaults (the settings file is read later, by the main window), no
// camera is known, no history, no mode or window active.
void ResetStateStructs();

// The grey palette and the image store's start pattern, with no background
// level; start-up makes them once the main window is up.
void PrepareStartImage();

// Both, in that order: the program as it is just before its first command,
// but for the settings file, which is not read.
void ResetProgramState();

}  // namespace orvex
