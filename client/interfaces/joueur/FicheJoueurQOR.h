#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "corvelle/interface/brindle/I_Conteneur.h"

class I_BoutonChoixMultiples;
class I_Texte;
struct DonneeProfilJoueur;

// The profile's information column: name and tag, registration date, gender,
// tribe, level, pet count and the title, as text or, when the viewer may
// change it, as a selector whose choices are sent to the server.
class FicheJoueurQOR : public I_Conteneur {
public:
    // A label and its value on one line.
    struct Ligne {
        std::shared_ptr<I_Conteneur> ligne;
        std::shared_ptr<I_Texte> libelle, valeur;
    };

    FicheJoueurQOR();

    // Fields 3 and 16 to 22 of the record; nothing of an earlier record is kept.
    void remplir(const DonneeProfilJoueur& profil);
    // Selects the title without sending anything; nothing when there is no selector.
    void changementTitre(int code);
    bool selecteurVisible() const;

    // Two-digit day and month, four-digit year, day first, in UTC.
    static std::string formaterDate(std::int32_t secondes);

    std::shared_ptr<I_Texte> nom, tag;
    Ligne date, genre, tribu, niveau, familiers;
    std::shared_ptr<I_Conteneur> ligneTitre;
    std::shared_ptr<I_Texte> libelleTitre, texteTitre;
    std::shared_ptr<I_BoutonChoixMultiples> selecteurTitre;

private:
    Ligne ajouterLigne(const std::string& libelle, std::uint32_t couleurValeur = 0);
    void creerTitre();
    void remplirGenre(int code);
    void remplirTitres(const DonneeProfilJoueur& profil);
};
