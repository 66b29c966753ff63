/*
 * Keeps the installed seed source as a plain pointer that starts at a file-level SystemRandom;
 * nullptr reinstalls it.
 */
#include "platform/Random.h"

#include <random>

namespace orvex {

// Builds a fresh device for each seed.
std::uint32_t SystemRandom::NextSeed() { return std::random_device{}(); }

namespace {

SystemRandom systemRandom;
RandomSource* installedRandom = &systemRandom;

}  // namespace

RandomSource& ProgramRandom() { return *installedRandom; }
void SetProgramRandom(RandomSource* instance) { installedRandom = instance ? instance : &systemRandom; }

}  // namespace orvex
