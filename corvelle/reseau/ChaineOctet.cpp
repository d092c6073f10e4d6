/*
 * Reads and writes binary data through one cursor, position_, shared by both directions:
 * fixed-size integers with the high byte first, integers in 7-bit groups, length-prefixed strings
 * and zlib blocks. Writers go through ecrire(), which makes room and advances; readers take their
 * bytes with lire() or decode groups in place. Copies and sub-streams share one storage until one
 * of them writes. Lengths read from the stream are checked against what remains before use.
 */
#include "ChaineOctet.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "Utf8Nyx.h"

// donnees_ and taille_ are computed from stockage_, so stockage_ has to be declared before them in
// the class.
ChaineOctet::ChaineOctet(std::vector<std::uint8_t> octets)
    : stockage_(std::make_shared<std::vector<std::uint8_t>>(std::move(octets))),
      donnees_(stockage_->data()),
      taille_(stockage_->size()) {}

// A window on storage owned jointly with other streams; debut_ is the offset of its first byte
// there.
ChaineOctet::ChaineOctet(Stockage stockage, std::size_t debut, std::size_t longueur)
    : stockage_(std::move(stockage)), debut_(debut), taille_(longueur) {
    if (stockage_) donnees_ = stockage_->data() + debut_;
}

void ChaineOctet::depassement() { throw ErreurNyx(DEPASSEMENT_TAMPON); }

// Returns room for n bytes at the cursor and moves past them. The stream then ends where the write
// ends, even if it was longer before. Storage at least doubles when full: a first write of 4 bytes
// leaves 8 allocated. The pointer holds only until the next write, which may move the storage.
std::uint8_t* ChaineOctet::ecrire(std::size_t n) {
    if (!stockage_) stockage_ = std::make_shared<std::vector<std::uint8_t>>(n);
    // Copies and sub-streams share storage: the first write after sharing takes its own,
    // so that no other stream sees its bytes move or change.
    else if (stockage_.use_count() > 1) stockage_ = std::make_shared<std::vector<std::uint8_t>>(*stockage_);
    auto& v = *stockage_;
    taille_ = position_ + n;
    if (debut_ + taille_ >= v.size()) v.resize(std::max(2 * v.size(), debut_ + taille_));
    donnees_ = v.data() + debut_;
    std::uint8_t* p = v.data() + debut_ + position_;
    position_ += n;
    return p;
}





std::int64_t ChaineOctet::l64s() { return static_cast<std::int64_t>(grandBoutiste<std::uint64_t>(lire(8))); }


std::string ChaineOctet::lChaine() {
    std::string s;
    lChaine(s);
    return s;
}

std::string ChaineOctet::lChaine(std::size_t n) {
    // Zero means no known length: the 16-bit prefix is read instead.
    if (n == 0) return lChaine();
    std::string s;
    utf8nyx::decoder({lire(n), n}, s);
    return s;
}

void ChaineOctet::lChaine(std::string& sortie) {
    const std::size_t avant = position_;
    const std::size_t n = l16();
    if (n > restant()) {
        // Back before the prefix, so a failed read consumes nothing.
        position_ = avant;
        throw ErreurNyx(DEPASSEMENT_TAMPON);
    }
    utf8nyx::decoder({lire(n), n}, sortie);
}

// Reads up to five 7-bit groups, low group first; returns the groups and how many
// bytes they took, or 0 bytes when the stream ends inside the integer.
static inline std::uint32_t groupes(const std::uint8_t* p, std::size_t disponible, std::size_t& lus) {
    std::uint32_t v = 0;
    const std::size_t max = disponible < 5 ? disponible : 5;
    for (std::size_t i = 0; i < max; ++i) {
        v |= static_cast<std::uint32_t>(p[i] & 0x7F) << (7 * i);
        // The fifth byte ends the integer whatever its high bit says; of its seven bits, only the
        // low four fit in 32.
        if (!(p[i] & 0x80) || i == 4) {
            lus = i + 1;
            return v;
        }
    }
    lus = 0;
    return 0;
}

std::uint32_t ChaineOctet::lDynNSLong() {
    std::size_t lus;
    const std::uint32_t v = groupes(donnees_ + position_, restant(), lus);
    if (lus == 0) depassement();
    position_ += lus;
    return v;
}

std::int32_t ChaineOctet::lecLong() {
    std::size_t lus;
    std::uint32_t v = groupes(donnees_ + position_, restant(), lus);
    if (lus == 0) depassement();
    position_ += lus;
    // Sign-extend from the top value bit of the last group (five groups fill all 32 bits).
    if (lus < 5) {
        const unsigned bits = 7 * static_cast<unsigned>(lus);
        // The single byte 0x7F has bit 6 set, so bits 7 and up are filled and the result is -1;
        // 0x3F stays 63.
        if (v & (1u << (bits - 1))) v |= ~0u << bits;
    }
    return static_cast<std::int32_t>(v);
}

std::size_t ChaineOctet::lLongueur32() {
    const std::size_t avant = position_;
    const std::int32_t n = l32s();
    // The sign is tested first: cast to size_t, a negative length would become huge. On failure
    // the cursor returns to before the prefix.
    if (n < 0 || static_cast<std::size_t>(n) > restant()) {
        position_ = avant;
        depassement();
    }
    return static_cast<std::size_t>(n);
}

