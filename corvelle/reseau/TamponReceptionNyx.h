#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "MsgNyx.h"

// Received bytes waiting to become messages: each message is a variable-length
// size prefix, then that many bytes. Bytes are appended as frames arrive and
// consumed bytes are dropped in amortised constant time, so a message spread
// over many frames costs its size, not its size squared. Messages are views
// into the buffer: none is copied.
class TamponReceptionNyx {
public:
    // A size beyond this cannot be a real message: the stream is broken.
    static constexpr std::uint64_t LONGUEUR_MAX = 64u << 20;

    explicit TamponReceptionNyx(std::uint64_t longueurMax = LONGUEUR_MAX) : longueurMax_(longueurMax) {}

    void ajouter(std::span<const std::uint8_t> octets);
    // The next whole message, or nullopt while it is incomplete. Throws ErreurNyx
    // when a size prefix is impossible; the buffer is then emptied.
    std::optional<MsgNyx> suivant();
    // Bytes of an incomplete message are held.
    bool enAttente() const { return stockage_ && debut_ < stockage_->size(); }
    std::size_t octetsEnAttente() const { return enAttente() ? stockage_->size() - debut_ : 0; }
    void vider();

private:
    void compacter();

    static constexpr std::size_t CAPACITE_GARDEE = 1u << 20;

    std::uint64_t longueurMax_;
    ChaineOctet::Stockage stockage_;
    std::size_t debut_ = 0;  // first byte not yet consumed
};
