#include "corvelle/divers/CacheLocalNyx.h"

#include <spdlog/spdlog.h>

#include "platform/store/KeyValueStore.h"

namespace {

bool estSecret(const std::string& cle) { return cle == CacheLocalNyx::CLES::MDP; }

}  // namespace

void CacheLocalNyx::enregistrer(const std::string& cle, const std::string& valeur) {
    if (estSecret(cle)) {
        spdlog::info("[cache] the password is not remembered: no secret storage");
        return;
    }
    if (stockage_) stockage_->set(cle, valeur);
}

std::optional<std::string> CacheLocalNyx::recup(const std::string& cle) {
    if (!stockage_ || estSecret(cle)) return std::nullopt;
    return stockage_->get(cle);
}

bool CacheLocalNyx::possede(const std::string& cle) { return recup(cle).has_value(); }

void CacheLocalNyx::supprimer(const std::string& cle) {
    if (stockage_) stockage_->remove(cle);
}

void CacheLocalNyx::vider() {
    if (stockage_) stockage_->clear();
}
