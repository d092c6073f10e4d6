#pragma once
#include <string>

#include "client/interfaces/chargement/ModuleChargementQOR.h"

class ModuleNyx;
namespace platform {
class HttpClient;
}

// Fetches the start data file from the resource server and dispatches it as
// if the server had sent it (two code bytes, then the body). Finishes once the
// answer is in, whatever it holds: a missing file or a failed request only
// leaves the registries for the server to fill. Both services must outlive the step.
class ModuleChargementDonneBinaire : public ModuleChargementQOR {
public:
    static constexpr const char* TEXTE_DEPART = "Getting binaires...";

    ModuleChargementDonneBinaire(ModuleNyx& module, platform::HttpClient& http);

    // ConfigQOR::RESSOURCE + "data.bin?v" + ConfigQOR::VERSION (no "=" after the v).
    static std::string adresse();

    void depart() override;

private:
    ModuleNyx& module_;
    platform::HttpClient& http_;
    bool demande_ = false;
};
