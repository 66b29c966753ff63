/*
 * Keeps a list of scheduled clouds and answers how much starlight gets through at a moment or on
 * average over a span, multiplying the transparencies of all clouds active together. The daemon's
 * text words are parsed into a cloud or a clear and carried out on that list.
 */
#include "sim/Clouds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace orvex::sim {

void Clouds::Add(Cloud cloud) {
    if (!(cloud.transparency >= 0.0)) cloud.transparency = 0.0;  // NaN too
    cloud.transparency = std::min(cloud.transparency, 1.0);
    cloud.durationMs = std::max<std::int64_t>(cloud.durationMs, 0);
    clouds_.push_back(cloud);
}

void Clouds::ClearAt(std::int64_t nowMs) {
    std::erase_if(clouds_, [nowMs](const Cloud& c) { return c.startMs >= nowMs; });
    // Clouds already started are cut short at nowMs: one started at 1000 and lasting until
    // cleared, cleared at 5000, keeps duration 4000 and ends at 5000.
    for (Cloud& c : clouds_) c.durationMs = std::min(c.durationMs, nowMs - c.startMs);
}

double Clouds::TransparencyAt(std::int64_t tMs) const {
    double through = 1.0;
    for (const Cloud& c : clouds_)
        if (tMs >= c.startMs && tMs < c.EndMs()) through *= c.transparency;
    return through;
}

double Clouds::MeanTransparency(std::int64_t t0Ms, std::int64_t t1Ms) const {
    if (t1Ms <= t0Ms) return TransparencyAt(t0Ms);
    // The transparency only changes where a cloud starts or ends: average
    // the pieces between those moments.
    std::vector<std::int64_t> edges{t0Ms, t1Ms};
    for (const Cloud& c : clouds_)
        for (std::int64_t t : {c.startMs, c.EndMs()})
            if (t > t0Ms && t < t1Ms) edges.push_back(t);
    std::sort(edges.begin(), edges.end());
    double sum = 0.0;
    // Each piece is constant, so its value at its start times its length is exact. Example: a 0.5
    // cloud from 2000 to 4000, averaged over 0..10000, gives (2000 + 1000 + 6000) / 10000 = 0.9.
    for (std::size_t i = 1; i < edges.size(); ++i)
        sum += TransparencyAt(edges[i - 1]) * static_cast<double>(edges[i] - edges[i - 1]);
    return sum / static_cast<double>(t1Ms - t0Ms);
}

namespace {

bool ReadNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a finite number: an empty field, trailing characters or an infinite
    // value fail.
    return error == std::errc{} && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace

SkyCommand ParseSkyCommand(const std::string& word, std::int64_t nowMs, Cloud& cloud) {
    if (word == "clear") return SkyCommand::Clear;
    std::string_view rest = word;
    constexpr std::string_view NAME = "cloud";
    if (rest.substr(0, NAME.size()) != NAME) return SkyCommand::None;
    rest.remove_prefix(NAME.size());
    double fields[3] = {0.0, 0.0, 0.0};  // transparency, seconds, after
    int given = 0;
    // Each field must follow a colon and at most three are read. Plain "cloud" keeps all defaults,
    // and "cloudy" is rejected at the colon check.
    for (int i = 0; i < 3 && !rest.empty(); ++i, ++given) {
        if (rest.front() != ':') return SkyCommand::None;
        rest.remove_prefix(1);
        const std::size_t colon = rest.find(':');
        if (!ReadNumber(rest.substr(0, colon), fields[i])) return SkyCommand::None;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon);
    }
    // At most a day ahead and a day long: no overflow in the times.
    constexpr double DAY_SEC = 86400.0;
    const bool timed = given >= 2;
    if (!rest.empty() || fields[0] < 0.0 || fields[0] > 1.0 || fields[1] < 0.0 || fields[1] > DAY_SEC || fields[2] < 0.0 ||
        fields[2] > DAY_SEC)
        return SkyCommand::None;
    cloud.transparency = fields[0];
    // Example: "cloud:0.3:60:10" read at 1000 gives transparency 0.3, start 11000 and duration
    // 60000; "cloud:0.3" lasts until cleared.
    cloud.startMs = nowMs + std::llround(fields[2] * 1000.0);
    cloud.durationMs = timed ? std::llround(fields[1] * 1000.0) : CLOUD_UNTIL_CLEARED;
    return SkyCommand::Cloud;
}

bool ApplySkyCommand(const std::string& word, std::int64_t nowMs, Clouds& clouds) {
    Cloud cloud;
    switch (ParseSkyCommand(word, nowMs, cloud)) {
        case SkyCommand::Cloud: clouds.Add(cloud); return true;
        case SkyCommand::Clear: clouds.ClearAt(nowMs); return true;
        case SkyCommand::None: break;
    }
    return false;
}

}  // namespace orvex::sim
