#include "TamponReceptionNyx.h"

#include <string>

void TamponReceptionNyx::ajouter(std::span<const std::uint8_t> octets) {
    if (octets.empty()) return;
    if (!stockage_) stockage_ = std::make_shared<std::vector<std::uint8_t>>();
    compacter();
    stockage_->insert(stockage_->end(), octets.begin(), octets.end());
}

// Consumed bytes go once they are at least half of the buffer, so each byte is
// moved a bounded number of times. A message still held elsewhere points into
// the storage: then the unread rest moves to fresh storage instead, and the old
// one is left as it is. The room a large message took is given back once read.
void TamponReceptionNyx::compacter() {
    const bool toutLu = debut_ == stockage_->size();
    if (stockage_.use_count() > 1 || (toutLu && stockage_->capacity() > CAPACITE_GARDEE)) {
        stockage_ = std::make_shared<std::vector<std::uint8_t>>(stockage_->begin() + static_cast<long>(debut_),
                                                                stockage_->end());
        debut_ = 0;
    } else if (debut_ > 0 && debut_ >= stockage_->size() - debut_) {
        stockage_->erase(stockage_->begin(), stockage_->begin() + static_cast<long>(debut_));
        debut_ = 0;
    }
}

std::optional<MsgNyx> TamponReceptionNyx::suivant() {
    if (!enAttente()) return std::nullopt;
    const std::uint8_t* p = stockage_->data() + debut_;
    const std::size_t n = stockage_->size() - debut_;
    std::uint64_t longueur = 0;
    std::size_t i = 0;
    bool suite = true;
    while (suite && i < 5 && i < n) {
        longueur |= static_cast<std::uint64_t>(p[i] & 0x7F) << (7 * i);
        suite = p[i] & 0x80;
        ++i;
    }
    if (suite && i == n) return std::nullopt;  // size prefix not complete yet
    if (longueur > longueurMax_) {
        vider();
        throw ErreurNyx("Longueur de message impossible (" + std::to_string(longueur) + " octets)");
    }
    if (n < i + longueur) {
        // Room for the whole message at once: growing by copies would touch its pages twice over.
        // Not while a message points into the storage: it would move under it.
        if (stockage_.use_count() == 1) stockage_->reserve(debut_ + i + static_cast<std::size_t>(longueur));
        return std::nullopt;
    }
    MsgNyx msg(stockage_, debut_ + i, static_cast<std::size_t>(longueur));
    debut_ += i + static_cast<std::size_t>(longueur);
    return msg;
}

void TamponReceptionNyx::vider() {
    stockage_.reset();
    debut_ = 0;
}
