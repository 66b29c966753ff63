#pragma once
// The LX200 telescope on one of the camera's serial ports. It takes the
// command strings of the classic LX200 protocol: each command starts with
// ':' and ends with '#'; a lone '#' before it is a no-op that ends any
// earlier command, and text that does not start with ':' is dropped.
// Replies queue in order in the port's receive buffer and stay there until
// read, as on the real telescope (see SerialPeer).
//
// Commands: the moves :Mn# :Ms# :Me# :Mw# (at the current rate) and their
// stops :Qn# :Qs# :Qe# :Qw#, :Q# (all motion, slews too); the rates :RS#
// :RM# :RC# :RG# (slew, find, centre, guide; centre at start); targets
// :Sr HH:MM.T# and :Sd sDD*MM# (reply 1 valid, 0 invalid), the library
// :LM/:LC/:LS NNNN#, :LI# (the target's description), :MS# (slew; reply 0,
// or "1Object Below Horizon#" for a target that never rises at the site's
// latitude); the focuser :F+# :F-# :FQ# :FF# :FS#; and :GR# "HH:MM.T#",
// :GD# "sDD*MM#". Anything else is ignored.
//
// The mount's pointing: at its start position it points at the configured
// home coordinates; moving west lowers the right ascension, north raises
// the declination, by arcsecPerPixel a sky pixel.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/Focuser.h"
#include "sim/Mount.h"
#include "sim/SerialPeer.h"
#include "sim/SimConfig.h"

namespace orvex::sim {

enum class MoveRate { Guide, Centre, Find, Slew };

class Lx200Port final : public SerialPeer {
public:
    Lx200Port(Mount& mount, Focuser& focuser, const TelescopeConfig& config);

    void Receive(const std::uint8_t* data, std::size_t n, std::int64_t nowMs) override;

    // Every command received, without its ':' and '#', in order.
    const std::vector<std::string>& commands() const { return commands_; }
    MoveRate rate() const { return rate_; }
    double RatePxPerSec() const;

    double RaHoursAt(std::int64_t tMs) const;
    double DecDegAt(std::int64_t tMs) const;
    double targetRaHours() const { return targetRaHours_; }
    double targetDecDeg() const { return targetDecDeg_; }

private:
    void Execute(const std::string& command, std::int64_t nowMs);
    void Slew(std::int64_t nowMs);
    void SelectObject(char kind, const std::string& number);

    Mount& mount_;
    Focuser& focuser_;
    TelescopeConfig config_;
    std::string pending_;
    std::vector<std::string> commands_;
    MoveRate rate_ = MoveRate::Centre;
    double targetRaHours_;
    double targetDecDeg_;
    std::string targetText_;
};

// Formats and parses of the coordinate texts (without the '#').
std::string FormatRa(double hours);    // "HH:MM.T"
std::string FormatDec(double degrees); // "sDD*MM"
bool ParseRa(const std::string& text, double& hours);
bool ParseDec(const std::string& text, double& degrees);

}  // namespace orvex::sim
