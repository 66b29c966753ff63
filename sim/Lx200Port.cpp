/*
 * Implements the telescope end of an LX200 serial link. Receive frames incoming bytes into
 * commands, and Execute sends each one to the mount, the focuser, the move rate or the target
 * coordinates; the replies go out through QueueReply. Pointing comes from the mount's sky-pixel
 * position measured from the configured home coordinates, with arcsecPerPixel converting between
 * the two. A slew turns the gap between the current and target coordinates back into pixel offsets
 * for Mount::SlewBy.
 */
#include "sim/Lx200Port.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/Catalog.h"

namespace orvex::sim {

namespace {

// Characters past this many before a '#' are dropped, so an overlong command is cut short and is
// unlikely to match any command.
constexpr std::size_t kLongestCommand = 64;

// Reads exactly `count` decimal digits starting at `at`. It fails if the text is too short or
// holds a non-digit: for example, "0730" at 0 with count 2 gives 7.
bool Digits(const std::string& text, std::size_t at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

std::string WithoutLeadingSpaces(const std::string& text) {
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace

std::string FormatRa(double hours) {
    // Normalises the hours into [0, 24) and then counts tenths of a minute, 600 to the hour; %
    // 14400 wraps a value that rounds up to 24:00.0 back to 00:00.0. For example, 13.26 h gives
    // 7956, which prints as "13:15.6", and -1 h prints as "23:00.0".
    long tenths = std::lround(std::fmod(std::fmod(hours, 24.0) + 24.0, 24.0) * 600.0) % 14400;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

std::string FormatDec(double degrees) {
    // Rounds the absolute value to whole arcminutes and takes the sign from the input: -12.5 gives
    // 750, which prints as "-12*30".
    long minutes = std::lround(std::fabs(degrees) * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%c%02ld*%02ld", degrees < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text;
}

bool ParseRa(const std::string& raw, double& hours) {
    std::string text = WithoutLeadingSpaces(raw);
    int hh, mm, t;
    // Only the exact form HH:MM.T is accepted after any leading spaces: "05:30.8" gives 5 +
    // 30.8/60, about 5.513 h.
    if (text.size() != 7 || text[2] != ':' || text[5] != '.') return false;
    if (!Digits(text, 0, 2, hh) || !Digits(text, 3, 2, mm) || !Digits(text, 6, 1, t)) return false;
    if (hh > 23 || mm > 59) return false;
    hours = hh + (mm + t / 10.0) / 60.0;
    return true;
}

bool ParseDec(const std::string& raw, double& degrees) {
    std::string text = WithoutLeadingSpaces(raw);
    int dd, mm;
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-')) return false;
    // The separator may be '*' or the byte 0xDF.
    if (text[3] != '*' && static_cast<unsigned char>(text[3]) != 0xDF) return false;
    if (!Digits(text, 1, 2, dd) || !Digits(text, 4, 2, mm)) return false;
    // Values past ±90° are rejected; 90 is accepted only with 00 minutes.
    if (mm > 59 || dd > 90 || (dd == 90 && mm > 0)) return false;
    // "-05*30" gives -5.5°.
    degrees = (dd + mm / 60.0) * (text[0] == '-' ? -1 : 1);
    return true;
}

Lx200Port::Lx200Port(Mount& mount, Focuser& focuser, const TelescopeConfig& config)
    : mount_(mount),
      focuser_(focuser),
      config_(config),
      targetRaHours_(config.homeRaHours),
      targetDecDeg_(config.homeDecDeg) {}

double Lx200Port::RatePxPerSec() const {
    const MountConfig& m = mount_.config();
    switch (rate_) {
        case MoveRate::Guide: return m.guideRatePxPerSec;
        case MoveRate::Centre: return m.centreRatePxPerSec;
        case MoveRate::Find: return m.findRatePxPerSec;
        case MoveRate::Slew: return m.slewRatePxPerSec;
    }
    // Reached only for a rate value outside the four enumerators.
    return m.centreRatePxPerSec;
}

double Lx200Port::RaHoursAt(std::int64_t tMs) const {
    // 54000 arcseconds make one hour of RA (15° × 3600). A larger x, meaning west, lowers RA: at 2
    // arcsec per pixel, x = 1350 takes 0.05 h off the home RA.
    double hours = config_.homeRaHours - mount_.PositionAt(tMs).x * config_.arcsecPerPixel / 54000.0;
    return std::fmod(std::fmod(hours, 24.0) + 24.0, 24.0);
}

double Lx200Port::DecDegAt(std::int64_t tMs) const {
    // North lowers the mount's Dec position (Mount.h).
    double degrees = config_.homeDecDeg - mount_.PositionAt(tMs).y * config_.arcsecPerPixel / 3600.0;
    // Clamped at the poles rather than wrapped over them.
    return std::fmax(-90.0, std::fmin(90.0, degrees));
}

void Lx200Port::Receive(const std::uint8_t* data, std::size_t n, std::int64_t nowMs) {
    for (std::size_t i = 0; i < n; ++i) {
        char c = static_cast<char>(data[i]);
        // A '#' always clears the buffer, but only text starting with ':' is executed; so a lone
        // '#', or any stray text, just resets framing.
        if (c == '#') {
            if (!pending_.empty() && pending_[0] == ':') Execute(pending_.substr(1), nowMs);
            pending_.clear();
        } else if (pending_.size() < kLongestCommand) {
            pending_ += c;
        }
    }
}

void Lx200Port::Slew(std::int64_t nowMs) {
    // A declination below latitude − 90° never rises at the site: at latitude 50°, any target
    // below −40° is refused.
    if (targetDecDeg_ < config_.latitudeDeg - 90.0) {
        QueueReply("1Object Below Horizon#");
        return;
    }
    // std::remainder picks the shorter way round, within ±12 h. From 23.5 h to a target of 0.5 h
    // it gives −1, and a negative x raises RA by the 1 h needed.
    double raHours = std::remainder(RaHoursAt(nowMs) - targetRaHours_, 24.0);
    double dx = raHours * 54000.0 / config_.arcsecPerPixel;
    // Dec rises as y falls, so a current Dec above the target gives a positive dy.
    double dy = (DecDegAt(nowMs) - targetDecDeg_) * 3600.0 / config_.arcsecPerPixel;
    mount_.SlewBy(dx, dy, nowMs);
    QueueReply("0");
}

void Lx200Port::SelectObject(char kind, const std::string& number) {
    char* end = nullptr;
    std::string digits = WithoutLeadingSpaces(number);
    long n = std::strtol(digits.c_str(), &end, 10);
    // The text after any leading spaces must be a whole number; otherwise, or for an unknown
    // object, the target stays unchanged and nothing is replied.
    if (digits.empty() || *end != '\0') return;
    CatalogObject object;
    if (!LookUpObject(kind, static_cast<int>(n), object)) return;
    targetRaHours_ = object.raHours;
    targetDecDeg_ = object.decDeg;
    targetText_ = object.description;
}

void Lx200Port::Execute(const std::string& command, std::int64_t nowMs) {
    // Every complete command is logged before dispatch, including ones that match no branch.
    commands_.push_back(command);
    auto directionOf = [](char c, Direction& d) {
        switch (c) {
            case 'n': d = Direction::North; return true;
            case 's': d = Direction::South; return true;
            case 'e': d = Direction::East; return true;
            case 'w': d = Direction::West; return true;
        }
        return false;
    };
    Direction direction;
    if (command.size() == 2 && command[0] == 'M' && directionOf(command[1], direction)) {
        // The rate is taken when the move starts; a later rate command does not change a move
        // already running.
        mount_.StartMove(direction, RatePxPerSec(), nowMs);
    } else if (command.size() == 2 && command[0] == 'Q' && directionOf(command[1], direction)) {
        mount_.StopMove(direction, nowMs);
    } else if (command == "Q") {
        mount_.StopAll(nowMs);
    } else if (command == "RS") {
        rate_ = MoveRate::Slew;
    } else if (command == "RM") {
        rate_ = MoveRate::Find;
    } else if (command == "RC") {
        rate_ = MoveRate::Centre;
    } else if (command == "RG") {
        rate_ = MoveRate::Guide;
    } else if (command.rfind("Sr", 0) == 0) {
        double hours;
        bool valid = ParseRa(command.substr(2), hours);
        if (valid) targetRaHours_ = hours;
        QueueReply(valid ? "1" : "0");
    } else if (command.rfind("Sd", 0) == 0) {
        double degrees;
        bool valid = ParseDec(command.substr(2), degrees);
        if (valid) targetDecDeg_ = degrees;
        QueueReply(valid ? "1" : "0");
    } else if (command == "MS") {
        Slew(nowMs);
    } else if (command.size() > 2 && command[0] == 'L' &&
               (command[1] == 'M' || command[1] == 'C' || command[1] == 'S')) {
        SelectObject(command[1], command.substr(2));
    } else if (command == "LI") {
        // With no object selected the description is empty, and the reply is just "#".
        QueueReply((targetText_ + "#"));
    } else if (command == "F+") {
        focuser_.Start(+1, nowMs);
    } else if (command == "F-") {
        focuser_.Start(-1, nowMs);
    } else if (command == "FQ") {
        focuser_.Stop(nowMs);
    } else if (command == "FF") {
        focuser_.SetFast(true, nowMs);
    } else if (command == "FS") {
        focuser_.SetFast(false, nowMs);
    } else if (command == "GR") {
        QueueReply((FormatRa(RaHoursAt(nowMs)) + "#"));
    } else if (command == "GD") {
        QueueReply((FormatDec(DecDegAt(nowMs)) + "#"));
    }
}

}  // namespace orvex::sim
