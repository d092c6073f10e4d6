#include "ChaineOctet.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <zlib.h>

#include "Utf8Nyx.h"

ChaineOctet::ChaineOctet(std::vector<std::uint8_t> octets)
    : stockage_(std::make_shared<std::vector<std::uint8_t>>(std::move(octets))),
      taille_(stockage_->size()) {}

ChaineOctet::ChaineOctet(Stockage stockage, std::size_t debut, std::size_t longueur)
    : stockage_(std::move(stockage)), debut_(debut), taille_(longueur) {}

const std::uint8_t* ChaineOctet::lire(std::size_t n) {
    if (n > restant()) throw ErreurNyx(DEPASSEMENT_TAMPON);
    const std::uint8_t* p = debutDonnees() + position_;
    position_ += n;
    return p;
}

std::uint8_t* ChaineOctet::ecrire(std::size_t n) {
    if (!stockage_) stockage_ = std::make_shared<std::vector<std::uint8_t>>(n);
    auto& v = *stockage_;
    taille_ = position_ + n;
    if (debut_ + taille_ >= v.size()) v.resize(std::max(2 * v.size(), debut_ + taille_));
    std::uint8_t* p = v.data() + debut_ + position_;
    position_ += n;
    return p;
}

bool ChaineOctet::lBool() { return *lire(1) == 1; }
std::uint8_t ChaineOctet::l8() { return *lire(1); }
std::int8_t ChaineOctet::l8s() { return static_cast<std::int8_t>(*lire(1)); }

