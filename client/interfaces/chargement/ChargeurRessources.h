#pragma once
#include <functional>
#include <string>
#include <vector>

// The loader a clip fills while it pre-loads its pictures: it tells whoever
// listens the name (URL) of each resource as it arrives. Loop thread only.
class ChargeurRessources {
public:
    using Ecouteur = std::function<void(const std::string& nom)>;

    // Listeners run in the order added, for every resource loaded from then on.
    void surChargement(Ecouteur ecouteur) { ecouteurs_.push_back(std::move(ecouteur)); }
    // Called by the clip's loader for each resource that has loaded.
    void ressourceChargee(const std::string& nom);

private:
    std::vector<Ecouteur> ecouteurs_;
};
