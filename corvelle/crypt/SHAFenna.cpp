/*
 * Computes SHA-256 over raw bytes through OpenSSL, and over text once it is cut down to one byte
 * per UTF-16 unit. hash chains both steps and spells the digest in hexadecimal; CryptUtil also
 * calls the two steps directly.
 */
#include "SHAFenna.h"

#include <stdexcept>

#include <openssl/evp.h>

#include "corvelle/reseau/Utf8Nyx.h"

std::array<std::uint8_t, 32> SHAFenna::sha256(std::span<const std::uint8_t> octets) {
    std::array<std::uint8_t, 32> empreinte{};
    unsigned int longueur = 0;
    if (EVP_Digest(octets.data(), octets.size(), empreinte.data(), &longueur, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 indisponible");
    return empreinte;
}

std::string SHAFenna::octetsBas(std::string_view texte) {
    const std::u16string unites = utf8nyx::versUtf16(texte);
    std::string octets(unites.size(), '\0');
    // U+20AC becomes 0xAC, the same byte as U+00AC, so different texts can share a digest.
    for (std::size_t i = 0; i < unites.size(); ++i) octets[i] = static_cast<char>(unites[i] & 0xFF);
    return octets;
}

std::string SHAFenna::hash(std::string_view texte) {
    const std::string octets = octetsBas(texte);
    const auto empreinte = sha256({reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()});
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex(64, '0');
    for (std::size_t i = 0; i < empreinte.size(); ++i) {
        hex[2 * i] = HEX[empreinte[i] >> 4];
        hex[2 * i + 1] = HEX[empreinte[i] & 0xF];
    }
    return hex;
}
