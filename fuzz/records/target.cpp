// Every record reader of corvelle/donnees, chosen by the first byte. A clip
// that reads must write; once written and read back (texts come back as valid
// UTF-8), writing and reading again must give the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/donnees/Look.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

std::vector<std::uint8_t> ecrit(const DonneeClipAnim& clip) {
    ChaineOctet s;
    clip.ecrire(s);
    return {s.octets().begin(), s.octets().end()};
}

void clipStable(const DonneeClipAnim& clip) {
    std::vector<std::uint8_t> une;
    try {
        une = ecrit(clip);
    } catch (const ErreurNyx&) {
        return;  // a kind with no record form, or more than a count can hold
    }
    ChaineOctet relu(une);
    const auto deux = ecrit(DonneeClipAnim::lire(relu));
    ChaineOctet encore(deux);
    if (ecrit(DonneeClipAnim::lire(encore)) != deux) std::abort();
}

void lire(std::uint8_t choix, ChaineOctet& f, std::string_view texte) {
    switch (choix % 10) {
        case 0: clipStable(DonneeClipAnim::lire(f)); break;
        case 1: clipStable(DonneeClipAnim::lireTexte(texte)); break;
        case 2: Look::lire(f); break;
        case 3: ElementLook::lire(f); break;
        case 4: DonneeArme::lire(f); break;
        case 5: DonneeEquipement::lire(f), DonneeEquipement::lireStats(f); break;
        case 6: DonneesInitialisation::lireBloc(f); break;
        case 7: CachePicto::lire(f); break;
        case 8: DonneeProfilJoueur::lire(f); break;
        default: DonneeEcurie::lire(f); break;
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
