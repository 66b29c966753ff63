#pragma once
// What a star locator tells: where the star is, whole pixels in frame
// coordinates plus a tenths digit 0..9 beyond the whole value, or why it
// was not found. A lost star is a value like any other: the caller decides
// what to tell the user and what to do next.

#include <cstdint>

namespace orvex {

struct LocatedStar {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t xTenths = 0;
    std::int32_t yTenths = 0;
};

// Why a location failed.
enum class StarLocationResult { Found = 0, OutsideImage, NothingFound };

struct StarFix {
    StarLocationResult result = StarLocationResult::NothingFound;
    LocatedStar at;  // meaningful when found
    bool Found() const { return result == StarLocationResult::Found; }

    static StarFix At(const LocatedStar& position) { return {StarLocationResult::Found, position}; }
    static StarFix Lost(StarLocationResult why) { return {why, {}}; }
};

}  // namespace orvex
