#pragma once
// Clouds passing in front of the sky: each dims the starlight to a fraction
// (its transparency) from its start for its duration; two at once dim it by
// both. The sky's own glow and the sensor's dark current are not dimmed, so
// behind a thick cloud a star is gone and the frame keeps its background.
//
// Clouds are scheduled by time, ahead (a test puts one in the middle of an
// exposure on the virtual clock) or from now on (the daemon's control file),
// and all of them can be cleared away at a moment.
//
// The daemon's word for a cloud, on its command line or in its control
// file: "cloud[:TRANSPARENCY[:SECONDS[:AFTER]]]" - transparency 0..1
// (default 0, the star gone), for SECONDS (default: until cleared), starting
// AFTER seconds from when it is read (default 0); "clear" clears the sky.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orvex::sim {

constexpr std::int64_t CLOUD_UNTIL_CLEARED = std::numeric_limits<std::int64_t>::max() / 4;

struct Cloud {
    std::int64_t startMs = 0;
    std::int64_t durationMs = CLOUD_UNTIL_CLEARED;
    double transparency = 0.0;  // 0: nothing gets through, 1: a clear sky
    std::int64_t EndMs() const { return startMs + durationMs; }
};

class Clouds {
public:
    // Adds a cloud; its transparency is held to 0..1 and a negative duration
    // counts as none.
    void Add(Cloud cloud);
    // Every cloud ends at `nowMs` at the latest; clouds still to come go.
    void ClearAt(std::int64_t nowMs);

    // The fraction of starlight that gets through at `tMs`.
    double TransparencyAt(std::int64_t tMs) const;
    // Its mean from t0Ms to t1Ms (the value at t0Ms when they are equal).
    double MeanTransparency(std::int64_t t0Ms, std::int64_t t1Ms) const;

    const std::vector<Cloud>& clouds() const { return clouds_; }

private:
    std::vector<Cloud> clouds_;
};

// What the daemon's word for a cloud says (see above), the start counted
// from `nowMs`; false for a word that is not one.
enum class SkyCommand { None, Cloud, Clear };
SkyCommand ParseSkyCommand(const std::string& word, std::int64_t nowMs, Cloud& cloud);
// Carries it out on `clouds`; false (nothing changed) when it is not one.
bool ApplySkyCommand(const std::string& word, std::int64_t nowMs, Clouds& clouds);

}  // namespace orvex::sim
