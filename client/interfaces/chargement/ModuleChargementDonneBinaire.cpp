/*
 * Sends a single request and marks the step finished from its answer, which the screen's loop then
 * notices through estTermine. A usable body goes to ModuleNyx::receptionDonnees; other answers are
 * only logged.
 */
#include "client/interfaces/chargement/ModuleChargementDonneBinaire.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/net/HttpClient.h"

ModuleChargementDonneBinaire::ModuleChargementDonneBinaire(ModuleNyx& module, platform::HttpClient& http)
    : module_(module), http_(http) {}

std::string ModuleChargementDonneBinaire::adresse() {
    return ConfigQOR::RESSOURCE + "data.bin?v" + ConfigQOR::VERSION;
}

void ModuleChargementDonneBinaire::depart() {
    ecrireTexte(TEXTE_DEPART);
    if (demande_) return;
    demande_ = true;
    const std::string url = adresse();
    std::weak_ptr<ModuleChargementQOR> moi = weak_from_this();
    http_.get(url, [this, moi, url](platform::HttpResponse reponse) {
        // Checked before this is touched: the request does not keep the step alive, and a dropped
        // step's answer is ignored.
        if (moi.expired()) return;
        // Only a real answer is dispatched: an error page's bytes would be read as a message.
        if (!reponse.ok())
            spdlog::warn("[chargement] start data not loaded from {}: {}", url,
                         reponse.error.empty() ? "status " + std::to_string(reponse.status) : reponse.error);
        else if (reponse.body.size() < 2)
            spdlog::warn("[chargement] start data from {} has no message code ({} bytes)", url, reponse.body.size());
        else
            module_.receptionDonnees(std::move(reponse.body));
        // Set after the dispatch, so the queue moves on only once receptionDonnees has returned.
        estTermine = true;
    });
}
