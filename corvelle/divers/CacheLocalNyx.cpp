/*
 * Routes each operation by its key: the password goes to the secret store, every other key to the
 * key/value store, and either store may be null. Ordinary reads return at once, while the secret
 * store answers through a callback, so the password has a read method of its own.
 */
#include "corvelle/divers/CacheLocalNyx.h"

#include <spdlog/spdlog.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"

namespace {

bool estSecret(const std::string& cle) { return cle == CacheLocalNyx::CLES::MDP; }

}  // namespace

void CacheLocalNyx::enregistrer(const std::string& cle, const std::string& valeur) {
    if (!estSecret(cle)) {
        if (stockage_) stockage_->set(cle, valeur);
    } else if (secrets_) {
        secrets_->store(cle, valeur, [](bool) {});  // a failure is logged by the secret store
    } else {
        spdlog::info("[cache] the password is not remembered: no secret storage");
    }
}

std::optional<std::string> CacheLocalNyx::recup(const std::string& cle) {
    if (!stockage_ || estSecret(cle)) return std::nullopt;
    return stockage_->get(cle);
}

bool CacheLocalNyx::possede(const std::string& cle) { return recup(cle).has_value(); }

void CacheLocalNyx::supprimer(const std::string& cle) {
    if (estSecret(cle)) {
        if (secrets_) secrets_->remove(cle, [](bool) {});
    } else if (stockage_) {
        stockage_->remove(cle);
    }
}

void CacheLocalNyx::recupMotDePasse(std::function<void(std::optional<std::string>)> suite) {
    // With no secret store, suite runs inside this call, so whatever it uses must be ready
    // beforehand.
    if (secrets_) secrets_->lookup(CLES::MDP, std::move(suite));
    else suite(std::nullopt);
}

void CacheLocalNyx::vider() {
    // clear() below acts on the key/value store only, so the password needs its own removal.
    if (secrets_) secrets_->remove(CLES::MDP, [](bool) {});
    if (stockage_) stockage_->clear();
}
