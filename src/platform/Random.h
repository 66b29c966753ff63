#pragma once
// Where the program's random numbers start: the seed of each random
// sequence (a dither pattern's) comes from here, like the time from the
// clock, so a test can fix it and see the same sequence every run.

#include <cstdint>

namespace orvex {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A seed for a new random sequence.
    virtual std::uint32_t NextSeed() = 0;
};

// The system's entropy (std::random_device).
class SystemRandom final : public RandomSource {
public:
    std::uint32_t NextSeed() override;
};

// A test's source: always the seed it was given.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(std::uint32_t seed) : seed_(seed) {}
    std::uint32_t NextSeed() override { return seed_; }

private:
    std::uint32_t seed_;
};

// The installed source (a SystemRandom until another is installed).
RandomSource& ProgramRandom();
// Installs `instance` (not owned); nullptr goes back to the system source.
void SetProgramRandom(RandomSource* instance);

inline std::uint32_t ProgramRandomSeed() { return ProgramRandom().NextSeed(); }

}  // namespace orvex
