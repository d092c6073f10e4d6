/*
 * Splits one login between two stores: the name is read and written at once, while the password
 * passes through the secret store's callbacks. Each half is skipped on its own when its pointer is
 * null, so defStockage has to run before anything can be kept.
 */
#include "client/interfaces/login/MemoireLoginQOR.h"

#include <spdlog/spdlog.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"

void MemoireLoginQOR::defStockage(platform::KeyValueStore* stockage, platform::SecretStore* secrets) {
    stockage_ = stockage;
    secrets_ = secrets;
}

std::optional<std::string> MemoireLoginQOR::nom() const {
    if (!stockage_) return std::nullopt;
    auto nom = stockage_->get(USERNAME);
    // A name saved empty reads back as no name, so callers test one case only.
    if (nom && nom->empty()) return std::nullopt;
    return nom;
}

void MemoireLoginQOR::motDePasse(std::function<void(std::optional<std::string>)> suite) const {
    if (!secrets_) {
        suite(std::nullopt);
        return;
    }
    secrets_->lookup(MDP, std::move(suite));
}

void MemoireLoginQOR::enregistrer(const std::string& nom, const std::string& motDePasse) {
    if (stockage_) {
        stockage_->set(DERNIER_LOGIN, nom);
        stockage_->set(USERNAME, nom);
    }
    if (!secrets_) {
        spdlog::info("[login] the password is not remembered: no secret storage");
        return;
    }
    if (motDePasse.empty())
        secrets_->remove(MDP, [](bool) {});
    else
        secrets_->store(MDP, motDePasse, [](bool) {});  // a failure is logged by the store, without the secret
}
