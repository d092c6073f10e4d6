/*
 * Converts the JSON arguments of a presence update into a struct, and that struct into the
 * activity object and a text report. fromJson checks types and integer range but leaves blank
 * texts and party numbers as they are; activity decides from them which optional parts to send.
 * The report shows the stored values, even those that activity leaves out.
 */
#include "host/presence/PresenceArgs.h"

#include <limits>

#include "host/presence/Utf8Text.h"

namespace host::presence {

namespace {

bool readText(const nlohmann::json& args, const char* name, std::string& out, std::string& error) {
    const auto it = args.find(name);
    // The comma expression stores the message and then returns false.
    if (it == args.end()) return error = std::string("`") + name + "` is missing", false;
    if (!it->is_string()) return error = std::string("`") + name + "` must be a string", false;
    out = it->get<std::string>();
    return true;
}

bool readInt32(const nlohmann::json& args, const char* name, std::int32_t& out, std::string& error) {
    const auto it = args.find(name);
    if (it == args.end()) return error = std::string("`") + name + "` is missing", false;
    constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    // Unsigned values are compared as unsigned, since a huge one would turn negative as int64:
    // 18446744073709551615 would read as -1 and pass. Floating-point numbers such as 3.0 are
    // refused even when whole.
    const bool fits = it->is_number_unsigned()  ? it->get<std::uint64_t>() <= std::uint64_t(hi)
                      : it->is_number_integer() ? it->get<std::int64_t>() >= lo && it->get<std::int64_t>() <= hi
                                                : false;
    if (!fits) return error = std::string("`") + name + "` must be a signed 32-bit integer", false;
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}

}  // namespace

std::optional<PresenceArgs> PresenceArgs::fromJson(const nlohmann::json& args, std::string& error) {
    if (!args.is_object()) {
        error = "the arguments must be an object";
        return std::nullopt;
    }
    PresenceArgs a;
    // The && chain stops at the first failure, so error names the first bad member in this order.
    // Members not listed here are ignored.
    const bool ok = readText(args, "details", a.details, error) && readText(args, "state", a.state, error) &&
                    readText(args, "largeText", a.largeText, error) &&
                    readText(args, "smallText", a.smallText, error) &&
                    readText(args, "partyId", a.partyId, error) &&
                    readInt32(args, "partySize", a.partySize, error) &&
                    readInt32(args, "partyMax", a.partyMax, error) &&
                    readText(args, "joinSecret", a.joinSecret, error);
    if (!ok) return std::nullopt;
    return a;
}

nlohmann::json PresenceArgs::activity() const {
    nlohmann::json assets{{"large_image", "game_logo"}, {"large_text", largeText}};
    if (!isBlank(smallText)) {
        assets["small_image"] = "204";
        assets["small_text"] = smallText;
    }
    nlohmann::json a{{"details", details}, {"state", state}, {"assets", std::move(assets)}};
    // A party needs both an id and a positive maximum; partySize 2 with partyMax 4 is sent as
    // "size": [2, 4]. partySize itself is not checked.
    if (!isBlank(partyId) && partyMax > 0)
        a["party"] = {{"id", partyId}, {"size", nlohmann::json::array({partySize, partyMax})}};
    if (!isBlank(joinSecret)) a["secrets"] = {{"join", joinSecret}};
    return a;
}

std::string PresenceArgs::report() const {
    return "RPC UPDATE\ndetails: " + details + "\nstate: " + state + "\nlarge_text: " + largeText +
           "\nsmall_text: " + smallText + "\nparty_id: " + partyId + "\nparty_size: " + std::to_string(partySize) +
           "\nparty_max: " + std::to_string(partyMax) + "\njoin_secret: " + (joinSecret.empty() ? "" : "(hidden)") + "\n";
}

}  // namespace host::presence
