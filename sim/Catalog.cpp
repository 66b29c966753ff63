/*
 * Looks up a library object by kind and number. Entries of the small real-position table come
 * first, and the planet table covers star numbers 901..909. Any other accepted number gets text
 * built from it and a position computed from it, so the same number always gives the same answer.
 */
#include "sim/Catalog.h"

#include <cstdio>

namespace orvex::sim {

namespace {

struct KnownObject {
    char kind;
    int number;
    double raHours, decDeg;
    const char* description;
};

constexpr KnownObject kKnown[] = {
    {'M', 1, 5.575, 22.017, "M1 SN REM MAG 8.4 SZ  6.0'"},
    {'M', 13, 16.695, 36.467, "M13 GLOB CL MAG 5.8 SZ 20.0'"},
    {'M', 31, 0.712, 41.267, "M31 EX GAL MAG 3.5 SZ178.0'"},
    {'M', 42, 5.588, -5.383, "M42 DIF NEB MAG 4.0 SZ 66.0'"},
    {'M', 45, 3.790, 24.117, "M45 OP CL MAG 1.6 SZ110.0'"},
    {'M', 57, 18.893, 33.033, "M57 PL NEB MAG 8.8 SZ  1.4'"},
    {'C', 7000, 20.980, 44.333, "NGC7000 DIF NEB MAG 4.0 SZ120.0'"},
};

constexpr const char* kPlanets[] = {"MERCURY", "VENUS", nullptr, "MARS", "JUPITER",
                                    "SATURN",  "URANUS", "NEPTUNE", "PLUTO"};

}  // namespace

bool LookUpObject(char kind, int number, CatalogObject& object) {
    // Every kind accepts only 1..9999, and Messier stops at 110; both checks run before any table
    // is searched.
    if (number < 1 || number > 9999) return false;
    if (kind == 'M' && number > 110) return false;
    for (const KnownObject& k : kKnown) {
        if (k.kind == kind && k.number == number) {
            object = {k.raHours, k.decDeg, k.description};
            return true;
        }
    }
    char text[40];
    if (kind == 'S' && number >= 901 && number <= 909) {
        // The index is the number minus 901, so 903 lands on the empty slot and reports no object.
        const char* planet = kPlanets[number - 901];
        if (!planet) return false;
        std::snprintf(text, sizeof text, "%s", planet);
    } else if (kind == 'M') {
        std::snprintf(text, sizeof text, "M%d OBJECT MAG 8.0 SZ 10.0'", number);
    } else if (kind == 'C') {
        std::snprintf(text, sizeof text, "NGC%d OBJECT MAG 11.0 SZ  3.0'", number);
    } else if (kind == 'S') {
        std::snprintf(text, sizeof text, "STAR %d MAG 5.0", number);
    } else {
        return false;
    }
    // Made-up but fixed positions, spread over the sky north of -50 degrees.
    object.raHours = (number * 7919 % 2400) / 100.0;
    // Example: number 1 gives RA 7919 % 2400 = 719, so 7.19 h, and Dec 1129 / 10 - 50 = 62.9
    // degrees; Dec always falls in -50..89.9.
    object.decDeg = (number * 104729 % 1400) / 10.0 - 50.0;
    object.description = text;
    return true;
}

}  // namespace orvex::sim