std::uint16_t ChaineOctet::l16() {
    const std::uint8_t* p = lire(2);
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::int16_t ChaineOctet::l16s() { return static_cast<std::int16_t>(l16()); }

std::int32_t ChaineOctet::l32s() {
    const std::uint8_t* p = lire(4);
    return static_cast<std::int32_t>(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                                     std::uint32_t{p[2]} << 8 | p[3]);
}

std::int64_t ChaineOctet::l64s() {
    const std::uint8_t* p = lire(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | p[i];
    return static_cast<std::int64_t>(v);
}

float ChaineOctet::lFloat() { return std::bit_cast<float>(l32s()); }

std::string ChaineOctet::lChaine() {
    std::string s;
    lChaine(s);
    return s;
}

std::string ChaineOctet::lChaine(std::size_t n) {
    if (n == 0) return lChaine();
    std::string s;
    utf8nyx::decoder({lire(n), n}, s);
    return s;
}

void ChaineOctet::lChaine(std::string& sortie) {
    const std::size_t avant = position_;
    const std::size_t n = l16();
    if (n > restant()) {
        position_ = avant;
        throw ErreurNyx(DEPASSEMENT_TAMPON);
    }
    utf8nyx::decoder({lire(n), n}, sortie);
}

std::uint32_t ChaineOctet::lDynNS() {
    const std::size_t avant = position_;
    std::uint32_t v = 0;
    for (int i = 0; i < 5; ++i) {
        if (position_ >= taille_) {
            position_ = avant;
            throw ErreurNyx(DEPASSEMENT_TAMPON);
        }
        const std::uint8_t b = debutDonnees()[position_++];
        v |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    return v;
}

std::int32_t ChaineOctet::lec() {
    const std::size_t avant = position_;
    std::uint32_t v = 0;
    std::uint32_t masque = 0xFFFFFFFFu;
    for (int i = 0; i < 5; ++i) {
        if (position_ >= taille_) {
            position_ = avant;
            throw ErreurNyx(DEPASSEMENT_TAMPON);
        }
        const std::uint8_t b = debutDonnees()[position_++];
        v |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        masque = i < 4 ? masque << 7 : 0;
        if (!(b & 0x80)) break;
    }
    // Sign-extend from the bit just below the mask.
    const std::uint32_t bitSigne = ~masque ? (~masque >> 1) + 1 : 0;
    if (masque && (v & bitSigne)) v |= masque;
    return static_cast<std::int32_t>(v);
}

std::span<const std::uint8_t> ChaineOctet::lTableauOctets() {
    const std::size_t avant = position_;
    const std::int32_t n = l32s();
    if (n < 0 || static_cast<std::size_t>(n) > restant()) {
        position_ = avant;
        throw ErreurNyx(DEPASSEMENT_TAMPON);
    }
    return lTableauOctets(static_cast<std::size_t>(n));
}

std::span<const std::uint8_t> ChaineOctet::lTableauOctets(std::size_t n) { return {lire(n), n}; }

std::vector<std::uint8_t> ChaineOctet::lTableauOctetsCompresse() {
    const std::size_t avant = position_;
    const std::int32_t n = l32s();
    if (n < 0 || static_cast<std::size_t>(n) > restant()) {
        position_ = avant;
        throw ErreurNyx(DEPASSEMENT_TAMPON);
    }
    return lTableauOctetsCompresse(static_cast<std::size_t>(n));
}

std::vector<std::uint8_t> ChaineOctet::lTableauOctetsCompresse(std::size_t n) {
    if (n == 0) return {};
    const std::uint8_t* src = lire(n);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ErreurNyx("Décompression impossible");
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(n);
    std::vector<std::uint8_t> sortie(std::min<std::size_t>(std::max<std::size_t>(4 * n, 256), TAILLE_MAX_DECOMPRESSE));
    int r = Z_OK;
    while (r == Z_OK) {
        if (z.total_out == sortie.size()) {
            if (sortie.size() >= TAILLE_MAX_DECOMPRESSE) break;
            sortie.resize(std::min(2 * sortie.size(), TAILLE_MAX_DECOMPRESSE));
        }
        z.next_out = sortie.data() + z.total_out;
        z.avail_out = static_cast<uInt>(sortie.size() - z.total_out);
        r = inflate(&z, Z_NO_FLUSH);
    }
    const std::size_t produit = z.total_out;
    inflateEnd(&z);
    if (r != Z_STREAM_END) {
        throw ErreurNyx(r == Z_OK ? "Données décompressées trop grandes" : "Données compressées corrompues");
    }
    sortie.resize(produit);
    return sortie;
}

ChaineOctet ChaineOctet::lChaineOctet(std::size_t n) {
    const std::size_t debut = debut_ + position_;
    lire(n);
    return ChaineOctet(stockage_, debut, n);
}

ChaineOctet& ChaineOctet::eBool(bool v) { return e8(v ? 1 : 0); }

ChaineOctet& ChaineOctet::e8(std::int64_t v) {
    *ecrire(1) = static_cast<std::uint8_t>(v);
    return *this;
}

ChaineOctet& ChaineOctet::e16(std::int64_t v) {
    std::uint8_t* p = ecrire(2);
    p[0] = static_cast<std::uint8_t>(v >> 8);
    p[1] = static_cast<std::uint8_t>(v);
    return *this;
}

ChaineOctet& ChaineOctet::e24(std::int64_t v) {
    std::uint8_t* p = ecrire(3);
    p[0] = static_cast<std::uint8_t>(v >> 16);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v);
    return *this;
}

ChaineOctet& ChaineOctet::e32(std::int64_t v) {
    std::uint8_t* p = ecrire(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    return *this;
}

ChaineOctet& ChaineOctet::e64(std::int64_t v) {
    std::uint8_t* p = ecrire(8);
    const auto u = static_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (56 - 8 * i));
    return *this;
}

ChaineOctet& ChaineOctet::eFloat(float v) { return e32(std::bit_cast<std::int32_t>(v)); }

ChaineOctet& ChaineOctet::eChaine(std::string_view texte) {
    const std::size_t n = utf8nyx::longueurTronquee(texte, TAILLE_MAX_CHAINE);
    e16(static_cast<std::int64_t>(n));
    if (n) std::memcpy(ecrire(n), texte.data(), n);
    return *this;
}

ChaineOctet& ChaineOctet::eDynNS(std::uint32_t v) {
    while (v > 0x7F) {
        e8((v & 0x7F) | 0x80);
        v >>= 7;
    }
    return e8(v);
}

ChaineOctet& ChaineOctet::ecr(std::int32_t valeur) {
    std::int32_t v = valeur;
    std::int32_t reste = v >> 7;
    const std::int32_t fin = v < 0 ? -1 : 0;
    bool encore = true;
    while (encore) {
        encore = reste != fin || (reste & 1) != ((v >> 6) & 1);
        e8((v & 0x7F) | (encore ? 0x80 : 0));
        v = reste;
        reste >>= 7;
    }
    return *this;
}

ChaineOctet& ChaineOctet::eOctets(std::span<const std::uint8_t> octets) {
    if (!octets.empty()) std::memcpy(ecrire(octets.size()), octets.data(), octets.size());
    return *this;
}

ChaineOctet& ChaineOctet::eChaineOctet(const ChaineOctet& autre) { return eOctets(autre.octets()); }
