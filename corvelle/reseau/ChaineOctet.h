#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ErreurNyx.h"

// Big-endian byte stream with typed primitives. A read stream is a view over
// shared storage (received bytes are never copied; sub-streams share them).
// A write stream owns growable storage. Reads past the end throw ErreurNyx
// ("Dépassement du tampon") and leave the position unchanged.
// Texts are UTF-8 std::string; lone UTF-16 surrogates travel as their 3-byte form.
class ChaineOctet {
public:
    using Stockage = std::shared_ptr<std::vector<std::uint8_t>>;

    ChaineOctet() = default;  // empty write stream: no storage until the first write
    explicit ChaineOctet(std::vector<std::uint8_t> octets);  // read stream over these bytes
    ChaineOctet(Stockage stockage, std::size_t debut, std::size_t longueur);  // view into shared storage

    // Reads. The fixed-width ones are inline: decoding is a hot path.
    bool lBool() { return *lire(1) == 1; }
    std::uint8_t l8() { return *lire(1); }
    std::int8_t l8s() { return static_cast<std::int8_t>(*lire(1)); }
    std::uint16_t l16() { return grandBoutiste<std::uint16_t>(lire(2)); }
    std::int16_t l16s() { return static_cast<std::int16_t>(l16()); }
    std::int32_t l32s() { return static_cast<std::int32_t>(grandBoutiste<std::uint32_t>(lire(4))); }
    std::int64_t l64s();
    float lFloat() { return std::bit_cast<float>(l32s()); }
    std::string lChaine();
    std::string lChaine(std::size_t n);      // n bytes with no length prefix; n = 0 reads a prefixed text
    void lChaine(std::string& sortie);       // prefixed text into a reused string (no allocation once grown)
    std::uint32_t lDynNS() {
        if (restant() < 8) return lDynNSLong();
        std::size_t lus;
        const std::uint32_t v = groupes8(donnees_ + position_, lus);
        position_ += lus;
        return v;
    }
    std::int32_t lec() {
        if (restant() < 8) return lecLong();
        std::size_t lus;
        const std::uint32_t v = groupes8(donnees_ + position_, lus);
        position_ += lus;
        const unsigned decalage = lus < 5 ? 32 - 7 * static_cast<unsigned>(lus) : 0;  // sign-extend
        return static_cast<std::int32_t>(v << decalage) >> decalage;
    }
    std::int32_t lDynS() { return lec(); }
    std::span<const std::uint8_t> lTableauOctets();  // 32-bit length, then a view (valid while the stream's storage lives)
    std::span<const std::uint8_t> lTableauOctets(std::size_t n);
    std::vector<std::uint8_t> lTableauOctetsCompresse();  // 32-bit length, then zlib data; inflated
    std::vector<std::uint8_t> lTableauOctetsCompresse(std::size_t n);
    ChaineOctet lChaineOctet(std::size_t n);  // sub-stream sharing storage

    // Writes; each returns the stream so that writes chain.
    ChaineOctet& eBool(bool v);
    ChaineOctet& e8(std::int64_t v);
    ChaineOctet& e16(std::int64_t v);
    ChaineOctet& e24(std::int64_t v);
    ChaineOctet& e32(std::int64_t v);
    ChaineOctet& e64(std::int64_t v);
    ChaineOctet& eFloat(float v);
    ChaineOctet& eChaine(std::string_view texte);
    ChaineOctet& eDynNS(std::uint32_t v);
    ChaineOctet& ecr(std::int32_t v);
    ChaineOctet& eDynS(std::int32_t v) { return ecr(v); }
    ChaineOctet& eOctets(std::span<const std::uint8_t> octets);  // raw bytes, no length
    ChaineOctet& eChaineOctet(const ChaineOctet& autre);          // bytes 0..taille of another stream
    ChaineOctet& eTableauOctetsCompresse(std::span<const std::uint8_t> octets);  // 32-bit length, then zlib data

    std::size_t recupPosition() const { return position_; }
    void defPosition(std::size_t p) { position_ = p; }
    ChaineOctet& resetPosition() { position_ = 0; return *this; }
    bool contenuRestant() const { return position_ < taille_; }
    std::size_t taille() const { return taille_; }
    std::size_t restant() const { return position_ < taille_ ? taille_ - position_ : 0; }
    std::span<const std::uint8_t> octets() const { return {donnees_, taille_}; }  // bytes 0..taille

    // Longest encoded text, matching the 16-bit length.
    static constexpr std::size_t TAILLE_MAX_CHAINE = 65535;
    // Inflated arrays larger than this are refused, so a small message cannot claim memory.
    static constexpr std::size_t TAILLE_MAX_DECOMPRESSE = 64u << 20;

private:
    // Checks bounds, advances, returns the first byte.
    const std::uint8_t* lire(std::size_t n) {
        if (n > restant()) depassement();
        const std::uint8_t* p = donnees_ + position_;
        position_ += n;
        return p;
    }
    [[noreturn]] static void depassement();
    std::size_t lLongueur32();  // a 32-bit length that fits in what remains
    // An unsigned big-endian integer of sizeof(T) bytes.
    template <class T>
    static T grandBoutiste(const std::uint8_t* p) {
        T v;
        std::memcpy(&v, p, sizeof v);
        if constexpr (std::endian::native == std::endian::little) {
            if constexpr (sizeof v == 2) v = __builtin_bswap16(v);
            if constexpr (sizeof v == 4) v = __builtin_bswap32(v);
            if constexpr (sizeof v == 8) v = __builtin_bswap64(v);
        }
        return v;
    }
    // The 7-bit groups of a variable-length integer from eight readable bytes, without
    // a branch per byte (the lengths of real data are unpredictable).
    static std::uint32_t groupes8(const std::uint8_t* p, std::size_t& lus) {
        std::uint64_t mot;
        std::memcpy(&mot, p, 8);
        if constexpr (std::endian::native == std::endian::big) mot = __builtin_bswap64(mot);
        const std::uint64_t fin = (~mot & 0x8080808080ull) | 0x8000000000ull;  // the fifth byte always ends it
        const int bit = std::countr_zero(fin);
        lus = static_cast<std::size_t>(bit / 8 + 1);
        mot &= (std::uint64_t{2} << bit) - 1;
        return static_cast<std::uint32_t>((mot & 0x7F) | (mot >> 1 & 0x3F80) | (mot >> 2 & 0x1FC000) |
                                          (mot >> 3 & 0xFE00000) | (mot >> 4 & 0xF0000000));
    }
    std::uint32_t lDynNSLong();
    std::int32_t lecLong();
    std::uint8_t* ecrire(std::size_t n);  // grows storage, advances, returns where to write

    Stockage stockage_;
    const std::uint8_t* donnees_ = nullptr;  // stockage_->data() + debut_, kept in step on growth
    std::size_t debut_ = 0;
    std::size_t position_ = 0;
    std::size_t taille_ = 0;
};
