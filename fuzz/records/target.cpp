// Every record reader of corvelle/donnees, chosen by the first byte. A clip,
// and a record of the world or its mobiles, that reads must write; once
// written and read back (texts come back as valid UTF-8), writing and reading
// again must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "corvelle/donnees/DonneeAplat.h"
#include "corvelle/donnees/DonneeAplatMobile.h"
#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/DonneeCaracteristiqueMobile.h"
#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/DonneeCreationMobile.h"
#include "corvelle/donnees/DonneeEffetSpecial.h"
#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/donnees/DonneeMobile.h"
#include "corvelle/donnees/DonneeMonde.h"
#include "corvelle/donnees/DonneeOptionMonde.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/donnees/DonneeSecteur.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/donnees/InfoCommuneElement.h"
#include "corvelle/donnees/Look.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

template <class T>
std::vector<std::uint8_t> ecrit(const T& valeur) {
    ChaineOctet s;
    valeur.ecrire(s);
    return {s.octets().begin(), s.octets().end()};
}

template <class T>
void stable(const T& valeur) {
    std::vector<std::uint8_t> une;
    try {
        une = ecrit(valeur);
    } catch (const ErreurNyx&) {
        return;  // a clip kind with no record form, or more than a count can hold
    }
    // What was written must read back whole, and then stay as it is.
    try {
        ChaineOctet relu(une);
        const auto deux = ecrit(T::lire(relu));
        if (relu.contenuRestant()) std::abort();
        ChaineOctet encore(deux);
        if (ecrit(T::lire(encore)) != deux) std::abort();
    } catch (const ErreurNyx&) {
        std::abort();
    }
}

void clipStable(const DonneeClipAnim& clip) { stable(clip); }

void optionsStables(const DonneeOptionMonde& options) {
    for (const auto& entree : options.listeMusique) DonneeOptionMonde::musique(entree);
    stable(options);
}

void lire(std::uint8_t choix, ChaineOctet& f, std::string_view texte) {
    switch (choix % 20) {
        case 0: clipStable(DonneeClipAnim::lire(f)); break;
        case 1: clipStable(DonneeClipAnim::lireTexte(texte)); break;
        case 2: Look::lire(f); break;
        case 3: ElementLook::lire(f); break;
        case 4: DonneeArme::lire(f); break;
        case 5: DonneeEquipement::lire(f), DonneeEquipement::lireStats(f); break;
        case 6: DonneesInitialisation::lireBloc(f); break;
        case 7: CachePicto::lire(f); break;
        case 8: DonneeProfilJoueur::lire(f); break;
        case 9: DonneeEcurie::lire(f); break;
        case 10: stable(DonneeMonde::lire(f)); break;
        case 11: optionsStables(DonneeOptionMonde::lire(f)); break;
        case 12: stable(DonneeSecteur::lire(f)); break;
        case 13: stable(DonneeAplat::lire(f)); break;
        case 14: stable(InfoCommuneElement::lire(f)); break;
        case 15: stable(DonneeMobile::lire(f)); break;
        case 16: stable(DonneeCreationMobile::lire(f)); break;
        case 17: stable(DonneeCaracteristiqueMobile::lire(f)); break;
        case 18: stable(DonneeAplatMobile::lire(f)); break;
        default: stable(DonneeEffetSpecial::lire(f)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ChaineOctet f(std::vector<std::uint8_t>(data + 1, data + size));
    try {
        lire(data[0], f, {reinterpret_cast<const char*>(data + 1), size - 1});
    } catch (const ErreurNyx&) {
    }
    return 0;
}
