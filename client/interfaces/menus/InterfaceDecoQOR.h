#pragma once
#include <memory>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Conteneur.h"

class I_Texte;

// The notice shown once the connection has ended and the page was emptied: a
// framed window with no way out but a restart. Built on the first call only,
// so a later call shows that first notice again. Loop thread only.
class InterfaceDecoQOR : public I_Conteneur {
public:
    static constexpr const char* TEXTE_SANS_CONNEXION =
        "Burrowlark Odyssey' server has melted or is under maintenance. Sorry, we'll come back soon!";
    static constexpr const char* CLE_INTERROMPUE = "$connexion.interrompue";

    static inline std::shared_ptr<InterfaceDecoQOR> instance;

    // sansConnexion: no server could be reached at all; otherwise the server's
    // close reason is shown when it has one. The close code is not shown.
    static void afficher(bool sansConnexion, std::optional<int> code = std::nullopt,
                         std::optional<std::string> raison = std::nullopt);
    static void fermer();
    static bool estAffiche();

    InterfaceDecoQOR(bool sansConnexion, const std::optional<std::string>& raison);
    ~InterfaceDecoQOR() override;

    std::shared_ptr<I_Texte> texte;
};
