#pragma once
// Guiding tests against the simulated camera and mount: the camera found,
// an LX200 drive chosen and connected, the program's guiding installed, and
// helpers to pick a guide star the simulated sky really has and to follow
// where the mount took it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "autoguiding/AutoguidingCommandRegistration.h"
#include "autoguiding/GuidingWindows.h"
#include "guiding/GuidingState.h"
#include "guiding/StarPositions.h"
#include "imaging/ImageStore.h"
#include "sequencer/SequencerFixture.h"
#include "settings/SettingsRecord.h"
#include "sim/Scene.h"

namespace orvex::testing {

constexpr int CAMERA_MARGIN = 6;  // camera column c lies in image column c + 6

// Root mean square of a displacement per axis, pixels.
struct Rms {
    double x = 0.0;
    double y = 0.0;
};

// The background around a star on a self-guided frame: the median of the
// edge of the box of half-size `r` around column x0, row y0, on the even
// rows only (the frame carries field 1 alone).
inline double FieldOneBackground(const std::uint16_t* image, int x0, int y0, int r) {
    std::vector<double> edge;
    for (int row = y0 - r; row <= y0 + r; ++row) {
        if (row % 2) continue;
        for (int column = x0 - r; column <= x0 + r; ++column)
            if (std::abs(row - y0) >= r - 1 || std::abs(column - x0) == r)
                edge.push_back(image[row * IMAGE_STRIDE + column]);
    }
    std::nth_element(edge.begin(), edge.begin() + static_cast<std::ptrdiff_t>(edge.size() / 2), edge.end());
    return edge[edge.size() / 2];
}

// The brightest stars (at most `count`, brightest first) on a detector
// with no other star of more than a fiftieth of their light within
// `clearPx`, at least `marginPx` from every edge, and of `minFlux` to
// `maxFlux`.
inline std::vector<sim::Star> LoneStarsAmong(const std::vector<sim::Star>& all, int columns, int rows,
                                             double marginPx, double clearPx, double minFlux, double maxFlux,
                                             std::size_t count) {
    std::vector<sim::Star> chosen;
    for (const sim::Star& star : all) {  // brightest first
        if (chosen.size() == count) break;
        if (star.flux > maxFlux || star.flux < minFlux) continue;
        if (star.x < marginPx || star.y < marginPx || star.x > columns - marginPx || star.y > rows - marginPx)
            continue;
        const bool alone = std::none_of(all.begin(), all.end(), [&](const sim::Star& other) {
            return &other != &star && std::abs(other.x - star.x) < clearPx &&
                   std::abs(other.y - star.y) < clearPx && other.flux > star.flux / 50;
        });
        if (alone) chosen.push_back(star);
    }
    return chosen;
}

class AutoguidingFixture : public SequencerFixture {
protected:
    void SetUp() override {
        SequencerFixture::SetUp();
        settings.telescopeGuiding = 'l';
        // The simulated mount's guide rate on the main camera.
        settings.raPixelsPerSec = 3;
        settings.decPixelsPerSec = 3;
        // As if the telescope set-up had run: no settings file to read here.
        telescopeLink.telescopeConnected = 1;
        telescopeLink.telescopePort = Config().telescope.telescopePort;
        RegisterAutoguidingCommands();
        // No windows, none open: what an earlier test left goes.
        SetGuidingInfoWindow(nullptr);
        SetGuideCameraGuidingWindow(nullptr);
    }

    void TearDown() override {
        SetGuidingInfoWindow(nullptr);
        SetGuideCameraGuidingWindow(nullptr);
        SequencerFixture::TearDown();
    }

    // The brightest such star not brighter than `maxFlux`.
    static std::optional<sim::Star> GuideStarAmong(const std::vector<sim::Star>& all, int columns, int rows,
                                                   double marginPx, double clearPx, double maxFlux) {
        const std::vector<sim::Star> lone = LoneStarsAmong(all, columns, rows, marginPx, clearPx, 0, maxFlux, 1);
        if (lone.empty()) return std::nullopt;
        return lone.front();
    }

