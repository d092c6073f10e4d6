#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The password forms sent to the game server. The salt is a setting shared with
// the server's account store, handed in by the caller.
class CryptUtil {
public:
    using Sel = std::array<std::uint8_t, 32>;

    // The salt in use: the build setting until defSel replaces it (command line).
    static const Sel& SEL();
    static void defSel(const Sel& sel);

    // Base64(SHA-256(hex SHA-256 of the low bytes ‖ salt)): 44 characters.
    static std::string hash(std::string_view motDePasse, const Sel& sel);
    static std::string hash(std::string_view motDePasse) { return hash(motDePasse, SEL()); }
    // Base64(SHA-256(low bytes of the password ‖ salt)), for the account-service messages.
    static std::string hashMDPMeridian(std::string_view motDePasse, const Sel& sel);

    static std::string base64(std::span<const std::uint8_t> octets);
    // 64 hexadecimal digits; nothing when the text is not that.
    static std::optional<Sel> selDepuisHex(std::string_view hex);
};