std::span<const std::uint8_t> ChaineOctet::lTableauOctets() { return lTableauOctets(lLongueur32()); }

// A view, not a copy: it is valid only as long as the bytes it points to.
std::span<const std::uint8_t> ChaineOctet::lTableauOctets(std::size_t n) { return {lire(n), n}; }

std::vector<std::uint8_t> ChaineOctet::lTableauOctetsCompresse() { return lTableauOctetsCompresse(lLongueur32()); }

std::vector<std::uint8_t> ChaineOctet::lTableauOctetsCompresse(std::size_t n) {
    if (n == 0) return {};
    const std::uint8_t* src = lire(n);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ErreurNyx("Décompression impossible");
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = static_cast<uInt>(n);
    // Starts at four times the input, at least 256 bytes and at most the limit: 100 bytes in give
    // 400, then the size doubles as needed.
    std::vector<std::uint8_t> sortie(std::min<std::size_t>(std::max<std::size_t>(4 * n, 256), TAILLE_MAX_DECOMPRESSE));
    int r = Z_OK;
    while (r == Z_OK) {
        if (z.total_out == sortie.size()) {
            if (sortie.size() >= TAILLE_MAX_DECOMPRESSE) break;
            sortie.resize(std::min(2 * sortie.size(), TAILLE_MAX_DECOMPRESSE));
        }
        // Recomputed on each pass from total_out, because resize() may have moved the buffer.
        z.next_out = sortie.data() + z.total_out;
        z.avail_out = static_cast<uInt>(sortie.size() - z.total_out);
        r = inflate(&z, Z_NO_FLUSH);
    }
    const std::size_t produit = z.total_out;
    inflateEnd(&z);
    // Z_OK here means the loop stopped at the size limit; any other code means bad or truncated
    // input.
    if (r != Z_STREAM_END) {
        throw ErreurNyx(r == Z_OK ? "Données décompressées trop grandes" : "Données compressées corrompues");
    }
    sortie.resize(produit);
    return sortie;
}

ChaineOctet ChaineOctet::lChaineOctet(std::size_t n) {
    // Taken before lire() advances the cursor, and absolute, so that a sub-stream of a sub-stream
    // still points to the right bytes.
    const std::size_t debut = debut_ + position_;
    lire(n);
    return ChaineOctet(stockage_, debut, n);
}

ChaineOctet& ChaineOctet::eTableauOctetsCompresse(std::span<const std::uint8_t> octets) {
    // The worst-case size; compress2() replaces it with the real one, which becomes the 32-bit
    // prefix that lTableauOctetsCompresse() reads back.
    uLongf taille = compressBound(static_cast<uLong>(octets.size()));
    std::vector<std::uint8_t> compresse(taille);
    if (compress2(compresse.data(), &taille, octets.data(), static_cast<uLong>(octets.size()), Z_DEFAULT_COMPRESSION) !=
        Z_OK)
        throw ErreurNyx("Compression impossible");
    e32(static_cast<std::int64_t>(taille));
    return eOctets({compresse.data(), taille});
}

ChaineOctet& ChaineOctet::eBool(bool v) { return e8(v ? 1 : 0); }

ChaineOctet& ChaineOctet::e8(std::int64_t v) {
    *ecrire(1) = static_cast<std::uint8_t>(v);
    return *this;
}

// Keeps the low 16 bits, high byte first: 0x1234 gives 12 34, and -1 gives FF FF.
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

// Widening the bits to 64 may extend the sign, but e32() keeps only the low 32, so the pattern is
// unchanged.
ChaineOctet& ChaineOctet::eFloat(float v) { return e32(std::bit_cast<std::int32_t>(v)); }

ChaineOctet& ChaineOctet::eChaine(std::string_view texte) {
    const std::size_t n = utf8nyx::longueurTronquee(texte, TAILLE_MAX_CHAINE);
    // The prefix counts the bytes actually written, after any cut, not characters.
    e16(static_cast<std::int64_t>(n));
    if (n) std::memcpy(ecrire(n), texte.data(), n);
    return *this;
}

// Low group first, with the high bit set on all but the last byte: 300 gives AC 02.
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
        // Stops once the rest is pure sign and bit 6 of this group agrees with it. 64 needs two
        // bytes, C0 00, since 40 alone would read back as -64 in lecLong().
        encore = reste != fin || (reste & 1) != ((v >> 6) & 1);
        e8((v & 0x7F) | (encore ? 0x80 : 0));
        v = reste;
        reste >>= 7;
    }
    return *this;
}

ChaineOctet& ChaineOctet::eOctets(std::span<const std::uint8_t> octets) {
    // An empty span changes nothing, whereas ecrire(0) would still end the stream at the cursor.
    if (!octets.empty()) std::memcpy(ecrire(octets.size()), octets.data(), octets.size());
    return *this;
}

// If another stream shares this storage, ecrire() first moves this one to its own copy, so the
// source bytes stay in place.
ChaineOctet& ChaineOctet::eChaineOctet(const ChaineOctet& autre) { return eOctets(autre.octets()); }