    // Picks a main-camera star as a click on it would (image coordinates).
    void PickOnMainCamera(const sim::Star& star) {
        pickedStar.starPicked = 1;
        pickedStar.pickedStarX = static_cast<int>(std::lround(star.x)) + CAMERA_MARGIN;
        pickedStar.pickedStarY = static_cast<int>(std::lround(star.y));
        stars.starX = pickedStar.pickedStarX;
        stars.starY = pickedStar.pickedStarY;
    }

    // Where the mount has moved a fixed star on a detector since `fromMs`,
    // at `tMs`, in that detector's pixels (the simulator's truth, without
    // the seeing's image motion).
    sim::SkyPoint DriftOn(const sim::DetectorGeometry& detector, std::int64_t fromMs, std::int64_t tMs) const {
        return Displacement(camera->mount().PositionAt(fromMs), camera->mount().PositionAt(tMs), detector);
    }

    static sim::SkyPoint Displacement(sim::SkyPoint from, sim::SkyPoint to, const sim::DetectorGeometry& detector) {
        const sim::SkyPoint star{0.0, 0.0};
        const sim::SkyPoint a = sim::Scene::ToDetector(detector, star, from);
        const sim::SkyPoint b = sim::Scene::ToDetector(detector, star, to);
        return {b.x - a.x, b.y - a.y};
    }

    // The RMS per axis of a star's displacement from where it was at
    // `fromMs`, sampled every second up to `toMs`; `unguided` the same for a
    // mount left to drift (a twin simulator that receives nothing).
    Rms GuidedRms(const sim::DetectorGeometry& detector, std::int64_t fromMs, std::int64_t toMs) const {
        return RmsOf([&](std::int64_t t) { return DriftOn(detector, fromMs, t); }, fromMs, toMs);
    }
    Rms UnguidedRms(const sim::DetectorGeometry& detector, std::int64_t fromMs, std::int64_t toMs) const {
        VirtualClock twinClock;
        sim::CameraDevice twin(twinClock, Config());
        return RmsOf(
            [&](std::int64_t t) {
                return Displacement(twin.mount().PositionAt(fromMs), twin.mount().PositionAt(t), detector);
            },
            fromMs, toMs);
    }

    // How far the star wandered about its own mean place from `fromMs` to
    // `toMs` (the RMS per axis about the mean, sampled every second): what
    // widens an exposure's stars, without the fixed offset the reference's
    // first measurement leaves, which no guiding can take away.
    Rms GuidedSpread(const sim::DetectorGeometry& detector, std::int64_t fromMs, std::int64_t toMs) const {
        double mx = 0.0, my = 0.0;
        int n = 0;
        for (std::int64_t t = fromMs; t <= toMs; t += 1000, ++n) {
            const sim::SkyPoint d = DriftOn(detector, fromMs, t);
            mx += d.x, my += d.y;
        }
        if (n == 0) return {};
        mx /= n, my /= n;
        return RmsOf(
            [&](std::int64_t t) {
                const sim::SkyPoint d = DriftOn(detector, fromMs, t);
                return sim::SkyPoint{d.x - mx, d.y - my};
            },
            fromMs, toMs);
    }

private:
    template <typename Drift>
    static Rms RmsOf(Drift drift, std::int64_t fromMs, std::int64_t toMs) {
        double sx = 0.0, sy = 0.0;
        int n = 0;
        for (std::int64_t t = fromMs; t <= toMs; t += 1000, ++n) {
            const sim::SkyPoint d = drift(t);
            sx += d.x * d.x;
            sy += d.y * d.y;
        }
        return n ? Rms{std::sqrt(sx / n), std::sqrt(sy / n)} : Rms{};
    }
};

}  // namespace orvex::testing
