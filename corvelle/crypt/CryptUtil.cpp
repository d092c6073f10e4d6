/*
 * Builds the salted password digests and owns the salt they use. Both password forms reduce the
 * text to bytes through SHAFenna, then share one helper that appends the 32 salt bytes, hashes the
 * result and encodes it. The salt is one process-wide value, so replacing it changes only the
 * digests computed afterwards.
 */
#include "CryptUtil.h"

#include <openssl/evp.h>

#include "SHAFenna.h"
#include "brl/BuildSettings.h"

namespace {

std::string hashSale(std::string_view octets, const CryptUtil::Sel& sel) {
    std::string tampon(octets);
    tampon.append(reinterpret_cast<const char*>(sel.data()), sel.size());
    const auto empreinte = SHAFenna::sha256({reinterpret_cast<const std::uint8_t*>(tampon.data()), tampon.size()});
    return CryptUtil::base64(empreinte);
}

int valeurHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Initialised on the first call, even when that call comes from defSel. A build setting that is
// not exactly 64 hexadecimal digits makes value() throw there.
CryptUtil::Sel& selEnCours() {
    static CryptUtil::Sel sel = CryptUtil::selDepuisHex(brl::build::SALT_HEX).value();
    return sel;
}

}  // namespace

const CryptUtil::Sel& CryptUtil::SEL() { return selEnCours(); }

void CryptUtil::defSel(const Sel& sel) { selEnCours() = sel; }

std::string CryptUtil::hash(std::string_view motDePasse, const Sel& sel) {
    return hashSale(SHAFenna::hash(motDePasse), sel);
}

std::string CryptUtil::hashMDPMeridian(std::string_view motDePasse, const Sel& sel) {
    return hashSale(SHAFenna::octetsBas(motDePasse), sel);
}

std::string CryptUtil::base64(std::span<const std::uint8_t> octets) {
    // EVP_EncodeBlock also writes a terminating NUL, hence the extra byte: 32 input bytes reserve
    // 4 * 11 + 1 = 45, and the resize below leaves 44.
    std::string sortie(4 * ((octets.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(sortie.data()), octets.data(),
                                  static_cast<int>(octets.size()));
    sortie.resize(static_cast<std::size_t>(n));
    return sortie;
}

std::optional<CryptUtil::Sel> CryptUtil::selDepuisHex(std::string_view hex) {
    Sel sel{};
    if (hex.size() != 2 * sel.size()) return std::nullopt;
    for (std::size_t i = 0; i < sel.size(); ++i) {
        const int hi = valeurHex(hex[2 * i]);
        const int lo = valeurHex(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        sel[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return sel;
}
